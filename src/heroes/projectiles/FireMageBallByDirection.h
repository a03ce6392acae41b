#pragma once
// The fire mage's fireball: on impact it stops and widens, and every enemy
// that touches it while it burns is hit as well.
#include "heroes/DataNames.h"
#include "heroes/projectiles/BulletPlayerNormal.h"

namespace quorvel::heroes {

class FireMageBallByDirection : public BulletPlayerNormal {
public:
    engine::GameObject* _image = nullptr;
    float _defaultColliderSize = 0.15f;
    float _activeColliderSize = 0.3f;

    void Fire(engine::Vector3 dir, std::shared_ptr<HeroDataModel> heroData);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void SetRadius(float r);
};

}  // namespace quorvel::heroes
