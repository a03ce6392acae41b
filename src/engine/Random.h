#pragma once
// The one shared random generator of the game.
//
// Seedable so that headless runs and tests repeat exactly. The ranges follow
// the game's rules:
//  - Range(int lo, int hi) draws from [lo, hi); when hi <= lo it gives lo.
//  - RangeInclusive(int lo, int hi) draws from [lo, hi]; when hi <= lo it gives lo.
//  - Range(float lo, float hi) and Value() draw from the closed range.
// The mapping from raw bits to numbers is our own (not the standard library's
// distributions), so the same seed gives the same numbers everywhere.
#include <cstdint>

namespace engine {

class Random {
public:
    // The shared generator (seeded from the clock until Seed is called).
    static Random& Shared();
    static void Seed(uint64_t seed);

    Random();
    explicit Random(uint64_t seed);

    void Reseed(uint64_t seed);
    uint64_t NextU64();

    int Range(int lo, int hi);
    int RangeInclusive(int lo, int hi);
    float Range(float lo, float hi);
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform double in [0, 1].
    double ValueDouble();
    bool CoinFlip();

    // Convenience forwarding to the shared generator.
    static int SharedRange(int lo, int hi) { return Shared().Range(lo, hi); }
    static float SharedRange(float lo, float hi) { return Shared().Range(lo, hi); }
    static float SharedValue() { return Shared().Value(); }

private:
    uint64_t s_[4];
    uint64_t UniformBelow(uint64_t bound);  // [0, bound), bound > 0
};

}  // namespace engine
