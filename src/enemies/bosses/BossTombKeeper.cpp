/*
 * Alternates a leap onto the castle with a round of three skills: weaker clones, a sand egg clutch
 * and a fan of projectiles. AttachNormal and BossUsedSkill run side by side and keep apart through
 * two flags: isAtackNormal is up during a leap, isUsedSkill during a skill, and each routine polls
 * the other's flag before it starts. Clones run the leap loop alone. The routines test blood after
 * their waits, because the boss can die during any of them.
 */
#include "enemies/bosses/BossTombKeeper.h"

#include <algorithm>

#include "battle/BattleNames.h"
#include "battle/EnemyWaveManager.h"
#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::enemies {

void BossTombKeeper::SetEnemy(const data::EnemyModel& model) {
    if (stunObj) stunObj->SetActive(false);
    curskill = 1;
    Enemy::SetEnemy(model);
    _attackNormal.Stop();
    enemyStatus = EnemyStatus::Moving;
    _useSkillEnumerator.Stop();
    // Clears the clone mark along with the skill flags, so a pooled clone can return as a full
    // boss. Whoever makes a clone must therefore set isClone and timeDelay2Attacks after this
    // call.
    isUsedSkill = isUsedSkill2 = isClone = false;
    isAtackNormal = false;
    timeDelay2Attacks = 10;
}

void BossTombKeeper::OnBecameVisible() {
    Enemy::OnBecameVisible();
    if (IsDead()) return;
    // Delays only the first leap: with timeDelay2Attacks at 10 it comes after 15 s, and later
    // waits are 10 s, because the loop zeroes this once used.
    delayTime = 5;
    _attackNormal.Stop();
    _attackNormal = StartCoroutine(AttachNormal());
    _useSkillEnumerator.Stop();
    if (collider) collider->SetEnabled(true);
    if (!isClone) _useSkillEnumerator = StartCoroutine(BossUsedSkill());
}

void BossTombKeeper::EnemyMove() { WalkOn(); }

// Deliberately empty: touching the castle must not set off the base class's reaction, as the leap
// puts the boss right on it and AttachNormal deals the blows itself.
void BossTombKeeper::OnTriggerEnter2D(engine::Collider2D* /*other*/) {}

void BossTombKeeper::PlaceAt(engine::Vector3 p) { transform().SetPosition(p); }

// In the air the boss has no collider and no health bar; each leap must pair a call with true and
// one with false.
void BossTombKeeper::SetAirborne(bool airborne) {
    if (collider) collider->SetEnabled(!airborne);
    if (airborne)
        HideHealthBar();
    else
        ShowHealthBar();
}

engine::Routine BossTombKeeper::AttachNormal() {
    while (true) {
        if (counterTimeSkills <= 0) co_return;
        isAtackNormal = false;
        co_await engine::WaitSeconds(timeDelay2Attacks + delayTime);
        while (isUsedSkill) co_await engine::WaitSeconds(2);
        delayTime = 0;
        Halt();
        // The mover rewrites the position every frame, so it is switched off while PlaceAt sets
        // the boss down by hand.
        if (_moveObj) _moveObj->SetEnabled(false);
        if (blood <= 0) co_return;
        if (isStun || !BattleInPlay()) continue;
        // Up, onto the castle, two blows.
        isAtackNormal = true;
        SetAirborne(true);
        SetAnimation(jumpUpAnim, 1, false);
        co_await engine::WaitSeconds(ClipDuration(jumpUpAnim) + 0.2f);
        if (blood <= 0) co_return;
        const engine::Vector3 c = CastlePosition();
        // Half a unit above the castle's position, with depth still one below height as everywhere
        // on the field: a castle at y -4 gives y -3.5 and z -4.5.
        PlaceAt({c.x, c.y + 0.5f, c.y - 0.5f});
        PlayOnce(jumpDownAnim);
        co_await engine::WaitSeconds(ClipDuration(jumpDownAnim) + 0.2f);
        SetAirborne(false);
        if (blood <= 0) co_return;
        PlayOnce(attack);
        CastleHit();
        co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
        PlayOnce(idle);
        co_await engine::WaitSeconds(0.3f);
        PlayOnce(skill3);
        CastleHit();
        co_await engine::WaitSeconds(ClipDuration(skill3) + 0.1f);
        if (blood <= 0) co_return;
        PlayLoop(idle);
        co_await engine::WaitSeconds(1);
        if (blood <= 0) co_return;
        // Back onto the field.
        SetAirborne(true);
        PlayOnce(jumpUpAnim);
        co_await engine::WaitSeconds(ClipDuration(jumpUpAnim) + 0.2f);
        if (blood <= 0) co_return;
        auto& rng = engine::Random::Shared();
        // Picks a random landing spot in the upper field, x from -2 to 2 and y from 3 to 6, so the
        // boss has to walk down again.
        const float x = rng.Range(-2.0f, 2.0f), y = rng.Range(3.0f, 6.0f);
        PlaceAt({x, y, y - 1});
        co_await engine::WaitSeconds(0.1f);
        PlayOnce(jumpDownAnim);
        co_await engine::WaitSeconds(ClipDuration(jumpDownAnim) + 0.1f);
        SetAirborne(false);
        if (blood <= 0) co_return;
        if (skeletonAnimation && skeletonAnimation->valid()) {
            PlayLoop(move);
            Walk();
            enemyStatus = EnemyStatus::Moving;
            if (_moveObj) _moveObj->SetEnabled(true);
            PlaceAt({x, y, y - 1});
        }
    }
}

engine::Routine BossTombKeeper::BossUsedSkill() {
    while (true) {
        if (blood <= 0) co_return;
        co_await engine::WaitSeconds(20);
        while (isAtackNormal) co_await engine::WaitSeconds(2);
        Halt();
        if (blood <= 0) co_return;
        // Raised only once no leap is under way; AttachNormal then waits in two-second steps until
        // it drops again at the end of the round.
        isUsedSkill = true;
        std::string clip;
        if (curskill == 1) {
            clip = skill1;
            StartCoroutine(BossUsedSkill1());
        } else if (curskill == 2) {
            clip = skill2;
            // The clutch is laid once per SetEnemy. On later rounds the clip still plays, but no
            // new eggs follow.
            if (!isUsedSkill2) StartCoroutine(BossUsedSkill2());
            isUsedSkill2 = true;
        } else {
            clip = skill3;
            StartCoroutine(BossUsedSkill3());
        }
        PlayOnce(clip);
        curskill = curskill >= 3 ? 1 : curskill + 1;
        co_await engine::WaitSeconds(ClipDuration(clip) + 0.1f);
        PlayLoop(move);
        Walk();
        enemyStatus = EnemyStatus::Moving;
        isUsedSkill = false;
    }
}

// Makes two clones from a reduced copy of the boss's own definition, after the skill clip has run
// its length and any leap is over.
engine::Routine BossTombKeeper::BossUsedSkill1() {
    co_await engine::WaitSeconds(ClipDuration(skill1));
    while (isAtackNormal) co_await engine::WaitSeconds(1);
    if (blood <= 0) co_return;
    data::EnemyModel copy;
    copy.CopyByOther(curEnemy);
    // Clones pay no coins, so killing them cannot be farmed for money.
    copy.minCoinRefund = copy.maxcoinRefund = 0;
    // Five percent of the boss's blood, but at least 10: 1000 gives 50, while 100 would give 5 and
    // is raised to 10.
    copy.blood = std::max(curEnemy.blood * 0.05f, 10.0f);
    data::EnemyModel second;
    second.CopyByOther(copy);
    const engine::Vector3 p = transform().position();
    const std::string& tmpl = selfTemplate.empty() ? gameObject()->name : selfTemplate;
    auto& pools = engine::PoolManager::Get();
    const float offsets[2] = {-2, 2};
    // Different attack delays keep the two clones from leaping at the castle in step.
    const float delays[2] = {7, 12};
    const data::EnemyModel* models[2] = {&copy, &second};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* obj = pools.Spawn(battle::pools::kEnemy, tmpl, {p.x + offsets[i], p.y, p.z});
        auto* clone = obj ? obj->GetComponent<BossTombKeeper>() : nullptr;
        // A failed spawn, or an object without this component, costs just that one clone; the
        // other is still made.
        if (!clone) continue;
        clone->SetEnemy(*models[i]);
        clone->isClone = true;
        clone->timeDelay2Attacks = delays[i];
        if (auto* waves = battle::EnemyWaveManager::GetInstance()) waves->SpawnNewEnemy(clone);
    }
}

engine::Routine BossTombKeeper::BossUsedSkill2() {
    co_await engine::WaitSeconds(ClipDuration(skill2) / 2);
    while (isAtackNormal) co_await engine::WaitSeconds(1);
    if (blood <= 0) co_return;
    // LayEggs is left at its default of not needing the boss, so these eggs hatch even after it
    // has died.
    LayEggs(sandEggPrefab, sandEggs ? sandEggs->transform().position() : transform().position(), sandEnemyPrefabs, 14);
}

engine::Routine BossTombKeeper::BossUsedSkill3() {
    co_await engine::WaitSeconds(ClipDuration(skill2) / 2);
    while (isAtackNormal) co_await engine::WaitSeconds(0.2f);
    if (blood <= 0) co_return;
    const engine::Vector3 at = bulletPos ? bulletPos->transform().position() : transform().position();
    // The three directions are (-0.2, -1), (0, -0.8) and (0.2, -1): a narrow downward fan, each
    // projectile carrying one and a half times the normal damage.
    for (int i = 0; i < 3; ++i)
        Throw(bulletPrefab, at, {0.2f * static_cast<float>(i) - 0.2f, 0.2f * static_cast<float>(i % 2) - 1, 0},
              curEnemy.damage * 1.5f);
}

}  // namespace quorvel::enemies
