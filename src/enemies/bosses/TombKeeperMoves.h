#pragma once
// The tomb keeper's moves, on whichever boss carries them (the campaign's
// keeper and the boss hunt's). It walks at the castle but never strikes it by
// touch: every `timeDelay2Attacks` s (the first time 5 s later) it leaps onto
// the castle, strikes twice and leaps back to a random spot. Every 20 s it
// uses one of three skills in turn: two weaker copies of itself, a clutch of
// sand eggs (once a life), a volley of three shots. Its copies leap at the
// castle on their own timers but use no skills.
#include <algorithm>
#include <string>

#include "battle/BattleNames.h"
#include "enemies/base/MoveObject.h"
#include "enemies/bosses/BossPattern.h"
#include "enemies/kinds/KindHelpers.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::enemies {

template <class Body>
class TombKeeperMoves : public Body {
public:
    float counterTimeSkills = 20;
    float timeDelay2Attacks = 10;
    float delayTime = 5;
    engine::GameObject* bulletPos = nullptr;
    std::string bulletPrefab;
    std::string sandEggPrefab;
    engine::GameObject* sandEggs = nullptr;
    std::string sandEnemyPrefabs;
    // The template the copies are made from (the boss's own).
    std::string selfTemplate;
    std::string jumpUpAnim = "jump_up", jumpDownAnim = "jump_down";
    bool isUsedSkill = false;
    bool isAtackNormal = false;
    bool isUsedSkill2 = false;
    bool isClone = false;

    void OnBecameVisible() override {
        Body::OnBecameVisible();
        if (this->IsDead()) return;
        delayTime = 5;
        this->_attackNormal.Stop();
        this->_attackNormal = this->StartCoroutine(AttachNormal());
        this->_useSkillEnumerator.Stop();
        if (this->collider) this->collider->SetEnabled(true);
        if (!isClone) this->_useSkillEnumerator = this->StartCoroutine(BossUsedSkill());
    }

    void SetEnemy(const data::EnemyModel& model) override {
        if (this->stunObj) this->stunObj->SetActive(false);
        this->curskill = 1;
        Body::SetEnemy(model);
        this->_attackNormal.Stop();
        this->enemyStatus = Enemy::EnemyStatus::Moving;
        this->_useSkillEnumerator.Stop();
        isUsedSkill = isUsedSkill2 = isClone = false;
        isAtackNormal = false;
        timeDelay2Attacks = 10;
    }
    using Enemy::SetEnemy;

    void EnemyMove() override { this->WalkOn(); }
    // It strikes the castle only from on top of it.
    void OnTriggerEnter2D(engine::Collider2D*) override {}

protected:
    // Puts the keeper at (x, y) of the field, drawn at `depth`.
    virtual void StandAt(float x, float y, float depth) = 0;
    // Plays one of its sounds.
    virtual void Voice(const char* sound) = 0;
    // Readies a copy before it is set up (what a copy must not carry over).
    virtual void PrepareCopy(TombKeeperMoves& copy) {}

private:
    void SetAirborne(bool airborne) {
        if (this->collider) this->collider->SetEnabled(!airborne);
        if (airborne)
            this->HideHealthBar();
        else
            this->ShowHealthBar();
    }

    engine::Routine AttachNormal() {
        while (counterTimeSkills > 0) {
            isAtackNormal = false;
            co_await engine::WaitSeconds(timeDelay2Attacks + delayTime);
            while (isUsedSkill) co_await engine::WaitSeconds(2);
            delayTime = 0;
            this->Halt();
            if (this->_moveObj) this->_moveObj->SetEnabled(false);
            if (this->blood <= 0) co_return;
            if (this->isStun || !this->BattleInPlay()) continue;
            // Up, onto the castle, two blows.
            isAtackNormal = true;
            SetAirborne(true);
            this->SetAnimation(jumpUpAnim, 1, false);
            Voice("tomb leap");
            co_await engine::WaitSeconds(this->ClipDuration(jumpUpAnim) + 0.2f);
            if (this->blood <= 0) co_return;
            const engine::Vector3 c = CastlePosition();
            StandAt(c.x, c.y + 0.5f, c.y - 0.5f);
            this->PlayOnce(jumpDownAnim);
            co_await engine::WaitSeconds(this->ClipDuration(jumpDownAnim) + 0.2f);
            SetAirborne(false);
            if (this->blood <= 0) co_return;
            this->PlayOnce(this->attack);
            this->CastleHit();
            co_await engine::WaitSeconds(this->ClipDuration(this->attack) + 0.1f);
            this->PlayOnce(this->idle);
            co_await engine::WaitSeconds(0.3f);
            this->PlayOnce(this->skill3);
            this->CastleHit();
            co_await engine::WaitSeconds(this->ClipDuration(this->skill3) + 0.1f);
            if (this->blood <= 0) co_return;
            this->PlayLoop(this->idle);
            co_await engine::WaitSeconds(1);
            if (this->blood <= 0) co_return;
            // Back onto the field.
            SetAirborne(true);
            this->PlayOnce(jumpUpAnim);
            co_await engine::WaitSeconds(this->ClipDuration(jumpUpAnim) + 0.2f);
            if (this->blood <= 0) co_return;
            auto& rng = engine::Random::Shared();
            const float x = rng.Range(-2.0f, 2.0f), y = rng.Range(3.0f, 6.0f);
            StandAt(x, y, y - 1);
            co_await engine::WaitSeconds(0.1f);
            this->PlayOnce(jumpDownAnim);
            co_await engine::WaitSeconds(this->ClipDuration(jumpDownAnim) + 0.1f);
            SetAirborne(false);
            if (this->blood <= 0) co_return;
            if (this->skeletonAnimation && this->skeletonAnimation->valid()) {
                this->PlayLoop(this->move);
                this->Walk();
                this->enemyStatus = Enemy::EnemyStatus::Moving;
                if (this->_moveObj) this->_moveObj->SetEnabled(true);
                StandAt(x, y, y - 1);
            }
        }
    }

    engine::Routine BossUsedSkill() {
        while (true) {
            if (this->blood <= 0) co_return;
            co_await engine::WaitSeconds(20);
            while (isAtackNormal) co_await engine::WaitSeconds(2);
            this->Halt();
            if (this->blood <= 0) co_return;
            isUsedSkill = true;
            std::string clip;
            if (this->curskill == 1) {
                clip = this->skill1;
                this->StartCoroutine(BossUsedSkill1());
            } else if (this->curskill == 2) {
                clip = this->skill2;
                if (!isUsedSkill2) this->StartCoroutine(BossUsedSkill2());
                isUsedSkill2 = true;
            } else {
                clip = this->skill3;
                this->StartCoroutine(BossUsedSkill3());
            }
            this->PlayOnce(clip);
            this->curskill = this->curskill >= 3 ? 1 : this->curskill + 1;
            co_await engine::WaitSeconds(this->ClipDuration(clip) + 0.1f);
            this->PlayLoop(this->move);
            this->Walk();
            this->enemyStatus = Enemy::EnemyStatus::Moving;
            isUsedSkill = false;
        }
    }

    // Two copies, 2 to either side, with a share of the starting hit points
    // (not of what is left), no coins, and their own leap timers.
    engine::Routine BossUsedSkill1() {
        co_await engine::WaitSeconds(this->ClipDuration(this->skill1));
        while (isAtackNormal) co_await engine::WaitSeconds(1);
        if (this->blood <= 0) co_return;
        data::EnemyModel copy;
        copy.CopyByOther(this->curEnemy);
        copy.minCoinRefund = copy.maxcoinRefund = 0;
        copy.blood = std::max(this->curEnemy.blood * 0.05f, 10.0f);
        data::EnemyModel second;
        second.CopyByOther(copy);
        const engine::Vector3 p = this->transform().position();
        const std::string tmpl = selfTemplate.empty() ? this->gameObject()->name : selfTemplate;
        auto& pools = engine::PoolManager::Get();
        const float offsets[2] = {-2, 2};
        const float delays[2] = {7, 12};
        const data::EnemyModel* models[2] = {&copy, &second};
        Voice("boss clone");
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* obj = pools.Spawn(battle::pools::kEnemy, tmpl, {p.x + offsets[i], p.y, p.z});
            auto* clone = obj ? obj->GetComponent<TombKeeperMoves>() : nullptr;
            if (!clone) {
                if (obj) pools.Despawn(obj);
                continue;
            }
            PrepareCopy(*clone);
            clone->SetEnemy(*models[i]);
            clone->isClone = true;
            clone->timeDelay2Attacks = delays[i];
            BossPattern::JoinBattle(clone);
        }
    }

    engine::Routine BossUsedSkill2() {
        co_await engine::WaitSeconds(this->ClipDuration(this->skill2) / 2);
        while (isAtackNormal) co_await engine::WaitSeconds(1);
        if (this->blood <= 0) co_return;
        this->LayEggs(sandEggPrefab, sandEggs ? sandEggs->transform().position() : this->transform().position(),
                      sandEnemyPrefabs, 14);
        Voice("sand eggs");
    }

    engine::Routine BossUsedSkill3() {
        co_await engine::WaitSeconds(this->ClipDuration(this->skill2) / 2);
        while (isAtackNormal) co_await engine::WaitSeconds(0.2f);
        if (this->blood <= 0) co_return;
        const engine::Vector3 at = bulletPos ? bulletPos->transform().position() : this->transform().position();
        for (int i = 0; i < 3; ++i)
            this->Throw(bulletPrefab, at,
                        {0.2f * static_cast<float>(i) - 0.2f, 0.2f * static_cast<float>(i % 2) - 1, 0},
                        this->curEnemy.damage * 1.5f);
        Voice("tomb volley");
    }
};

}  // namespace quorvel::enemies
