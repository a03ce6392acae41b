#pragma once
// The armour icon over an enemy: shown while the enemy stands in an armour aura.
#include <memory>
#include <vector>

#include "battle/CombatRecords.h"
#include "engine/Component.h"

namespace quorvel::heroes {

class BuffDebuffIconController : public engine::Component {
public:
    engine::GameObject* _armorIcon = nullptr;

    // Shows the icon when the list holds an armour entry, hides it otherwise.
    void ShowBuff(const std::vector<std::shared_ptr<battle::BuffInfo>>& listBuff);
    void ShowBuff(battle::BuffType type);
    void ShowArmorBuff();
    void HideAll();
};

}  // namespace quorvel::heroes
