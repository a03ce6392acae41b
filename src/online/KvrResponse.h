#pragma once
// The game server's answer envelope: {expired, success, message, data}.
#include <string>
#include <string_view>

namespace quorvel::online {

struct KvrResponse {
    bool expired = false;  // set by the client for HTTP 403, whatever the body says
    bool success = false;
    std::string message;
    std::string data;  // for login and data calls, itself a JSON document

    // Reads an answer body. False (with a reason that never quotes the body)
    // for an empty body, text that is not one JSON object, or a member of the
    // wrong type; `out` is then unchanged.
    static bool FromJson(std::string_view body, KvrResponse& out, std::string& error);
    // The envelope as JSON, members in field order.
    std::string ToJson() const;
};

}  // namespace quorvel::online
