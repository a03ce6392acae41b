/*
 * Forwards to the engine's packing functions. Packing compresses first and Base64-encodes the
 * result, so unpacking has to undo the two steps in reverse order; the caller's limit is passed
 * through and caps the inflated size.
 */
#include "shell/StringToolbox.h"

namespace quorvel::shell {

namespace packing = engine::packing;

std::string StringToolbox::Base64EncodeByteArray(const engine::Bytes& bytes) { return packing::Base64Encode(bytes); }

engine::Bytes StringToolbox::Base64DecodeByteArray(std::string_view text) { return packing::Base64Decode(text); }

std::string StringToolbox::Base64ZipEncodeString(std::string_view text) {
    return packing::Base64Encode(packing::ZlibCompress(text, 9));
}

std::string StringToolbox::Base64ZipDecodeString(std::string_view packed, size_t limit) {
    return packing::UnpackText(packed, limit);
}

engine::Bytes StringToolbox::Decompress(const engine::Bytes& stream, size_t limit) {
    return packing::ZlibDecompress(stream, limit);
}

}  // namespace quorvel::shell
