#include "online/DataResponse.h"

#include "online/KvrJson.h"

namespace quorvel {

bool DataResponse::FromJson(std::string_view data, DataResponse& out, std::string& error) {
    using namespace kvrjson;
    nlohmann::json j;
    if (!ParseObject(data, j, error)) return false;
    DataResponse r;
    if (!ReadInt64(j, "userId", r.userId, error) || !ReadString(j, "key_name", r.key_name, error) ||
        !ReadString(j, "key_data", r.key_data, error) || !ReadInt(j, "ver", r.ver, error))
        return false;
    if (j.contains("copy") && !ReadInt64(j, "copy", r.copy, error)) return false;
    out = std::move(r);
    return true;
}

std::string DataResponse::ToJson() const {
    nlohmann::ordered_json j;
    j["userId"] = userId;
    j["key_name"] = key_name;
    j["key_data"] = key_data;
    j["ver"] = ver;
    if (copy >= 0) j["copy"] = copy;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool DataResponse::CopyAnswer::FromJson(std::string_view data, CopyAnswer& out, std::string& error) {
    using namespace kvrjson;
    nlohmann::json j;
    if (!ParseObject(data, j, error)) return false;
    CopyAnswer r;
    if (!ReadInt64(j, "copy", r.copy, error)) return false;
    out = r;
    return true;
}

std::string DataResponse::CopyAnswer::ToJson() const {
    nlohmann::ordered_json j;
    j["copy"] = copy;
    return j.dump();
}

}  // namespace quorvel
