// The world map: zone cards open up to the player's zone with their stage
// and star counts, level nodes follow the unlock rule and blink while open
// without a star, a node opens the level popup, the selector remembers the
// zone it settles on, and the zone popup tells the fight tab its zone.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "home/HomeNames.h"
#include "home/map/MapCollectCell.h"
#include "home/map/MapCollectController.h"
#include "home/map/MapFixture.h"
#include "home/map/MapLevel.h"
#include "home/map/MapListUI.h"
#include "home/map/MapSelectorCell.h"
#include "home/map/MapZoneUI.h"
#include "home/map/RaidLevelController.h"
#include "home/map/StageUnlock.h"

namespace maptest {
namespace {

using namespace quorvel::home;

// A stage is open in any zone before the player's, and in the player's own zone up to one past the
// last cleared. With 4 cleared in zone 3, stage 5 is open and 6 is not. Stage 4-1 stays shut even
// at 3/9, since progress in one zone does not open the next.
TEST(StageUnlock, EarlierZonesAndOneStagePastTheLastCleared) {
    struct Case {
        int zone, stage, playerZone, playerStage;
        bool open;
    } cases[] = {{1, 10, 3, 0, true}, {3, 1, 3, 0, true},  {3, 2, 3, 0, false}, {3, 5, 3, 4, true},
                 {3, 6, 3, 4, false}, {4, 1, 3, 9, false}, {1, 1, 1, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsStageUnlocked(c.zone, c.stage, c.playerZone, c.playerStage), c.open)
            << c.zone << "-" << c.stage << " for " << c.playerZone << "/" << c.playerStage;
}

// Stands in for the fight tab and keeps the zone it was told. It is a scene component, and the
// test only places it in the scene, so the zone popup has to find it there.
class FightTab : public engine::Component, public IFightTab {
public:
    int zone = 0;
    void SetZoneId(int zoneId) override { zone = zoneId; }
    int ZoneId() const override { return zone; }
};

// Puts the player at the start of zone 3: zones 1 and 2 lie behind, and 3-1 is the next stage.
class WorldMapTest : public MapFixture {
protected:
    engine::GameObject* map = nullptr;

    void SetUp() override {
        MapFixture::SetUp();
        // The position is set before the map is instantiated, so the cards are filled from it.
        auto& player = Profile();
        player.zoneID = 3;
        player.stageID = 0;
        map = engine::Templates::Instantiate(templates::kWorldMap, canvas);
        ASSERT_NE(map, nullptr);
    }

    MapSelectorCell* Card(int zone) {
        // The search includes inactive objects, so a hidden card is found too. The result is null
        // when no card has the zone.
        for (auto* cell : map->GetComponentsInChildren<MapSelectorCell>(true))
            if (cell->zoneID == zone) return cell;
        return nullptr;
    }
    // Looks among inactive children as well, because the popup may not be showing yet.
    MapZoneUI* Zone() { return map->GetComponentInChildren<MapZoneUI>(true); }
};

TEST_F(WorldMapTest, CardsOpenUpToThePlayersZone) {
    engine_->RunFrames(1);
    for (int zone = 1; zone <= 4; ++zone) {
        MapSelectorCell* card = Card(zone);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->isUnlock, zone <= 3) << zone;
        EXPECT_EQ(card->lockObj->activeSelf(), zone > 3) << zone;
    }
    // The test sets only the player's position, so a zone behind it counts as ten stages done
    // without any stage being recorded here.
    EXPECT_EQ(Card(1)->lblStage->text, "10/10");
    EXPECT_EQ(Card(3)->lblStage->text, "0/10");
    EXPECT_EQ(Card(4)->lblStage->text, "0/10");
    // Ten stages of three stars make the 30. A locked zone still shows its totals, but its button
    // is disabled.
    EXPECT_EQ(Card(4)->lblTotalStar->text, "0/30");
    EXPECT_FALSE(Card(4)->btnSelect->interactable);
}

TEST_F(WorldMapTest, NodesFollowTheUnlockRuleAndOpenOnesWithoutStarsBlink) {
    // Changed before the first frame runs, so the map starts from the new position.
    Profile().stageID = 4;
    auto* stages = quorvel::data::GameStageManager::GetInstance();
    // Stars on stages 1 to 4 leave stage 5 as the only open one without any, and so the only one
    // that should blink.
    for (int s = 1; s <= 4; ++s) stages->GetGameStage(3, s)->numbStar = 2;
    auto* tab = engine::GameObject::Create("FightTab")->AddComponent<FightTab>();
    engine_->RunFrames(1);
    Card(3)->btnSelect->Press();
    MapZoneUI* zone = Zone();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    EXPECT_EQ(tab->zone, 3) << "the zone popup sets the fight tab's zone";
    ASSERT_EQ(zone->listMapLevel.size(), 10u);
    for (auto* node : zone->listMapLevel) {
        EXPECT_EQ(node->IsUnlocked(), node->_level <= 5) << node->_level;
        EXPECT_EQ(node->_button->interactable, node->_level <= 5) << node->_level;
        EXPECT_EQ(node->IsBlinking(), node->_level == 5) << node->_level;
    }
    // Refills the same nodes for another zone, so the locks and blinking left from zone 3 must be
    // worked out again.
    zone->UpgradeMapDataWithZone(1);
    for (auto* node : zone->listMapLevel) EXPECT_TRUE(node->IsUnlocked()) << "an earlier zone is open";
    EXPECT_TRUE(zone->listMapLevel[0]->IsBlinking()) << "an earlier zone's stage without stars blinks";
}

TEST_F(WorldMapTest, ANodeOpensTheLevelPopupForItsLevel) {
    std::shared_ptr<quorvel::data::LevelSaveModel> entry;
    // Caching the level first gives the popup a known object, which the pointer checks at the end
    // can recognise.
    auto level = CachedLevel(3, 1, entry);
    engine_->RunFrames(1);
    // The nodes belong to the zone popup, so a card is pressed before the first node is taken from
    // it.
    Card(3)->btnSelect->Press();
    MapLevel* first = Zone()->listMapLevel[0];
    first->_button->Press();
    auto* popup = engine::Engine::Current()->FindObjectOfType<RaidLevelController>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentLevel, level);
    EXPECT_EQ(popup->curLevelModel, entry);
}

TEST_F(WorldMapTest, TheSelectorRemembersTheZoneItSettlesOn) {
    engine_->RunFrames(1);
    auto* list = map->GetComponent<MapListUI>();
    ASSERT_NE(list, nullptr);
    // The item index counts from zero, so item 4 is zone 5. That lies beyond the player's zone 3:
    // the selector remembers a locked zone too.
    list->OnScollSnappedToItem(4);
    EXPECT_EQ(quorvel::data::GameStageManager::GetInstance()->curZonePlay, 5);
    EXPECT_FALSE(list->_isScrollMoving);
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

// Ten stages make a zone and both numbers count from one, so one is subtracted before splitting.
// For 20, 19 / 10 + 1 gives zone 2 and 19 % 10 + 1 gives stage 10; splitting 20 itself would give
// 3-1.
TEST(MaterialSources, LinearStageNumbersSplitIntoZoneAndStage) {
    struct Case {
        int level, zone, stage;
    } cases[] = {{1, 1, 1}, {10, 1, 10}, {20, 2, 10}, {21, 3, 1}, {100, 10, 10}};
    for (const auto& c : cases) {
        int zone = 0, stage = 0;
        quorvel::home::MapCollectCell::SplitStage(c.level, zone, stage);
        EXPECT_EQ(zone, c.zone) << c.level;
        EXPECT_EQ(stage, c.stage) << c.level;
    }
}

TEST_F(WorldMapTest, AMaterialListsTheStagesWhereItDropsOpenOnesPlayableHardOnesRaidable) {
    auto* popup = Make<quorvel::home::MapCollectController>(quorvel::home::templates::kMaterialSources);
    ASSERT_NE(popup, nullptr);
    popup->gameObject()->SetActive(true);
    // The linear numbers stand for 2-10, 3-1 and 4-1: one stage behind the player, the next one to
    // play and one out of reach.
    quorvel::data::MapManager::GetInstance()->listMaterialDrop[0] = {20, 21, 31};
    // Only 2-10 is won on Hard, so it alone may be raided. Being open is not enough, as 3-1 shows.
    quorvel::data::GameStageManager::GetInstance()->GetGameStage(2, 10)->hardMode = 1;
    auto material = quorvel::data::GameDataManager::GetInstance()->GetItemWithId(601);
    ASSERT_NE(material, nullptr);
    popup->SetItemId(*material);
    auto& cells = popup->listCollectCell;
    // Three stages are listed, and a fourth cell has to exist for the check that the unused one is
    // hidden.
    ASSERT_GE(cells.size(), 4u);
    EXPECT_TRUE(cells[0]->gameObject()->activeSelf());
    EXPECT_TRUE(cells[2]->gameObject()->activeSelf());
    EXPECT_FALSE(cells[3]->gameObject()->activeSelf());
    EXPECT_TRUE(cells[0]->btnPlay->interactable) << "2-10 lies below the player's zone 3";
    EXPECT_TRUE(cells[0]->btnRaid->interactable) << "won on Hard";
    EXPECT_TRUE(cells[1]->btnPlay->interactable) << "3-1 is the next stage";
    EXPECT_FALSE(cells[1]->btnRaid->interactable);
    EXPECT_FALSE(cells[2]->btnPlay->interactable) << "4-1 is out of reach";
    EXPECT_EQ(cells[0]->lblMapName->text, "Stage <color=yellow>2-10</color>") << "a stage, named as the map names it";
}

}  // namespace
}  // namespace maptest
