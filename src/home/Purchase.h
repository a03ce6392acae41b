#pragma once
// What the hero, item, craft and sale operations of the home screens answer:
// done, or why nothing changed. The screens turn a refusal into the alert the
// player sees; the operations themselves never show anything.
#include <cstdint>
#include <string>

namespace quorvel::data {
class PlayerData;
class PlayerDataModel;
}  // namespace quorvel::data

namespace quorvel::home {

enum class Purchase {
    Done,
    NoCoins,     // not enough coins: nothing charged
    NoGems,      // not enough gems: nothing charged
    AtCap,       // already at the highest level (or evolution)
    Locked,      // the hero does not meet the unlock condition yet
    NotOwned,    // the player has no row for the hero or item
    NotAllowed,  // the operation does not apply (wrong hero kind, wrong item class, worn item...)
};

// A price in both currencies.
struct Price {
    int64_t coins = 0;
    int64_t gems = 0;
    bool operator==(const Price&) const = default;
};

// The player's roster and profile of the running game, or null before the
// static data loaded.
data::PlayerData* Roster();
data::PlayerDataModel* Profile();

// Whether the profile holds `price`; the coin test comes first.
Purchase CanPay(const data::PlayerDataModel& profile, const Price& price, bool gemsFirst = false);

// A 64-bit amount as the profile's 32-bit currency operations take it.
int AsAmount(int64_t value);

}  // namespace quorvel::home
