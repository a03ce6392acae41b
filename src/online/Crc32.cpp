/*
 * Runs zlib's crc32_z, whose length is a size_t, from zlib's own initial value.
 */
#include "online/Crc32.h"

#include <zlib.h>

namespace quorvel::online {

uint32_t Crc32::ComputeChecksum(std::string_view text) {
    const auto* bytes = reinterpret_cast<const Bytef*>(text.data());
    return static_cast<uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), bytes, text.size()));
}

}  // namespace quorvel::online
