/*
 * Runs the tomb keeper's fight as two coroutines that take turns through a pair of flags.
 * AttachNormal raises isAtackNormal while the boss leaps at the castle and back, BossUsedSkill
 * raises isUsedSkill while a skill clip plays, and each waits for the other's flag to drop before
 * it acts. The chosen skill runs as a further coroutine timed to its clip. SetEnemy resets this
 * state and OnBecameVisible starts the loops, so the settings of a copy have to be written after
 * SetEnemy.
 */
#include "bossmodes/hunters/BossTombKeeperHunter.h"
#include "bossmodes/hunters/IHunterFight.h"

#include <algorithm>

#include "battle/BattleNames.h"
#include "enemies/base/MoveObject.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::bossmodes {

void BossTombKeeperHunter::SetEnemy(const data::EnemyModel& model) {
    if (stunObj) stunObj->SetActive(false);
    curskill = 1;
    EnemyBossHunter::SetEnemy(model);
    // A boss set up again must not carry on a leap or skill from its former life, so both loops
    // stop here. The flags below are cleared for the same reason: one left raised would hold up
    // the other loop.
    _attackNormal.Stop();
    _useSkillEnumerator.Stop();
    enemyStatus = EnemyStatus::Moving;
    isUsedSkill = isUsedSkill2 = isClone = false;
    isAtackNormal = false;
    timeDelay2Attacks = 10;
}

void BossTombKeeperHunter::OnBecameVisible() {
    EnemyBossHunter::OnBecameVisible();
    if (IsDead()) return;
    // Lengthens the first wait alone: 10 + 5 = 15 s for the boss. AttachNormal sets it to zero
    // after that wait, so later rounds take the plain delay.
    delayTime = 5;
    _attackNormal.Stop();
    _attackNormal = StartCoroutine(AttachNormal());
    _useSkillEnumerator.Stop();
    // A leap cut short by death returns from AttachNormal with the collider still off, so it is
    // switched on again here.
    if (collider) collider->SetEnabled(true);
    if (!isClone) _useSkillEnumerator = StartCoroutine(BossUsedSkill());
}

void BossTombKeeperHunter::EnemyMove() { WalkOn(); }

void BossTombKeeperHunter::OnTriggerEnter2D(engine::Collider2D*) {}

// The collider and the health bar go and come back together, so the boss has neither while it is
// in the air.
void BossTombKeeperHunter::SetAirborne(bool airborne) {
    if (collider) collider->SetEnabled(!airborne);
    if (airborne)
        HideHealthBar();
    else
        ShowHealthBar();
}

engine::Routine BossTombKeeperHunter::AttachNormal() {
    while (counterTimeSkills > 0) {
        isAtackNormal = false;
        co_await engine::WaitSeconds(timeDelay2Attacks + delayTime);
        while (isUsedSkill) co_await engine::WaitSeconds(2);
        delayTime = 0;
        Halt();
        if (_moveObj) _moveObj->SetEnabled(false);
        if (blood <= 0) co_return;
        if (isStun || !BattleInPlay()) continue;
        // There is no wait between the isUsedSkill test and this line, so BossUsedSkill cannot
        // start a clip in the gap. The flag stays up until the loop comes round again, which
        // covers both leaps and both strikes.
        isAtackNormal = true;
        SetAirborne(true);
        SetAnimation(jumpUpAnim, 1, false);
        Sound("tomb leap");
        co_await engine::WaitSeconds(ClipDuration(jumpUpAnim) + 0.2f);
        // Blood is tested again after the waits because the boss can die during any clip, and a
        // dead boss must not go on to hit the castle or move.
        if (blood <= 0) co_return;
        const engine::Vector3 c = enemies::CastlePosition();
        PlaceAt({c.x, c.y + 0.5f, 0});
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
        SetAirborne(true);
        PlayOnce(jumpUpAnim);
        co_await engine::WaitSeconds(ClipDuration(jumpUpAnim) + 0.2f);
        if (blood <= 0) co_return;
        auto& rng = engine::Random::Shared();
        // The spot is held in x and y because it is needed twice: for the landing, and again once
        // the mover has been enabled.
        const float x = rng.Range(-2.0f, 2.0f), y = rng.Range(3.0f, 6.0f);
        PlaceAt({x, y, 0});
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
            PlaceAt({x, y, 0});
        }
    }
}

engine::Routine BossTombKeeperHunter::BossUsedSkill() {
    while (true) {
        co_await engine::WaitSeconds(20);
        while (isAtackNormal) co_await engine::WaitSeconds(2);
        Halt();
        if (blood <= 0) co_return;
        // Raised before the next wait, so a leap that falls due during the clip holds back until
        // it is lowered below.
        isUsedSkill = true;
        std::string clip;
        if (curskill == 1) {
            clip = skill1;
            PlayOnce(skill1);
            StartCoroutine(BossUsedSkill1());
        } else if (curskill == 2) {
            clip = skill2;
            PlayOnce(skill2);
            // On later rounds the clip still plays, but no second clutch is laid until SetEnemy
            // clears the flag.
            if (!isUsedSkill2) StartCoroutine(BossUsedSkill2());
            isUsedSkill2 = true;
        } else {
            clip = skill3;
            PlayOnce(skill3);
            StartCoroutine(BossUsedSkill3());
        }
        // Steps 1, 2, 3 and back to 1, whether or not the skill had any effect.
        curskill = curskill >= 3 ? 1 : curskill + 1;
        co_await engine::WaitSeconds(ClipDuration(clip) + 0.1f);
        PlayLoop(move);
        Walk();
        enemyStatus = EnemyStatus::Moving;
        isUsedSkill = false;
        if (blood <= 0) co_return;
    }
}

engine::Routine BossTombKeeperHunter::BossUsedSkill1() {
    co_await engine::WaitSeconds(ClipDuration(skill1));
    while (isAtackNormal) co_await engine::WaitSeconds(1);
    if (blood <= 0) co_return;
    data::EnemyModel copy;
    copy.CopyByOther(curEnemy);
    // Killing a copy refunds no coins. The health below is 5% with a floor of 10: 4000 gives 200,
    // while 100 would give 5 and is raised to 10.
    copy.minCoinRefund = copy.maxcoinRefund = 0;
    // A share of the starting hit points, not of what is left.
    copy.blood = std::max(curEnemy.blood * 0.05f, 10.0f);
    data::EnemyModel second;
    second.CopyByOther(copy);
    const engine::Vector3 p = transform().position();
    const std::string tmpl = selfTemplate.empty() ? gameObject()->name : selfTemplate;
    auto& pools = engine::PoolManager::Get();
    const float offsets[2] = {-2, 2};
    // Each delay gets the 5 s of the first wait on top, so the copies first leap about 12 s and 17
    // s after they become visible, not together.
    const float delays[2] = {7, 12};
    const data::EnemyModel* models[2] = {&copy, &second};
    Sound("boss clone");
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* obj = pools.Spawn(battle::pools::kEnemy, tmpl, {p.x + offsets[i], p.y, p.z});
        auto* clone = obj ? obj->GetComponent<BossTombKeeperHunter>() : nullptr;
        if (!clone) {
            if (obj) pools.Despawn(obj);
            continue;
        }
        // A copy never drives the fight's panel.
        clone->SetBossData(nullptr, nullptr);
        clone->curBossHunter.reset();
        // The panel is detached before this call because SetEnemy clears isClone and then fills
        // whatever panel is attached. isClone and the leap delay come after it, since it would
        // reset them to false and 10.
        clone->SetEnemy(*models[i]);
        clone->isClone = true;
        clone->timeDelay2Attacks = delays[i];
        if (auto* driver = IHunterFight::Current()) driver->SpawnNewEnemy(clone);
    }
}

engine::Routine BossTombKeeperHunter::BossUsedSkill2() {
    co_await engine::WaitSeconds(ClipDuration(skill2) * 0.5f);
    while (isAtackNormal) co_await engine::WaitSeconds(1);
    if (blood <= 0) co_return;
    LayEggs(sandEggPrefab, sandEggs ? sandEggs->transform().position() : transform().position(), sandEnemyPrefabs, 14,
            false);
    Sound("sand eggs");
}

engine::Routine BossTombKeeperHunter::BossUsedSkill3() {
    co_await engine::WaitSeconds(ClipDuration(skill2) * 0.5f);
    while (isAtackNormal) co_await engine::WaitSeconds(0.2f);
    if (blood <= 0) co_return;
    const engine::Vector3 at = bulletPos ? bulletPos->transform().position() : transform().position();
    for (int k = 0; k < 3; ++k)
        Throw(bulletPrefab, at, {0.2f * static_cast<float>(k) - 0.2f, 0.2f * static_cast<float>(k % 2) - 1, 0},
              curEnemy.damage * 1.5f);
    Sound("tomb volley");
}

}  // namespace quorvel::bossmodes
