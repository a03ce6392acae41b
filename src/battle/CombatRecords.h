#pragma once
// Small records that carry lasting effects in battle: the damage over time a
// passive leaves on an enemy, and the aura buff some enemies give to the
// enemies around them.
#include <cstdint>

namespace quorvel::battle {

class Debuff {
public:
    enum class Type { Burn = 0, Poison = 1, Slow = 2, Normal = 100 };

    Type DebuffType = Type::Normal;
    float Duration = 0;
    float DamagePerSecond = 0;
    float SlowPercent = 0;
    // Scaled game time gathered since the last tick: a tick at 1, then 1 is
    // taken off. Gathered in whole ticks of the game clock (TempTimeTicks), so
    // a tick comes every second to the frame; the float follows it.
    float TempTimeCounter = 0;
    int64_t TempTimeTicks = 0;
    // Seconds still to run, lowered by 1 per tick; done after the tick that reaches 0.
    float TempTimeCounterTotal = 0;
    bool Done = false;
};

enum class BuffType { Armor = 0, Damage = 1 };
enum class BuffValueType { PureValue = 0, Percent = 1 };

// An enemy aura's buff. The values are the aura's own and shared by every
// enemy standing in it; how many auras of the same source one enemy stands in
// is counted per enemy.
class BuffInfo {
public:
    int EnemyId = 0;
    BuffType Buff = BuffType::Armor;
    BuffValueType ValueType = BuffValueType::PureValue;
    float BuffValue = 0;
    int Stack = 1;
};

}  // namespace quorvel::battle
