#pragma once
// The running total of hero damage that the developer DPS meter shows;
// created on first use and kept for the whole run.
#include <cstdint>

namespace quorvel::shell {

class HeroStatManager {
public:
    static HeroStatManager* GetInstance();

    int64_t totolDamage = 0;
};

}  // namespace quorvel::shell
