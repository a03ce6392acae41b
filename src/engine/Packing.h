#pragma once
// Base64 and zlib: the packed-text form used by level files, language files
// and cloud payloads (UTF-8 text -> zlib stream at level 9 -> Base64 on one line).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<uint8_t>;

// Raised for a zlib stream that is damaged or ends before its end marker.
class PackingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace packing {

// The 65-character table: the standard Base64 alphabet at positions 0 to 63
// and the pad character '=' at position 64 (it reads as "missing byte").
inline constexpr std::string_view kBase64Table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// Standard alphabet with '=' padding, no line breaks.
std::string Base64Encode(const Bytes& bytes);
std::string Base64Encode(std::string_view bytes);
// Never fails: characters outside the alphabet and a short last group decode
// to some bytes (they normally lie past the end of a zlib stream).
Bytes Base64Decode(std::string_view text);

// One zlib stream (RFC 1950) at the given level (9: begins 0x78 0xDA).
Bytes ZlibCompress(std::string_view data, int level = 9);
// What an unpacked text may grow to unless the caller chooses otherwise.
inline constexpr size_t kDefaultUnpackLimit = size_t{64} << 20;

// Inflates one zlib stream; bytes after its end are ignored. Throws
// PackingError for a damaged stream, one that ends early, or one that would
// inflate past `limit` bytes (nothing past the limit is ever held). Empty
// input gives empty output.
Bytes ZlibDecompress(const Bytes& stream, size_t limit = kDefaultUnpackLimit);

// Reads bytes as UTF-8: each malformed sequence (its longest valid-looking
// prefix) becomes U+FFFD (EF BF BD); valid text comes back unchanged.
std::string SanitizeUtf8(std::string_view bytes);
// True when the bytes are UTF-8 throughout (SanitizeUtf8 would leave them as
// they are).
bool IsValidUtf8(std::string_view bytes);

// UTF-8 text -> packed text, and back (throws PackingError, also for text
// that would unpack past `limit` bytes).
std::string PackText(std::string_view text);
std::string UnpackText(std::string_view packed, size_t limit = kDefaultUnpackLimit);

}  // namespace packing
}  // namespace engine
