// The program's own wiring fills every service slot that the rooms declare.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "engine/Log.h"
#include "engine/ServiceSlot.h"

namespace {

std::string Names(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += " " + n;
    return text;
}

// Every slot filled, and each once: a second fill replaces the first without a word.
TEST(Wiring, TheProgramFillsEverySlotOnce) {
    engine::ServiceSlots::ClearAll();
    quorvel::app::WireServices();
    const std::vector<std::string> empty = engine::ServiceSlots::Empty();
    EXPECT_TRUE(empty.empty()) << "slots left empty:" << Names(empty);
    const std::vector<std::string> twice = engine::ServiceSlots::FilledTwice();
    EXPECT_TRUE(twice.empty()) << "slots filled twice:" << Names(twice);
    engine::ServiceSlots::ClearAll();
}

TEST(Wiring, AnEmptySlotThatIsCalledSaysSoOnceAndGivesTheDefault) {
    engine::ServiceSlot<int(int)> twice{"test.twice"};
    engine::LogCapture log;
    EXPECT_EQ(twice(3), 0);
    EXPECT_EQ(twice(4), 0);
    EXPECT_EQ(log.Count("Service slot 'test.twice' is empty: nothing filled it at start-up"), 1u);
    twice = [](int x) { return 2 * x; };
    EXPECT_EQ(twice(4), 8);
    EXPECT_EQ(twice.fills(), 1);
    twice = [](int x) { return 3 * x; };
    EXPECT_EQ(twice.fills(), 2);
    const auto names = engine::ServiceSlots::Empty();
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.twice"), 0);
}

}  // namespace
