#include "battle/GamePlayController.h"

#include "battle/IBattleHud.h"
#include "engine/Time.h"

namespace quorvel::battle {

GamePlayController* GamePlayController::instance = nullptr;

void GamePlayController::Awake() { instance = this; }

void GamePlayController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GamePlayController::MainHeroTakeBuff(engine::GameObject* /*target*/, const data::SkillModel& skill) {
    if (buffBar) buffBar->AddBuff(skill);
}

void GamePlayController::SetTimeScale(float timeScale) { engine::Time::SetTimeScale(timeScale); }

void GamePlayController::DoSlowMotion(std::function<void()> onDone) {
    if (onDone) onDone();
}

void GamePlayController::ShowTextDamage(int /*damage*/, bool /*isCrit*/, engine::Vector3 /*position*/) {}

void GamePlayController::ShowTextEnemy(const std::string& /*content*/, bool /*isCrit*/, engine::Vector3 /*position*/) {}

void GamePlayController::UpdateSkillUI() {}

void GamePlayController::ShowPopupUpgrade() {}

void GamePlayController::SkipTutotorialScene() {}

}  // namespace quorvel::battle
