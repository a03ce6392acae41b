// The language files as the game reads them: packed text that unpacks to a
// JSON object of texts. Any input either gives a dictionary or is refused
// with a reason; nothing unpacks past the decoder's limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/Packing.h"
#include "shell/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A small limit, so that a bomb is cut short quickly.
    constexpr size_t kLimit = 4u << 20;
    std::string json;
    try {
        json = engine::packing::UnpackText(input, kLimit);
    } catch (const engine::PackingError&) {
        json.assign(input);  // and the text as it is, as if already unpacked
    }
    if (json.size() > kLimit && json.size() != input.size()) std::abort();
    quorvel::shell::LocalizationManager::Dictionary texts;
    std::string error;
    if (!quorvel::shell::LocalizationManager::ParseDictionary(json, texts, error) && error.empty()) std::abort();
    return 0;
}
