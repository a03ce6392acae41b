#pragma once
// In-place shuffling of a list: every order equally likely.
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace quorvel::shell {

class ShufferList {
public:
    // Shuffles with a new generator seeded from the clock.
    template <typename T>
    static void ShuffleMe(std::vector<T>& list) {
        engine::Random rng;
        ShuffleMe(list, rng);
    }

    // Fisher-Yates: for i from n - 1 down to 1, swap item i with a uniformly
    // drawn item k in [0, i]. Lists of 0 or 1 items are left alone.
    template <typename T>
    static void ShuffleMe(std::vector<T>& list, engine::Random& rng) {
        for (size_t i = list.size(); i-- > 1;) {
            const auto k = static_cast<size_t>(rng.RangeInclusive(0, static_cast<int>(i)));
            using std::swap;
            swap(list[k], list[i]);
        }
    }
};

}  // namespace quorvel::shell
