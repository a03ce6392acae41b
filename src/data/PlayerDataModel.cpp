/*
 * Applies currency gains and spending to the profile and derives two figures from its campaign
 * position. Each currency operation turns its amount into a magnitude, moves the balance through
 * ClampedSum and adds the same magnitude to a running total in the preferences, which is saved at
 * once.
 */
#include "data/PlayerDataModel.h"

#include <algorithm>
#include <limits>

#include "engine/Preferences.h"

namespace quorvel::data {

namespace {

constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// |value| without the overflow of -INT_MIN.
int64_t Magnitude(int value) { return value < 0 ? -static_cast<int64_t>(value) : static_cast<int64_t>(value); }

void AddToTotal(const char* key, int64_t v) {
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt(key, PlayerDataModel::ClampedSum(prefs.GetInt(key, 0), v));
    prefs.Save();
}

}  // namespace

// 2,147,483,000 + 1,000 stops at 2,147,483,647, and 50 - 80 stops at 0.
int PlayerDataModel::ClampedSum(int64_t a, int64_t b) { return static_cast<int>(std::clamp<int64_t>(a + b, 0, kMax)); }

void PlayerDataModel::IncreaseMoney(int value, CurrencyDestination /*destination*/) {
    const int64_t v = Magnitude(value);
    money = ClampedSum(money, v);
    AddToTotal(kTotalCoins, v);
}

void PlayerDataModel::IncreaseDiamond(int value, CurrencyDestination /*destination*/) {
    const int64_t v = Magnitude(value);
    diamond = ClampedSum(diamond, v);
    AddToTotal(kTotalDiamond, v);
}

// The sign of the argument is dropped, so -30 takes away 30 just as 30 does.
void PlayerDataModel::DecreaseMoney(int value, CurrencyDestination /*destination*/) {
    const int64_t v = Magnitude(value);
    money = ClampedSum(money, -v);
    AddToTotal(kTotalCoinsUsed, v);
}

void PlayerDataModel::DecreaseDiamond(int value, CurrencyDestination /*destination*/) {
    const int64_t v = Magnitude(value);
    diamond = ClampedSum(diamond, -v);
    AddToTotal(kDiamondUsed, v);
}

// Zone 2, stage 3 gives 3 + 20 - 10 = 13.
int PlayerDataModel::GetUserStage() const {
    // Saved rows are outside input: keep the arithmetic free of overflow.
    const int64_t stage = static_cast<int64_t>(stageID) + static_cast<int64_t>(zoneID) * 10 - 10;
    return static_cast<int>(std::clamp<int64_t>(stage, std::numeric_limits<int32_t>::min(), kMax));
}

// Zones 0 to 3 give 1, zones 4 to 7 give 2.
int PlayerDataModel::GetCoinsMultiply() const { return zoneID / 4 + 1; }

}  // namespace quorvel::data
