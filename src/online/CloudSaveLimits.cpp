/*
 * Decides whether downloaded save data stays within what the game can hold. Constant tables list
 * the exceptions by table and column name, and the lookup methods fall back to a default for names
 * they don't find. CheckRecord turns the table's name into its row type, and CheckColumns walks
 * that type's schema, asking the lookups for each column's limit. Version and token checks stand
 * apart from the tables. Nothing here keeps state, so calls may come in any order.
 */
#include "online/CloudSaveLimits.h"

#include <array>
#include <cmath>
#include <limits>
#include <variant>

#include "data/RowJson.h"

namespace quorvel::online {
namespace {

// Held in 64 bits so that wider values can be compared with it before anything is narrowed to int.
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
// These two counts cap the zoneID and stageID columns below. Content that goes past them needs
// them raised, or saves that reach it are refused.
constexpr int kZones = 10;
constexpr int kStagesPerZone = 10;

// The names view string literals, which live as long as the program, so the tables own no text.
struct TableRows {
    std::string_view table;
    size_t maxRows;
};

// The rows a table can hold. The one-row tables hold one; the others as many
// as the game's content lets a player own, with room to spare.
constexpr std::array<TableRows, 11> kRows{{
    {"PlayerDataModel", 1},
    {"MainHeroesDBModel", 100},
    {"AllyHeroesDBModel", 2000},
    {"ItemsDBModel", 20000},
    {"CastleDBModel", 1},
    {"CraftDBModel", 2000},
    {"PlayerQuestData", 5000},
    {"GameStageDBModel", 1000},
    {"ZoneDBModel", 100},
    {"GamePropertyDB", 5000},
    {"GameStatsDBModel", 1},
}};

// Both ends are inclusive. A max must not be negative, because CheckColumns also compares it as an
// unsigned number.
struct IntColumn {
    std::string_view table;
    std::string_view column;
    int64_t min;
    int64_t max;
};

// Integer columns whose range is narrower than the default 0 .. 2^31-1
// (counters, currencies and ids never go below 0 and are clamped at the top).
constexpr std::array<IntColumn, 16> kIntColumns{{
    // The one row is id 1 (0 for a blank profile saved as it was made).
    {"PlayerDataModel", "id", 0, 1},
    {"PlayerDataModel", "zoneID", 1, kZones},
    {"PlayerDataModel", "stageID", 0, kStagesPerZone},
    {"GameStatsDBModel", "id", 0, 1},
    {"GameStageDBModel", "id", 1, kIntMax},
    {"GameStageDBModel", "zoneID", 1, kZones},
    {"GameStageDBModel", "stageID", 1, kStagesPerZone},
    {"GameStageDBModel", "numbStar", 0, 3},
    {"GameStageDBModel", "easyMode", 0, 1},
    {"GameStageDBModel", "normalMode", 0, 1},
    {"GameStageDBModel", "hardMode", 0, 1},
    {"ZoneDBModel", "id", 1, kIntMax},
    {"ZoneDBModel", "zoneID", 1, kZones},
    {"ZoneDBModel", "stageID", 0, kStagesPerZone},
    {"PlayerQuestData", "questID", 1, kIntMax},
    // -1: a counter without a second key.
    {"PlayerQuestData", "Value2", -1, kIntMax},
}};

// The length is in bytes, not characters: a 64-byte name holds 64 ASCII letters but only 21
// characters of three UTF-8 bytes each.
struct TextColumn {
    std::string_view table;
    std::string_view column;
    size_t maxLength;
};

// Texts: 4 KiB unless named here.
constexpr size_t kDefaultTextLength = 4096;
constexpr std::array<TextColumn, 5> kTextColumns{{
    {"PlayerDataModel", "name", 64},
    {"PlayerDataModel", "Quest", 256 * 1024},
    {"PlayerDataModel", "DailyQuest", 256 * 1024},
    {"GamePropertyDB", "pKey", 256},
    {"GamePropertyDB", "pValue", 64 * 1024},
}};

// Real columns (the statistics' counters of damage and effects).
constexpr CloudSaveLimits::RealRange kRealRange{0.0, 1e18};

// The schema drives the loop, so a column added to a row type is required and checked here without
// an edit, under the default limits until it gets an entry above. Fields of the record that the
// schema lacks are not looked at. The first column that fails ends the check and is the one named
// in why.
template <class T>
bool CheckColumns(std::string_view table, const nlohmann::json& record, std::string& why) {
    for (const auto& column : engine::SqliteSchemaOf<T>().columns()) {
        const auto it = record.find(column.name);
        if (it == record.end()) {
            why = column.name + " is missing";
            return false;
        }
        const nlohmann::json& v = *it;
        // The visit gives the column's member pointer its real type, and that type picks one of
        // the branches at compile time. The member expression is never evaluated, so no row is
        // created. A true result can also mean that the value has the wrong kind and is left to
        // the mapper.
        const bool ok = std::visit(
            [&](auto member) {
                using M = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
                if constexpr (std::is_same_v<M, int> || std::is_same_v<M, int64_t>) {
                    if (!v.is_number_integer() && !v.is_number_unsigned()) return true;  // the mapper refuses it
                    const auto range = CloudSaveLimits::IntegerRange(table, column.name);
                    // Unsigned values are compared before any cast to signed. Read as int64_t,
                    // 18446744073709551615 would become -1 and pass for PlayerQuestData's Value2,
                    // whose minimum is -1; here it exceeds 2147483647 and fails. Once the upper
                    // test has passed, the cast for the lower one cannot change the value.
                    if (v.is_number_unsigned()) {
                        const uint64_t u = v.get<uint64_t>();
                        return u <= static_cast<uint64_t>(range.max) && static_cast<int64_t>(u) >= range.min;
                    }
                    const int64_t n = v.get<int64_t>();
                    return n >= range.min && n <= range.max;
                } else if constexpr (std::is_same_v<M, double>) {
                    // Whole numbers count as numbers too, so a counter written as 5 is checked as
                    // 5.0.
                    if (!v.is_number()) return true;
                    const auto range = CloudSaveLimits::RealRangeOf(table, column.name);
                    const double d = v.get<double>();
                    return std::isfinite(d) && d >= range.min && d <= range.max;
                } else {
                    // Every member type other than int, int64_t and double is treated as text. The
                    // string is read by reference, so a long one is measured without a copy.
                    if (!v.is_string()) return true;
                    return v.get_ref<const std::string&>().size() <= CloudSaveLimits::MaxTextLength(table, column.name);
                }
            },
            column.member);
        if (!ok) {
            why = column.name + " is out of range";
            return false;
        }
    }
    return true;
}

}  // namespace

size_t CloudSaveLimits::MaxRows(std::string_view table) {
    for (const auto& t : kRows)
        if (t.table == table) return t.maxRows;
    // With a limit of 0, even a single row of an unknown table is too many.
    return 0;
}

// Names must match exactly. ZoneDBModel's stageID gives 0 to 10, while a column without an entry
// gives 0 to 2147483647.
CloudSaveLimits::IntRange CloudSaveLimits::IntegerRange(std::string_view table, std::string_view column) {
    for (const auto& c : kIntColumns)
        if (c.table == table && c.column == column) return {c.min, c.max};
    return {0, kIntMax};
}

// One range serves every real column, so both names are ignored.
CloudSaveLimits::RealRange CloudSaveLimits::RealRangeOf(std::string_view, std::string_view) { return kRealRange; }

size_t CloudSaveLimits::MaxTextLength(std::string_view table, std::string_view column) {
    for (const auto& c : kTextColumns)
        if (c.table == table && c.column == column) return c.maxLength;
    return kDefaultTextLength;
}

bool CloudSaveLimits::CheckRecord(std::string_view table, const nlohmann::json& record, std::string& why) {
    if (!record.is_object()) {
        why = "the record is not an object";
        return false;
    }
    using namespace data;
    // The row type must be known at compile time, hence one line per table. The names are the same
    // as in kRows, and a new synchronised table needs an entry in both places: without one here
    // its records are refused, without one there its row limit is 0.
    if (table == "PlayerDataModel") return CheckColumns<PlayerDataModel>(table, record, why);
    if (table == "MainHeroesDBModel") return CheckColumns<MainHeroesDBModel>(table, record, why);
    if (table == "AllyHeroesDBModel") return CheckColumns<AllyHeroesDBModel>(table, record, why);
    if (table == "ItemsDBModel") return CheckColumns<ItemsDBModel>(table, record, why);
    if (table == "CastleDBModel") return CheckColumns<CastleDBModel>(table, record, why);
    if (table == "CraftDBModel") return CheckColumns<CraftDBModel>(table, record, why);
    if (table == "PlayerQuestData") return CheckColumns<PlayerQuestData>(table, record, why);
    if (table == "GameStageDBModel") return CheckColumns<GameStageDBModel>(table, record, why);
    if (table == "ZoneDBModel") return CheckColumns<ZoneDBModel>(table, record, why);
    if (table == "GamePropertyDB") return CheckColumns<GamePropertyDB>(table, record, why);
    if (table == "GameStatsDBModel") return CheckColumns<GameStatsDBModel>(table, record, why);
    why = "not a synchronised table";
    return false;
}

// The result is always a valid version: 7 gives 8, 1000000000 stays where it is, and -1 gives 0.
int CloudSaveLimits::NextVersion(int version) {
    if (!IsValidVersion(version)) return 0;
    return version < kMaxVersion ? version + 1 : kMaxVersion;
}

// Reads a run of body characters, then a run of '=', and accepts only if that reaches the end.
// "ab.c==" passes; "ab=c" stops at the c, and "==" fails for having no body.
bool CloudSaveLimits::IsValidToken(std::string_view token) {
    if (token.empty() || token.size() > kMaxTokenLength) return false;
    size_t i = 0;
    // Spelled-out ASCII ranges do not depend on the locale, so a space, a line break or a
    // non-ASCII byte ends the body.
    auto isBody = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~' || c == '+' || c == '/';
    };
    while (i < token.size() && isBody(static_cast<unsigned char>(token[i]))) ++i;
    if (i == 0) return false;
    while (i < token.size() && token[i] == '=') ++i;
    return i == token.size();
}

}  // namespace quorvel::online
