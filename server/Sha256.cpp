/*
 * Wraps OpenSSL's one-shot digest and HMAC calls so that each returns its 32 bytes by value, and
 * turns bytes into lowercase hex text.
 */
#include "server/Sha256.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace quorvel::server {

Digest256 Sha256(std::string_view data) {
    Digest256 out{};
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_sha256(), nullptr);
    return out;
}

Digest256 HmacSha256(std::string_view key, std::string_view message) {
    Digest256 out{};
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), out.data(), &len);
    return out;
}

std::string ToHex(const uint8_t* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    // The high half of a byte goes first: 0x3f becomes "3f", and a 32-byte digest gives 64
    // characters.
    for (size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

}  // namespace quorvel::server
