#include "server/AnswerEnvelope.h"

#include <nlohmann/json.hpp>

#include "engine/Packing.h"

namespace quorvel::server {
namespace {

// Appends `text` as a JSON string.
void AppendString(std::string& out, std::string_view text) {
    if (!engine::packing::IsValidUtf8(text)) {
        // Rare: the library's own replacement rules.
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x20 && ch != '"' && ch != '\\') continue;
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[ch >> 4];
                out += kHex[ch & 15];
        }
    }
    out.append(text.substr(run));
    out += '"';
}

}  // namespace

std::string WriteEnvelope(bool expired, bool success, std::string_view message, std::string_view data) {
    std::string out;
    // Room for the fixed parts and a few escapes; a data text full of
    // quotes (a JSON object) grows it once.
    out.reserve(64 + message.size() + data.size() + data.size() / 8);
    out += expired ? "{\"expired\":true" : "{\"expired\":false";
    out += success ? ",\"success\":true,\"message\":" : ",\"success\":false,\"message\":";
    AppendString(out, message);
    out += ",\"data\":";
    AppendString(out, data);
    out += '}';
    return out;
}

}  // namespace quorvel::server
