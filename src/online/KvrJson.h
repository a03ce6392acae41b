#pragma once
// Reading the game server's JSON answers onto plain records by member name:
// the text must be one JSON object; a member that is present and not null
// must have the record field's type (whole numbers for ints, in range);
// members the record does not have are ignored; absent or null members keep
// the field's default.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quorvel::kvrjson {

// Parses `text` as one JSON object. False with a short reason otherwise. The
// reason never quotes the input (answers may carry a session token).
bool ParseObject(std::string_view text, nlohmann::json& out, std::string& error);

bool ReadBool(const nlohmann::json& obj, const char* name, bool& field, std::string& error);
bool ReadString(const nlohmann::json& obj, const char* name, std::string& field, std::string& error);
bool ReadInt(const nlohmann::json& obj, const char* name, int& field, std::string& error);
bool ReadInt64(const nlohmann::json& obj, const char* name, int64_t& field, std::string& error);

}  // namespace quorvel::kvrjson
