#pragma once
// Fixed game numbers.
#include <cstdint>

namespace quorvel::shell {

struct ApplicationData {
    static constexpr std::int32_t GEM_INIT = 100;
    static constexpr std::int32_t LIFE_3_STAR = 90;  // castle hit-point percent for three stars
    static constexpr std::int32_t LIFE_2_STAR = 60;  // and for two
    static constexpr std::int32_t COIN_BONUS_3STAR = 100;
    static constexpr std::int32_t COIN_BONUS_2STAR = 80;
    static constexpr std::int32_t COIN_BONUS_1STAR = 70;
    static constexpr std::int32_t UNLOCK_CRAFT = 10;
    static constexpr std::int32_t UNLOCK_BACK_MARKET = 20;
};

}  // namespace quorvel::shell
