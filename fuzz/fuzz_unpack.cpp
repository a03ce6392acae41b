// Unpacking any input must either give a text or raise engine::PackingError;
// nothing else may escape, and a text that comes out packs and unpacks again
// to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Packing.h"
#include "shell/StringToolbox.h"

using quorvel::shell::StringToolbox;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The input as packed text.
    std::string text;
    try {
        text = quorvel::shell::StringToolbox::Base64ZipDecodeString(input);
    } catch (const engine::PackingError&) {
        text.clear();
    }
    // The result is valid UTF-8 and survives another round.
    if (engine::packing::SanitizeUtf8(text) != text) std::abort();
    if (quorvel::shell::StringToolbox::Base64ZipDecodeString(
            quorvel::shell::StringToolbox::Base64ZipEncodeString(text)) != text)
        std::abort();

    // The input as a raw zlib stream.
    try {
        const engine::Bytes out = quorvel::shell::StringToolbox::Decompress(engine::Bytes(data, data + size));
        (void)out;
    } catch (const engine::PackingError&) {}

    // Base64 never fails and gives at most three bytes per started group.
    const engine::Bytes bytes = quorvel::shell::StringToolbox::Base64DecodeByteArray(input);
    if (bytes.size() > (size + 3) / 4 * 3) std::abort();
    // Bytes -> Base64 -> bytes is exact.
    if (quorvel::shell::StringToolbox::Base64DecodeByteArray(
            quorvel::shell::StringToolbox::Base64EncodeByteArray(bytes)) != bytes)
        std::abort();
    return 0;
}
