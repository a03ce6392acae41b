#pragma once
// Kill statistics of the running battle and the main hero's last DPS figure.
#include <cstdint>
#include <map>

namespace quorvel::battle {

class GameStats {
public:
    static GameStats* Instance();

    int64_t mainHeroDPS = 0;

    void AddNewKillStat(int eId, int amount);
    // Hands the table to the player store's kill quest counters and empties it.
    void SaveKillStats();
    const std::map<int, int>& KillTable() const { return kills_; }

private:
    std::map<int, int> kills_;
};

}  // namespace quorvel::battle
