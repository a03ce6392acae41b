#pragma once
// The envelope of every game-server answer, as compact JSON:
//   {"expired":false,"success":true,"message":"...","data":"..."}
// written in one pass straight into its text (the same bytes as nlohmann's
// compact dump, bytes that are not UTF-8 replaced by U+FFFD as it does).
#include <string>
#include <string_view>

namespace quorvel::server {

std::string WriteEnvelope(bool expired, bool success, std::string_view message, std::string_view data);

}  // namespace quorvel::server
