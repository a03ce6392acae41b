#pragma once
// The battle scene's controller: its state, the time scale it owns, floating
// damage texts and the buffs shown on the main hero.
#include <functional>
#include <string>

#include "battle/GameColorSetting.h"
#include "battle/GameStatus.h"
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace quorvel::battle {

class IBuffBar;

class GamePlayController : public engine::Component {
public:
    // The controller of the running battle; null outside a battle.
    static GamePlayController* instance;

    GameStatus gameStatus = GameStatus::Idle;
    // Seconds of play of the current battle.
    float timePlay = 0;
    // The castle's position.
    engine::Vector3 castle;
    GameColorSetting _colorSettings;
    // The shader name the gargoyle's glow switches to.
    std::string EnemyTintShader = "EnemyTint";
    // The main hero's range trigger (built by the heroes); held, not used here.
    engine::Component* EnemyOnRange = nullptr;
    // The HUD's buff bar (built by the heroes).
    IBuffBar* buffBar = nullptr;
    // The slow-motion factor (at most 1) and how long it lasts in real time.
    float slowMotionScale = 0.2f;
    float slowMotionTime = 1.5f;

    bool IsPlaying() const { return gameStatus == GameStatus::Play; }

    // Plays the skill's effect (when it has one) as a child of `target`, so it
    // follows it, and adds the skill's icon to the buff bar.
    void MainHeroTakeBuff(engine::GameObject* target, const data::SkillModel& skill);
    // Sets the global time scale; 1 puts back the speed-up setting when the
    // battle has a speed button.
    void SetTimeScale(float timeScale);
    // Slow motion, then `onDone`.
    void DoSlowMotion(std::function<void()> onDone);
    // A floating damage number one unit above `position`; counts for the damage quests.
    void ShowTextDamage(int damage, bool isCrit, engine::Vector3 position);
    // A floating text one unit above `position`.
    void ShowTextEnemy(const std::string& content, bool isCrit, engine::Vector3 position);
    // Puts the skill buttons on the side the "SKILL_AREA" preference names.
    void UpdateSkillUI();
    void ShowPopupUpgrade();
    void SkipTutotorialScene();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace quorvel::battle
