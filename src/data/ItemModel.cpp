/*
 * Evaluates an item's stats at a given level, rates it with a single power number, and handles
 * upgrading and copying. The per-stat getters and GetItemCP all scale growth through Steps, so the
 * level cap applies to them alike.
 */
#include "data/ItemModel.h"

#include <algorithm>

#include <cmath>
#include "data/QuestHelper.h"

namespace quorvel::data {

// With a maximum of 10, level 12 counts as 10 and gives 9 steps; level 1 gives 0 and level 0 gives
// -1.
float ItemModel::Steps(int levelItem) const { return static_cast<float>(std::min(levelItem, maxLevelUpgrade) - 1); }

float ItemModel::GetItemDamage(int l) const { return damage + lvUpDamage * Steps(l); }
float ItemModel::GetItemDamagePecentBulf(int l) const { return inreaseDamage + lvUpInCreaseDamage * Steps(l); }
float ItemModel::GetItemAtkRate(int l) const { return atkRate + lvUpAtkRate * Steps(l); }
float ItemModel::GetItemAtkRatePecentBulf(int l) const { return atkRateBulfPecent + lvUpAtkRateBulfPecent * Steps(l); }
float ItemModel::GetItemArmorBulf(int l) const { return armorBulf + lvUpArmorBulf * Steps(l); }
float ItemModel::GetItemArmorBulf() const { return GetItemArmorBulf(level); }
float ItemModel::GetItemArmorBulfPecent(int l) const { return armorBulfPecent + lvUpArmorBulfPecent * Steps(l); }
float ItemModel::GetItemBloodBulf(int l) const { return bloodBulf + lvUpBloodBulf * Steps(l); }
float ItemModel::GetItemBloodBulfPecent(int l) const { return bloodBulfPecent + lvUpBloodBulfPecent * Steps(l); }
float ItemModel::GetItemRegain(int l) const { return regainBulf + lvUpRegainBulf * Steps(l); }
float ItemModel::GetItemCritBulf(int l) const { return critBufPecent + lvUpCritBufPecent * Steps(l); }
float ItemModel::GetItemCrit(int l) const { return crit + lvUpCrit * Steps(l); }
float ItemModel::GetItemSlow(int l) const { return slow + lvUpSlow * Steps(l); }
float ItemModel::GetItemStun(int l) const { return stun + lvUpStun * Steps(l); }
float ItemModel::GetItemFailBack(int l) const { return fallBack + lvUpFallBack * Steps(l); }
float ItemModel::GetItemDps(int l) const { return dpsDamage + lvUpDpsDamage * Steps(l); }

// A level 1 item with damage 10, attack rate 1 and all else zero has cr, A, E and B at 1 and S at
// 10. C is 40 + 1000 + 1000 + 10 = 2050, so the result is 10 + 2050 + 20500 = 22560.
int64_t ItemModel::GetItemCP() {
    const float a = Steps(level);
    const float dmg = damage + lvUpDamage * a;
    // Never below 1, so a low crit cannot shrink the damage terms: 40 counts as 1, and 150 as 1.5.
    const float cr = std::max((crit + lvUpCrit * a) / 100.0f, 1.0f);
    const float atk = atkRate + lvUpAtkRate * a;
    const float A = atk + (atkRateBulfPecent + lvUpAtkRateBulfPecent * a) / 100.0f;
    const float E = atk + critBufPecent / 100.0f;
    const float B =
        1.0f + 0.05f * (armorBulf + lvUpArmorBulf * a + (armorBulfPecent + lvUpArmorBulfPecent * a) / 100.0f);
    const float hp = bloodBulf + lvUpBloodBulf * a + (bloodBulfPecent + lvUpBloodBulfPecent * a) / 100.0f;
    const float S = 10.0f * B + B * hp / 100.0f;
    const float C = 4.0f * dmg * cr + 1000.0f * A + 1000.0f * E + cr * dmg * A * E;
    const float cp = S + C + C * S;
    // Cut toward zero; values past the 64-bit range (or NaN) saturate.
    if (std::isnan(cp)) {
        // Casting NaN or an out-of-range float to an integer is undefined in C++, so these cases
        // are settled before the cast.
        itemCP = 0;
    } else if (cp >= 9.2233720368547758e18f) {
        itemCP = INT64_MAX;
    } else if (cp <= -9.2233720368547758e18f) {
        itemCP = INT64_MIN;
    } else {
        itemCP = static_cast<int64_t>(cp);
    }
    return itemCP;
}

void ItemModel::UpgradeLevel(int value) {
    // No limit is applied here; levels above the maximum simply stop adding growth in Steps. The
    // quest counter receives the number of levels, not the new level.
    level += value;
    QuestHelper::OnUpgradeItem(value);
}

void ItemModel::CopyFromOther(const ItemModel& other) {
    // Saved before the whole-object assignment overwrites them. Any further member that must
    // survive a copy needs the same treatment.
    const int64_t keepCP = itemCP;
    const bool keepTest = isTest;
    *this = other;
    itemCP = keepCP;
    isTest = keepTest;
}

}  // namespace quorvel::data
