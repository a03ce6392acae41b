#pragma once
// The scripted first battle ("TutorialScene", level "Level_0_0"): a story
// guide before the fight, then two lessons that hold the fight still, one on
// shooting by touch and one on a skill, and afterwards automatic attack and
// skills. A skip button ends the battle with a win.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "tutorials/TutorialGuide.h"

namespace quorvel::battle {
class CastleIngameController;
class GamePlayController;
}  // namespace quorvel::battle

namespace quorvel::tutorials {

inline constexpr const char* kTutorialSceneName = "TutorialScene";

// The main hero's automatic aiming and every ally's automatic shooter.
void SetAutoShooters(bool on);

class TutorialController : public engine::Component {
public:
    static constexpr float kFirstLessonDelay = 3;
    static constexpr float kSecondLessonDelay = 12;
    static constexpr float kSkipDelay = 15;
    static constexpr float kAutoDelay = 3;

    battle::GamePlayController* _gamePlayController = nullptr;
    // The lesson panels: 0 shooting, 1 skill.
    std::vector<engine::GameObject*> stepsObj;
    engine::GameObject* popupTutorial = nullptr;
    engine::GameObject* btnSkip = nullptr;
    int step = 0;

    engine::Routine ShowStepGame(float delayTime);
    void FinishStep(int finished);
    engine::Routine AutoUsedSkill();
    void SkipTutorial();
    // The castle's lowest hit points since the battle began.
    float lowestCastle() const { return lowestCastle_; }

protected:
    void Start() override;
    void Update() override;

private:
    float lowestCastle_ = -1;
    bool reported_ = false;
};

// The story before the battle: three texts, the enemies' path, then a touch
// on the battlefield starts the fight.
class TutorialInGameStep1 : public TutorialGuide {
public:
    engine::GameObject* btnNext = nullptr;
    engine::GameObject* enemyLine = nullptr;
    // The battle's lesson controller object, inactive until the story ends.
    engine::GameObject* gameController = nullptr;
    battle::GamePlayController* battleController = nullptr;
    battle::CastleIngameController* _castle = nullptr;
    engine::GameObject* _popup = nullptr;
    engine::GameObject* touchArea = nullptr;
    engine::ui::Text* langTouchScene = nullptr;
    engine::ui::Text* langEnemyWay = nullptr;
    int step = 0;
    std::array<std::string, 3> listChattext{"tutorial_1", "tutorial_2", "tutorial_3"};

    TutorialInGameStep1();
    void NextAction();
    void FinishAction();

protected:
    void OnEnter() override;
    void OnTextShown() override;
};

// The shooting lesson: touch the battlefield.
class TutorialInGameStep2 : public TutorialGuide {
public:
    engine::ui::Text* langTouchShoot = nullptr;
    engine::GameObject* _popup = nullptr;
    engine::GameObject* touchArea = nullptr;
    TutorialController* tutorialController = nullptr;
    bool finish = false;

    TutorialInGameStep2();
    void FinishAction();

protected:
    void OnEnter() override;
    void OnTextShown() override;
};

// The skill lesson: press the highlighted skill.
class TutorialInGameStep3 : public TutorialGuide {
public:
    static constexpr float kGlideStart = 1.0f;
    static constexpr float kGlideEvery = 1.2f;
    engine::GameObject* skillPos1 = nullptr;
    engine::GameObject* skillPos2 = nullptr;
    engine::GameObject* skillGroupObj = nullptr;
    engine::GameObject* pressArea = nullptr;
    engine::GameObject* _popup = nullptr;
    TutorialController* tutorialController = nullptr;
    bool isUsedSkill = false;

    TutorialInGameStep3();
    void UsedSkill();

protected:
    void OnEnter() override;
    void OnPlace() override;
    void OnTextShown() override;

private:
    engine::Routine GlideLoop();
    engine::Vector2 handHome_{};
};

// Registers "TutorialScene"; once per program.
void RegisterTutorialScene();

}  // namespace quorvel::tutorials
