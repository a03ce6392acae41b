/*
 * Fills a default row from the configuration, fixed starting values and the given name, and leaves
 * saving to the caller.
 */
#include "data/NewPlayerProfile.h"

#include <utility>

namespace quorvel::data {

PlayerDataModel NewPlayerProfile(const GameConfiguration& config, std::string name) {
    PlayerDataModel p;
    p.id = 1;
    p.money = config.initialCoins;
    p.diamond = config.initialDiamond;
    p.stamina = config.initialEnergy;
    p.level = config.initialLevel;
    p.vipLevel = config.initialViplevel;
    p.mainHero = 1;
    p.name = std::move(name);
    p.zoneID = 1;
    p.stageID = 0;
    p.loginDay = 1;
    p.lastTimePlay = std::string();
    p.Quest = std::string();
    p.DailyQuest = std::string();
    // PlayerData pays the compensation when it loads a profile with 0 here.
    p.fixBug = 1;
    p.gift7day = 0;
    return p;
}

}  // namespace quorvel::data
