#pragma once
// The slow fireball of the bosses' fireball rain. It has hit points: the
// heroes' shots can bring it down, and then it bursts among the enemies round
// it, hurting and stunning them. One that reaches the castle hurts the castle.
#include <string>

#include "battle/IBossSkillBullet.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/ITriggerHandler.h"

namespace quorvel::bossmodes {

class BigFireBall : public engine::Component, public engine::ITriggerHandler, public battle::IBossSkillBullet {
public:
    static constexpr float kBurstRadius = 3;
    static constexpr float kBurstStun = 2;

    std::string explorePrefabs;
    float speed = 5;
    float damage = 5;
    float stun = 0;
    float blood = 0;
    engine::Vector3 direction{0, -1, 0};
    float velocity = 25;
    bool isHit = false;

    void SetDirection(engine::Vector3 dir);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void AttachByHero(data::HeroDataModel& heroData, engine::Vector2 direction, bool isSkill,
                      bool ignoreFallback) override;

protected:
    void Update() override;

private:
    void Spend();
    void Explode();
};

}  // namespace quorvel::bossmodes
