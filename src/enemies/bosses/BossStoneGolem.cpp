/*
 * Runs the golem on two chained routines: AttachNormal throws a stone and then starts
 * BossUsedSkill, which waits, plays the clip of the skill in turn and launches its effect as a
 * separate routine. The curskill counter carries the turn from one throw to the next.
 * OnBecameVisible starts the attack loop, and SetEnemy or contact with the castle stops both
 * handles.
 */
#include "enemies/bosses/BossStoneGolem.h"

#include "battle/BattleNames.h"
#include "enemies/base/MoveObject.h"
#include "enemies/projectiles/BossGolemSkill.h"
#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "shell/SoundManager.h"

namespace quorvel::enemies {

void BossStoneGolem::SetEnemy(const data::EnemyModel& model) {
    // A pooled golem never comes back shielded.
    ResetMoves();
    Enemy::SetEnemy(model);
    _attackNormal.Stop();
    enemyStatus = EnemyStatus::Moving;
    _useSkillEnumerator.Stop();
}

void BossStoneGolem::OnBecameVisible() {
    Enemy::OnBecameVisible();
    _attackNormal.Stop();
    if (!IsDead()) _attackNormal = StartCoroutine(AttachNormal());
}

void BossStoneGolem::EnemyMove() { WalkOn(); }

void BossStoneGolem::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other && other->gameObject()->tag == battle::tags::kCastle) {
        _attackNormal.Stop();
        _useSkillEnumerator.Stop();
    }
    Enemy::OnTriggerEnter2D(other);
}

void BossStoneGolem::EnemyDie(engine::Vector2 direction) {
    if (IsDead()) return;
    StopEnemyRoutines();
    Enemy::EnemyDie(direction);
    // Skill 1 switches the laser on from its own routine, so a golem killed during it has to have
    // the beam taken down here.
    StopLaser();
}

engine::Routine BossStoneGolem::AttachNormal() {
    while (true) {
        if (counterTimeSkill <= 0) co_return;
        co_await engine::WaitSeconds(timeDelay2Attack);
        Halt();
        // Blood is read again after the wait, since the golem may have been killed during it.
        if (blood <= 0) co_return;
        // A stunned golem, or a battle not in play, skips this throw and waits out the full delay
        // again.
        if (isStun || !BattleInPlay()) continue;
        SetAnimation(attack, 1, false);
        co_await engine::WaitSeconds(1);
        RaiseStone();
        co_await engine::WaitSeconds(0.5f);
        ThrowStone(1, 0);
        co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
        if (!skeletonAnimation || !skeletonAnimation->valid()) continue;
        PlayLoop(idle);
        Walk();
        enemyStatus = EnemyStatus::Moving;
        // Stopping the old handle first keeps at most one skill routine on it: a skill still
        // waiting out counterTimeSkill is dropped when the next throw completes.
        _useSkillEnumerator.Stop();
        _useSkillEnumerator = StartCoroutine(BossUsedSkill());
    }
}

engine::Routine BossStoneGolem::BossUsedSkill() {
    co_await engine::WaitSeconds(counterTimeSkill);
    Halt();
    if (blood <= 0) co_return;
    std::string clip;
    switch (curskill) {
        case 1:
            StartCoroutine(BossUsedSkill1());
            clip = skill1;
            break;
        case 2:
            StartCoroutine(BossUsedSkill2());
            clip = skill2;
            break;
        default:
            StartCoroutine(BossUsedSkill3());
            clip = skill3;
            break;
    }
    PlayOnce(clip);
    // Holds the golem still while the laser routine works through its three one-second hits. The
    // test must come before curskill advances on the next step, or it would look at the following
    // skill.
    if (curskill == 1) co_await engine::WaitSeconds(4);
    curskill = curskill >= 3 ? 1 : curskill + 1;
    co_await engine::WaitSeconds(ClipDuration(clip) + 0.1f);
    PlayLoop(move);
    Walk();
    enemyStatus = EnemyStatus::Moving;
}

engine::Routine BossStoneGolem::BossUsedSkill1() {
    co_await engine::WaitSeconds(ClipDuration(skill1) / 2);
    StartLaser();
    if (!skill1Audio.empty()) shell::SoundManager::GetInstance()->PlaySoundAtPoint(skill1Audio, &transform(), 1);
    // The hits are counted from the middle of the clip: with a 2 s clip the beam starts at 1 s and
    // the castle is hit at 2, 3 and 4 s.
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitSeconds(1);
        CastleHit();
    }
}

engine::Routine BossStoneGolem::BossUsedSkill2() {
    // Only the effect is dropped here; BossUsedSkill still plays the clip and moves on to the next
    // skill.
    if (isStun || !BattleInPlay()) co_return;
    co_await engine::WaitSeconds(1);
    RaiseStone();
    co_await engine::WaitSeconds(0.5f);
    ThrowStone(1, 2);
    co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
    if (skeletonAnimation && skeletonAnimation->valid()) {
        PlayLoop(idle);
        Walk();
    }
}

engine::Routine BossStoneGolem::BossUsedSkill3() { return ShieldSkill(); }

}  // namespace quorvel::enemies
