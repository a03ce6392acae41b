/*
 * Gives a countdown a start time that stays the same from the first request on.
 */
#include "data/TimeCounterDBAssets.h"

#include "data/GamePropertiesManager.h"
#include "engine/DateTime.h"

namespace quorvel::data {

std::string TimeCounterDBAssets::GetDateCounter(const std::string& dbKeys) {
    auto* props = GamePropertiesManager::GetInstance();
    if (auto stored = props->GetValue(dbKeys, std::nullopt)) return *stored;
    const std::string now = engine::WallClock::LocalNow().ToTicksString();
    // Stored before returning, so the next call with this key finds this start.
    props->GetOrInsertValue(dbKeys, now);
    return now;
}

}  // namespace quorvel::data
