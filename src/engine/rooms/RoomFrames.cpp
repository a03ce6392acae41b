/*
 * Turns JSON messages into length-prefixed frames and cuts an incoming byte stream back into them.
 * Feed takes bytes split at any point, and one Feed can complete several frames, so Next is to be
 * called until it returns nothing. Both work on one buffer and read offset; once an error text is
 * set, both do nothing.
 */
#include "engine/rooms/RoomFrames.h"

namespace engine {

std::string RoomFrames::Encode(const nlohmann::json& message) {
    const std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto n = static_cast<uint32_t>(text.size());
    std::string out;
    out.reserve(kHeader + text.size());
    out.push_back(static_cast<char>((n >> 24) & 0xff));
    out.push_back(static_cast<char>((n >> 16) & 0xff));
    out.push_back(static_cast<char>((n >> 8) & 0xff));
    out.push_back(static_cast<char>(n & 0xff));
    out += text;
    return out;
}

void RoomFrames::Reader::Feed(std::string_view bytes) {
    if (failed()) return;
    // Drop what was read already before the buffer grows.
    if (offset_ > 0 && offset_ >= buffer_.size() / 2) {
        // Waiting until at least half was read keeps the move small: with 100 bytes held and 60
        // read, 40 move.
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
    buffer_.append(bytes.data(), bytes.size());
}

std::optional<nlohmann::json> RoomFrames::Reader::Next() {
    if (failed() || buffered() < kHeader) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + offset_);
    const uint32_t n = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    // Checked before the body is awaited, so a bad length fails at once instead of filling the
    // buffer.
    if (n == 0 || n > kMaxFrame) {
        error_ = "frame length " + std::to_string(n) + " outside 1.." + std::to_string(kMaxFrame);
        return std::nullopt;
    }
    if (buffered() < kHeader + n) return std::nullopt;
    const char* text = buffer_.data() + offset_ + kHeader;
    offset_ += kHeader + n;
    auto message = nlohmann::json::parse(text, text + n, nullptr, false);
    if (message.is_discarded()) {
        error_ = "frame is not JSON";
        return std::nullopt;
    }
    if (!message.is_object()) {
        error_ = "frame is not a JSON object";
        return std::nullopt;
    }
    if (offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    }
    return message;
}

}  // namespace engine
