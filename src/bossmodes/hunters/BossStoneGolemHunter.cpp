/*
 * Drives a boss that walks at the castle, throwing stones between its skills. AttachNormal starts
 * the skill countdown after a throw, and BossUsedSkill stops the throwing when that countdown
 * ends, so the two loops hand over to each other through their handles. Touching the castle breaks
 * this off: the boss leaps to a boss position, and the landing starts a bonus skill. leaping_
 * keeps a second leap from starting meanwhile.
 */
#include "bossmodes/hunters/BossStoneGolemHunter.h"

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "bossmodes/hunters/BossChannelsControl.h"
#include "enemies/base/MoveObject.h"
#include "enemies/projectiles/BossGolemSkill.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "shell/SoundManager.h"

namespace quorvel::bossmodes {

void BossStoneGolemHunter::SetEnemy(const data::EnemyModel& model) {
    ResetMoves();
    leaping_ = false;
    EnemyBossHunter::SetEnemy(model);
    // Setup leaves both loops stopped. Throwing begins in OnBecameVisible, and the skill countdown
    // only after the first throw.
    _attackNormal.Stop();
    _useSkillEnumerator.Stop();
    enemyStatus = EnemyStatus::Moving;
}

void BossStoneGolemHunter::OnBecameVisible() {
    EnemyBossHunter::OnBecameVisible();
    if (!IsDead()) RestartNormal();
}

void BossStoneGolemHunter::EnemyMove() { WalkOn(); }

void BossStoneGolemHunter::Walking() {
    Walk();
    enemyStatus = EnemyStatus::Moving;
    if (_moveObj) {
        _moveObj->isMove = true;
        _moveObj->SetEnabled(true);
    }
}

// The old loop stops before a new one starts, so repeated calls never leave two running. On an
// inactive or dead boss it only stops.
void BossStoneGolemHunter::RestartNormal() {
    _attackNormal.Stop();
    if (gameObject()->activeInHierarchy() && !IsDead()) _attackNormal = StartCoroutine(AttachNormal());
}

void BossStoneGolemHunter::RestartSkill() {
    _useSkillEnumerator.Stop();
    if (gameObject()->activeInHierarchy() && !IsDead()) _useSkillEnumerator = StartCoroutine(BossUsedSkill());
}

void BossStoneGolemHunter::BeComeNormal() {
    if (IsDead()) return;
    PlayLoop(idle);
    if (skeletonAnimation) skeletonAnimation->SetTimeScale(1);
    RestartNormal();
    // Walking below sets the status again, so it ends as Moving.
    enemyStatus = EnemyStatus::Attack;
    RestartSkill();
    Walking();
}

void BossStoneGolemHunter::OnTriggerEnter2D(engine::Collider2D* other) {
    // The loops stop at the touch, but the leap itself waits kCastleSeconds. Touches during the
    // leap and after death start nothing, while the base handles the contact in every case.
    if (other && other->gameObject() && other->gameObject()->tag == battle::tags::kCastle && !leaping_ && !IsDead()) {
        _attackNormal.Stop();
        _useSkillEnumerator.Stop();
        StartCoroutine(BossJumbOutCastle());
    }
    BaseTriggerEnter(other);
}

void BossStoneGolemHunter::EnemyDie(engine::Vector2 direction) {
    if (IsDead()) return;
    StopEnemyRoutines();
    // Ends the channel without a result, so a dying boss is not stunned by it as well.
    if (bossChannelsControl) bossChannelsControl->StopChannel();
    EnemyBossHunter::EnemyDie(direction);
    StopLaser();
}

engine::Routine BossStoneGolemHunter::AttachNormal() {
    while (counterTimeSkill > 0) {
        co_await engine::WaitSeconds(timeDelay2Attack);
        Halt();
        if (blood <= 0) co_return;
        // A round under a stun or outside play throws nothing and waits timeDelay2Attack again.
        if (isStun || !BattleInPlay()) continue;
        SetAnimation(attack, 1, false);
        // The stone is raised 1 s into the clip and leaves half a second later, to go with the
        // arm's movement.
        co_await engine::WaitSeconds(1);
        RaiseStone();
        co_await engine::WaitSeconds(0.5f);
        ThrowStone(3, 0);
        co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
        if (skeletonAnimation) {
            PlayLoop(idle);
            Walk();
            enemyStatus = EnemyStatus::Moving;
            // Each throw starts the countdown afresh, so a skill comes only if counterTimeSkill is
            // shorter than a round. With a delay of 3 s and a clip of 1.4 s a round takes 3 + 1 +
            // 0.5 + 1.4 + 0.1 = 6 s, and a counter of 5 ends in time.
            RestartSkill();
        }
    }
}

// One skill for each run: it does not start itself again but relies on the throwing loop to begin
// the next countdown.
engine::Routine BossStoneGolemHunter::BossUsedSkill() {
    co_await engine::WaitSeconds(counterTimeSkill);
    _attackNormal.Stop();
    Halt();
    if (blood <= 0) co_return;
    std::string clip;
    const int used = curskill;
    if (curskill == 1) {
        clip = skill1;
        PlayOnce(skill1);
        StartCoroutine(BossUsedSkill1());
    } else if (curskill == 2) {
        clip = skill2;
        PlayOnce(skill2);
        StartCoroutine(BossUsedSkill2());
    } else {
        clip = skill3;
        PlayOnce(skill3);
        StartCoroutine(BossUsedSkill3());
    }
    // The beam of the first skill outlasts the usual wait, so 4 s are added before the boss walks
    // on.
    if (used == 1) co_await engine::WaitSeconds(4);
    // Goes round 1, 2, 3, 1: from 3, 3 % 3 + 1 gives 1.
    curskill = curskill % 3 + 1;
    co_await engine::WaitSeconds(ClipDuration(clip) + 0.1f);
    PlayLoop(move);
    Walk();
    enemyStatus = EnemyStatus::Moving;
}

// The beam starts halfway through the clip and then hits six times in 3 s at double damage: with
// damage 10 that is 6 * 20 = 120. The castle is looked up for every hit, as it may be gone by
// then.
engine::Routine BossStoneGolemHunter::BossUsedSkill1() {
    co_await engine::WaitSeconds(ClipDuration(skill1) * 0.5f);
    Sound(skill1Audio);
    StartLaser();
    for (int hit = 0; hit < 6; ++hit) {
        co_await engine::WaitSeconds(0.5f);
        if (auto* castle = battle::CastleIngameController::GetInstance()) castle->EnemyAttack(curEnemy.damage * 2, 0);
    }
    RestartNormal();
}

engine::Routine BossStoneGolemHunter::BossUsedSkill2() {
    if (isStun || !BattleInPlay()) co_return;
    co_await engine::WaitSeconds(1);
    RaiseStone();
    co_await engine::WaitSeconds(0.5f);
    ThrowStone(5, 2);
    co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
    if (skeletonAnimation) {
        PlayLoop(idle);
        Walk();
        // BossUsedSkill had stopped the throwing; without this it would not resume after the
        // skill.
        RestartNormal();
    }
}

engine::Routine BossStoneGolemHunter::BossUsedSkill3() { return ShieldSkill(); }

engine::Routine BossStoneGolemHunter::BossJumbOutCastle() {
    co_await engine::WaitSeconds(kCastleSeconds);
    // The boss can be killed while it stands at the castle, and then must not leap.
    if (blood <= 0) co_return;
    leaping_ = true;
    SetAnimation(skill3, 1, false);
    if (bossChannelsControl) bossChannelsControl->ShowBossParticle(true);
    const int index = DrawPosition(-1);
    // If no position was drawn the target is its own place, so MoveOver is still called and its
    // callback can clear leaping_.
    const engine::Vector3 target =
        index >= 0 ? engine::Vector3{bossPos[static_cast<size_t>(index)].x, bossPos[static_cast<size_t>(index)].y, 0}
                   : transform().position();
    Sound("golem leap");
    MoveOver(target, 1, 2, [this] {
        // Cleared before the bonus skill, or the next touch of the castle would be ignored.
        leaping_ = false;
        UsedSkillBonus();
    });
    // Everything it was doing stops, the blows on the castle too.
    StopEnemyRoutines();
}

// Runs beside the bonus routine and, one second after landing, clears what the leap left behind:
// the particle and any shield. It also sets the boss walking again.
engine::Routine BossStoneGolemHunter::BossResetPos() {
    co_await engine::WaitSeconds(1);
    if (bossChannelsControl) bossChannelsControl->ShowBossParticle(false);
    PlayLoop(idle);
    Walking();
    shield = 0;
    if (shieldProtectObj) shieldProtectObj->SetActive(false);
}

void BossStoneGolemHunter::UsedSkillBonus() {
    if (IsDead()) return;
    data::SkillModel skill;
    // With no bonus skill the boss simply takes up its loops and walks on.
    if (!NextBonusSkill(skill)) {
        RestartNormal();
        enemyStatus = EnemyStatus::Attack;
        RestartSkill();
        Walking();
        return;
    }
    const int id = skill.skillID;
    // Not for the channelled skills: they light the same particle object that the leap uses, and
    // BossResetPos would put it out a second into the channel.
    if (id == 1 || id == 2 || id == 4 || id == 8) StartCoroutine(BossResetPos());
    engine::Log::Info("Boss used skill: " + std::to_string(id));
    switch (id) {
        case 1: StartCoroutine(UsedSkillBonus1(skill)); break;
        case 2: StartCoroutine(UsedSkillBonus2(skill)); break;
        case 4: StartCoroutine(UsedSkillShield(skill)); break;
        case 8: StartCoroutine(BossUsedSkillBulfShieldAll(skill, 0)); break;
        case 11: StartCoroutine(BossUsedSkillSumonEnemy(skill, 1)); break;
        case 3:
        case 5:
        case 6:
        case 7:
        case 9:
        case 10:
        case 12: StartCoroutine(BossChannelsSkill(skill)); break;
        default: BeComeNormal(); break;
    }
}

// Waits for the whole of the given routine, not just its start, before going back to normal. The
// routine is taken by value and moved, so this coroutine owns it until it is done.
engine::Routine BossStoneGolemHunter::ThenNormal(engine::Routine work) {
    co_await std::move(work);
    BeComeNormal();
}

engine::Routine BossStoneGolemHunter::UsedSkillBonus1(data::SkillModel skill) {
    _attackNormal.Stop();
    _useSkillEnumerator.Stop();
    co_await engine::WaitSeconds(5);
    // Movement stops only now, after the 5 s pause, so the boss can still walk until the clip
    // begins. It is switched on again as the last step.
    if (_moveObj) _moveObj->SetEnabled(false);
    PlayOnce(skill1);
    StartCoroutine(BossUsedSkillAttack1(skill, ClipDuration(skill1)));
    co_await engine::WaitSeconds(ClipDuration(skill1) + 0.1f);
    PlayLoop(idle);
    RestartNormal();
    enemyStatus = EnemyStatus::Attack;
    RestartSkill();
    if (_moveObj) _moveObj->SetEnabled(true);
}

engine::Routine BossStoneGolemHunter::UsedSkillBonus2(data::SkillModel skill) {
    _attackNormal.Stop();
    _useSkillEnumerator.Stop();
    co_await engine::WaitSeconds(5);
    if (_moveObj) _moveObj->SetEnabled(false);
    PlayOnce(skill1);
    StartCoroutine(BossUsedSkillAttack2(skill, ClipDuration(skill2)));
    co_await engine::WaitSeconds(ClipDuration(attack) + 0.1f);
    PlayLoop(idle);
    RestartNormal();
    enemyStatus = EnemyStatus::Attack;
    RestartSkill();
    if (_moveObj) _moveObj->SetEnabled(true);
}

engine::Routine BossStoneGolemHunter::UsedSkillShield(data::SkillModel skill) {
    if (_moveObj) _moveObj->SetEnabled(false);
    PlayOnce(skill3);
    StartCoroutine(BossUsedSkillShield(skill, ClipDuration(skill3)));
    co_await engine::WaitSeconds(ClipDuration(skill3) + 0.1f);
    PlayLoop(idle);
    RestartNormal();
    enemyStatus = EnemyStatus::Attack;
    RestartSkill();
}

engine::Routine BossStoneGolemHunter::UsedSkillLaser(data::SkillModel skill) {
    _attackNormal.Stop();
    _useSkillEnumerator.Stop();
    PlayOnce(skill1);
    // With no laser object of its own set, it borrows that of bossGolemSkill; this has to happen
    // before the laser routine starts.
    if (skillLaser == nullptr && bossGolemSkill) skillLaser = bossGolemSkill->gameObject();
    StartCoroutine(BossUSedSkillLaser(skill, ClipDuration(skill1)));
    co_await engine::WaitSeconds(4);
    BeComeNormal();
}

engine::Routine BossStoneGolemHunter::BossUsedSkillBulfShieldAll(data::SkillModel skill, float delayTime) {
    // Naming the base avoids a virtual call back into this override. The base routine knows
    // nothing of the walking and throwing loops, so ThenNormal restarts them.
    return ThenNormal(EnemyBossHunter::BossUsedSkillBulfShieldAll(skill, delayTime));
}

engine::Routine BossStoneGolemHunter::BossUsedSkillBulfHPAll(data::SkillModel skill, float delayTime) {
    return ThenNormal(EnemyBossHunter::BossUsedSkillBulfHPAll(skill, delayTime));
}

}  // namespace quorvel::bossmodes
