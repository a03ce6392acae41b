#pragma once
// The ent's rock: flies along its launch heading and hits every enemy it
// touches until it is put away.
#include "heroes/DataNames.h"
#include "heroes/projectiles/BulletPlayerNormal.h"

namespace quorvel::heroes {

class EntRockByDirection : public BulletPlayerNormal {
public:
    engine::GameObject* _image = nullptr;

    void Fire(engine::Vector3 dir, std::shared_ptr<HeroDataModel> heroData);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace quorvel::heroes
