#pragma once
// The shop's loot-box guide: the hand points at the first chest; its popup
// opens and the hand points at its opening, which is the scripted one that
// gives the first ally; the castle's allies guide follows once it is claimed.
#include "engine/Object.h"
#include "tutorials/ScreenGuide.h"

namespace quorvel::tutorials {

class TutorialTreasure : public TutorialScreenGuide {
public:
    static constexpr const char* kTemplate = "TutorialTreasure";

    engine::GameObject* handOpenLootBox = nullptr;
    // Press areas over the chest and over the popup's opening.
    engine::GameObject* itemTreasureOpen = nullptr;
    engine::GameObject* btnOpenGuide = nullptr;

    TutorialTreasure();
    // Opens the guide over the shop tab, scrolled to the chests.
    static void Open();

    void showLootBoxInfo();
    void OpenLootBox();

protected:
    void OnEnter() override;
    void OnPlace() override;
    void OnTextShown() override;

private:
    engine::Routine PointAtOpening();
    void SetFreeButtonInteractable(bool on);
    engine::Ref<engine::GameObject> chest_;
};

void RegisterTreasureTemplate();

}  // namespace quorvel::tutorials
