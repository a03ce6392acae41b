/*
 * Holds the battle's status and clock, and serves the rest of the battle with floating texts,
 * effects and popups. Start prepares the settings, background and buttons and sets the status to
 * Play; Update then handles the back key, pauses under popups, counts play time and runs slow
 * motion. DoSlowMotion only arms the effect: Update raises the time scale back to 1 and then calls
 * the stored action. Until that is over, PauseGame, ContinueGame and ReplayGame do nothing, so
 * they cannot disturb the ramp.
 */
#include "battle/GamePlayController.h"

#include <algorithm>

#include "battle/BattleNames.h"
#include "battle/BattleServices.h"
#include "battle/DamageText.h"
#include "battle/EnemyBulf.h"
#include "battle/GamePopupInGameController.h"
#include "battle/IBattleHud.h"
#include "battle/SceneChange.h"
#include "battle/SkillGroupUI.h"
#include "data/GameDataManager.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "data/QuestHelper.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/pool/PoolManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "shell/StringExtensions.h"

namespace quorvel::battle {

using data::GameDataManager;
using data::MapManager;

namespace {

// Null means no data manager, no selection or a level that failed to load. Callers go on without a
// level, so a load error costs no more than the zone's own background or speed.
std::shared_ptr<data::LevelModel> SelectedLevel() {
    auto* dm = shell::GameSession::Current().Find<GameDataManager>();
    if (!dm || !dm->curLevelSelect) return nullptr;
    try {
        return MapManager::GetInstance()->GetLevel(dm->curLevelSelect);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The selected level did not load: ") + e.what());
        return nullptr;
    }
}

}  // namespace

int GamePlayController::PlayerStageNumber() {
    auto* dm = shell::GameSession::Current().Find<GameDataManager>();
    // Without player data the stage is 0, which keeps double speed locked for any positive unlock
    // level.
    if (!dm || !dm->playerData || !dm->playerData->_playerdata) return 0;
    return dm->playerData->_playerdata->GetUserStage();
}

void GamePlayController::Awake() { engine::SceneInstance<GamePlayController>::Publish(this, *this); }

void GamePlayController::OnDestroy() { engine::SceneInstance<GamePlayController>::Withdraw(this); }

void GamePlayController::Start() {
    auto& prefs = engine::Preferences::Shared();
    if (auto* dm = shell::GameSession::Current().Find<GameDataManager>()) dm->_defauftTabIndex = 2;
    if (fpsText) fpsText->text.clear();
    // The modifiers live in the game session, not in the scene, so those of the previous battle
    // would carry over without this.
    EnemyBulf::GetInstance()->ResetBulf();
    gameStatus = GameStatus::Play;
    prefs.SetInt("AutoAttack", 1);
    if (isTutorial) {
        prefs.SetInt("AutoSkill", 0);
        prefs.SetInt("AutoAttack", 1);
        autoAttack = true;
        // The trial uses skills by itself although the saved setting was just put to 0.
        autoSkill = isTrial;
    } else {
        auto level = SelectedLevel();
        const int looks = static_cast<int>(bgPrefabs.size());
        if (bgParent && looks > 0) {
            // -1 keeps the background already in the scene, as for zone 1 or a missing level.
            // Later zones cycle through the looks: with 3 of them, zone 2 takes index 1 and zone 4
            // takes 3 % 3 = 0.
            int pick = -1;
            if (bossHunter)
                pick = engine::Random::Shared().RangeInclusive(0, looks - 2);
            else if (level && level->zoneId >= 2)
                pick = (level->zoneId - 1) % looks;
            if (pick >= 0) {
                if (bgParent->childCount() > 0) engine::Destroy(bgParent->GetChild(0));
                bgPrefabs[static_cast<size_t>(pick)](bgParent);
            }
        }
        autoAttack = prefs.GetInt("AutoAttack", 1) == 1;
        autoSkill = prefs.GetInt("AutoSkill", 1) == 1;
        if (btnSpeedUp) {
            const BattleTuning tuning = BattleServices::Get().tuning();
            btnSpeedUp->gameObject()->SetActive(tuning.speedX2);
            if (iconLockSpeed) iconLockSpeed->SetActive(PlayerStageNumber() < tuning.speedUpLevel);
            btnSpeedUp->alpha = isSpeedUp ? 1.0f : 0.5f;
        }
    }
    shell::SoundManager::GetInstance()->PlayBackgroundMusicInGame();
    if (bannerADS) {
        bool show = false;
        if (BattleServices::Get().tuning().adsBanner) {
            auto* dm = shell::GameSession::Current().Find<GameDataManager>();
            show = dm && dm->playerData && dm->playerData->_playerdata && dm->playerData->_playerdata->removeAds == 0;
        }
        bannerADS->SetActive(show);
    }
}

void GamePlayController::Update() {
    if (engine::Input::Current().BackKeyDown()) {
        switch (gameStatus) {
            case GameStatus::GameOver:
            case GameStatus::Win: GotoScene("Home_scene_2"); break;
            case GameStatus::Pause:
                if (auto* host = GamePopupInGameController::GetInstance()) host->ClosePopup();
                ContinueGame();
                break;
            case GameStatus::Play:
                if (!isSlowMotion_) {
                    // The status changes only if the popup can be shown; otherwise the battle
                    // would be paused with nothing on screen to close.
                    if (auto* host = GamePopupInGameController::GetInstance()) {
                        host->ShowPopupPause();
                        gameStatus = GameStatus::Pause;
                    }
                }
                break;
            case GameStatus::Idle: break;
        }
    }
    // Runs before the play time is added, so a frame that pauses under a popup is not counted.
    WaitUnderHostPopup();
    if (gameStatus == GameStatus::Play) timePlay += engine::Time::deltaTime();
    if (isSlowMotion_) {
        // Uses real time, since scaled time would itself be slowed by the effect. From 0.2 with
        // slowMotionTime 2, the scale gains 0.5 per real second and reaches 1 after 1.6 s.
        float scale = engine::Time::timeScale() + (1.0f / slowMotionTime) * engine::Time::unscaledDeltaTime();
        engine::Time::SetTimeScale(scale);
        if (scale >= 1.0f) {
            isSlowMotion_ = false;
            // The flag is cleared and the action moved out before the call, so the action may
            // pause the game or store a new action without it being wiped. SetTimeScale then
            // removes any overshoot and brings back the player's chosen speed.
            auto action = std::move(afterSlowMotion_);
            afterSlowMotion_ = nullptr;
            if (action) action();
            SetTimeScale(1);
        }
    }
}

// An alert (the double-speed lock, a shop popup...) stops the battle until it
// closes, so that nothing happens behind it.
void GamePlayController::WaitUnderHostPopup() {
    const bool open = BattleServices::Get().hostPopupOpen();
    // pausedForPopup_ marks a pause made here, so closing a popup does not lift one that came from
    // the pause menu.
    if (!pausedForPopup_) {
        if (open && gameStatus == GameStatus::Play && !isSlowMotion_) {
            pausedForPopup_ = true;
            gameStatus = GameStatus::Pause;
            engine::Time::SetTimeScale(0);
            engine::Log::Info("Battle paused under a popup");
        }
        return;
    }
    if (open) return;
    pausedForPopup_ = false;
    // If the status became something else under the popup, such as GameOver, the battle is not set
    // back to Play.
    if (gameStatus == GameStatus::Pause) {
        ContinueGame();
        engine::Log::Info("Battle goes on");
    }
}

void GamePlayController::PauseGame() {
    if (!isSlowMotion_) gameStatus = GameStatus::Pause;
}

void GamePlayController::ContinueGame() {
    if (isSlowMotion_) return;
    SetTimeScale(1);
    gameStatus = GameStatus::Play;
    shell::SoundManager::GetInstance()->ResumeSound();
}

void GamePlayController::HomeScene() { GotoScene("Home_scene_2"); }

void GamePlayController::ReplayGame() {
    if (isSlowMotion_) return;
    engine::Time::SetTimeScale(1);
    GoToScene("GamePlayScene");
    shell::SoundManager::GetInstance()->ResumeSound();
}

void GamePlayController::GotoScene(const std::string& sceneName) { GoToScene(sceneName); }

void GamePlayController::SetTimeScale(float timeScale) {
    engine::Time::SetTimeScale(timeScale);
    // A request for 1 means the player's normal speed, which is 1.5 with speed-up on. Other
    // values, such as 0, pass through unchanged.
    if (timeScale == 1.0f && btnSpeedUp) {
        engine::Time::SetTimeScale(isSpeedUp ? 1.5f : 1.0f);
        btnSpeedUp->alpha = isSpeedUp ? 1.0f : 0.5f;
    }
}

void GamePlayController::X2SpeedAction() {
    auto level = SelectedLevel();
    const int unlockStage = BattleServices::Get().tuning().speedUpLevel;
    if (PlayerStageNumber() < unlockStage) {
        const std::string text = shell::Lang::GetInstance()->getString("alert_unlock") + std::to_string(unlockStage);
        BattleServices::Get().showAlert("", text);
        return;
    }
    isSpeedUp = !isSpeedUp;
    if (isSpeedUp) {
        // The gain shrinks with the zone: 1.5 in zone 1 or without a level, 1.3 in zone 2 and 1.2
        // in the others.
        float scale = 1.2f;
        if (!level || level->zoneId == 1)
            scale = 1.5f;
        else if (level->zoneId == 2)
            scale = 1.3f;
        engine::Time::SetTimeScale(scale);
        if (btnSpeedUp) btnSpeedUp->alpha = 1.0f;
    } else {
        engine::Time::SetTimeScale(1.0f);
        if (btnSpeedUp) btnSpeedUp->alpha = 0.5f;
    }
}

void GamePlayController::DoSlowMotion(std::function<void()> onDone) {
    // There is room for one action, so a second call before the first has finished replaces it.
    afterSlowMotion_ = std::move(onDone);
    // A scale of 1 or more still works as a request: Update ends the effect on its next run and
    // calls the action.
    if (slowMotionScale > 1.0f) slowMotionScale = 1.0f;
    engine::Time::SetTimeScale(slowMotionScale);
    isSlowMotion_ = true;
}

void GamePlayController::ShowTextDamage(int damage, bool isCrit, engine::Vector3 position) {
    position.y += 1;
    if (auto* obj = engine::PoolManager::Get().Spawn(pools::kIngameItems, templates::kTextDamage, position))
        if (auto* text = obj->GetComponent<DamageText>()) text->Show(damage, isCrit);
    // Reported even when no text could be spawned. ShowTextEnemy does not report, so it suits
    // words that are not damage.
    data::QuestHelper::OnDealDamge(static_cast<double>(damage), 1);
}

void GamePlayController::ShowTextEnemy(const std::string& content, bool isCrit, engine::Vector3 position) {
    position.y += 1;
    if (auto* obj = engine::PoolManager::Get().Spawn(pools::kIngameItems, templates::kTextDamage, position))
        if (auto* text = obj->GetComponent<DamageText>()) text->Show(content, isCrit);
}

engine::GameObject* GamePlayController::SpawnParticle(const std::string& templateName, engine::GameObject* parent,
                                                      engine::Vector3 /*position*/) {
    // The effect is placed at the parent and attached to it; the position argument has no
    // influence.
    if (!parent) return nullptr;
    return engine::PoolManager::Get().Spawn(pools::kVfx, templateName, parent->transform().position(), 0, parent);
}

void GamePlayController::MainHeroTakeBuff(engine::GameObject* target, const data::SkillModel& skill) {
    if (!skill.prefabPath.empty()) {
        const std::string name = quorvel::shell::StringExtensions::RemoveRedundantResourceLink(skill.prefabPath);
        // A missing effect is passed over quietly, and the buff still reaches the bar.
        if (engine::Templates::Exists(name)) SpawnParticle(name, target, {});
    }
    if (buffBar) buffBar->AddBuff(skill);
}

void GamePlayController::UpdateSkillUI() {
    if (_skillGroup) _skillGroup->UpdateSideArea();
}

void GamePlayController::ShowPopupUpgrade() {
    // Built on first use and kept, so later calls only switch the same popup on.
    if (!popupUpgrade_) {
        if (!engine::Templates::Exists(templates::kPopupUpgrade)) {
            engine::Log::Warning("The upgrade popup is not part of this build");
            return;
        }
        popupUpgrade_ = engine::Templates::Instantiate(templates::kPopupUpgrade, engine::Vector3{});
    }
    if (popupUpgrade_) popupUpgrade_->SetActive(true);
}

void GamePlayController::SkipTutotorialScene() {
    // Takes the same slow-motion path to the win popup as a real victory.
    DoSlowMotion([] {
        if (auto* host = GamePopupInGameController::GetInstance()) host->ShowPopupWin();
    });
}

}  // namespace quorvel::battle
