#pragma once
// The player's profile: the one row (id 1) with the currencies, stamina,
// campaign progress, login and tutorial state and a few daily counters, and
// the four currency operations every screen calls.
//
// Currency arithmetic never wraps: sums are taken in 64 bits and clamped to
// 0 .. 2,147,483,647, for the balances and for the running totals kept in the
// preferences ("totalCoins", "totalDiamond", "totalCoinsUsed", "diamondUsed").
// None of the operations writes the database; the caller saves the profile.
#include <cstdint>
#include <optional>
#include <string>

#include "data/CurrencyDestination.h"
#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

class PlayerDataModel {
public:
    int id{};
    int money{};
    int diamond{};
    int stamina{};
    int level{};
    int vipLevel{};
    int mainHero{};
    std::optional<std::string> name;
    int stageID{};
    int raidTicket{};
    int zoneID{};
    std::optional<std::string> lastTimePlay;
    int loginDay{};
    std::optional<std::string> Quest;
    std::optional<std::string> DailyQuest;
    int Tutorial{};
    int coinLootBox{};
    int gemLootBox{};
    std::optional<std::string> timeCoinLootBoxOpen;
    std::optional<std::string> timeGemLootBoxOpen;
    int starBonus{};
    int fixBug{};
    int gift7day{};
    int removeAds{};
    int bossHunterDaily{};
    int numbAdsBossHunter{};

    // The balances and the running totals (preferences) only: spending that
    // counts toward the quests goes through the player store's SpendMoney and
    // SpendDiamond, which call these.
    void IncreaseMoney(int value, CurrencyDestination destination);
    void IncreaseDiamond(int value, CurrencyDestination destination);
    void DecreaseMoney(int value, CurrencyDestination destination);
    void DecreaseDiamond(int value, CurrencyDestination destination);

    // stageID + zoneID * 10 - 10.
    int GetUserStage() const;
    // zoneID / 4 + 1 (integer division).
    int GetCoinsMultiply() const;

    // The saturating sum used by the currency rules: a + b computed in 64
    // bits and clamped to 0 .. INT32_MAX.
    static int ClampedSum(int64_t a, int64_t b);

    static constexpr const char* kTotalCoins = "totalCoins";
    static constexpr const char* kTotalDiamond = "totalDiamond";
    static constexpr const char* kTotalCoinsUsed = "totalCoinsUsed";
    static constexpr const char* kDiamondUsed = "diamondUsed";
};

}  // namespace quorvel::data

template <>
inline const engine::SqliteTable<quorvel::data::PlayerDataModel>&
engine::SqliteSchemaOf<quorvel::data::PlayerDataModel>() {
    using Row = quorvel::data::PlayerDataModel;
    static const auto table = engine::SqliteTable<Row>("PlayerDataModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("money", &Row::money)
                                  .Column("diamond", &Row::diamond)
                                  .Column("stamina", &Row::stamina)
                                  .Column("level", &Row::level)
                                  .Column("vipLevel", &Row::vipLevel)
                                  .Column("mainHero", &Row::mainHero)
                                  .Column("name", &Row::name)
                                  .Column("stageID", &Row::stageID)
                                  .Column("raidTicket", &Row::raidTicket)
                                  .Column("zoneID", &Row::zoneID)
                                  .Column("lastTimePlay", &Row::lastTimePlay)
                                  .Column("loginDay", &Row::loginDay)
                                  .Column("Quest", &Row::Quest)
                                  .Column("DailyQuest", &Row::DailyQuest)
                                  .Column("Tutorial", &Row::Tutorial)
                                  .Column("coinLootBox", &Row::coinLootBox)
                                  .Column("gemLootBox", &Row::gemLootBox)
                                  .Column("timeCoinLootBoxOpen", &Row::timeCoinLootBoxOpen)
                                  .Column("timeGemLootBoxOpen", &Row::timeGemLootBoxOpen)
                                  .Column("starBonus", &Row::starBonus)
                                  .Column("fixBug", &Row::fixBug)
                                  .Column("gift7day", &Row::gift7day)
                                  .Column("removeAds", &Row::removeAds)
                                  .Column("bossHunterDaily", &Row::bossHunterDaily)
                                  .Column("numbAdsBossHunter", &Row::numbAdsBossHunter);
    return table;
}
