/*
 * Cycles the thorn boss through three skills at one marker, then hides it and brings it back at
 * another. BossUsedSkill drives the cycle and ends itself on vanishing; a delayed
 * ShowBossAfterInvisible resets the counter, picks the marker and restarts the loops. SetHidden is
 * the one switch for everything that vanishing turns off, and death and return both go through it.
 */
#include "enemies/bosses/BossThorn.h"

#include "battle/CastleIngameController.h"
#include "enemies/base/MoveObject.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "shell/SoundManager.h"

namespace quorvel::enemies {

void BossThorn::SetBossPos(const std::vector<engine::Vector2>& positions) {
    bossPos = positions;
    TakeUpMarker();
}

void BossThorn::TakeUpMarker() {
    // Markers 0 .. count - 2 can be drawn; with none other than the current
    // one the boss stays where it is.
    const int drawable = static_cast<int>(bossPos.size()) - 1;
    // With four markers, drawable is 3 and the draw covers indices 0 to 2. A single marker gives 0
    // and is used directly, and an empty list leaves the boss in place.
    int next = curPos;
    if (drawable <= 0) {
        if (bossPos.empty()) return;
        next = 0;
    } else if (!(drawable == 1 && curPos == 0)) {
        auto& rng = engine::Random::Shared();
        next = rng.Range(0, drawable);
        // Redraws are capped so bad luck cannot hold up the frame. If all of them repeat the
        // current marker, the next index in turn is taken, wrapping within the drawable ones.
        for (int tries = 0; next == curPos && tries < 16; ++tries) next = rng.Range(0, drawable);
        if (next == curPos) next = (curPos + 1) % drawable;
    }
    curPos = next;
    const engine::Vector2 m = bossPos[static_cast<size_t>(curPos)];
    if (_moveObj)
        _moveObj->SetPostion({m.x, m.y, 0});
    else
        transform().SetPosition({m.x, m.y, m.y - 1});
    if (!thornBossSpawnEffect.empty() && engine::Templates::Exists(thornBossSpawnEffect))
        if (auto* fx = engine::Templates::Instantiate(thornBossSpawnEffect, {m.x, m.y, -3})) engine::Destroy(fx, 4);
}

// Stun stops both loops outright, and its end starts them afresh, so the five-second skill wait
// begins again from zero.
void BossThorn::EnemyHadStun() {
    if (isStun) {
        _attackNormal.Stop();
        _useSkillEnumerator.Stop();
    } else {
        RestartLoops();
    }
}

void BossThorn::EnemyDie(engine::Vector2 direction) {
    if (IsDead()) return;
    StopEnemyRoutines();
    // A boss killed while vanished must be shown again before the base class handles its death.
    SetHidden(false);
    Enemy::EnemyDie(direction);
}

engine::Routine BossThorn::BossUsedSkill() {
    while (true) {
        counterTimeSkill = 5;
        co_await engine::WaitSeconds(5);
        if (blood <= 0) co_return;
        // The normal attack is silenced while a skill plays and started anew afterwards, so the
        // two do not fight over the skeleton.
        _attackNormal.Stop();
        std::string clip;
        if (curskill == 1) {
            clip = skill1;
            StartCoroutine(BossUsedSkill1());
        } else if (curskill == 2) {
            clip = skill2;
            if (auto* castle = battle::CastleIngameController::GetInstance()) castle->TiedUpHero(curEnemy.stun);
        } else {
            clip = skill3;
            StartCoroutine(BossUsedSkill3());
        }
        PlayOnce(clip);
        ++curskill;
        co_await engine::WaitSeconds(ClipDuration(clip) + 0.1f);
        PlayLoop(idle);
        // The counter has already advanced: after skills 1 and 2 it is 2 or 3 and the loop goes
        // on, after skill 3 it is 4 and the boss vanishes.
        if (curskill <= 3) {
            _attackNormal.Stop();
            _attackNormal = StartCoroutine(AttachNormal());
            continue;
        }
        co_await engine::WaitSeconds(1);
        enemyStatus = EnemyStatus::Invisible;
        SetHidden(true);
        Invoke(
            "ShowBossAfterInvisible", [this] { ShowBossAfterInvisible(); }, kVanishSeconds);
        co_return;
    }
}

void BossThorn::SetHidden(bool hidden) {
    // Vanished: no body, no trigger, nothing for heroes to aim at, and out of
    // play: no hit reaches it and its burns stand still until it is back. Its
    // own timers (the return, the eggs) run on.
    _isInvisable = hidden;
    if (skeletonAnimation) skeletonAnimation->SetEnabled(!hidden);
    SetAway(hidden);
}

void BossThorn::ShowBossAfterInvisible() {
    if (blood <= 0 || IsDead()) return;
    curskill = 1;
    // The marker is taken while still hidden, so the boss reappears at its new place and is not
    // seen jumping there.
    TakeUpMarker();
    SetHidden(false);
    RestartLoops();
}

void BossThorn::Voice(const char* sound) {
    shell::SoundManager::GetInstance()->PlaySoundAtPoint(sound, &transform(), 1);
}

}  // namespace quorvel::enemies
