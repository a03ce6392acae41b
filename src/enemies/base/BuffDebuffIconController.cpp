/*
 * Switches the armour icon from the list it is given: on if at least one non-null entry is an
 * Armor buff, otherwise off.
 */
#include "enemies/base/BuffDebuffIconController.h"

#include "engine/GameObject.h"

namespace quorvel::enemies {

void BuffDebuffIconController::ShowBuff(const std::vector<std::shared_ptr<battle::BuffInfo>>& listBuff) {
    bool armour = false;
    for (const auto& b : listBuff) armour = armour || (b && b->Buff == battle::BuffType::Armor);
    if (_armorIcon) _armorIcon->SetActive(armour);
}

void BuffDebuffIconController::HideAll() {
    if (_armorIcon) _armorIcon->SetActive(false);
}

}  // namespace quorvel::enemies
