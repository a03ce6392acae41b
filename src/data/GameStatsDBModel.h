/*
 * Holds the player's activity counters as plain data and maps each one to a SQLite column. The
 * struct has no methods, so keeping a today value in step with its lifetime partner is left to the
 * code that holds the row. The mapping at the end lists the columns in the same order as the
 * fields.
 */
#pragma once
// Lifetime and today counters of the player (one row, id 1).
#include <optional>
#include <string>

#include "engine/sqlite/SqliteTable.h"

namespace quorvel::data {

// Every number starts at zero through its initializer, so a fresh object is a valid empty record
// apart from the id, which must be set.
class GameStatsDBModel {
public:
    // The column is a primary key without auto-increment, so the database is not asked to number
    // the row and the id has to be set before the first insert.
    int id{};
    // This and bossKill are the lifetime counts although their names lack "total"; their daily
    // partners are todayenemyKill and todayBossKill.
    int enemyKill{};
    int bossKill{};
    // Kept as text, unlike the other fields, and may be missing, so check for a value before
    // parsing it.
    std::optional<std::string> totalCP;
    // The lower-case "e" is part of the column name too, so correcting the spelling in the mapping
    // would point at a different column.
    int todayenemyKill{};
    int todayBossKill{};
    int todayLevelPass{};
    // Has no lifetime partner, while todayLevelPass pairs with totalLevelPass.
    int todayLevelHardPass{};
    int dayActive{};
    int userSubGroup{};
    int totalLevelPass{};
    int todayAdsReward{};
    int totalAdsReward{};
    int totalIdleKm{};
    int todayIdleKm{};
    int todayUpgradeHero{};
    int totalUpgradeHero{};
    int todayUpgradeItem{};
    int totalUpgradeItem{};
    int todayCollectWeapon{};
    int totalCollectWeapon{};
    // The stun, slow, crit, damage and craft counters are doubles. They can go far beyond the int
    // limit of 2147483647, but above 2^53 a double no longer holds every whole number, so adding 1
    // may change nothing.
    double todayStunZombie{};
    double totalStunZombie{};
    double todaySlowZombie{};
    double totalSlowZombie{};
    double todayCritZombie{};
    double totalCritZombie{};
    int todayCollectDrone{};
    int totalCollectDrone{};
    double todayDmgDeal{};
    double totalDmgDeal{};
    double todayCraftItem{};
    double totalCraftItem{};
    int todayOpenBox{};
    int totalOpenBox{};
    int todayGetStarReward{};
    int totalGetStarReward{};
    int todayDealDamage1m{};
    int totalDealDamage1m{};
};

}  // namespace quorvel::data

// The table description is built on the first call and shared afterwards. Each entry ties a column
// name to a member pointer, and the member's type comes with it. A field added to the struct is
// neither stored nor loaded until it has an entry here, and a renamed string refers to another
// column in existing saves.
template <>
inline const engine::SqliteTable<quorvel::data::GameStatsDBModel>&
engine::SqliteSchemaOf<quorvel::data::GameStatsDBModel>() {
    using Row = quorvel::data::GameStatsDBModel;
    static const auto table = engine::SqliteTable<Row>("GameStatsDBModel")
                                  .Column("id", &Row::id, engine::kPrimaryKey | engine::kUnique)
                                  .Column("enemyKill", &Row::enemyKill)
                                  .Column("bossKill", &Row::bossKill)
                                  .Column("totalCP", &Row::totalCP)
                                  .Column("todayenemyKill", &Row::todayenemyKill)
                                  .Column("todayBossKill", &Row::todayBossKill)
                                  .Column("todayLevelPass", &Row::todayLevelPass)
                                  .Column("todayLevelHardPass", &Row::todayLevelHardPass)
                                  .Column("dayActive", &Row::dayActive)
                                  .Column("userSubGroup", &Row::userSubGroup)
                                  .Column("totalLevelPass", &Row::totalLevelPass)
                                  .Column("todayAdsReward", &Row::todayAdsReward)
                                  .Column("totalAdsReward", &Row::totalAdsReward)
                                  .Column("totalIdleKm", &Row::totalIdleKm)
                                  .Column("todayIdleKm", &Row::todayIdleKm)
                                  .Column("todayUpgradeHero", &Row::todayUpgradeHero)
                                  .Column("totalUpgradeHero", &Row::totalUpgradeHero)
                                  .Column("todayUpgradeItem", &Row::todayUpgradeItem)
                                  .Column("totalUpgradeItem", &Row::totalUpgradeItem)
                                  .Column("todayCollectWeapon", &Row::todayCollectWeapon)
                                  .Column("totalCollectWeapon", &Row::totalCollectWeapon)
                                  .Column("todayStunZombie", &Row::todayStunZombie)
                                  .Column("totalStunZombie", &Row::totalStunZombie)
                                  .Column("todaySlowZombie", &Row::todaySlowZombie)
                                  .Column("totalSlowZombie", &Row::totalSlowZombie)
                                  .Column("todayCritZombie", &Row::todayCritZombie)
                                  .Column("totalCritZombie", &Row::totalCritZombie)
                                  .Column("todayCollectDrone", &Row::todayCollectDrone)
                                  .Column("totalCollectDrone", &Row::totalCollectDrone)
                                  .Column("todayDmgDeal", &Row::todayDmgDeal)
                                  .Column("totalDmgDeal", &Row::totalDmgDeal)
                                  .Column("todayCraftItem", &Row::todayCraftItem)
                                  .Column("totalCraftItem", &Row::totalCraftItem)
                                  .Column("todayOpenBox", &Row::todayOpenBox)
                                  .Column("totalOpenBox", &Row::totalOpenBox)
                                  .Column("todayGetStarReward", &Row::todayGetStarReward)
                                  .Column("totalGetStarReward", &Row::totalGetStarReward)
                                  .Column("todayDealDamage1m", &Row::todayDealDamage1m)
                                  .Column("totalDealDamage1m", &Row::totalDealDamage1m);
    return table;
}
