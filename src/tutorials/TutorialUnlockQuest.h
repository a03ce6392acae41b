#pragma once
// The battle tab's quest guide: after its text a tap moves the hand to the
// quest button, whose press opens the quests and ends the guide; then the
// map points at the next level again.
#include "engine/Object.h"
#include "tutorials/ScreenGuide.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::tutorials {

class TutorialUnlockQuest : public TutorialScreenGuide {
public:
    static constexpr const char* kTemplate = "TutorialUnlockQuest";

    // The quest button's caption on the guide ("quest" + the step).
    engine::ui::Text* langQuest = nullptr;
    // Press areas: the chat box (on to the menu) and the quest button.
    engine::GameObject* pressMenu = nullptr;
    engine::GameObject* btnQuest = nullptr;
    engine::GameObject* handObj2 = nullptr;

    TutorialUnlockQuest();
    static void Open();

    void ShowMenu();
    void FinishShowQuest();

protected:
    void OnEnter() override;
    void OnPlace() override;
    void OnTextShown() override;

private:
    engine::Ref<engine::GameObject> questButton_;
};

void RegisterUnlockQuestTemplate();

}  // namespace quorvel::tutorials
