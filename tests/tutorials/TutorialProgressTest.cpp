// Tutorial progress: the switch, the hooks, skip all and the home popup's panels.
#include <gtest/gtest.h>

#include "data/StaticDataFixture.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "tutorials/TutorialHelper.h"
#include "tutorials/TutorialHomeUI.h"

using quorvel::tutorials::TutorialHelper;
using quorvel::tutorials::TutorialHomeUI;

namespace {

// Drives the tutorial switch, the guide hooks and the home popup against a real profile and stored
// preferences. SetUp calls Start after the base fixture's own set-up, and the tests then set
// Profile().Tutorial by hand to choose the progress they begin from. The popup picks its panel
// from that number, while the hooks arm, finish and report guides. Two tests call Start a second
// time, to see that a change was stored and not just held in memory.
class TutorialProgressTest : public datatest::StaticDataFixture {
protected:
    void SetUp() override {
        StaticDataFixture::SetUp();
        Start();
    }
    void TearDown() override {
        // The preferences are one shared object, so a switch left behind would decide how the next
        // test starts.
        Prefs().DeleteKey(TutorialHelper::kSwitchKey);
        StaticDataFixture::TearDown();
    }
    static engine::Preferences& Prefs() { return engine::Preferences::Shared(); }
    static void SwitchOn(bool on) { Prefs().SetInt(TutorialHelper::kSwitchKey, on ? 1 : 0); }

    // The popup with six bare panels and its skip button.
    TutorialHomeUI* Popup() {
        engine::GameObject* root = engine::GameObject::Create("PopupTutorialEquipHero");
        auto* ui = root->AddComponent<TutorialHomeUI>();
        for (auto& panel : ui->listTutorialObj) panel = engine::GameObject::Create("Panel", root);
        ui->btnSkip = engine::GameObject::Create("Skip", root);
        return ui;
    }
};

TEST_F(TutorialProgressTest, ThePopupShowsThePanelOfTheProgressAndTheSkipFromStepThree) {
    struct Case {
        int tutorial;
        // An index into listTutorialObj, or -1 when no panel may show, as for progress 0, 3, 8 and
        // 9. Progress 5 and 6 share panel 4.
        int panel;
        bool skip;
    } cases[] = {{0, -1, false}, {1, 0, false}, {2, 1, false}, {3, -1, true}, {4, 2, true},
                 {5, 4, true},   {6, 4, true},  {7, 5, true},  {8, -1, true}, {9, -1, true}};
    SwitchOn(true);
    TutorialHomeUI* ui = Popup();
    for (const Case& c : cases) {
        // One popup serves all the cases, so each call must also hide what the case before left
        // open: going from 2 to 3 must take the shown panel from 1 to -1.
        Profile().Tutorial = c.tutorial;
        ui->ShowPopupTutorial();
        EXPECT_EQ(ui->shownPanel(), c.panel) << "Tutorial " << c.tutorial;
        EXPECT_EQ(ui->btnSkip->activeSelf(), c.skip) << "Tutorial " << c.tutorial;
        int shown = 0;
        for (auto* panel : ui->listTutorialObj) shown += panel->activeSelf() ? 1 : 0;
        EXPECT_LE(shown, 1);
    }
}

TEST_F(TutorialProgressTest, TheOtherEntriesShowTheirOwnPanelAndTheMapEntryArmsTheMapHand) {
    SwitchOn(true);
    TutorialHomeUI* ui = Popup();
    Profile().Tutorial = 1;
    // Cleared first, so that the 1 read below can come from ShowPopupFight alone.
    Prefs().SetInt(TutorialHelper::kMapKey, 0);
    ui->ShowPopupFight();
    EXPECT_EQ(ui->shownPanel(), 3);
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kMapKey), 1);
    ui->ShowPopupEquipAllies();
    EXPECT_EQ(ui->shownPanel(), 0);
    ui->ShowPopupEquipItems();
    EXPECT_EQ(ui->shownPanel(), 4);
}

TEST_F(TutorialProgressTest, SkipAllFinishesEveryGuideAndStoresIt) {
    SwitchOn(true);
    for (int from : {0, 1, 3, 7}) {
        Profile().Tutorial = from;
        // Both keys start at 1 so that the 0 expected later proves a write. The default of -1 in
        // those reads tells a stored 0 from a missing key.
        Prefs().SetInt(TutorialHelper::kReadyKey, 1);
        Prefs().SetInt(TutorialHelper::kMapKey, 1);
        TutorialHomeUI* ui = Popup();
        ui->ShowPopupTutorial();
        ui->SkipAllTutorial();
        EXPECT_FALSE(ui->gameObject()->activeSelf());
        EXPECT_EQ(Profile().Tutorial, 9);
        EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey, -1), 0);
        EXPECT_EQ(Prefs().GetInt(TutorialHelper::kMapKey, -1), 0);
        // Stored: a new start reads the same.
        Start();
        EXPECT_EQ(Profile().Tutorial, 9) << "from " << from;
        // Open takes the folder and not the file, hence parent_path. The assertion ends the test
        // if the file cannot be opened, since the reads below would then prove nothing.
        ASSERT_TRUE(Prefs().Open(Prefs().FilePath().parent_path()));
        EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey, -1), 0);
        EXPECT_EQ(Prefs().GetInt(TutorialHelper::kMapKey, -1), 0);
    }
}

TEST_F(TutorialProgressTest, WhileSwitchedOffNoHookAsksForAGuide) {
    SwitchOn(false);
    Profile().Tutorial = 2;
    TutorialHelper::UpdateHero_Enable();
    TutorialHelper::Craft_Enable();
    TutorialHelper::EquipAlly_Enable();
    TutorialHelper::EquipItem_Enable();
    TutorialHelper::EquipHero_Enable();
    EXPECT_EQ(TutorialHelper::UpdateHero_Status(), 0);
    EXPECT_EQ(TutorialHelper::Craft_Status(), 0);
    EXPECT_EQ(TutorialHelper::EquipAlly_Status(), 0);
    EXPECT_EQ(TutorialHelper::EquipItem_Status(), 0);
    EXPECT_EQ(TutorialHelper::EquipHero_Status(), 0);
    EXPECT_EQ(TutorialHelper::Finish_Status(), 1);
    EXPECT_TRUE(TutorialHelper::DISABLE_TUTORIAL());
    // Switching on later finds nothing armed while off.
    SwitchOn(true);
    EXPECT_EQ(TutorialHelper::UpdateHero_Status(), 0);
    EXPECT_EQ(TutorialHelper::Finish_Status(), 0);
}

TEST_F(TutorialProgressTest, SwitchedOnAnEnableArmsItsGuideUntilItsFinish) {
    SwitchOn(true);
    Profile().Tutorial = 2;
    TutorialHelper::UpdateHero_Enable();
    EXPECT_EQ(TutorialHelper::UpdateHero_Status(), 1);
    EXPECT_EQ(TutorialHelper::Craft_Status(), 0);
    TutorialHelper::UpdateHero_Finish();
    EXPECT_EQ(TutorialHelper::UpdateHero_Status(), 0);
    // A finished introduction asks for nothing more.
    TutorialHelper::Craft_Enable();
    // Craft was armed at progress 2 and gets no Craft_Finish here, so the 0 below has to come from
    // the progress itself.
    Profile().Tutorial = 9;
    EXPECT_EQ(TutorialHelper::Craft_Status(), 0);
    EXPECT_EQ(TutorialHelper::Finish_Status(), 1);
}

TEST_F(TutorialProgressTest, AFinishedStepRaisesTheProgressAndSetsTheHandOver) {
    SwitchOn(true);
    Profile().Tutorial = 1;
    TutorialHelper::FinishStep(1);
    EXPECT_EQ(Profile().Tutorial, 2);
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey), 1);
    // The test saves nothing itself, so progress 2 is still there after this start only if
    // FinishStep stored it.
    Start();
    EXPECT_EQ(Profile().Tutorial, 2);
}

}  // namespace
