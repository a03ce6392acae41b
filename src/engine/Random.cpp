/*
 * Turns a 256-bit state into numbers: Reseed fills the state from one 64-bit seed, and NextU64
 * advances it and gives the raw bits the draws are built from. Integer ranges go through
 * UniformBelow, which may take several raw numbers. Since the draws move one state, a seeded run
 * repeats only when the calls come in the same order.
 */
#include "engine/Random.h"

#include <chrono>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::Seed(uint64_t seed) { Shared().Reseed(seed); }

Random::Random() { Reseed(ClockSeed()); }
Random::Random(uint64_t seed) { Reseed(seed); }

void Random::Reseed(uint64_t seed) {
    uint64_t x = seed;
    // SplitMix gives distinct outputs for distinct inputs, so the four words are never all zero, a
    // state NextU64 could not leave.
    for (auto& s : s_) s = SplitMix(x);
}

// xoshiro256**
uint64_t Random::NextU64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// The hi <= lo checks of the callers keep bound above 0. For bound 10 the limit is
// 18446744073709551610, a multiple of 10, so the top 6 raw values are drawn again.
uint64_t Random::UniformBelow(uint64_t bound) {
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    uint64_t v;
    do {
        v = NextU64();
    } while (v >= limit);
    return v % bound;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened first, because INT_MAX - INT_MIN does not fit an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(UniformBelow(span)));
}

int Random::RangeInclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(UniformBelow(span)));
}

double Random::ValueDouble() {
    // 53 random bits over 2^53 - 1 reaches both 0 and 1.
    return static_cast<double>(NextU64() >> 11) / static_cast<double>((1ull << 53) - 1);
}

float Random::Value() {
    // 24 bits over 2^24 - 1: exact floats, both ends reachable.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float lo, float hi) {
    if (hi <= lo) return lo;
    float v = lo + (hi - lo) * Value();
    // Rounding can carry the sum just past hi.
    return v > hi ? hi : v;
}

bool Random::CoinFlip() { return (NextU64() >> 63) != 0; }

}  // namespace engine
