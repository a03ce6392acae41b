#include "online/LoginResponse.h"

#include "online/KvrJson.h"

namespace quorvel {

bool LoginResponse::FromJson(std::string_view data, LoginResponse& out, std::string& error) {
    using namespace kvrjson;
    nlohmann::json j;
    if (!ParseObject(data, j, error)) return false;
    LoginResponse r;
    const bool ok = ReadInt(j, "userId", r.userId, error) && ReadString(j, "userName", r.userName, error) &&
                    ReadString(j, "avatarUrl", r.avatarUrl, error) && ReadInt(j, "loginDay", r.loginDay, error) &&
                    ReadString(j, "token", r.token, error) && ReadBool(j, "newUser", r.newUser, error) &&
                    ReadBool(j, "newDay", r.newDay, error) && ReadBool(j, "newDevice", r.newDevice, error) &&
                    ReadInt(j, "gold", r.gold, error) && ReadInt(j, "diamond", r.diamond, error) &&
                    ReadInt(j, "vipLevel", r.vipLevel, error) && ReadInt(j, "userLevel", r.userLevel, error) &&
                    ReadInt(j, "zoneId", r.zoneId, error) && ReadInt(j, "stageId", r.stageId, error) &&
                    ReadString(j, "wallet", r.wallet, error) && ReadInt(j, "starBonus", r.starBonus, error);
    if (!ok) return false;
    out = std::move(r);
    return true;
}

std::string LoginResponse::ToJson(bool withToken) const {
    nlohmann::ordered_json j;
    j["userId"] = userId;
    j["userName"] = userName;
    j["avatarUrl"] = avatarUrl;
    j["loginDay"] = loginDay;
    if (withToken) j["token"] = token;
    j["newUser"] = newUser;
    j["newDay"] = newDay;
    j["newDevice"] = newDevice;
    j["gold"] = gold;
    j["diamond"] = diamond;
    j["vipLevel"] = vipLevel;
    j["userLevel"] = userLevel;
    j["zoneId"] = zoneId;
    j["stageId"] = stageId;
    j["wallet"] = wallet;
    j["starBonus"] = starBonus;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace quorvel
