#pragma once
// Personal bests (highest stage, most stars, highest combat power), kept in
// the preferences while the device is logged in, and the rank lines of the
// lose popup and the boss-hunter win popup.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quorvel::data {
class LevelModel;
}  // namespace quorvel::data

namespace quorvel::online {

class TopUserManager {
public:
    static TopUserManager* GetInstance();

    int topLevel = 0;
    int topStar = 0;
    int64_t topCombatPower = 0;

    void CheckTopLevel(int stageID, int zoneID);
    void CheckTopStar();
    void CheckTopCP(int64_t combatpower);

    // The lose popup's rank line; `bloodPecent` does not enter it.
    std::string CheckTopOnLose(const data::LevelModel& currentLevel, float timePlay, float bloodPecent);
    // The boss-hunter win rank line for a boss id and its star level.
    std::string CheckTopOnWinBoss(int bossID, int curLevel);

    // The pure parts, for the popups and tests.
    struct LoseRank {
        float percent = 0;
        std::string key;
    };
    static LoseRank LoseRankFor(int levelId, int zoneId, int mode, float spawnTime, float timePlay, int enemiesAlive);
    struct WinBossRank {
        float score = 0;
        std::string key;
    };
    // `draw` gives the 1..9 draw of the 80..90 band.
    static WinBossRank WinBossRankFor(int bossID, int curLevel, const std::function<int()>& draw);

    // Whether the device is logged in (the login row's `login` > 0).
    static bool IsLoggedIn();

private:
    void ClearInMemory();
};

}  // namespace quorvel::online
