#pragma once
// The record inside the `data` text of a "user/Login" answer.
#include <string>
#include <string_view>

namespace quorvel::online {

struct LoginResponse {
    int userId = 0;
    std::string userName;
    std::string avatarUrl;
    int loginDay = 0;
    std::string token;
    bool newUser = false;
    bool newDay = false;
    bool newDevice = false;
    int gold = 0;
    int diamond = 0;
    int vipLevel = 0;
    int userLevel = 0;
    int zoneId = 0;
    int stageId = 0;
    std::string wallet;
    int starBonus = 0;

    // False (reason never quotes the text) when `data` is not such a record.
    static bool FromJson(std::string_view data, LoginResponse& out, std::string& error);
    // Members in field order; `withToken` false leaves the token out (for logs).
    std::string ToJson(bool withToken = true) const;
    // The cloud progress as a campaign stage number: stageId + zoneId * 10 - 10.
    int CloudStage() const { return stageId + zoneId * 10 - 10; }
};

}  // namespace quorvel::online
