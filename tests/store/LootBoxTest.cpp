#include <gtest/gtest.h>

#include "data/StaticDataFixture.h"
#include "store/TreaSureModel.h"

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
        auto e = std::make_shared<TreasureItemModel>();
        e->dropRate = rate;
        e->items->itemID = id;
        return e;
    };
    // Rates add up to 70: a draw above 0.7 gives the tickets.
    std::vector<std::shared_ptr<TreasureItemModel>> list = {entry(20, 1), entry(50, 2)};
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
