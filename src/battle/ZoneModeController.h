#pragma once
// The state of a zone run: several stages of one zone played in a row, with
// buffs picked between them.
#include <map>

namespace quorvel::battle {

enum class ZoneModeBuffType { atkSpeed = 0, Damage = 1, Regen = 2, MaxHp = 3 };

class ZoneModeController {
public:
    static ZoneModeController* GetInstance();

    bool isInZoneMode = false;

    // The buff's value times the number of times it was picked; 0 when never picked.
    float GetBuffValue(ZoneModeBuffType buffType) const;
    void ResetMode();
    void StartZone(int zone);

private:
    std::map<ZoneModeBuffType, float> buffs_;
};

}  // namespace quorvel::battle
