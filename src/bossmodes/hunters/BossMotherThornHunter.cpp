/*
 * Runs the boss as a cycle. BossUsedSkill restarts itself until three skills are done, then hides
 * the boss and schedules ShowBossAfterInvisible, which moves it, shows it and hands over to
 * UsedSkillBonus. The bonus routines here end in BeComeNormal, which starts the attack and skill
 * loops again. The two loop handles, curskill and hidden_ are shared by these steps, so a step
 * that takes over stops the loops first.
 */
#include "bossmodes/hunters/BossMotherThornHunter.h"

#include "battle/CastleIngameController.h"
#include "bossmodes/hunters/BossChannelsControl.h"
#include "enemies/base/MoveObject.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::bossmodes {

void BossMotherThornHunter::SetBossPos(const std::vector<engine::Vector2>& positions) {
    EnemyBossHunter::SetBossPos(positions);
    TakeUpPosition();
}

void BossMotherThornHunter::TakeUpPosition() {
    const int next = DrawPosition(curPos);
    // A negative index means that no position was drawn, and the boss stays where it is.
    if (next < 0) return;
    curPos = next;
    const engine::Vector2 m = bossPos[static_cast<size_t>(curPos)];
    PlaceAt({m.x, m.y, 0});
    if (!thornBossSpawnEffect.empty() && engine::Templates::Exists(thornBossSpawnEffect))
        if (auto* fx = engine::Templates::Instantiate(thornBossSpawnEffect, {m.x, m.y, -3})) engine::Destroy(fx, 4);
}

void BossMotherThornHunter::BeComeNormal() {
    if (IsDead()) return;
    PlayLoop(idle);
    if (skeletonAnimation) skeletonAnimation->SetTimeScale(1);
    RestartLoops();
    // Setting this after the restart is early enough, since the skill loop waits 10 s before it
    // reads curskill.
    curskill = 1;
}

void BossMotherThornHunter::EnemyHadStun() {
    // The base goes first because isStun is read right after it.
    EnemyBossHunter::EnemyHadStun();
    if (isStun) {
        _attackNormal.Stop();
        _useSkillEnumerator.Stop();
    } else if (!hidden_) {
        // A hidden boss gets no loops when a stun ends; ShowBossAfterInvisible brings it back into
        // action.
        RestartLoops();
    }
}

void BossMotherThornHunter::EnemyDie(engine::Vector2 direction) {
    if (IsDead()) return;
    _useSkillEnumerator.Stop();
    if (bossChannelsControl) bossChannelsControl->StopChannel();
    // Undone before the base handles the death, so a boss killed while off the field does not stay
    // invisible.
    SetHidden(false);
    EnemyBossHunter::EnemyDie(direction);
}

engine::Routine BossMotherThornHunter::BossUsedSkill() {
    counterTimeSkill = 5;
    co_await engine::WaitSeconds(10);
    // It may have died during the wait.
    if (blood <= 0) co_return;
    // Normal attacks stop here so that their clips do not cut into the skill's.
    _attackNormal.Stop();
    std::string clip;
    if (curskill == 1) {
        clip = skill1;
        PlayOnce(skill1);
        StartCoroutine(BossUsedSkill1());
    } else if (curskill == 2) {
        clip = skill2;
        PlayOnce(skill2);
        if (auto* castle = battle::CastleIngameController::GetInstance()) castle->TiedUpHero(curEnemy.stun);
        Sound("thorn bind");
    } else {
        clip = skill3;
        PlayOnce(skill3);
        StartCoroutine(BossUsedSkill3());
    }
    // The count decides what follows: after the first two skills it is 2 or 3 and the loop starts
    // anew, after the third it is 4 and the boss vanishes.
    ++curskill;
    co_await engine::WaitSeconds(ClipDuration(clip) + 0.1f);
    PlayLoop(idle);
    if (curskill <= 3) {
        // The handle now points to the new run, so a later Stop reaches that one and not this
        // routine, which is ending.
        _useSkillEnumerator = StartCoroutine(BossUsedSkill());
        _attackNormal = StartCoroutine(AttachNormal());
        co_return;
    }
    co_await engine::WaitSeconds(1);
    enemyStatus = EnemyStatus::Invisible;
    // Off the field: every routine stops; the reappearance still comes.
    SetHidden(true);
    _attackNormal.Stop();
    StopEnemyRoutines();
    Invoke(
        "ShowBossAfterInvisible", [this] { ShowBossAfterInvisible(); }, kVanishSeconds);
}

void BossMotherThornHunter::SetHidden(bool hidden) {
    hidden_ = hidden;
    _isInvisable = hidden;
    if (skeletonAnimation) skeletonAnimation->SetEnabled(!hidden);
    // Showing the boss enables the collider only if it is also on the scene. The health bar is
    // only ever switched off here, not on again.
    if (collider) collider->SetEnabled(!hidden && _isShowOnScene);
    if (hidden && heathObj) heathObj->SetActive(false);
    if (_shadow) _shadow->SetActive(!hidden);
}

void BossMotherThornHunter::ShowBossAfterInvisible() {
    if (blood <= 0 || IsDead()) return;
    enemyStatus = EnemyStatus::Idle;
    curskill = 1;
    // Moved while still hidden, so it appears at the new place and is not seen jumping there.
    TakeUpPosition();
    SetHidden(false);
    UsedSkillBonus();
}

void BossMotherThornHunter::UsedSkillBonus() {
    data::SkillModel skill;
    // With no bonus skill to use, the ordinary loops start again at once.
    if (!NextBonusSkill(skill)) {
        RestartLoops();
        return;
    }
    switch (skill.skillID) {
        case 1: StartCoroutine(UsedSkillBonus1(skill)); break;
        case 2: StartCoroutine(UsedSkillBonus2(skill)); break;
        case 4: StartCoroutine(UsedSkillShield(skill)); break;
        case 8: StartCoroutine(BossUsedSkillBulfShieldAll(skill, 0)); break;
        case 11: StartCoroutine(BossUsedSkillSumonEnemy(skill, 0)); break;
        case 3:
        case 5:
        case 6:
        case 7:
        case 9:
        case 10:
        case 12: StartCoroutine(BossChannelsSkill(skill)); break;
        // A skill it does not know: it goes on as before.
        default: BeComeNormal(); break;
    }
}

// Both loops stay off through the 5 s pause and the clip. The last wait is 0.1 s longer than the
// clip, so the idle loop of BeComeNormal does not cut it short.
engine::Routine BossMotherThornHunter::UsedSkillBonus1(data::SkillModel skill) {
    _attackNormal.Stop();
    _useSkillEnumerator.Stop();
    co_await engine::WaitSeconds(5);
    PlayOnce(attack);
    StartCoroutine(BossUsedSkillAttack1(skill, ClipDuration(attack)));
    co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
    BeComeNormal();
}

engine::Routine BossMotherThornHunter::UsedSkillBonus2(data::SkillModel skill) {
    _attackNormal.Stop();
    _useSkillEnumerator.Stop();
    co_await engine::WaitSeconds(5);
    PlayOnce(skill2);
    StartCoroutine(BossUsedSkillAttack2(skill, ClipDuration(skill2)));
    co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
    BeComeNormal();
}

engine::Routine BossMotherThornHunter::UsedSkillShield(data::SkillModel skill) {
    PlayOnce(skill3);
    StartCoroutine(BossUsedSkillShield(skill, ClipDuration(skill3)));
    co_await engine::WaitSeconds(ClipDuration(skill3) + 0.1f);
    BeComeNormal();
}

engine::Routine BossMotherThornHunter::UsedSkillLaser(data::SkillModel skill) {
    _attackNormal.Stop();
    _useSkillEnumerator.Stop();
    PlayOnce(skill2);
    StartCoroutine(BossUSedSkillLaser(skill, ClipDuration(skill2)));
    // A fixed time, whatever the length of the clip.
    co_await engine::WaitSeconds(4);
    BeComeNormal();
}

engine::Routine BossMotherThornHunter::BossUsedSkillBulfShieldAll(data::SkillModel skill, float) {
    // The skill is captured by value, as the lambda runs after this call has returned. The base is
    // named outright, because a plain virtual call would come back to this override without end.
    return AfterClip(skill3, [this, skill] { StartCoroutine(EnemyBossHunter::BossUsedSkillBulfShieldAll(skill, 0)); });
}

engine::Routine BossMotherThornHunter::BossUsedSkillBulfHPAll(data::SkillModel skill, float) {
    // Built like the shield version above, but timed by the second skill's clip.
    return AfterClip(skill2, [this, skill] { StartCoroutine(EnemyBossHunter::BossUsedSkillBulfHPAll(skill, 0)); });
}

}  // namespace quorvel::bossmodes
