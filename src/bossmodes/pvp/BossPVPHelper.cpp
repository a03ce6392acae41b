/*
 * Draws distinct random ids and converts hero lists to and from a flat integer array. The writer
 * and the reader must keep the same field order, since the array carries no tags, only counts.
 * Reading is all or nothing: a malformed array is logged and yields no list, even when some heroes
 * were already read.
 */
#include "bossmodes/pvp/BossPVPHelper.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Random.h"

namespace quorvel::bossmodes {

// Shuffles the whole range, then cuts it to size: 3 from 1 to 5 may give 4, 1, 5. A count beyond
// the range returns all of it, a negative count none, and a minimum above the maximum an empty
// list.
std::vector<int> BossPVPHelper::GetUniqueRandomIds(int count, int minInclusive, int maxInclusive) {
    std::vector<int> ids;
    for (int v = minInclusive; v <= maxInclusive; ++v) ids.push_back(v);
    const int n = static_cast<int>(ids.size());
    auto& rng = engine::Random::Shared();
    for (int i = 0; i < n; ++i) {
        const int j = rng.RangeInclusive(i, n - 1);
        std::swap(ids[static_cast<size_t>(i)], ids[static_cast<size_t>(j)]);
    }
    ids.resize(static_cast<size_t>(std::clamp(count, 0, n)));
    return ids;
}

// One hero of type 4, level 10, evolution 2 with the item (7, 3, 1) becomes [1, 4, 10, 2, 1, 7, 3,
// 1].
std::vector<int32_t> BossPVPHelper::GetSendData(const HeroList& heroes) {
    std::vector<int32_t> out;
    out.push_back(static_cast<int32_t>(heroes.size()));
    for (const auto& hero : heroes) {
        if (!hero) continue;
        out.push_back(hero->charType);
        out.push_back(hero->level);
        out.push_back(hero->elvolutionLevel);
        out.push_back(static_cast<int32_t>(hero->itemModelList.size()));
        for (const auto& item : hero->itemModelList) {
            out.push_back(item.itemId);
            out.push_back(item.level);
            out.push_back(item.elvolutionLevel);
        }
    }
    return out;
}

std::optional<HeroList> BossPVPHelper::ConverFromData(const std::vector<int32_t>* data) {
    if (!data || data->empty()) {
        engine::Log::Warning(">>> BossPVPHelper ConverFromData error: no array");
        return std::nullopt;
    }
    const std::vector<int32_t>& a = *data;
    const int32_t count = a[0];
    engine::Log::Info(">>> BossPVPHelper ConverFromData heroCount: " + std::to_string(count));
    HeroList heroes;
    if (count <= 0) return heroes;
    try {
        size_t at = 1;
        // Each read goes through this bounds check, and the throw is caught below.
        auto next = [&]() -> int32_t {
            if (at >= a.size()) throw std::out_of_range("read past the end at position " + std::to_string(at));
            return a[at++];
        };
        // An oversized hero count needs no check of its own, because next() throws once the values
        // run out.
        for (int32_t h = 0; h < count; ++h) {
            auto hero = std::make_shared<BossPVPHeroModel>();
            hero->charType = next();
            hero->level = next();
            hero->elvolutionLevel = next();
            const int32_t items = next();
            // Must come before the cast to size_t, which would turn a negative count into a huge
            // one. Dividing what is left by 3 avoids an overflowing product: with 10 values left,
            // at most 3 items pass.
            if (items < 0) throw std::out_of_range("a negative item count");
            // Every item takes three values: more than the array holds cannot be.
            if (static_cast<size_t>(items) > (a.size() - at) / 3) throw std::out_of_range("read past the end");
            for (int32_t k = 0; k < items; ++k) {
                BossPVPItemModel item;
                item.itemId = next();
                item.level = next();
                item.elvolutionLevel = next();
                hero->itemModelList.push_back(item);
            }
            heroes.push_back(std::move(hero));
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(">>> BossPVPHelper ConverFromData error: ") + e.what());
        return std::nullopt;
    }
    return heroes;
}

}  // namespace quorvel::bossmodes
