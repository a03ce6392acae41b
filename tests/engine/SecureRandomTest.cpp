#include "engine/SecureRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {

// Fills the whole buffer (a source that stopped short would leave the tail
// untouched), and separate draws do not repeat.
TEST(SecureRandom, FillsEveryByteAndDrawsDiffer) {
    std::set<std::array<uint8_t, 32>> seen;
    std::array<int, 256> counts{};
    for (int draw = 0; draw < 64; ++draw) {
        std::array<uint8_t, 32> bytes{};
        ASSERT_TRUE(engine::SecureRandomBytes(bytes.data(), bytes.size()));
        seen.insert(bytes);
        for (uint8_t b : bytes) ++counts[b];
    }
    EXPECT_EQ(seen.size(), 64u);
    // 2048 bytes: a stuck or zero-filled tail would pile up on one value.
    for (int value = 0; value < 256; ++value) EXPECT_LT(counts[value], 40) << value;
    EXPECT_TRUE(engine::SecureRandomBytes(nullptr, 0));
}

}  // namespace
