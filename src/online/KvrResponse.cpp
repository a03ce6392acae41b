#include "online/KvrResponse.h"

#include "online/KvrJson.h"

namespace quorvel {

bool KvrResponse::FromJson(std::string_view body, KvrResponse& out, std::string& error) {
    nlohmann::json j;
    if (!kvrjson::ParseObject(body, j, error)) return false;
    KvrResponse r;
    if (!kvrjson::ReadBool(j, "expired", r.expired, error) || !kvrjson::ReadBool(j, "success", r.success, error) ||
        !kvrjson::ReadString(j, "message", r.message, error) || !kvrjson::ReadString(j, "data", r.data, error))
        return false;
    out = std::move(r);
    return true;
}

std::string KvrResponse::ToJson() const {
    nlohmann::ordered_json j;
    j["expired"] = expired;
    j["success"] = success;
    j["message"] = message;
    j["data"] = data;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace quorvel
