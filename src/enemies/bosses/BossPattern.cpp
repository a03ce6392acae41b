#include "enemies/bosses/BossPattern.h"

#include <exception>

#include "battle/CastleIngameController.h"
#include "battle/EnemyWaveManager.h"
#include "battle/IEndlessWaveDriver.h"
#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::enemies {

void BossPattern::Halt() {
    if (_moveObj) _moveObj->SetMoveSpeed(0, 0);
}

void BossPattern::Walk() {
    if (_moveObj) _moveObj->SetMoveSpeed(curEnemy.speed, 0);
}

void BossPattern::CastleHit() {
    if (auto* castle = battle::CastleIngameController::GetInstance()) castle->EnemyAttack(curEnemy.damage, 0);
}

void BossPattern::Throw(const std::string& templateName, engine::Vector3 from, engine::Vector3 dir, float damage,
                        float stun) {
    if (!ShootAtCastle(templateName, from, dir, damage, stun))
        engine::Log::Warning("boss: no projectile template '" + templateName + "'");
}

void BossPattern::WalkOn() {
    enemyStatus = EnemyStatus::Moving;
    if (_moveObj) {
        _moveObj->isMove = true;
        _moveObj->SetEnabled(true);
    }
    if (!HasClip(move)) return;
    QueueLoop(move);
    if (curEnemy.speed > defaultSpeed) skeletonAnimation->SetTimeScale(curEnemy.speed / defaultSpeed);
    if (footDust) {
        footDust->gameObject()->SetActive(true);
        const float ts = skeletonAnimation->timeScale();
        footDust->repeatInterval = ClipDuration(move) / ((ts > 0 ? ts : 1) * 2);
    }
}

void BossPattern::QueueLoop(const std::string& clip) {
    if (!HasClip(clip)) return;
    auto& state = skeletonAnimation->state();
    if (state.current() && !state.current()->loop)
        state.AddAnimation(clip, true);
    else
        skeletonAnimation->SetAnimation(clip, true);
}

void BossPattern::SummonMinion(const std::string& templateName, float x, float y, int enemyId) {
    SpawnThroughBattle(templateName, x, y, enemyId);
}

void BossPattern::SpawnThroughBattle(const std::string& templateName, float x, float y, int enemyId) {
    if (auto* waves = battle::EnemyWaveManager::GetInstance())
        waves->BossCallEnemySpawn(templateName, x, y, enemyId);
    else if (auto* endless = battle::IEndlessWaveDriver::Instance)
        endless->BossCallEnemySpawn(templateName, {x, y}, enemyId, 0);
}

void BossPattern::LayEggs(const std::string& eggTemplate, engine::Vector3 eggAt, const std::string& minionTemplate,
                          int enemyId, bool needsBoss) {
    if (!engine::Templates::Exists(eggTemplate)) {
        engine::Log::Warning("boss: no egg template '" + eggTemplate + "'");
        return;
    }
    engine::Ref<BossPattern> self(this);
    try {
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 5; ++c) {
                engine::GameObject* egg = engine::Templates::Instantiate(eggTemplate, eggAt);
                if (!egg) return;
                egg->SetActive(true);
                const engine::Vector3 land{static_cast<float>(c - 2), eggAt.y - 3 - static_cast<float>(r), eggAt.z};
                engine::Ref<engine::GameObject> eggRef(egg);
                engine::Tweens::Move(egg, land, 0.4f)->SetDelay(static_cast<float>(c) * 0.2f)->OnComplete([=] {
                    if (needsBoss && !self.get()) return;
                    // Two timers: the hatching look, then the minion.
                    engine::Tweens::DelayedCall(0.6f, [=] {
                        engine::GameObject* e = eggRef.get();
                        if (!e) return;
                        if (e->childCount() > 0) e->GetChild(0)->SetActive(true);
                        engine::Tweens::DelayedCall(0.85f, [=] {
                            engine::GameObject* hatched = eggRef.get();
                            if (!hatched) return;
                            if (needsBoss && !self.get()) {
                                engine::Destroy(hatched);
                                return;
                            }
                            const engine::Vector3 at = hatched->transform().position();
                            if (BossPattern* boss = self.get())
                                boss->SummonMinion(minionTemplate, at.x, at.y, enemyId);
                            else
                                SpawnThroughBattle(minionTemplate, at.x, at.y, enemyId);
                            engine::Destroy(hatched);
                        });
                    });
                });
            }
        }
    } catch (const std::exception& e) {
        // A clutch that cannot be laid ends with what it laid.
        engine::Log::Warning(std::string("boss: egg clutch stopped: ") + e.what());
    }
}

void BossPattern::JoinBattle(battle::IEnemy* enemy) {
    if (auto* waves = battle::EnemyWaveManager::GetInstance())
        waves->SpawnNewEnemy(enemy);
    else if (auto* endless = battle::IEndlessWaveDriver::Instance)
        endless->SpawnNewEnemy(enemy);
}

}  // namespace quorvel::enemies
