#pragma once
// One leaderboard row.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace quorvel::online {

class TopUserModel {
public:
    int64_t rank = 0;
    int64_t point = 0;
    std::string userName;
    std::string fbToken;
    std::string date;
    std::string location;

    // Fills the row from a decoded map ("rank", "point", "userName",
    // "fbToken", "date", "country"); a missing or mistyped key leaves its field.
    void PasterData(const nlohmann::json& data);
};

}  // namespace quorvel::online
