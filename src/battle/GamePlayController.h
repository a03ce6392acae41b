#pragma once
// The battle scene's controller: the battle status every fighter consults,
// the time scale it owns (pause, the victory slow motion on real time, double
// speed), the battle start, the back key, floating damage texts, particles and
// the buffs shown on the main hero.
#include <functional>
#include <string>

#include "battle/GameColorSetting.h"
#include "battle/GameStatus.h"
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneInstance.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace quorvel::battle {

class IBuffBar;
class SkillGroupUI;

class GamePlayController : public engine::Component {
public:
    // The controller of the running battle; null outside a battle.
    static GamePlayController* GetInstance() { return engine::SceneInstance<GamePlayController>::Get(); }

    GameStatus gameStatus = GameStatus::Idle;
    // Seconds of scaled time spent in Play.
    float timePlay = 0;
    // The scripted tutorial or the hero trial (preset castle); the trial sets both.
    bool isTutorial = false;
    bool isTrial = false;
    bool bossHunter = false;
    // The castle's position.
    engine::Vector3 castle;
    GameColorSetting _colorSettings;
    // The shader name the gargoyle's glow switches to.
    std::string EnemyTintShader = "EnemyTint";
    std::string EnemyDeadShader = "EnemyDead";
    // The main hero's range trigger (built by the heroes); held, not used here.
    engine::Component* EnemyOnRange = nullptr;
    // The HUD's buff bar (built by the heroes).
    IBuffBar* buffBar = nullptr;
    SkillGroupUI* _skillGroup = nullptr;
    // Slow motion starts at this time scale (at most 1) and climbs to 1 at
    // 1 / slowMotionTime per second of real time.
    float slowMotionScale = 0.05f;
    float slowMotionTime = 0.5f;
    bool isSpeedUp = false;
    // The double-speed button (opacity 1 on, 0.5 off) and its lock icon;
    // without the button nothing of double speed applies.
    engine::ui::CanvasGroup* btnSpeedUp = nullptr;
    engine::GameObject* iconLockSpeed = nullptr;
    engine::GameObject* bgParent = nullptr;
    // Background builders by zone look; the zone's entry replaces the first
    // child of bgParent.
    std::vector<std::function<void(engine::GameObject*)>> bgPrefabs;
    engine::GameObject* bannerADS = nullptr;
    engine::ui::Text* fpsText = nullptr;
    // The auto switches' state (preferences "AutoAttack", "AutoSkill").
    bool autoAttack = true;
    bool autoSkill = true;

    bool IsPlaying() const { return gameStatus == GameStatus::Play; }
    bool IsSlowMotion() const { return isSlowMotion_; }
    float GetTimePlay() const { return timePlay; }

    void PauseGame();
    void ContinueGame();
    void HomeScene();
    void ReplayGame();
    // Plays the skill's effect (when it has one) as a child of `target`, so it
    // follows it, and adds the skill's icon to the buff bar.
    void MainHeroTakeBuff(engine::GameObject* target, const data::SkillModel& skill);
    // Sets the global time scale; 1 puts back the speed-up setting when the
    // battle has a speed button.
    void SetTimeScale(float timeScale);
    // The double-speed button.
    void X2SpeedAction();
    // Slow motion, then `onDone`.
    void DoSlowMotion(std::function<void()> onDone);
    // A floating damage number one unit above `position`; counts for the damage quests.
    void ShowTextDamage(int damage, bool isCrit, engine::Vector3 position);
    // A floating text one unit above `position`.
    void ShowTextEnemy(const std::string& content, bool isCrit, engine::Vector3 position);
    // An effect from the particle pool at `parent`'s position, as its child.
    engine::GameObject* SpawnParticle(const std::string& templateName, engine::GameObject* parent,
                                      engine::Vector3 position);
    // Puts the skill buttons on the side the "SKILL_AREA" preference names.
    void UpdateSkillUI();
    void ShowPopupUpgrade();
    void SkipTutotorialScene();
    // Leaves for a scene with the time scale at exactly 1.
    void GotoScene(const std::string& sceneName);

    // The player's stage number (stageID + 10 * zoneID - 10).
    static int PlayerStageNumber();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool isSlowMotion_ = false;
    // The battle stopped under a shared popup (an alert) and goes on once it closes.
    bool pausedForPopup_ = false;
    void WaitUnderHostPopup();
    std::function<void()> afterSlowMotion_;
    engine::GameObject* popupUpgrade_ = nullptr;
};

}  // namespace quorvel::battle
