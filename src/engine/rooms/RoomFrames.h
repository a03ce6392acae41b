#pragma once
// The room service's framing on a byte stream: each message is a 4-byte
// big-endian length followed by that many bytes of one JSON object.
//
// The reader takes bytes as they come and hands out whole messages. A length
// of 0 or above kMaxFrame, text that is not JSON, or JSON that is not an
// object makes the stream unusable: the reader stops and says why, and the
// connection is to be closed (nothing after a bad frame can be trusted).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class RoomFrames {
public:
    static constexpr size_t kHeader = 4;
    static constexpr size_t kMaxFrame = 64 * 1024;

    // The frame of one message (its length, then its JSON text).
    static std::string Encode(const nlohmann::json& message);

    class Reader {
    public:
        void Feed(std::string_view bytes);
        // The next whole message, or nothing (not yet complete, or failed).
        std::optional<nlohmann::json> Next();
        bool failed() const { return !error_.empty(); }
        const std::string& error() const { return error_; }
        size_t buffered() const { return buffer_.size() - offset_; }

    private:
        std::string buffer_;
        size_t offset_ = 0;
        std::string error_;
    };
};

}  // namespace engine
