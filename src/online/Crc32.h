#pragma once
// The CRC-32 of zlib and IEEE 802.3 (reflected polynomial 0xEDB88320,
// register started at all ones, result inverted) over a text's bytes. The
// cloud save keeps one per table to skip uploads of unchanged tables.
#include <cstdint>
#include <string_view>

namespace quorvel::online {

class Crc32 {
public:
    // 0 for the empty text; 0xCBF43926 for "123456789".
    static uint32_t ComputeChecksum(std::string_view text);
};

}  // namespace quorvel::online
