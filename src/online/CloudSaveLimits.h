#pragma once
// What a cloud copy of the save may hold, in one place: the rows of each
// synchronised table, the range of every column (the values the game itself
// produces), the range of a table's version, and how much a whole pull may
// unpack to. A download that steps outside any of them is refused whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quorvel::online {

struct CloudSaveLimits {
    // A table's version lies in 0 .. kMaxVersion; raising it stops there.
    static constexpr int kMaxVersion = 1'000'000'000;
    // All payloads and records of one pull together unpack to at most this.
    static constexpr size_t kPullUnpackBudget = size_t{32} << 20;
    // A session token: 1 .. kMaxTokenLength characters of the bearer-token
    // alphabet (letters, digits and - . _ ~ + /, then = padding).
    static constexpr size_t kMaxTokenLength = 4096;

    // How many rows the table may hold (0 for a table that is not synchronised).
    static size_t MaxRows(std::string_view table);

    struct IntRange {
        int64_t min;
        int64_t max;
    };
    struct RealRange {
        double min;
        double max;
    };
    // The range of an integer, real or text column (text: its length in bytes).
    static IntRange IntegerRange(std::string_view table, std::string_view column);
    static RealRange RealRangeOf(std::string_view table, std::string_view column);
    static size_t MaxTextLength(std::string_view table, std::string_view column);

    // Checks one record of `table` (a JSON object, before it is mapped onto
    // its row): every column of the row type is present, and every value of
    // the right kind lies in its range. False, with `why` naming the column,
    // for anything else. The kinds themselves are the mapper's to refuse.
    static bool CheckRecord(std::string_view table, const nlohmann::json& record, std::string& why);

    static bool IsValidVersion(int64_t version) { return version >= 0 && version <= kMaxVersion; }
    // version + 1, never past kMaxVersion (and 0 for a stored value out of range).
    static int NextVersion(int version);

    static bool IsValidToken(std::string_view token);
};

}  // namespace quorvel::online
