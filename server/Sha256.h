#pragma once
// SHA-256 and HMAC-SHA-256 (through OpenSSL), for the game server's
// quest-claim signatures.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::server {

using Digest256 = std::array<uint8_t, 32>;

Digest256 Sha256(std::string_view data);
Digest256 HmacSha256(std::string_view key, std::string_view message);
std::string ToHex(const uint8_t* bytes, size_t size);
inline std::string ToHex(const Digest256& d) { return ToHex(d.data(), d.size()); }

}  // namespace quorvel::server
