// Skeleton JSON as the game reads it: any text gives a skeleton or a refusal
// with a reason, and nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto skeleton = engine::SkeletonData::Parse(json, nullptr, error);
    if (!skeleton && error.empty()) std::abort();
    return 0;
}
