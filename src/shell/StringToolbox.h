#pragma once
// The packed-text toolbox: a text's UTF-8 bytes as one zlib stream (level 9,
// begins 0x78 0xDA) written as Base64 on one line. Level files, the language
// file and cloud payloads all use this form. No state; any thread.
#include <string>
#include <string_view>

#include "engine/Packing.h"

namespace quorvel::shell {

class StringToolbox {
public:
    // Positions 0-63: the standard Base64 alphabet; position 64: the pad '='.
    static constexpr std::string_view BASE64CHARS = engine::packing::kBase64Table;

    // Base64 text of the bytes ("abc" -> "YWJj", "ab" -> "YWI=", "a" -> "YQ==").
    static std::string Base64EncodeByteArray(const engine::Bytes& bytes);
    // Walks the text in groups of four; never fails (a line break or other
    // character outside the table reads as a missing byte).
    static engine::Bytes Base64DecodeByteArray(std::string_view text);
    // Text -> packed text.
    static std::string Base64ZipEncodeString(std::string_view text);
    // Packed text -> text (malformed UTF-8 becomes U+FFFD). Throws
    // engine::PackingError for a damaged or truncated zlib stream, or one
    // that would unpack past `limit` bytes; bytes after the end of the
    // stream are ignored.
    static std::string Base64ZipDecodeString(std::string_view packed,
                                             size_t limit = engine::packing::kDefaultUnpackLimit);
    // Inflates one zlib stream (any level); throws engine::PackingError for a
    // damaged or truncated stream, or one past `limit` bytes. No bytes give
    // no bytes.
    static engine::Bytes Decompress(const engine::Bytes& stream, size_t limit = engine::packing::kDefaultUnpackLimit);
};

}  // namespace quorvel::shell
