/*
 * Checks the key/value properties kept as GamePropertyDB rows, and the event counters and
 * countdown starts that are built on them. Each test compares two views: what
 * GamePropertiesManager answers from its cache, and what the table holds when read through the
 * PlayerManager's data store. Rows written straight to the store stand for data saved by an
 * earlier run.
 */
#include <gtest/gtest.h>

#include "data/EventCollectDBAsset.h"
#include "data/SaveFixture.h"
#include "data/TimeCounterDBAssets.h"

using namespace quorvel::data;

using engine::LogCapture;
using quorvel::data::PlayerManager;

namespace {

class GamePropertiesManagerTest : public datatest::SaveFixture {
protected:
    PlayerManager* store = nullptr;
    void SetUp() override {
        SaveFixture::SetUp();
        store = PlayerManager::GetInstance();
    }
    // Inserts past GamePropertiesManager, so its cache is not told about the row.
    void Store(const std::string& key, const std::optional<std::string>& value) {
        GamePropertyDB row;
        row.pKey = key;
        row.pValue = value;
        ASSERT_TRUE(store->ds->Insert(row));
    }
    // The "<no row>" text keeps a missing row apart from a row whose value is null or empty.
    std::optional<std::string> Stored(const std::string& key) {
        auto row = store->ds->GetById<GamePropertyDB>(key);
        return row ? row->pValue : std::optional<std::string>("<no row>");
    }
    GamePropertiesManager& props() { return *GamePropertiesManager::GetInstance(); }
};

TEST_F(GamePropertiesManagerTest, GetValueOfAMissingKeyStoresNothing) {
    EXPECT_EQ(props().GetValue("nope", std::string("dflt")), "dflt");
    EXPECT_TRUE(props().properties.empty());
    EXPECT_TRUE(store->ds->GetAll<GamePropertyDB>().empty());
}

TEST_F(GamePropertiesManagerTest, GetOrInsertStoresTheDefaultOnce) {
    EXPECT_EQ(props().GetOrInsertValue("eventquest.listdaily", std::string("")), "");
    EXPECT_EQ(Stored("eventquest.listdaily"), "");
    // An empty stored value counts as present, so the second default is ignored and no second row
    // appears.
    EXPECT_EQ(props().GetOrInsertValue("eventquest.listdaily", std::string("other")), "");
    EXPECT_EQ(store->ds->GetAll<GamePropertyDB>().size(), 1u);
}

TEST_F(GamePropertiesManagerTest, SetDataOfAnExistingKeyChangesTheOneRow) {
    Store("k", "1");
    GamePropertyDB row;
    row.pKey = "k";
    row.pValue = "2";
    props().SetData(row);
    EXPECT_EQ(Stored("k"), "2");
    EXPECT_EQ(store->ds->GetAll<GamePropertyDB>().size(), 1u);
    EXPECT_EQ(props().GetValue("k", std::nullopt), "2");
}

TEST_F(GamePropertiesManagerTest, AReadBeforeTheLaunchsLoadSeesTheStoredValue) {
    Store("k", "stored");
    LogCapture cap;
    // LoadData has not been called by the test yet. If this read trusted an empty cache, it would
    // put "default" in place of the saved value.
    EXPECT_EQ(props().GetOrInsertValue("k", std::string("default")), "stored");
    EXPECT_EQ(Stored("k"), "stored");
    EXPECT_FALSE(cap.Contains("[DB]"));
    props().LoadData();  // the launch's load changes nothing
    EXPECT_EQ(props().GetValue("k", std::nullopt), "stored");
}

TEST_F(GamePropertiesManagerTest, AnUpdateThatFindsNoRowInsertsIt) {
    props().GetOrInsertValue("k", std::string("1"));
    store->ds->DeleteAll<GamePropertyDB>();  // the row is lost behind the cache's back
    GamePropertyDB row;
    row.pKey = "k";
    row.pValue = "2";
    // The cache still knows the key but the table no longer does, so an update alone would lose
    // the value.
    props().UpdateData(row);
    EXPECT_EQ(Stored("k"), "2");
}

TEST_F(GamePropertiesManagerTest, EventCollectCounters) {
    EXPECT_EQ(EventCollectDBAsset::GetEventValue(3), 0);
    Store(EventCollectDBAsset::ValueKey(4), "abc");
    EXPECT_EQ(EventCollectDBAsset::GetEventValue(4), 0);
    // The value comes first and the event id second: 7 is stored for event 3.
    EventCollectDBAsset::SetEventTodayValue(7, 3);
    EXPECT_EQ(Stored("event.collect.3.todayvalue"), "7");
    EXPECT_EQ(EventCollectDBAsset::GetEventTodayValue(3), 7);
    EventCollectDBAsset::SetEventTodayStatus(2, 3);
    EXPECT_EQ(Stored("event.collect.3.todaystatus"), "2");
    EventCollectDBAsset::SetEventValue(11, 3);
    EXPECT_EQ(EventCollectDBAsset::GetEventValue(3), 11);

    // Spaces around the number and a leading plus are accepted; anything else that is not a whole
    // int gives 0. 2147483648 is one above the largest int and gives 0, while the smallest int
    // still parses. It is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int.
    const std::pair<const char*, int> texts[] = {
        {"12", 12}, {" -5 ", -5}, {"+8", 8}, {"", 0}, {"1.5", 0}, {"2147483648", 0}, {"-2147483648", -2147483647 - 1},
        {"7x", 0}};
    for (auto [text, want] : texts) EXPECT_EQ(EventCollectDBAsset::ParseInt(text), want) << text;
}

TEST_F(GamePropertiesManagerTest, ACountdownStartKeepsItsTime) {
    const std::string first = TimeCounterDBAssets::GetDateCounter("countdown.x");
    EXPECT_EQ(first, now.ToTicksString());
    EXPECT_EQ(Stored("countdown.x"), first);
    this->now = this->now.AddSeconds(90);
    // With the session reset and the clock 90 seconds on, the first time can only come back from
    // the stored row.
    quorvel::shell::GameSession::Current().ResetAll();
    EXPECT_EQ(TimeCounterDBAssets::GetDateCounter("countdown.x"), first);
}

}  // namespace
