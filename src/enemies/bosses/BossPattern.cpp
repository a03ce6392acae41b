/*
 * Supplies the steps that boss routines are built from: halting and walking, castle hits, throws,
 * looping clips, spawns and egg clutches. Spawning and joining go to the campaign's wave manager
 * if there is one, else to the endless driver, and do nothing when neither exists.
 */
#include "enemies/bosses/BossPattern.h"

#include <exception>

#include "battle/CastleIngameController.h"
#include "battle/EnemyWaveManager.h"
#include "battle/IEndlessWaveDriver.h"
#include "enemies/base/MoveObject.h"
#include "enemies/bosses/EggClutch.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::enemies {

// SetMoveSpeed also clears the timed slow, so both Halt and Walk cut a running SlowDown short.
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
    // Speeds up only above the default: speed 15 against 10 plays the clip at 1.5, while a slower
    // boss leaves the time scale as it is.
    if (curEnemy.speed > defaultSpeed) skeletonAnimation->SetTimeScale(curEnemy.speed / defaultSpeed);
    if (footDust) {
        footDust->gameObject()->SetActive(true);
        const float ts = skeletonAnimation->timeScale();
        // Two puffs for each pass of the clip: 1.2 s at scale 1.5 lasts 0.8 s, so dust comes every
        // 0.4 s. A scale of 0 or less counts as 1, which avoids dividing by zero.
        footDust->repeatInterval = ClipDuration(move) / ((ts > 0 ? ts : 1) * 2);
    }
}

void BossPattern::QueueLoop(const std::string& clip) {
    if (!HasClip(clip)) return;
    auto& state = skeletonAnimation->state();
    // A one-shot clip may finish with the loop queued behind it; a looping one has no end to wait
    // for and is replaced at once.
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
    // Eggs can outlast the boss, so the callbacks hold this reference and test it on each use
    // instead of capturing the bare pointer.
    engine::Ref<BossPattern> self(this);
    EggClutch clutch;
    clutch.eggTemplate = eggTemplate;
    clutch.from = eggAt;
    if (needsBoss) clutch.mayHatch = [self] { return self.get() != nullptr; };
    // While the boss exists, hatching goes through the virtual SummonMinion, so a subclass can
    // change it; afterwards the static spawn does the work.
    clutch.hatch = [self, minionTemplate, enemyId](engine::Vector3 at) {
        if (BossPattern* boss = self.get())
            boss->SummonMinion(minionTemplate, at.x, at.y, enemyId);
        else
            SpawnThroughBattle(minionTemplate, at.x, at.y, enemyId);
    };
    try {
        if (!LayEggClutch(clutch)) engine::Log::Warning("boss: no egg template '" + eggTemplate + "'");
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
