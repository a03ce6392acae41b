#include <gtest/gtest.h>

#include <array>

#include "data/StaticDataFixture.h"
#include "data/TreaSureModel.h"
#include "support/Files.h"

using namespace quorvel::home;
using namespace quorvel::rewards;

using namespace quorvel::store;

namespace {

using namespace quorvel::data;
using quorvel::data::LootBoxDBModel;

class LootBoxTest : public datatest::StaticDataFixture {
protected:
    static std::shared_ptr<TreaSureModel> Box(float n, float m, float h, float s) {
        auto box = std::make_shared<TreaSureModel>();
        box->id = 50;
        box->normalRare = n;
        box->mediumRare = m;
        box->hardRare = h;
        box->superHardRate = s;
        box->maxMediumRare = box->MaxHardRare = box->MaxsuperHardRate = 100;
        return box;
    }
    LootBoxDBModel& Row(int id) { return *LootBoxManager::GetInstance()->listLootBoxDBModel.at(id); }
};

TEST_F(LootBoxTest, CountersRecordOpensSinceEachTierAndSurviveARestart) {
    Start();
    auto box = Box(100, 0, 0, 0);  // always tier 1
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box->GetRandomItem(), 1);
    EXPECT_EQ(Row(50).numbOpen, 3);
    EXPECT_EQ(Row(50).numbSuperHardOpen, 3);

    auto top = Box(0, 0, 0, 100);  // tier 4 (tier 1 bound 0, tier 2 and 3 weights 0)
    top->id = 50;
    EXPECT_EQ(top->GetRandomItem(), 4);
    EXPECT_EQ(Row(50).numbSuperHardOpen, 0);
    EXPECT_EQ(Row(50).numbHardOpen, 4);
    EXPECT_EQ(Row(50).numbMediumOpen, 4);

    Start();
    EXPECT_EQ(Row(50).numbOpen, 4);
    LootBoxManager::GetInstance()->ResetData();
    EXPECT_EQ(Db().GetAll<LootBoxDBModel>().at(0).numbOpen, 0);
}

TEST_F(LootBoxTest, PickWalksRatesHighestFirstAndMissesGiveRaidTickets) {
    engine::Random::Seed(3);
    auto entry = [](float rate, int id) {
        TreasureItemModel e;
        e.dropRate = rate;
        e.items->itemID = id;
        return e;
    };
    // Rates add up to 70: a draw above 0.7 gives the tickets.
    std::vector<TreasureItemModel> list = {entry(20, 1), entry(50, 2)};
    int tickets = 0, twos = 0;
    for (int i = 0; i < 400; ++i) {
        auto pick = TreaSureModel::GetItemTreasure(list, 6);
        if (pick->items->itemID == -1) {
            ++tickets;
            EXPECT_EQ(pick->numb, 6);
            EXPECT_EQ(pick->items->itemName, "Raid Ticket");
        } else if (pick->items->itemID == 2) {
            ++twos;
        }
    }
    EXPECT_GT(tickets, 60);
    EXPECT_LT(tickets, 180);
    EXPECT_GT(twos, 140);
    EXPECT_EQ(TreaSureModel::GetItemTreasure({}, 0)->numb, 0);
    EXPECT_EQ(TreaSureModel::GetItemLootBoxTutorial()->items->itemID, 1);
}

TEST_F(LootBoxTest, BoxesLoadFromTheirAssetAndOpenThroughTheGranter) {
    Start();
    auto* boxes = LootBoxManager::GetInstance();
    auto box = boxes->GetTreaSureModelWithID(2);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->treasureType, TreaSureModel::TreasureType::Silver);
    EXPECT_EQ(boxes->GetTreaSureModelWithID(3), nullptr);
    auto drop = boxes->GetItemLootBox(*box);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->items->itemID, 601);
    GameItemManager::GetInstance()->ClaimTreasureItem(*drop);
    EXPECT_EQ(Roster().GetItemModelWithID(601)->numb, 4);
}

}  // namespace

namespace {

using quorvel::data::TreaSureModel;

// Rolls `rolls` boxes with the box's counters held at `counter` before each
// roll; the share of each tier in percent.
std::array<double, 4> TierShares(TreaSureModel& box, int counter, int rolls) {
    auto* boxes = LootBoxManager::GetInstance();
    boxes->ds = nullptr;  // the counts stay in memory: nothing to learn from the table here
    std::array<int, 4> hits{};
    for (int i = 0; i < rolls; ++i) {
        auto row = boxes->CounterRow(box.id);
        row->numbMediumOpen = row->numbHardOpen = row->numbSuperHardOpen = counter;
        ++hits[static_cast<size_t>(box.GetRandomItem() - 1)];
    }
    std::array<double, 4> shares{};
    for (size_t t = 0; t < 4; ++t) shares[t] = 100.0 * hits[t] / rolls;
    return shares;
}

class TierRollTest : public datatest::StaticDataFixture {};

TEST_F(TierRollTest, EveryShippedBoxRollsItsTiersAtTheTablesWeights) {
    // The boxes as they ship, on fresh counters: tier shares are the table's
    // base weights (they add up to 100).
    assets->SetText("TreasureBox",
                    testsupport::ReadAll(std::string(QUORVEL_SOURCE_DIR) + "/content/data/TreasureBox.json"));
    Start();
    engine::Random::Seed(20261228);
    auto& all = LootBoxManager::GetInstance()->GetListLootBoxes().listTreaSureModel;
    ASSERT_GE(all.size(), 5u);
    for (const auto& box : all) {
        SCOPED_TRACE(box->name);
        const std::array<double, 4> weights = {box->normalRare, box->mediumRare, box->hardRare, box->superHardRate};
        ASSERT_NEAR(weights[0] + weights[1] + weights[2] + weights[3], 100, 1e-3);
        const auto shares = TierShares(*box, 0, 40000);
        for (size_t t = 0; t < 4; ++t) EXPECT_NEAR(shares[t], weights[t], 1.0) << "tier " << t + 1;
    }
}

TEST_F(TierRollTest, LongWaitsMoveChanceToTheHigherTiersUpToTheirCaps) {
    Start();
    engine::Random::Seed(7);
    struct Case {
        const char* what;
        float n, m, h, s;        // base weights
        float im, ih, is;        // pity per counted open
        float capM, capH, capS;  // caps of weight plus pity
        int counter;             // opens since each higher tier came up
        std::array<double, 4> shares;
    } cases[] = {
        // 10 opens: +5 tier 2, +2 tier 3, +0.2 tier 4, all taken from tier 1.
        {"pity", 80, 15, 4.5f, 0.5f, 0.5f, 0.2f, 0.02f, 30, 10, 2, 10, {72.8, 20, 6.5, 0.7}},
        // 100 opens: every bonus stops at its cap (30, 10 and 2).
        {"caps", 80, 15, 4.5f, 0.5f, 0.5f, 0.2f, 0.02f, 30, 10, 2, 100, {58, 30, 10, 2}},
        // Bonuses beyond tier 1's share are paid by tier 2's weight; tier 1 never comes.
        {"overflow", 10, 40, 30, 20, 1, 1, 1, 100, 100, 100, 10, {0, 30, 40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreaSureModel box;
        box.id = 90;
        box.normalRare = c.n;
        box.mediumRare = c.m;
        box.hardRare = c.h;
        box.superHardRate = c.s;
        box.increaseMediumRare = c.im;
        box.increaseHardRare = c.ih;
        box.increasesuperHardRate = c.is;
        box.maxMediumRare = c.capM;
        box.MaxHardRare = c.capH;
        box.MaxsuperHardRate = c.capS;
        const auto shares = TierShares(box, c.counter, 40000);
        for (size_t t = 0; t < 4; ++t) EXPECT_NEAR(shares[t], c.shares[t], 1.0) << "tier " << t + 1;
    }
}

}  // namespace
