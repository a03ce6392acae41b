/*
 * Checks four small helpers that share no state: cutting resource paths down, reading dates in a
 * given form, copying an object and shuffling a list. The path and date checks run tables of input
 * and expected result. The copy is changed field by field while the original is watched, and the
 * shuffle is judged by counting how often each order turns up under a seeded generator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "shell/ObjectCopier.h"
#include "shell/ShufferList.h"
#include "shell/StringExtensions.h"

using engine::DateTime;
using quorvel::shell::StringExtensions;

TEST(StringExtensions, RemoveRedundantResourceLink) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Assets/Resources/UI/Skill/icon.png", "UI/Skill/icon"},
        {"Assets/Resources/Weapon/sword.png", "Weapon/sword"},
        {"Assets/Resources/Prefabs/Hero.prefab", "Prefabs/Hero"},
        {"Weapon/sword", "Weapon/sword"},
        {"", ""},
        {"UI/a.png/b.png", "UI/a/b"},
        {"x/Assets/Resources/y", "x/y"},
        {"Assets/Resources/Assets/Resources/z", "z"},
        // One pass per part: a part that a removal brings together is kept.
        {"Assets/ResourcesAssets/Resources//a", "Assets/Resources/a"},
        {".p.pngng", ".png"},
        // The three parts go in order: ".png" first, so ".pr.pngefab" becomes ".prefab" and then goes.
        {"a.pr.pngefab", "a"},
    };
    // In ".p.pngng" the inner ".png" is cut and the rest closes up to ".png", which stays. A loop
    // that cut until nothing was left to cut would change this result.
    for (const auto& c : cases) EXPECT_EQ(StringExtensions::RemoveRedundantResourceLink(c.in), c.out) << c.in;
}

TEST(StringExtensions, ToDateReadsTheGivenFormOrThrows) {
    // A form without a time gives midnight of that day.
    EXPECT_EQ(StringExtensions::ToDate("03/23/2021", "MM/dd/yyyy"), DateTime(2021, 3, 23));
    EXPECT_EQ(StringExtensions::ToDate("03/23/2021 11:11:32", "MM/dd/yyyy HH:mm:ss"),
              DateTime(2021, 3, 23, 11, 11, 32));
    // The hour is read on the 24-hour clock even with a PM mark, and the two must agree: 23 with
    // PM is accepted, while 11 with PM is among the refused texts below.
    EXPECT_EQ(StringExtensions::ToDate("03/23/2021 23:11:32 PM", "MM/dd/yyyy HH:mm:ss tt"),
              DateTime(2021, 3, 23, 23, 11, 32));
    // The match is exact: a missing leading zero, a trailing space, a month of 23, a missing time
    // part and a form the reader does not know all throw.
    struct Bad {
        const char* text;
        const char* form;
    } bad[] = {
        {"3/23/2021", "MM/dd/yyyy"},           {"03/23/2021 ", "MM/dd/yyyy"},
        {"23/03/2021", "MM/dd/yyyy"},          {"", "MM/dd/yyyy"},
        {"03/23/2021", "MM/dd/yyyy HH:mm:ss"}, {"03/23/2021 11:11:32 PM", "MM/dd/yyyy HH:mm:ss tt"},
        {"03/23/2021", "MMMM yyyy"},
    };
    for (const auto& b : bad) EXPECT_THROW(StringExtensions::ToDate(b.text, b.form), std::invalid_argument) << b.text;
}

namespace {

// Holds one member of each kind that copies differently: plain values, containers that own their
// items, and a shared pointer.
struct ItemDefinition {
    std::string id;
    int level = 1;
    int counter = 0;
    std::vector<std::string> tags;
    std::map<std::string, float> stats;
    std::shared_ptr<std::vector<int>> sharedList;
};

}  // namespace

TEST(ObjectCopier, CloneIsIndependentOfTheDefinition) {
    // The definition is const, so a change seen in it after the writes below could only come
    // through storage shared with the copy.
    const ItemDefinition definition{"sword", 1, 0, {"melee"}, {{"atk", 10.f}}, std::make_shared<std::vector<int>>()};
    std::unique_ptr<ItemDefinition> copy = quorvel::shell::ObjectCopier::Clone(&definition);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &definition);
    copy->level = 7;
    copy->counter = 3;
    copy->tags.push_back("upgraded");
    copy->stats["atk"] = 99.f;
    EXPECT_EQ(definition.level, 1);
    EXPECT_EQ(definition.counter, 0);
    EXPECT_EQ(definition.tags, std::vector<std::string>{"melee"});
    EXPECT_EQ(definition.stats.at("atk"), 10.f);
    // Members held through shared_ptr are shared on purpose.
    EXPECT_EQ(copy->sharedList, definition.sharedList);

    // No source gives no copy. The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(quorvel::shell::ObjectCopier::Clone<ItemDefinition>(nullptr), nullptr);
}

TEST(ShufferList, SmallListsAndEveryOrderEquallyLikely) {
    std::vector<int> empty;
    std::vector<int> one{42};
    // Lists of zero and one item have nothing to swap and must come back as they were.
    quorvel::shell::ShufferList::ShuffleMe(empty);
    quorvel::shell::ShufferList::ShuffleMe(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});

    // The fixed seed makes the counts the same on every run, so the limits below cannot fail by
    // chance from one run to the next.
    engine::Random rng(99);
    std::map<std::vector<int>, int> pairs, triples;
    for (int i = 0; i < 6'000; ++i) {
        std::vector<int> two{1, 2};
        quorvel::shell::ShufferList::ShuffleMe(two, rng);
        ++pairs[two];
        std::vector<int> three{1, 2, 3};
        quorvel::shell::ShufferList::ShuffleMe(three, rng);
        ++triples[three];
    }
    // Two items have 2 orders and three have 6. The sizes are checked first, since an order that
    // never came up would have no entry to compare.
    ASSERT_EQ(pairs.size(), 2u);
    for (const auto& [order, n] : pairs) EXPECT_NEAR(n, 3'000, 250);
    ASSERT_EQ(triples.size(), 6u);
    // 6,000 / 6 = 1,000 for each order. Chance alone spreads a count by about 29, so 150 leaves
    // room for luck but not for a biased shuffle.
    for (const auto& [order, n] : triples) EXPECT_NEAR(n, 1'000, 150);
}

TEST(ShufferList, ClockSeededShuffleKeepsTheItems) {
    std::vector<std::string> events{"a", "b", "c", "d", "e", "f", "g"};
    std::vector<std::string> shuffled = events;
    quorvel::shell::ShufferList::ShuffleMe(shuffled);
    // This form has no fixed seed, so the order is unknown. Sorting first leaves one thing to
    // compare: no item lost, doubled or altered.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, events);
}
