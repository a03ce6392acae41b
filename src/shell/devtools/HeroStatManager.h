#pragma once
// The damage meter's running total of every hero hit (before armour).
#include <cstdint>

namespace quorvel::ui {

class HeroStatManager {
public:
    static HeroStatManager& GetInstance();
    int64_t totolDamage = 0;
};

}  // namespace quorvel::ui
