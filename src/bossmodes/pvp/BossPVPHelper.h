#pragma once
// The boss PvP line-up array, a list of heroes with their items as one array
// of 32-bit integers: [H, then per hero charType, level, evolution, K, then
// K item triplets (itemId, level, evolution)], and the draft's random ids.
#include <cstdint>
#include <optional>
#include <vector>

#include "bossmodes/pvp/BossPVPKLineupModel.h"

namespace quorvel::bossmodes {

class BossPVPHelper {
public:
    // `count` distinct ids of min..max in random order.
    static std::vector<int> GetUniqueRandomIds(int count, int minInclusive, int maxInclusive);
    static std::vector<int32_t> GetSendData(const HeroList& heroes);
    // The heroes of an array; nothing (logged) when it does not decode. An
    // array whose count is 0 or less decodes to an empty list; values after
    // the last hero are ignored.
    static std::optional<HeroList> ConverFromData(const std::vector<int32_t>* data);
};

}  // namespace quorvel::bossmodes
