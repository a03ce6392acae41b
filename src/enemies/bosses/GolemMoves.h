#pragma once
// The stone golem's moves, on whichever boss carries them (the campaign's and
// the boss hunt's): the big stone it raises and throws along a short path in
// its hand, its laser eyes and its damage shield. When it throws and in what
// order it uses its skills are the carrier's own.
#include <array>
#include <string>

#include "enemies/projectiles/BossGolemSkill.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/motion/Tweens.h"

namespace quorvel::enemies {

template <class Body>
class GolemMoves : public Body {
public:
    // Seconds from the start of the stone's path to its release.
    static constexpr float kThrowPathSeconds = 0.6f + 0.4f + 0.05f + 0.34f;

    float counterTimeSkill = 5;
    float timeDelay2Attack = 10;
    engine::GameObject* curBigStone = nullptr;
    // Where the stone shows in the hand, and the two points of its path.
    std::array<engine::Vector3, 3> listPosAtackNomalPos{};
    std::string bulletPrefab;
    engine::GameObject* shieldProtectObj = nullptr;
    BossGolemSkill* bossGolemSkill = nullptr;

protected:
    // A pooled golem starts a life afresh: no shield, no stun mark, its
    // first skill next.
    void ResetMoves() {
        if (shieldProtectObj) shieldProtectObj->SetActive(false);
        if (this->stunObj) this->stunObj->SetActive(false);
        this->shield = 0;
        this->curskill = 1;
    }

    // The stone shows in its hand.
    void RaiseStone() {
        if (!curBigStone) return;
        curBigStone->transform().localPosition = listPosAtackNomalPos[0];
        curBigStone->SetActive(true);
    }

    // The stone's path in the hand, then the throw at the castle: the
    // golem's damage times `damageFactor`, stunning for `stun` seconds.
    void ThrowStone(float damageFactor, float stun) {
        if (!curBigStone) return;
        const auto& pts = listPosAtackNomalPos;
        engine::Tweens::Path(curBigStone, {pts[1], pts[2], pts[1]}, kThrowPathSeconds, true);
        this->Invoke(
            [this, damageFactor, stun] {
                if (!curBigStone || this->IsDead()) return;
                const engine::Vector3 from = curBigStone->transform().position();
                curBigStone->SetActive(false);
                this->Throw(bulletPrefab, from, {0, -1, 0}, this->curEnemy.damage * damageFactor, stun);
                OnStoneThrown();
            },
            kThrowPathSeconds);
    }
    // Called as the stone leaves its hand.
    virtual void OnStoneThrown() {}

    void StartLaser() {
        if (!bossGolemSkill) return;
        bossGolemSkill->gameObject()->SetActive(true);
        bossGolemSkill->GolemUsedSkillLazerEyes();
    }
    // The beams go with the golem.
    void StopLaser() {
        if (bossGolemSkill && bossGolemSkill->gameObject()->activeSelf()) {
            bossGolemSkill->StopUsedSkillLazeEyes();
            bossGolemSkill->gameObject()->SetActive(false);
        }
    }

    // The shield skill: once its clip has played, hits do half damage for 20 s.
    engine::Routine ShieldSkill() {
        co_await engine::WaitSeconds(this->ClipDuration(this->skill3));
        this->shield = 0.5f;
        if (shieldProtectObj) shieldProtectObj->SetActive(true);
        OnShieldUp();
        co_await engine::WaitSeconds(20);
        this->shield = 0;
        if (shieldProtectObj) shieldProtectObj->SetActive(false);
        OnShieldDown();
    }
    // Called as the shield goes up, and once it is down again.
    virtual void OnShieldUp() {}
    virtual void OnShieldDown() {}
};

}  // namespace quorvel::enemies
