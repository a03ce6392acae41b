/*
 * Switches a single armour icon on or off; without an icon object every call does nothing.
 */
#include "heroes/buffs/BuffDebuffIconController.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace quorvel::heroes {

// Sets the state both ways: an empty list hides the icon, and null entries are passed over. The
// overload taking one type can only show it, leaving it unchanged for other types.
void BuffDebuffIconController::ShowBuff(const std::vector<std::shared_ptr<battle::BuffInfo>>& listBuff) {
    bool armor = std::any_of(listBuff.begin(), listBuff.end(),
                             [](const auto& b) { return b && b->Buff == battle::BuffType::Armor; });
    if (_armorIcon) _armorIcon->SetActive(armor);
}

void BuffDebuffIconController::ShowBuff(battle::BuffType type) {
    if (type == battle::BuffType::Armor) ShowArmorBuff();
}

void BuffDebuffIconController::ShowArmorBuff() {
    if (_armorIcon) _armorIcon->SetActive(true);
}

void BuffDebuffIconController::HideAll() {
    if (_armorIcon) _armorIcon->SetActive(false);
}

}  // namespace quorvel::heroes
