/*
 * Runs one lightning bolt from its first target to its return to the pool. Init checks the input
 * and starts Chain, which strikes, waits, looks for the next target and repeats. _hitEnemy keeps
 * the enemies already struck out of that search, and _currentTarget is the point it starts from.
 * Whichever way the chain ends, ReturnBolt clears this state and puts the object away.
 */
#include "heroes/projectiles/GiantGuardianLighting.h"

#include "battle/BattleNames.h"
#include "battle/GamePlayController.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/pool/PoolManager.h"
#include "heroes/targeting/ListEnemyOnRange.h"

namespace quorvel::heroes {

void GiantGuardianLighting::OnEnable() {
    _currentTarget.reset();
    _hitEnemy.clear();
}

void GiantGuardianLighting::Init(engine::Vector3 startPosition, std::shared_ptr<HeroDataModel> heroData,
                                 enemies::Enemy* enemy, int noOfEnemy, float damageBasePercent) {
    if (!heroData || !enemy || noOfEnemy < 1) {
        ReturnBolt();
        return;
    }
    _currentTarget = enemy;
    StartCoroutine(Chain(startPosition, std::move(heroData), noOfEnemy, damageBasePercent));
}

void GiantGuardianLighting::ReturnImpact() {
    if (auto* fx = impact_.get()) engine::PoolManager::Get().Despawn(fx);
    // Emptying the reference keeps a later call from returning the same impact twice.
    impact_.reset();
}

void GiantGuardianLighting::Strike(enemies::Enemy* enemy, HeroDataModel& block, float percent) {
    _currentTarget = enemy;
    // Recorded as struck before the next search, so the chain does not jump back to this enemy.
    _hitEnemy.push_back(enemy);
    auto at = enemy->gameObject()->transform().position();
    if (!_hitImpactFX.empty() && engine::Templates::Exists(_hitImpactFX))
        impact_ = engine::PoolManager::Get().Spawn(battle::pools::kBullet, _hitImpactFX, at);
    enemy->AttachByHero(block, false, percent);
}

engine::Routine GiantGuardianLighting::Chain(engine::Vector3 startPosition, std::shared_ptr<HeroDataModel> heroData,
                                             int noOfEnemy, float damageBasePercent) {
    // The slow goes on this bolt's own copy: the ally's live block keeps its own.
    HeroDataModel block = *heroData;
    block.timeSlow = 1.5f;
    enemies::Enemy* first = _currentTarget.get();
    if (startAnchor) startAnchor->transform().SetPosition(startPosition);
    if (endAnchor) endAnchor->transform().SetPosition(first->gameObject()->transform().position());
    Strike(first, block, damageBasePercent);
    co_await engine::WaitSeconds(_changeTargetDuration);
    // i is the number of enemies struck so far. With noOfEnemy 3 and the default wait, strikes
    // fall at 0, 0.5 and 1 s, and the bolt is returned at 1.5 s.
    for (int i = 1;; ++i) {
        ReturnImpact();
        if (i >= noOfEnemy) break;
        auto* gp = battle::GamePlayController::GetInstance();
        auto* range = gp ? ListEnemyOnRange::InBattle() : nullptr;
        auto* last = _currentTarget.get();
        enemies::Enemy* next = range && last ? range->GetNearestEnemy(last, _hitEnemy) : nullptr;
        // The chain ends early when the battle, the last target or an unstruck enemy is lacking.
        if (!next) break;
        auto at = next->gameObject()->transform().position();
        // The anchors take turns, so the bolt spans the last two targets: jump 1 moves the start
        // to the second enemy while the end stays on the first, and jump 2 moves the end to the
        // third.
        if (auto* anchor = (i % 2 == 1) ? startAnchor : endAnchor) anchor->transform().SetPosition(at);
        // The loss is in percentage points of the base: from 100, the jumps deal 90, then 80.
        Strike(next, block, damageBasePercent - _reduceDmgAfterTurn * static_cast<float>(i));
        co_await engine::WaitSeconds(_changeTargetDuration);
    }
    ReturnBolt();
}

void GiantGuardianLighting::ReturnBolt() {
    ReturnImpact();
    _currentTarget.reset();
    _hitEnemy.clear();
    auto& pools = engine::PoolManager::Get();
    // A bolt that did not come from a pool is only switched off, so it can be used again.
    if (pools.IsSpawned(gameObject()))
        pools.Despawn(gameObject());
    else
        gameObject()->SetActive(false);
}

}  // namespace quorvel::heroes
