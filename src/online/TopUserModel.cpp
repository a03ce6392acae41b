/*
 * Copies a decoded leaderboard row into the fields one key at a time, setting a field when its
 * JSON type fits.
 */
#include "online/TopUserModel.h"

namespace quorvel::online {
namespace {

void ReadInt(const nlohmann::json& data, const char* key, int64_t& field) {
    auto it = data.find(key);
    // A number written as 5.0 is not an integer here, so the field keeps its value.
    if (it != data.end() && it->is_number_integer()) field = it->get<int64_t>();
}

void ReadText(const nlohmann::json& data, const char* key, std::string& field) {
    auto it = data.find(key);
    if (it != data.end() && it->is_string()) field = it->get<std::string>();
}

}  // namespace

void TopUserModel::PasterData(const nlohmann::json& data) {
    if (!data.is_object()) return;
    ReadInt(data, "rank", rank);
    ReadInt(data, "point", point);
    ReadText(data, "userName", userName);
    ReadText(data, "fbToken", fbToken);
    ReadText(data, "date", date);
    ReadText(data, "country", location);
}

}  // namespace quorvel::online
