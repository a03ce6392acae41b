// The program's own wiring fills every service slot that the rooms declare.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "engine/Log.h"
#include "engine/ServiceSlot.h"

namespace {

TEST(Wiring, TheProgramFillsEverySlot) {
    quorvel::app::WireServices();
    const std::vector<std::string> empty = engine::ServiceSlots::Empty();
    std::string names;
    for (const std::string& n : empty) names += " " + n;
    EXPECT_TRUE(empty.empty()) << "slots left empty:" << names;
    // The slots are state of the whole process, so what WireServices put in is taken out again;
    // otherwise later tests in the same run would start with the program's services.
    engine::ServiceSlots::ClearAll();
}

TEST(Wiring, AnEmptySlotThatIsCalledSaysSoOnceAndGivesTheDefault) {
    engine::ServiceSlot<int(int)> twice{"test.twice"};
    engine::LogCapture log;
    EXPECT_EQ(twice(3), 0);
    // The second call is what shows that the warning is not repeated: both calls give int's zero,
    // yet the count below stays at one.
    EXPECT_EQ(twice(4), 0);
    EXPECT_EQ(log.Count("Service slot 'test.twice' is empty: nothing filled it at start-up"), 1u);
    twice = [](int x) { return 2 * x; };
    EXPECT_EQ(twice(4), 8);
    const auto names = engine::ServiceSlots::Empty();
    // Only this slot's name is looked for, since the list covers other slots too and those may
    // well be empty here.
    EXPECT_EQ(std::count(names.begin(), names.end(), "test.twice"), 0);
}

}  // namespace
