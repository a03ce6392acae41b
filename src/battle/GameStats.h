#pragma once
// Kill statistics by enemy kind since the last battle end, and the main
// hero's last DPS figure. One object for the whole run.
#include <cstdint>
#include <map>

namespace quorvel::battle {

class GameStats {
public:
    static GameStats* GetInstance();

    int64_t mainHeroDPS = 0;

    void AddNewKillStat(int eId, int amount);
    // Hands the table to the player store's kill quest counters and empties it.
    void SaveKillStats();
    // What every end of a battle stores.
    void SaveIngameStats() { SaveKillStats(); }
    const std::map<int, int>& KillTable() const { return kills_; }

private:
    std::map<int, int> kills_;
};

}  // namespace quorvel::battle
