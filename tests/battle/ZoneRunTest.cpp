// A zone run of three stages: the first opens in the level popup, each won
// stage but the last offers a buff in the win popup and pays nothing, the
// continue button adds the chosen buff and starts the next stage at once in
// Easy, the castle carries its share of hit points into the (buffed) pool of
// the next stage, and the last win pays everything the run collected.
#include <set>
#include <utility>

#include "battle/BattleFixture.h"
#include "battle/BattlePopups.h"
#include "battle/BattleServices.h"
#include "battle/BuffItemUI.h"
#include "battle/PopupSelectBuff.h"
#include "battle/PopupWinController.h"
#include "battle/SceneChange.h"
#include "battle/SelectBuffItem.h"
#include "battle/SelectBuffUI.h"
#include "battle/StatItemUI.h"
#include "battle/ZoneBuffInfoUI.h"
#include "battle/ZoneModeBuffAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "shell/PopupController.h"

namespace battletest {
namespace {

using quorvel::battle::PopupWinController;
using quorvel::battle::ZoneModeBuffAsset;
using quorvel::battle::ZoneModeBuffConfig;
using quorvel::battle::ZoneModeBuffType;
using quorvel::battle::ZoneModeController;

// The text is written by hand to match the level list: three entries of zone 1 with ids 1 to 3 and
// paths Zone1_1.json to Zone1_3.json, then one of zone 2. The tail begins with a comma, so it
// relies on the loop having written at least one entry.
std::string ThreeStageZone() {
    std::string out = R"({"listLevelSaveModel":[)";
    for (int s = 1; s <= 3; ++s) {
        if (s > 1) out += ",";
        out += R"({"id":)" + std::to_string(s) + R"(,"zoneID":1,"levelJsonPath":"Zone1_)" + std::to_string(s) +
               R"(.json"})";
    }
    // The stage of zone 2 repeats id 1, so a count or lookup that ignored the zone would show up:
    // the run below expects maxWave to be 3, not 4.
    return out + R"(,{"id":1,"zoneID":2,"levelJsonPath":"Zone2_1.json"}]})";
}

// Stands in for the screens around a battle. Scene changes and the level popup are recorded
// instead of shown, so a test moves the run on itself: PlayStage fights the selected stage to a
// win, Win reads the popup it left, and Continue picks a buff and clears the battle away for the
// next PlayStage.
class ZoneRunTest : public BattleFixture {
protected:
    // Scene names by the way they were asked for, so a test can tell a change behind the cover
    // from a fast one.
    std::vector<std::string> covered, fast;
    // The save entry handed to the level popup. No popup is shown, so the test has to put it into
    // curLevelSelect itself before the first PlayStage.
    std::shared_ptr<quorvel::data::LevelSaveModel> opened;

    void SetUp() override {
        BattleFixture::SetUp();
        // The list is put in place ahead of Start(), so that whatever Start() loads finds these
        // zones.
        assets->SetText("ListAllLevel", ThreeStageZone());
        Start();
        // The callbacks capture the fixture and write to its members, so they must not be called
        // once the test is over.
        auto& battle = quorvel::battle::BattleServices::Get();
        battle.changeScene = [this](const std::string& s) { covered.push_back(s); };
        battle.changeSceneFast = [this](const std::string& s) { fast.push_back(s); };
        battle.openLevelPopup = [this](const std::shared_ptr<quorvel::data::LevelModel>&,
                                       std::shared_ptr<quorvel::data::LevelSaveModel> save) {
            opened = std::move(save);
        };
        // Three kinds at 0.1 each make the sums easy to follow: one pick is +10%, and two of the
        // same kind are 0.2, shown as +20%.
        ZoneModeBuffAsset asset;
        for (auto type : {ZoneModeBuffType::Damage, ZoneModeBuffType::MaxHp, ZoneModeBuffType::Regen}) {
            ZoneModeBuffConfig config;
            config.buffType = type;
            config.buffValue = 0.1f;
            config.description = "+{0}%";
            asset.buffList.push_back(config);
        }
        // The session gets a copy on the heap, since the local asset ends with SetUp.
        quorvel::shell::GameSession::Current().Set(std::make_shared<ZoneModeBuffAsset>(asset));
        // The bonuses of 100, 200 and 300 differ by stage, so a stage missing from the final
        // payment would leave the total short of 600 unless other coins made up for it.
        for (int s = 1; s <= 3; ++s) {
            auto stage = std::make_shared<quorvel::data::LevelModel>();
            stage->id = s;
            stage->zoneId = 1;
            stage->dailyPlay = 1;
            stage->bonusCoin1Star = 100 * s;
            stage->listWaveLevel = {Wave(1, 1)};
            // The key has to be spelled exactly like levelJsonPath in the list, because the entry
            // refers to its level by that path.
            quorvel::data::MapManager::GetInstance()->dictAllLevel["Zone1_" + std::to_string(s) + ".json"] = stage;
        }
    }

    // Service slots and session are shared by the whole process, so they are emptied here, or the
    // next test would start with this run's state.
    void TearDown() override {
        engine::ServiceSlots::ClearAll();
        quorvel::shell::GameSession::Current().ResetAll();
        BattleFixture::TearDown();
    }

    // Plays the selected stage to a win with `endShare` of the castle left;
    // returns the share it started with.
    float PlayStage(float endShare) {
        auto* dm = quorvel::data::GameDataManager::GetInstance();
        // The stage comes from curLevelSelect, which the test sets for the first stage and the
        // continue action for the later ones; the same helper therefore serves each stage of the
        // run.
        entry = dm->curLevelSelect;
        level = quorvel::data::MapManager::GetInstance()->GetLevel(entry);
        Begin();
        engine_->RunFrames(2);
        // From the second stage the castle is built at once; the first waits for its heroes.
        if (castle->blood <= 0) UntilWavesStart();
        // The share is taken before the fight, while it still shows what was carried over. The
        // pool has to be above 0 here, which the wait above sees to for a first stage.
        const float start = castle->curBlood / castle->blood;
        UntilWavesStart();
        Seconds(1.1f);
        // Healing is shut off by clearing the regain buff and putting in a default level row.
        // Otherwise the castle could recover during the six seconds below, and the carried share
        // would miss endShare, which the tests compare to within 1e-4.
        castle->regainBuff = 0;
        castle->castleLevelRow = std::make_shared<quorvel::battle::CastleLevelupModel>();
        // Set as a part of the present pool, buffed or not: 0.7 with a pool of 110 leaves 77 hit
        // points.
        castle->SetCurrentBlood(castle->blood * endShare);
        // An enemy must be on the field by now, which is why time runs on after the waves start;
        // its death wins the stage.
        Living()[0]->Kill();
        // The win popup needs time to come up, and callers read it as soon as this returns.
        Seconds(6.0f);
        return start;
    }

    // Null while no win popup exists, so callers assert on it first. Each stage has its own host,
    // so a pointer from an earlier stage must not be used after Continue.
    PopupWinController* Win() { return host->popupWin ? host->popupWin->GetComponent<PopupWinController>() : nullptr; }

    // Picks the offered buff of `type` and presses continue.
    void Continue(ZoneModeBuffType type) {
        // The ASSERT macros need a function that returns void, and a failure here ends this
        // helper, not the test that called it.
        auto* win = Win();
        ASSERT_NE(win, nullptr);
        ASSERT_NE(win->selectBuffUI, nullptr);
        bool found = false;
        // Slots that are switched off are passed over: one may hold a config of the wanted kind
        // without being on offer.
        for (auto* item : win->selectBuffUI->buffItemList)
            if (item->gameObject()->activeSelf() && item->config.buffType == type) {
                item->btnSelect->SetIsOn(true);
                found = true;
            }
        ASSERT_TRUE(found);
        win->ContinueZoneAction();
        // The finished battle is removed and a frame is run to let that take effect, so that the
        // next Begin() does not meet the old play and host objects.
        engine::Destroy(play->gameObject());
        engine::Destroy(host->gameObject());
        engine_->RunFrames(1);
    }
};

TEST_F(ZoneRunTest, ThreeStagesCarryTheCastleShareThroughABuffAndPayAtTheEnd) {
    auto* zone = ZoneModeController::GetInstance();
    auto* dm = quorvel::data::GameDataManager::GetInstance();
    auto& player = *dm->playerData->_playerdata;
    ASSERT_TRUE(zone->StartZone(1));
    EXPECT_TRUE(zone->isInZoneMode);
    EXPECT_EQ(zone->maxWave, 3);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->id, 1) << "the run opens its first stage in the level popup";
    dm->curLevelSelect = opened;  // what Play in the popup does
    // Taken before the first fight, so the later checks measure what the run itself pays.
    const int money = player.money;

    EXPECT_FLOAT_EQ(PlayStage(0.4f), 1.0f) << "the first stage starts at full hit points";
    auto* win = Win();
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->rewardObj->activeSelf()) << "nothing is paid between stages";
    EXPECT_TRUE(win->selectBuffUI->gameObject()->activeSelf());
    EXPECT_TRUE(win->btnContinue->activeSelf());
    EXPECT_FALSE(win->btnHome->activeSelf());
    EXPECT_EQ(player.money, money);
    EXPECT_NEAR(zone->currentBloodRate, 0.4f, 1e-4);
    ASSERT_TRUE(win->selectBuffUI->chooseBuff) << "the first slot is chosen until another is picked";
    Continue(ZoneModeBuffType::MaxHp);
    EXPECT_EQ(zone->currentWave, 2);
    EXPECT_EQ(fast, std::vector<std::string>({"GamePlayScene"})) << "the next stage starts without the cover";
    ASSERT_EQ(dm->curLevelSelect->id, 2);
    ASSERT_NE(zone->GetBuff(ZoneModeBuffType::MaxHp), nullptr);

    // The first stage ended at 0.4 and one MaxHp buff was added. The pool is now 1.1 times the
    // base, and the castle holds 0.4 of that, or 0.44 of the base: the share is carried, not the
    // hit points.
    const float second = PlayStage(0.7f);
    EXPECT_NEAR(second, 0.4f, 1e-4) << "the carried share of the buffed pool";
    EXPECT_FLOAT_EQ(castle->blood, castle->maxCastleBlood * 1.1f);
    EXPECT_EQ(level->leveMode, quorvel::data::LevelMode::Easy);
    EXPECT_EQ(player.money, money);
    // The same kind is picked on purpose: it must raise the count of the held buff to 2, and its
    // value to 0.1 + 0.1 = 0.2.
    Continue(ZoneModeBuffType::MaxHp);
    EXPECT_EQ(zone->GetBuff(ZoneModeBuffType::MaxHp)->buffCount, 2) << "a kind picked again stacks";
    EXPECT_FLOAT_EQ(zone->GetBuffValue(ZoneModeBuffType::MaxHp), 0.2f);

    EXPECT_NEAR(PlayStage(0.95f), 0.7f, 1e-4);
    win = Win();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(zone->IsMaxLevel());
    EXPECT_TRUE(win->rewardObj->activeSelf());
    EXPECT_TRUE(win->btnHome->activeSelf());
    EXPECT_FALSE(win->btnContinue->activeSelf());
    // The three stage bonuses give 600 as a lower bound; the check leaves room for other coins in
    // the total.
    EXPECT_GE(zone->zoneModeReward.totalCoin, 100 + 200 + 300);
    EXPECT_EQ(player.money, money + zone->zoneModeReward.totalCoin) << "the last win pays the whole run";
}

// The first stage is played normally, and the second has its plays raised above the limit before
// the run gets there.
TEST_F(ZoneRunTest, FollowUpStagesIgnoreTheirDailyPlays) {
    auto* zone = ZoneModeController::GetInstance();
    auto* dm = quorvel::data::GameDataManager::GetInstance();
    ASSERT_TRUE(zone->StartZone(1));
    dm->curLevelSelect = opened;
    // The stage models allow one play a day, so 5 is well past the limit, and a check of it would
    // stop the run here.
    quorvel::data::GameStageManager::GetInstance()->GetGameStage(1, 2)->dailyPlay = 5;
    PlayStage(1.0f);
    Continue(ZoneModeBuffType::Damage);
    EXPECT_EQ(fast.size(), 1u);
    // No covered change means the run went straight on instead of leaving by another scene.
    EXPECT_TRUE(covered.empty());
    EXPECT_EQ(dm->curLevelSelect->id, 2);
}

TEST_F(ZoneRunTest, ThePausePopupShowsTheHeldBuffsOnlyDuringARun) {
    Begin();
    host->popupPause = quorvel::battle::BuildPausePopup(*host);
    auto* info = host->popupPause->GetComponentInChildren<quorvel::battle::ZoneBuffInfoUI>(true);
    ASSERT_NE(info, nullptr);
    host->ShowPopupPause();
    EXPECT_FALSE(info->gameObject()->activeSelf()) << "no run, no panel";
    host->ClosePopup();

    auto* zone = ZoneModeController::GetInstance();
    // The flag alone puts the controller in a run; no stage has to be opened for the panel.
    zone->isInZoneMode = true;
    const ZoneModeBuffConfig* damage = ZoneModeBuffAsset::GetInstance()->GetBuff(ZoneModeBuffType::Damage);
    ASSERT_NE(damage, nullptr);
    // Two separate buffs of one kind are added, so the panel has to merge them: one row reading
    // x2, and 0.1 + 0.1 shown as +20%.
    zone->AddBuff(damage->MakeBuff());
    zone->AddBuff(damage->MakeBuff());
    host->ShowPopupPause();
    EXPECT_TRUE(info->gameObject()->activeSelf());
    ASSERT_EQ(info->buffItemUIList.size(), 1u) << "one row per kind held";
    EXPECT_EQ(info->buffItemUIList[0]->tmpNumber->text, "x2");
    // Kinds that are not held keep their line at +0%, so the list of stats does not depend on the
    // buffs.
    for (auto* stat : info->statItemList)
        EXPECT_EQ(stat->tmpValue->text, stat->buffType == ZoneModeBuffType::Damage ? "+20%" : "+0%");
}

TEST_F(ZoneRunTest, TheStandAloneBuffPopupDealsTheKindsAndATapAddsOneAndCloses) {
    auto* zone = ZoneModeController::GetInstance();
    // Buffs left in the controller would break the check that nothing is held before the tap.
    zone->ResetMode();
    zone->isInZoneMode = true;
    Begin();
    host->ShowPopupEffect();
    ASSERT_NE(host->popupSelectBuff, nullptr);
    EXPECT_EQ(host->curPopup, host->popupSelectBuff) << "the back key closes it";
    auto* popup = host->popupSelectBuff->GetComponent<quorvel::battle::PopupSelectBuff>();
    ASSERT_NE(popup, nullptr);
    // A set drops repeats, so a size of 3 shows that the three kinds of the asset were dealt.
    std::set<ZoneModeBuffType> dealt;
    quorvel::battle::SelectBuffItem* regen = nullptr;
    for (auto* item : popup->buffItemList) {
        ASSERT_TRUE(item->gameObject()->activeSelf());
        dealt.insert(item->config.buffType);
        // Found by kind, not by slot, so the test does not depend on the order of the deal.
        if (item->config.buffType == ZoneModeBuffType::Regen) regen = item;
    }
    EXPECT_EQ(dealt.size(), 3u) << "each kind once";
    EXPECT_TRUE(zone->GetAllBuff().empty()) << "nothing chosen before a tap";
    ASSERT_NE(regen, nullptr);
    // One press is enough here, while the win popup takes a toggle and then the continue button.
    regen->GetComponent<engine::ui::Button>()->Press();
    ASSERT_EQ(zone->GetAllBuff().size(), 1u);
    EXPECT_EQ(zone->GetAllBuff()[0].buffType, ZoneModeBuffType::Regen);
    EXPECT_TRUE(host->popupSelectBuff->GetComponent<quorvel::shell::PopupController>()->isClosing());
    // Closing takes a moment: the popup reports it at once but is switched off later, within 0.6
    // s.
    Seconds(0.6f);
    EXPECT_FALSE(host->popupSelectBuff->activeSelf());
    host->ShowPopupEffect();
    EXPECT_TRUE(host->popupSelectBuff->activeSelf()) << "the same popup opens again";
    zone->ResetMode();
}

}  // namespace
}  // namespace battletest
