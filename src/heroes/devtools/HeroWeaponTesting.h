#pragma once
// The weapon tester: put on a hero, it draws the given weapon into the hero's
// hand for the one frame it lives. The object it rides on is destroyed at the
// end of the frame it is created in, so a scene can carry it without keeping it.
#include <memory>

#include "engine/Component.h"
#include "heroes/weapons/EquipAsset.h"

namespace quorvel::heroes {

class HeroWeaponManager;

class HeroWeaponTesting : public engine::Component {
public:
    std::shared_ptr<EquipAsset> _asset;
    HeroWeaponManager* _weaponManager = nullptr;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace quorvel::heroes
