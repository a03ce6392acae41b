/*
 * Finds the running session's player data and judges prices against it without charging anything.
 */
#include "home/Purchase.h"

#include <algorithm>
#include <limits>

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataModel.h"

namespace quorvel::home {

data::PlayerData* Roster() {
    auto* manager = shell::GameSession::Current().Find<data::GameDataManager>();
    return manager ? manager->playerData.get() : nullptr;
}

data::PlayerDataModel* Profile() {
    data::PlayerData* roster = Roster();
    return roster ? roster->_playerdata.get() : nullptr;
}

// When both currencies are short, the flag picks the answer: 10 coins and 0 gems against a price
// of 50 and 5 give NoCoins, or NoGems with `gemsFirst`. An exact balance passes.
Purchase CanPay(const data::PlayerDataModel& profile, const Price& price, bool gemsFirst) {
    const bool coinsShort = profile.money < price.coins;
    const bool gemsShort = profile.diamond < price.gems;
    if (gemsFirst && gemsShort) return Purchase::NoGems;
    if (coinsShort) return Purchase::NoCoins;
    if (gemsShort) return Purchase::NoGems;
    return Purchase::Done;
}

// Clamps before narrowing, so an amount above 2147483647 becomes that limit instead of wrapping.
int AsAmount(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace quorvel::home
