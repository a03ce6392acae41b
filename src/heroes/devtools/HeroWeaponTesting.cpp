/*
 * Equips the given asset in Start, which still runs because the destruction asked for in Awake
 * waits until the frame ends.
 */
#include "heroes/devtools/HeroWeaponTesting.h"

#include "engine/GameObject.h"
#include "heroes/weapons/HeroWeaponManager.h"

namespace quorvel::heroes {

void HeroWeaponTesting::Awake() {
    engine::Destroy(gameObject());
    _weaponManager = GetComponent<HeroWeaponManager>();
}

void HeroWeaponTesting::Start() {
    if (_asset && _weaponManager) _weaponManager->Equip(_asset);
}

}  // namespace quorvel::heroes
