/*
 * Compares stage, star and combat-power results with the stored bests, writes a better one to the
 * preferences at once, and works out the rank text shown after a lost stage or a beaten boss. The
 * two halves share no state: the bests live in the object the session holds, while the ranks come
 * from static functions that turn plain numbers into a score and a language key. Thin wrappers
 * gather the live inputs and format the text. Each best check tests the login first and, without
 * one, zeroes the fields in memory and leaves the preferences alone.
 */
#include "online/TopUserManager.h"

#include <charconv>

#include "data/GameStageManager.h"
#include "data/LevelModel.h"
#include "data/PlayerManager.h"
#include "engine/Log.h"
#include "engine/NumberFormat.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "online/OnlineServices.h"
#include "shell/Lang.h"
#include "shell/TextFormatter.h"

namespace quorvel::online {
using namespace quorvel::data;

TopUserManager* TopUserManager::GetInstance() {
    return shell::GameSession::Current().GetOrMake<TopUserManager>([] {
        auto made = std::make_shared<TopUserManager>();
        auto& p = engine::Preferences::Shared();
        made->topLevel = p.GetInt("topLevel", 0);
        made->topStar = p.GetInt("topStar", 0);
        const std::string cp = p.GetString("topCombatPower", "0");
        int64_t v = 0;
        auto [ptr, ec] = std::from_chars(cp.data(), cp.data() + cp.size(), v);
        // from_chars stops at the first bad character without an error, so the end pointer is
        // checked too: "12x" loads as 0, and so does a number beyond 64 bits.
        made->topCombatPower = (ec == std::errc() && ptr == cp.data() + cp.size()) ? v : 0;
        return made;
    });
}

bool TopUserManager::IsLoggedIn() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store && store->_playerSaveLoginDBModel && store->_playerSaveLoginDBModel->login > 0;
}

void TopUserManager::ClearInMemory() {
    topLevel = 0;
    topStar = 0;
    topCombatPower = 0;
}

void TopUserManager::CheckTopLevel(int stageID, int zoneID) {
    if (!IsLoggedIn()) return ClearInMemory();
    // Ten stages to a zone, counted on from zone 1: stage 3 of zone 2 is 3 + 20 - 10 = 13.
    const int level = stageID + zoneID * 10 - 10;
    if (level > topLevel) {
        topLevel = level;
        auto& p = engine::Preferences::Shared();
        p.SetInt("topLevel", level);
        p.Save();
    }
}

void TopUserManager::CheckTopStar() {
    if (!IsLoggedIn()) return ClearInMemory();
    auto* stages = data::GameStageManager::GetInstance();
    const int total = stages ? stages->GetTotalStar() : 0;
    // Missing stage data counts as 0 stars, and an equal total is written again.
    if (total >= topStar) {
        topStar = total;
        auto& p = engine::Preferences::Shared();
        p.SetInt("topStar", total);
        p.Save();
    }
}

void TopUserManager::CheckTopCP(int64_t combatpower) {
    if (!IsLoggedIn()) return ClearInMemory();
    if (combatpower > topCombatPower) {
        topCombatPower = combatpower;
        auto& p = engine::Preferences::Shared();
        p.SetString("topCombatPower", std::to_string(combatpower));
        p.Save();
    }
}

// Zone 2, level 5, mode 2, with 30 s played of 60 s of spawning: r = 5, p = 4 * 0.5 + 20 = 22, m =
// 10, so percent is 63 and b = 5 gives lose_rank_2.
TopUserManager::LoseRank TopUserManager::LoseRankFor(int levelId, int zoneId, int mode, float spawnTime, float timePlay,
                                                     int alive) {
    // A level without spawn time counts as played through (no division by zero).
    const float r = spawnTime > 0 ? timePlay / spawnTime * 10.0f : 10.0f;
    float p;
    if (zoneId == 1) {
        p = static_cast<float>(levelId + 1);
    } else {
        p = static_cast<float>(levelId - 1) * 0.5f + static_cast<float>(zoneId) * 10.0f;
        // High zones are held down by whole-number division: zone 9, level 2 gives 90.5 and
        // becomes 9 / 2 + 90 = 94.
        if (p > 90) p = static_cast<float>(zoneId / 2 + 90);
    }
    const float m = mode == 2 ? 10.0f : mode == 1 ? 5.0f : 0.0f;
    float percent = 100.0f - (r + p + m);
    if (percent < 0) percent = 1;
    float b = r;
    // Past the spawn time the enemies left count as well: 66 s of 60 gives r = 11, so 20 alive
    // gives 6 and lose_rank_2, while 12 alive gives 14 and lose_rank_5.
    if (timePlay > spawnTime) b = r + 15.0f - static_cast<float>(alive);
    const char* key = b < 5    ? "lose_rank_1"
                      : b < 7  ? "lose_rank_2"
                      : b < 9  ? "lose_rank_3"
                      : b < 12 ? "lose_rank_4"
                               : "lose_rank_5";
    return {percent, key};
}

std::string TopUserManager::CheckTopOnLose(const LevelModel& level, float timePlay, float) {
    const int alive = OnlineServices::Get().enemiesAlive();
    LoseRank rank = LoseRankFor(level.id, level.zoneId, static_cast<int>(level.leveMode), level.GetAllTimeTakeToSpawn(),
                                timePlay, alive);
    const std::string shown = engine::numfmt::UpToTwoDecimals(rank.percent);
    engine::Log::Info("total pecent: " + shown);
    return shell::TextFormatter::Format(shell::Lang::GetInstance()->getString(rank.key),
                                        {"<color=\"red\">", "</color>", shown});
}

TopUserManager::WinBossRank TopUserManager::WinBossRankFor(int bossID, int curLevel, const std::function<int()>& draw) {
    int bonus = 0;
    switch (bossID) {
        case 21: bonus = 5; break;
        case 22: bonus = 10; break;
        case 23: bonus = 20; break;
        case 24: bonus = 40; break;
        case 29: bonus = 30; break;
        default: bonus = 0; break;
    }
    // The factor changes at level 7: boss 23 scores 20 + 30 = 50 at level 6 and 20 + 56 = 76 at
    // level 7.
    float s = static_cast<float>(bonus + (curLevel < 7 ? curLevel * 5 : curLevel * 8));
    if (s >= 100) return {99.99f, "win_rank_6"};
    if (s < 50) return {s, "win_rank_1"};
    if (s < 60) return {s, "win_rank_2"};
    if (s < 70) return {s, "win_rank_3"};
    if (s < 80) return {s, "win_rank_4"};
    // The draw is taken in this band alone, so other scores use up no random number. Odd gives
    // win_rank_6, which is five of the nine values.
    if (s < 90) return {s, (draw() % 2 == 1) ? "win_rank_6" : "win_rank_5"};
    return {s, "win_rank_6"};
}

std::string TopUserManager::CheckTopOnWinBoss(int bossID, int curLevel) {
    WinBossRank rank = WinBossRankFor(bossID, curLevel, [] { return engine::Random::Shared().RangeInclusive(1, 9); });
    const std::string shown = engine::numfmt::UpToTwoDecimals(rank.score);
    const std::string text = shell::Lang::GetInstance()->getString(rank.key);
    // This text takes two colour pairs before the score, so the score is the fifth argument here
    // and the third below.
    if (rank.key == "win_rank_6")
        return shell::TextFormatter::Format(text,
                                            {"<color=\"red\">", "</color>", "<color=\"#00FFD4\">", "</color>", shown});
    return shell::TextFormatter::Format(text, {"<color=\"#00FFD4\">", "</color>", shown});
}

}  // namespace quorvel::online
