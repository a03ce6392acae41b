// The line-up array that carries a pool of heroes with their items between
// the two devices of a boss PvP match, and the draft's random ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "bossmodes/pvp/BossPVPHelper.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using quorvel::bossmodes::BossPVPHelper;
using quorvel::bossmodes::BossPVPHeroModel;
using quorvel::bossmodes::HeroList;

// Each item gets the same two values after its id, so the arrays below can be read by eye: a hero
// is type, 20, 3, item count, then id, 1, 3 for each item.
std::shared_ptr<BossPVPHeroModel> Hero(int charType, const std::vector<int>& items) {
    auto h = std::make_shared<BossPVPHeroModel>();
    h->charType = charType;
    h->level = 20;
    h->elvolutionLevel = 3;
    for (int id : items) h->itemModelList.push_back({id, 1, 3});
    return h;
}

TEST(LineupArray, APoolComesBackTheSameAndTheKnownArrayDecodes) {
    const HeroList pool = {Hero(5, {12, 215}), Hero(1, {}), Hero(9, {3, 201, 401}), Hero(2, {7})};
    const std::vector<int32_t> sent = BossPVPHelper::GetSendData(pool);
    // One number for the hero count, four for each of the 4 heroes, and three for each of the 2 +
    // 0 + 3 + 1 = 6 items: 1 + 16 + 18 = 35.
    EXPECT_EQ(sent.size(), 1u + 4 * 4 + 3 * 6);
    const auto back = BossPVPHelper::ConverFromData(&sent);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), pool.size());
    for (size_t i = 0; i < pool.size(); ++i) EXPECT_EQ(*(*back)[i], *pool[i]) << "hero " << i;

    // A round trip would also pass if both directions changed together; this written-out array
    // fixes the layout itself. It reads as one hero of type 5 with two items, 12 and 215.
    const std::vector<int32_t> one = {1, 5, 20, 3, 2, 12, 1, 3, 215, 1, 3};
    EXPECT_EQ(BossPVPHelper::GetSendData({Hero(5, {12, 215})}), one);
    const auto decoded = BossPVPHelper::ConverFromData(&one);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 1u);
    EXPECT_EQ((*decoded)[0]->itemModelList.size(), 2u);

    // Values after the last hero are ignored.
    std::vector<int32_t> longer = one;
    longer.insert(longer.end(), {99, 98});
    ASSERT_TRUE(BossPVPHelper::ConverFromData(&longer));
    EXPECT_EQ(*(*BossPVPHelper::ConverFromData(&longer))[0], *(*decoded)[0]);
}

TEST(LineupArray, ArraysThatDoNotDecodeGiveNothingAndAreLogged) {
    // The capture has to exist before the calls whose messages it collects.
    engine::LogCapture log;
    const std::vector<int32_t> cut = {1, 5, 20, 3, 2, 12, 1, 3};  // the second item is missing
    // Three heroes are announced and one follows.
    const std::vector<int32_t> tooManyHeroes = {3, 5, 20, 3, 0};
    const std::vector<int32_t> negativeItems = {1, 5, 20, 3, -4};
    // The largest int32_t as a hero count, with no data behind it.
    const std::vector<int32_t> hugeCount = {2147483647};
    const std::vector<int32_t> empty;
    for (const auto* array : {&cut, &tooManyHeroes, &negativeItems, &hugeCount, &empty})
        EXPECT_FALSE(BossPVPHelper::ConverFromData(array)) << "an array of " << array->size();
    EXPECT_FALSE(BossPVPHelper::ConverFromData(nullptr));
    // One matching line is enough, so this does not show that each array was logged.
    bool logged = false;
    for (const auto& line : log.Texts())
        if (line.find(">>> BossPVPHelper ConverFromData error: ") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);

    // A count of 0 or less is an empty pool, not a failure.
    for (int32_t count : {0, -3}) {
        // A negative hero count gives an empty pool, unlike the negative item count above, which
        // fails the whole array. The result must be non-null to tell the two apart.
        const std::vector<int32_t> none = {count};
        const auto heroes = BossPVPHelper::ConverFromData(&none);
        ASSERT_TRUE(heroes) << count;
        EXPECT_TRUE(heroes->empty());
    }
}

TEST(LineupArray, RandomIdsAreDistinctAndInRange) {
    // A fixed seed makes the draws the same on each run.
    engine::Random::Seed(3);
    // Vectors compare by order, so the same ids in another order count as a new entry.
    std::set<std::vector<int>> orders;
    for (int round = 0; round < 20; ++round) {
        // Eight ids out of nine leave one out, and both bounds can be drawn.
        const auto allies = BossPVPHelper::GetUniqueRandomIds(8, 1, 9);
        ASSERT_EQ(allies.size(), 8u);
        EXPECT_EQ(std::set<int>(allies.begin(), allies.end()).size(), 8u);
        EXPECT_TRUE(std::all_of(allies.begin(), allies.end(), [](int id) { return id >= 1 && id <= 9; }));
        orders.insert(allies);
    }
    EXPECT_GT(orders.size(), 1u) << "the order changes from draw to draw";
    auto heroes = BossPVPHelper::GetUniqueRandomIds(4, 1, 4);
    // Sorted first, because a draw of the full range has fixed members but no fixed order.
    std::sort(heroes.begin(), heroes.end());
    EXPECT_EQ(heroes, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(BossPVPHelper::GetUniqueRandomIds(10, 1, 3).size(), 3u) << "no more ids than the range holds";
    // From 5 to 4 there is no id to draw.
    EXPECT_TRUE(BossPVPHelper::GetUniqueRandomIds(2, 5, 4).empty());
}

}  // namespace
