// The boss-hunter records: every boss of the list gets its unlocked-star row
// at star 1, a win at the highest unlocked star opens the next one while a
// win below it only counts, and the rows come back after a restart.
#include <gtest/gtest.h>

#include "bossmodes/fight/PopupWinBossHunterUI.h"
#include "bossmodes/records/BossHunterManager.h"
#include "data/StaticDataFixture.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ServiceSlot.h"

namespace {

using quorvel::bossmodes::BossHunterManager;
using quorvel::bossmodes::PopupWinBossHunterUI;

class BossHunterRecordsTest : public datatest::StaticDataFixture {
protected:
    void SetUp() override {
        StaticDataFixture::SetUp();
        engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
        Start();
    }
    void TearDown() override {
        engine::ServiceSlots::ClearAll();
        StaticDataFixture::TearDown();
    }

    // The victory popup of a fight against boss `index` at `star`.
    void Win(int index, int star) {
        auto* hunters = BossHunterManager::GetInstance();
        hunters->curBossHunter = hunters->GetBossModel(index, star);
        auto* popup = engine::GameObject::Create("Victory")->AddComponent<PopupWinBossHunterUI>();
        popup->ShowPopupWin();
        engine::Destroy(popup->gameObject());
        engine_->RunFrames(1);
    }
    int Star(int bossId) { return BossHunterManager::GetInstance()->GetBossDetailWithID(bossId)->star; }
    int Wins(int bossId, int star) { return BossHunterManager::GetInstance()->GetBossHunterDBModel(bossId, star)->win; }
};

TEST_F(BossHunterRecordsTest, EveryBossStartsAtStarOneAndAWinAtTheTopStarOpensTheNext) {
    auto* hunters = BossHunterManager::GetInstance();
    ASSERT_EQ(hunters->Bosses().size(), 4u) << "the shipped hunters";
    for (const auto& boss : hunters->Bosses()) EXPECT_EQ(Star(boss->bossID), 1) << boss->bossID;
    const int first = hunters->Bosses()[0]->bossID;
    const int second = hunters->Bosses()[1]->bossID;

    Win(0, 1);
    EXPECT_EQ(Star(first), 2);
    EXPECT_EQ(Wins(first, 1), 1);
    Win(0, 1);  // below the top star: counted, nothing opens
    EXPECT_EQ(Star(first), 2);
    EXPECT_EQ(Wins(first, 1), 2);
    Win(0, 2);
    EXPECT_EQ(Star(first), 3);
    EXPECT_EQ(Star(second), 1) << "other bosses keep theirs";

    // The rows live in the save.
    NextFrame();
    DropManagers();
    Start();
    EXPECT_EQ(Star(first), 3);
    EXPECT_EQ(Wins(first, 1), 2);
    EXPECT_EQ(Wins(first, 2), 1);
    EXPECT_EQ(Star(second), 1);
}

TEST_F(BossHunterRecordsTest, ABossIndexOutsideTheListIsClampedIntoIt) {
    auto* hunters = BossHunterManager::GetInstance();
    const auto& bosses = hunters->Bosses();
    ASSERT_FALSE(bosses.empty());
    EXPECT_EQ(hunters->GetBossModel(-3, 1)->bossID, bosses.front()->bossID);
    EXPECT_EQ(hunters->GetBossModel(99, 2)->bossID, bosses.back()->bossID);
    EXPECT_EQ(hunters->GetBossModel(99, 2)->curLevel, 2);
    for (int i = 0; i < 50; ++i) {
        const int index = hunters->GetRandomBossIndex();
        EXPECT_TRUE(index >= 0 && index < static_cast<int>(bosses.size())) << index;
    }
}

}  // namespace
