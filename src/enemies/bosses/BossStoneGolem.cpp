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
    if (shieldProtectObj) shieldProtectObj->SetActive(false);
    if (stunObj) stunObj->SetActive(false);
    // A pooled golem never comes back shielded.
    shield = 0;
    curskill = 1;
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
    if (bossGolemSkill && bossGolemSkill->gameObject()->activeSelf()) {
        bossGolemSkill->StopUsedSkillLazeEyes();
        bossGolemSkill->gameObject()->SetActive(false);
    }
}

void BossStoneGolem::ThrowStone(float stun) {
    if (!curBigStone) return;
    const auto& pts = listPosAtackNomalPos;
    engine::Tweens::Path(curBigStone, {pts[1], pts[2], pts[1]}, kThrowPathSeconds, true);
    Invoke(
        [this, stun] {
            if (!curBigStone || IsDead()) return;
            const engine::Vector3 from = curBigStone->transform().position();
            curBigStone->SetActive(false);
            Throw(bulletPrefab, from, {0, -1, 0}, curEnemy.damage, stun);
        },
        kThrowPathSeconds);
}

engine::Routine BossStoneGolem::AttachNormal() {
    while (true) {
        if (counterTimeSkill <= 0) co_return;
        co_await engine::WaitSeconds(timeDelay2Attack);
        Halt();
        if (blood <= 0) co_return;
        if (isStun || !BattleInPlay()) continue;
        SetAnimation(attack, 1, false);
        co_await engine::WaitSeconds(1);
        if (curBigStone) {
            curBigStone->transform().localPosition = listPosAtackNomalPos[0];
            curBigStone->SetActive(true);
        }
        co_await engine::WaitSeconds(0.5f);
        ThrowStone(0);
        co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
        if (!skeletonAnimation || !skeletonAnimation->valid()) continue;
        PlayLoop(idle);
        Walk();
        enemyStatus = EnemyStatus::Moving;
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
    if (curskill == 1) co_await engine::WaitSeconds(4);
    curskill = curskill >= 3 ? 1 : curskill + 1;
    co_await engine::WaitSeconds(ClipDuration(clip) + 0.1f);
    PlayLoop(move);
    Walk();
    enemyStatus = EnemyStatus::Moving;
}

engine::Routine BossStoneGolem::BossUsedSkill1() {
    co_await engine::WaitSeconds(ClipDuration(skill1) / 2);
    if (bossGolemSkill) {
        bossGolemSkill->gameObject()->SetActive(true);
        bossGolemSkill->GolemUsedSkillLazerEyes();
    }
    if (!skill1Audio.empty()) shell::SoundManager::GetInstance()->PlaySoundAtPoint(skill1Audio, &transform(), 1);
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitSeconds(1);
        CastleHit();
    }
}

engine::Routine BossStoneGolem::BossUsedSkill2() {
    if (isStun || !BattleInPlay()) co_return;
    co_await engine::WaitSeconds(1);
    if (curBigStone) {
        curBigStone->transform().localPosition = listPosAtackNomalPos[0];
        curBigStone->SetActive(true);
    }
    co_await engine::WaitSeconds(0.5f);
    ThrowStone(2);
    co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
    if (skeletonAnimation && skeletonAnimation->valid()) {
        PlayLoop(idle);
        Walk();
    }
}

engine::Routine BossStoneGolem::BossUsedSkill3() {
    co_await engine::WaitSeconds(ClipDuration(skill3));
    shield = 0.5f;
    if (shieldProtectObj) shieldProtectObj->SetActive(true);
    co_await engine::WaitSeconds(20);
    shield = 0;
    if (shieldProtectObj) shieldProtectObj->SetActive(false);
}

}  // namespace quorvel::enemies
