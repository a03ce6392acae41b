#pragma once
// The mother thorn's moves, on whichever boss carries them (the campaign's
// and the boss hunt's): it never walks. It stands on a boss marker firing fans
// of five thorns at the castle, and in turn fires a double fan, ties up the
// main hero and lays a clutch of eggs; after the third it vanishes for a while
// and comes back on another marker. What it does in between, where it comes
// back and how it hides are the carrier's own.
#include <string>

#include "enemies/bosses/BossPattern.h"
#include "engine/GameObject.h"
#include "shell/SoundManager.h"

namespace quorvel::enemies {

template <class Body>
class ThornMoves : public Body {
public:
    // The seconds the boss stays away after its third skill.
    static constexpr float kVanishSeconds = 4;

    std::string thornBossSpawnEffect;
    int curPos = -1;
    // Throw points (children of the boss; its own position when missing).
    engine::GameObject* thornBulletPos = nullptr;
    engine::GameObject* skill1BulletPosLeft = nullptr;
    engine::GameObject* skill1BulletPosRight = nullptr;
    std::string thornBulletPrefab;
    std::string thornEnemyPrefab;
    // The egg's template, laid from the position of `thornEgg`.
    std::string thornEggPrefab;
    engine::GameObject* thornEgg = nullptr;
    float counterTimeSkill = 10;

    void SetEnemy(const data::EnemyModel& model) override {
        data::EnemyModel standing = model;
        standing.speed = 0;
        this->curskill = 1;
        SetHidden(false);
        Body::SetEnemy(standing);
        RestartLoops();
    }
    using Enemy::SetEnemy;

protected:
    // The skill loop (started with the fans).
    virtual engine::Routine BossUsedSkill() = 0;
    // Vanished: no body, nothing for heroes to aim at.
    virtual void SetHidden(bool hidden) = 0;
    // Plays one of its sounds.
    virtual void Voice(const char* sound) = 0;
    // Whether the eggs of its clutch hatch only while it lives.
    virtual bool EggsNeedTheBoss() const = 0;
    // Called once a clutch is laid.
    virtual void OnEggsLaid() {}

    // The fans and the skill loop from the start.
    void RestartLoops() {
        this->_attackNormal.Stop();
        this->_useSkillEnumerator.Stop();
        if (!this->gameObject()->activeInHierarchy() || this->IsDead()) return;
        this->_attackNormal = this->StartCoroutine(AttachNormal());
        this->enemyStatus = Enemy::EnemyStatus::Attack;
        this->_useSkillEnumerator = this->StartCoroutine(BossUsedSkill());
    }

    // A fan of five thorns from `from`, spread `xStep` apart from `xStart`.
    void Fan(engine::GameObject* from, float xStep, float xStart) {
        const engine::Vector3 at = PointOf(from);
        for (int i = 0; i < 5; ++i) {
            const float x = xStart + xStep * static_cast<float>(i);
            const float y = 0.2f * static_cast<float>(i % 3) - 1;
            this->Throw(thornBulletPrefab, at, {x, y, 0}, this->curEnemy.damage);
        }
        Voice(shell::SoundManager::Thorn_Attack);
    }

    // A fan every attack interval while the skill clock runs.
    engine::Routine AttachNormal() {
        const float interval = this->AttackInterval();
        while (counterTimeSkill > 0) {
            co_await engine::WaitSeconds(interval);
            if (this->blood <= 0) co_return;
            this->PlayOnce(this->attack);
            co_await engine::WaitSeconds(this->ClipDuration(this->attack) / 2);
            Fan(thornBulletPos, 0.2f, -0.4f);
            co_await engine::WaitSeconds(this->ClipDuration(this->attack) + 0.1f);
            this->PlayLoop(this->idle);
        }
    }

    // The double fan: right, then left.
    engine::Routine BossUsedSkill1() {
        co_await engine::WaitSeconds(this->ClipDuration(this->skill1) / 2.5f);
        Fan(skill1BulletPosRight, -0.1f, 0);
        co_await engine::WaitSeconds(this->ClipDuration(this->skill1) / 2.5f);
        Fan(skill1BulletPosLeft, 0.1f, 0);
    }

    // The clutch of thorn eggs.
    engine::Routine BossUsedSkill3() {
        co_await engine::WaitSeconds(this->ClipDuration(this->skill3) / 2.5f);
        if (this->blood <= 0) co_return;
        this->LayEggs(thornEggPrefab, PointOf(thornEgg), thornEnemyPrefab, 2, EggsNeedTheBoss());
        OnEggsLaid();
    }

    engine::Vector3 PointOf(engine::GameObject* marker) const {
        return marker ? marker->transform().position() : this->transform().position();
    }
};

}  // namespace quorvel::enemies
