#pragma once
// The start time of a countdown, kept as a property of the save so that it
// keeps running across restarts.
#include <string>

namespace quorvel::data {

class TimeCounterDBAssets {
public:
    // The stored text under `dbKeys`; when missing, first stores the device's
    // local time now as the decimal text of its ticks.
    static std::string GetDateCounter(const std::string& dbKeys);
};

}  // namespace quorvel::data
