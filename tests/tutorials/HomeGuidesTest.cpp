// The home guides on the real screens of the hub: each guide's steps in
// order, its hands on the controls they point at, and the progress it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/CastleManager.h"
#include "data/CastleDBModel.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/CraftManager.h"
#include "home/HomeFixture.h"
#include "home/craft/DetailCraftUI.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/ListHeroesController.h"
#include "home/heroes/ListSkillUIController.h"
#include "home/heroes/UpgradeHeroController.h"
#include "home/hub/FightTabController.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"
#include "home/lineup/CastleSlotUI.h"
#include "home/map/MapTemplates.h"
#include "home/popups/GamePopupController.h"
#include "home/templates/HomeScene.h"
#include "rewards/GameItemManager.h"
#include "shell/Lang.h"
#include "store/StoreTemplates.h"
#include "tutorials/HomeGuides.h"
#include "tutorials/MapTutorial.h"
#include "tutorials/TutorialCraft.h"
#include "tutorials/TutorialEquipHero.h"
#include "tutorials/TutorialEquipItems.h"
#include "tutorials/TutorialHelper.h"
#include "tutorials/TutorialHomeUI.h"
#include "tutorials/TutorialTreasure.h"
#include "tutorials/TutorialUnlockQuest.h"
#include "tutorials/TutorialUpgradeCastle.h"
#include "tutorials/Tutorials.h"

namespace {

using engine::GameObject;
using engine::Preferences;
using quorvel::home::HomeController;
using quorvel::tutorials::TutorialHelper;
using namespace quorvel::tutorials;
using Tab = quorvel::data::HomeTab;

Preferences& Prefs() { return Preferences::Shared(); }

// Where a hand's fingertip stands on the canvas.
engine::Vector2 Tip(GameObject* hand) {
    auto* rt = hand->GetComponent<engine::ui::RectTransform>();
    // Anchored y grows upwards while canvas points grow downwards, so the sign flips: an anchored
    // position of (100, -200) is the canvas point (100, 200).
    return {rt->anchoredPosition.x, -rt->anchoredPosition.y};
}

::testing::AssertionResult PointsAt(GameObject* hand, GameObject* control) {
    if (!hand || !control) return ::testing::AssertionFailure() << "no hand or no control";
    // Checked through the hierarchy, so a hand that is switched on under a hidden guide still
    // counts as hidden.
    if (!hand->activeInHierarchy()) return ::testing::AssertionFailure() << "the hand is hidden";
    const engine::Vector2 tip = Tip(hand), at = TutorialGuide::CentreOf(control);
    // The tolerance is 2 units on each axis separately: a tip off by (2, 2) passes, one off by (0,
    // 3) fails.
    if (std::abs(tip.x - at.x) > 2 || std::abs(tip.y - at.y) > 2)
        return ::testing::AssertionFailure() << "the hand points at (" << tip.x << ", " << tip.y << "), the "
                                             << control->name << " is at (" << at.x << ", " << at.y << ")";
    return ::testing::AssertionSuccess();
}

// Presses the button directly, without a pointer event, so it first checks that a player could see
// it. A failed ASSERT leaves only this function; the calling test goes on.
void Press(GameObject* pressArea) {
    ASSERT_NE(pressArea, nullptr);
    ASSERT_TRUE(pressArea->activeInHierarchy()) << pressArea->name << " is not offered";
    pressArea->GetComponent<engine::ui::Button>()->Press();
}

// Brings up the hub with the guides switched on. A test sets the progress with At and any flags,
// money or roster it needs, then calls Load, and only then looks for guides, since they start from
// what the hub finds as it loads.
class HomeGuidesTest : public hometest::HomeFixture {
protected:
    // Null until Load has run; HomePanel allows for that.
    HomeController* hub = nullptr;

    void SetUp() override {
        HomeFixture::SetUp();
        // Scenes and templates are looked up by name, so they have to be registered before a test
        // calls Load.
        quorvel::home::RegisterHomeScene();
        quorvel::home::RegisterMapTemplates();
        RegisterTutorialsScenes();
        Prefs().SetInt(TutorialHelper::kSwitchKey, 1);
        Prefs().SetInt("FirstPlay", 1);
        // A request for the quest panel is just noted in calls, where the quest guide's test looks
        // for it.
        quorvel::home::HomeServices::Get().showQuestPanel = [this] { calls.push_back("quests"); };
        Profile().money = 100000;
        Profile().diamond = 1000;
        quorvel::rewards::GameItemManager::GetInstance()->UnlockMainHero(1);
    }

    void TearDown() override {
        // Preferences are shared between tests, so a flag left raised here could start a guide in
        // the next one.
        for (const char* key : {TutorialHelper::kSwitchKey, TutorialHelper::kReadyKey, TutorialHelper::kMapKey,
                                "TutorialUpdateHero", "TutorialEquipItem", "TutorialCraft", "TutorialEquipAlly"})
            Prefs().DeleteKey(key);
        HomeFixture::TearDown();
    }

    // The progress lives in two places: the step number in the profile and the ready flag in the
    // preferences. A ready of 1 means that a home guide is waiting, so the hub opens its popup;
    // with 0 a test opens the tab itself.
    void At(int tutorial, int ready) {
        Profile().Tutorial = tutorial;
        Prefs().SetInt(TutorialHelper::kReadyKey, ready);
    }

    void Load() {
        engine::SceneManager::LoadScene(HomeController::kSceneName);
        // The controller can be fetched only once the scene has started. It is taken afresh on
        // every call because the tests with case tables load the scene once per case.
        Frames(2);
        hub = HomeController::GetInstance();
        ASSERT_NE(hub, nullptr);
        Frames(30);
    }

    // Gives null both for a guide that was never made and for one that is hidden, so a non-null
    // result also proves that it is on screen.
    template <class Guide>
    Guide* Shown(const char* templateName) {
        GameObject* g = TutorialScreenGuide::Find(templateName);
        return g && g->activeInHierarchy() ? g->GetComponent<Guide>() : nullptr;
    }

    // The hub's tutorial popup opens on the panel of the progress; its press
    // leads to the panel's tab.
    void FollowHomePanel(int panel) {
        Frames(90);
        // The panel number is also the index into listTutorialObj, so it is confirmed here before
        // it is used below.
        ASSERT_EQ(HomePanel(), panel);
        GameObject* popup = quorvel::home::GamePopupController::GetInstance()->popupTutorialEquipHero.get();
        auto* guide = popup->GetComponent<TutorialHomeUI>()
                          ->listTutorialObj[static_cast<size_t>(panel)]
                          ->GetComponent<TutorialTabGuide>();
        // Press refuses an inactive area, so the panel gets time to offer it first.
        Frames(120);
        Press(guide->pressArea);
        EXPECT_EQ(HomePanel(), -1);
    }

    // The home tutorial popup's panel on show (-1 for none).
    int HomePanel() {
        // A missing hub, popup or TutorialHomeUI gives -1 just as a closed popup does, so the
        // tests can ask at any moment.
        GameObject* popup =
            hub ? quorvel::home::GamePopupController::GetInstance()->popupTutorialEquipHero.get() : nullptr;
        auto* ui = popup ? popup->GetComponent<TutorialHomeUI>() : nullptr;
        return ui ? ui->shownPanel() : -1;
    }

    // Expected texts come from the language table, so the comparison does not depend on the
    // wording.
    static std::string Text(const char* key) { return quorvel::shell::Lang::GetInstance()->getString(key); }

    // With QUORVEL_GUIDE_SHOTS naming a folder, the screen as it stands is
    // written there as NAME.png (to look at each step); else nothing.
    void Shot(const std::string& name) {
        const char* folder = std::getenv("QUORVEL_GUIDE_SHOTS");
        if (!folder) return;
        std::string error;
        // The renderer is made at the first picture and kept for later ones. If it cannot be made,
        // the shot is skipped without failing the test.
        if (!shots_) shots_ = engine::SdlRenderer::CreateOffscreen(1080, 1920, error);
        if (!shots_) return;
        // The canvases are drawn as an overlay registered for this one frame. It has to be removed
        // again because its lambda holds this fixture, which is gone after the test.
        const int overlay = engine::RenderPass::AddOverlay(
            [this](engine::RenderBackend& b) { engine::ui::Canvas::DrawAll(*engine_, b); });
        engine::RenderPass::DrawFrame(*engine_, *shots_, engine::Color{20, 20, 28, 255});
        engine::RenderPass::RemoveOverlay(overlay);
        shots_->SavePng(std::string(folder) + "/" + name + ".png", error);
    }

private:
    // Stays null unless pictures are asked for.
    std::unique_ptr<engine::SdlRenderer> shots_;
};

TEST_F(HomeGuidesTest, TheHeroGuideUpgradesTheHeroThenItsSkillAndLeadsToTheBattleMap) {
    struct Case {
        int tutorial, ready;
        bool armed;  // the hero-upgrade flag raised by the first clear of 1-1
        int after;
        int readyAfter;
    } cases[] = {
        {2, 1, true, 3, 0},  // the chain's step: the upgrade moves it on
        {3, 0, true, 3, 0},  // later on, the upgrade changes no progress
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Tutorial " + std::to_string(c.tutorial));
        At(c.tutorial, c.ready);
        // Raised before Load, so that the flag is already up when the hub starts.
        if (c.armed) TutorialHelper::UpdateHero_Enable();
        Load();
        // The waiting guide is reached through the hub's popup, as a player would; with none
        // waiting there is no popup to follow, so the tab is opened directly.
        if (c.ready == 1)
            FollowHomePanel(1);
        else
            hub->ShowTab(Tab::Heroes, true);
        Frames(200);
        auto* guide = Shown<TutorialEquipHero>(TutorialEquipHero::kTemplateHeroes);
        ASSERT_NE(guide, nullptr);
        // Both cases raise the flag, yet the expected status differs: 1 for (2, 1), where the
        // popup led here, and 0 for (3, 0).
        EXPECT_EQ(TutorialHelper::UpdateHero_Status(), c.tutorial == 2 && c.ready == 1 ? 1 : 0)
            << "the heroes tab marks its step taken as it shows the guide";
        auto* panel = quorvel::home::ListHeroesController::GetInstance()->GetCurrentHero();
        // The hand is measured against the hub's real button, not the guide's own press area, so a
        // layout change that separates the two is caught.
        GameObject* upgrade = panel->upgradeHeroController->btnUpgrade->gameObject();
        EXPECT_TRUE(PointsAt(guide->handObj, upgrade));
        Shot("hero-" + std::to_string(c.tutorial) + "-1-upgrade");
        // Read before the press, which changes it.
        const int level = panel->curHero->level;

        // The guide's button must do the real upgrade: the hero gains one level. In the first case
        // progress also goes from 2 to 3 and the ready flag drops from 1 to 0; in the second both
        // stay.
        Press(guide->btnUpgrade);
        EXPECT_EQ(panel->curHero->level, level + 1);
        EXPECT_EQ(TutorialHelper::Progress(), c.after);
        EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey), c.readyAfter);
        Frames(60);
        GameObject* skill = nullptr;
        // The list can hold empty or hidden entries; the first visible skill is the one the hand
        // should have moved to.
        for (auto& s : panel->listSkillUI->listSkill)
            if (s && s->gameObject()->activeInHierarchy()) {
                skill = s->gameObject();
                break;
            }
        EXPECT_TRUE(PointsAt(guide->handObj, skill));
        Shot("hero-" + std::to_string(c.tutorial) + "-2-skill");

        Press(guide->skillObj);
        Frames(40);
        // The detail popup belongs to the skill that was pressed, so it is looked up after the
        // press has had time to open it.
        auto* detail = skill->GetComponent<quorvel::home::SkillUIController>()->popupSkillDetail.get();
        ASSERT_TRUE(detail && detail->activeInHierarchy());
        GameObject* skillUpgrade = detail->GetComponent<quorvel::home::SkillDetailUI>()->btnUpgrade->gameObject();
        EXPECT_TRUE(PointsAt(guide->handUpgradeSkill, skillUpgrade));
        Shot("hero-" + std::to_string(c.tutorial) + "-3-skill-upgrade");

        Press(guide->pressUpgradeSkill);
        EXPECT_FALSE(guide->gameObject()->activeSelf());
        // The guide hands over to the home popup, whose fight panel leads back to the battle map.
        EXPECT_EQ(HomePanel(), TutorialHomeUI::kPanelFight);
        Frames(120);
        Shot("hero-" + std::to_string(c.tutorial) + "-4-battle-map");
        EXPECT_EQ(Prefs().GetInt(TutorialHelper::kMapKey), 1);
        // A finish of the hidden guide does nothing.
        const int progress = TutorialHelper::Progress();
        guide->FinishUpgradeSkill();
        EXPECT_EQ(TutorialHelper::Progress(), progress);
    }
}

TEST_F(HomeGuidesTest, TheCraftGuidePointsAtTheRecipeThenCraftThenHandsOverToTheItems) {
    auto recipe = std::make_shared<quorvel::data::CraftModel>();
    recipe->craftId = 5;
    recipe->itemID = 1;
    recipe->numbCraft = 1;
    // This is a reference to the manager's own list, so the recipe must go in before Load builds
    // the cells and come out again at the end.
    auto& weapons = quorvel::home::CraftManager::GetInstance()->GetListCraftWeapon();
    weapons.push_back(recipe);
    At(4, 1);
    TutorialHelper::Craft_Enable();
    Load();
    FollowHomePanel(2);
    Frames(220);
    auto* guide = Shown<TutorialCraft>(TutorialCraft::kTemplate);
    ASSERT_NE(guide, nullptr);
    auto* list = quorvel::home::ListItemRecipeUI::GetInstance();
    ASSERT_TRUE(list && !list->listItemRecipeUI.empty());
    GameObject* cell = list->listItemRecipeUI.front()->gameObject();
    EXPECT_TRUE(PointsAt(guide->handObj, cell));
    Shot("craft-1-recipe");

    Press(guide->itemRecipe);
    Frames(40);
    auto* detail = quorvel::home::DetailCraftUI::GetInstance();
    // Compares the pointers: the detail has to show this very recipe, not one with equal values.
    EXPECT_EQ(detail->curRecipe, recipe) << "the recipe's detail shows";
    EXPECT_TRUE(PointsAt(guide->handObj, detail->btnCraft->gameObject()));
    Shot("craft-2-craft");

    Press(guide->btnCraftGuide);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    // The handover is made by flags alone: craft goes down, equip item goes up, and ready stays 1
    // so that the hub will open its popup for the next guide.
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey), 1);
    EXPECT_EQ(TutorialHelper::Craft_Status(), 0);
    EXPECT_EQ(TutorialHelper::EquipItem_Status(), 1);
    EXPECT_EQ(TutorialHelper::Progress(), 4) << "the craft moves no progress";
    // The items guide's way opens 4 s later.
    Frames(180);
    EXPECT_NE(HomePanel(), TutorialHomeUI::kPanelEquipItems);
    Frames(80);
    EXPECT_EQ(HomePanel(), TutorialHomeUI::kPanelEquipItems);
    // Takes the test's recipe out of the shared list, so that later tests do not find it.
    weapons.pop_back();
}

TEST_F(HomeGuidesTest, TheQuestGuideOpensTheQuestsAndTheMapPointsAtTheNextLevel) {
    At(3, 1);
    Load();
    Frames(200);
    auto* guide = Shown<TutorialUnlockQuest>(TutorialUnlockQuest::kTemplate);
    ASSERT_NE(guide, nullptr);
    auto* fight = engine::Engine::Current()->FindObjectOfType<quorvel::home::FightTabController>();
    // The map's hand is a component on the fight tab's own object, so it is reached through that
    // tab.
    auto* map = fight->gameObject()->GetComponent<MapTutorial>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->handShown()) << "the quest guide hides the map's hand while it shows";
    EXPECT_TRUE(guide->btnSkip->activeSelf());
    Shot("quest-1-text");

    Press(guide->pressMenu);
    Frames(60);
    // The guide has two hands: handObj for the text part and handObj2 for the quest button. The
    // press swaps them, so the first must be hidden by now.
    EXPECT_TRUE(PointsAt(guide->handObj2, fight->btnQuest.get()));
    Shot("quest-2-button");
    EXPECT_FALSE(guide->handObj->activeSelf());

    Press(guide->btnQuest);
    // One press ends the guide: progress goes from 3 to 4, the ready flag drops and the map flag
    // rises, which lets the map's hand return.
    EXPECT_EQ(TutorialHelper::Progress(), 4);
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey), 0);
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kMapKey), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "quests"), calls.end());
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    // The map's hand shows again and points the way into battle; the tab bar holds still.
    Frames(40);
    EXPECT_TRUE(PointsAt(map->hand, fight->btnWorldMap.get()));
    // While the map's hand shows, the tabs are locked so that the player stays on the screen it
    // points at.
    EXPECT_FALSE(hub->_tabbar->canChangeTab);
    Shot("quest-3-map-hand");
}

TEST_F(HomeGuidesTest, SkippingFromAScreenGuideEndsEveryGuideAndFreesTheTabBar) {
    At(3, 1);
    Load();
    Frames(200);
    auto* guide = Shown<TutorialUnlockQuest>(TutorialUnlockQuest::kTemplate);
    ASSERT_NE(guide, nullptr);
    // Locked by hand first, so that finding it free below proves that the skip released it.
    hub->_tabbar->canChangeTab = false;
    Press(guide->btnSkip);
    // Skipping does not move on by one step: from step 3 it goes straight to the finished value
    // and lowers both flags, so no later guide starts.
    EXPECT_EQ(TutorialHelper::Progress(), TutorialHelper::kFinished);
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey), 0);
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kMapKey), 0);
    EXPECT_TRUE(hub->_tabbar->canChangeTab);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
}

TEST_F(HomeGuidesTest, TheMapHandFollowsTheProgress) {
    struct Case {
        int tutorial, ready, flag, stage;
        bool hand;
        int flagAfter;
    } cases[] = {
        {2, 0, 1, 0, true, 1},   // after the castle guide: the way to 1-1
        {2, 0, 0, 0, false, 0},  // the flag is down
        {3, 0, 0, 1, true, 1},   // step 3 raises it
        {7, 0, 0, 3, true, 1},   // step 7 with no home guide waiting raises it
        {7, 1, 0, 3, false, 0},  // ... not while one waits
        {6, 0, 1, 5, false, 1},  // past the fifth level of zone 1: no hand
        {9, 0, 1, 0, false, 0},  // finished: lowered
    };
    // For example, (7, 0) with the flag at 0 ends with the flag at 1, the hand shown and the tabs
    // locked, while (7, 1) leaves the flag at 0, the hand hidden and the tabs free. At step 6 the
    // flag stays 1 though no hand shows, so the flag alone does not decide it.
    for (const Case& c : cases) {
        SCOPED_TRACE("Tutorial " + std::to_string(c.tutorial) + " stage " + std::to_string(c.stage));
        At(c.tutorial, c.ready);
        Prefs().SetInt(TutorialHelper::kMapKey, c.flag);
        Profile().stageID = c.stage;
        Load();
        Frames(60);
        auto* fight = engine::Engine::Current()->FindObjectOfType<quorvel::home::FightTabController>();
        auto* map = fight->gameObject()->GetComponent<MapTutorial>();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->handShown(), c.hand);
        // PointsAt fails on a hidden hand, so it is asked only where one is expected.
        if (c.hand) {
            EXPECT_TRUE(PointsAt(map->hand, fight->btnWorldMap.get()));
        }
        EXPECT_EQ(hub->_tabbar->canChangeTab, !c.hand);
        EXPECT_EQ(Prefs().GetInt(TutorialHelper::kMapKey), c.flagAfter);
    }
}

TEST_F(HomeGuidesTest, TheItemsGuideWithNothingToEquipEndsAtOnceWithoutAHand) {
    At(5, 0);
    Load();
    // With ready at 0 no popup leads here, so the test opens the tab itself.
    hub->ShowTab(Tab::Heroes, true);
    Frames(60);
    auto* guide = Shown<TutorialEquipItems>(TutorialEquipItems::kTemplate);
    ASSERT_NE(guide, nullptr);
    // The text is typed, then the part ends: no hand has shown.
    bool handSeen = false;
    // Steps one frame at a time so that even a hand shown for a single frame is seen. The limit of
    // 200 frames keeps a guide that never ends from hanging the test; the progress check below
    // then fails.
    for (int i = 0; i < 200 && TutorialHelper::Progress() == 5; ++i) {
        Frames(1);
        handSeen = handSeen || guide->handObj->activeSelf() || guide->equipHand->activeSelf();
    }
    EXPECT_EQ(TutorialHelper::Progress(), 6);
    EXPECT_FALSE(handSeen);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey), 0);
}

TEST_F(HomeGuidesTest, TheTreasureGuideOpensTheFirstChestTheScriptedWay) {
    // The shop reads the shipped store catalogue and chests.
    engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
    // The chest's popup is the store's, opened through the popup hub.
    quorvel::app::WireStore();
    quorvel::store::RegisterStoreScenes();
    At(7, 1);
    Load();
    FollowHomePanel(5);
    Frames(200);
    auto* guide = Shown<TutorialTreasure>(TutorialTreasure::kTemplate);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->handObj->activeSelf());
    Shot("treasure-1-chest");
    // Counted before the chest opens, so the reward shows as exactly one more.
    const size_t allies = Roster().listSupportCharacter.listCharacters.size();

    // Two presses are needed: the first picks the chest and brings up its popup with a second
    // hand, the second opens it.
    Press(guide->itemTreasureOpen);
    Frames(40);
    EXPECT_TRUE(guide->handOpenLootBox->activeSelf());
    Shot("treasure-2-open");
    Press(guide->btnOpenGuide);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    // Progress moves from 7 to 8 with ready at 1, the state from which the castle guide's test
    // starts.
    EXPECT_EQ(TutorialHelper::Progress(), 8);
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey), 1);
    // The reward is checked after the opening has had time to play out.
    Frames(240);
    Shot("treasure-3-reward");
    EXPECT_EQ(Roster().listSupportCharacter.listCharacters.size(), allies + 1) << "the first chest gives an ally";
    // The resource root is a static setting that outlives the test, so the shipped catalogue is
    // not left in place for those that follow.
    engine::Resources::SetGeneratedRoot("");
}

TEST_F(HomeGuidesTest, TheCastleGuideOnAnUpgradedCastleStartsWithTheAllies) {
    At(8, 1);
    TutorialHelper::EquipAlly_Enable();
    // Castle level 2 makes the guide pass over its upgrade part, and the owned ally gives it
    // something to place. Both have to be set before Load.
    SetCastle(2);
    OwnAlly(1);
    Load();
    hub->ShowTab(Tab::Upgrade, true);
    Frames(240);
    auto* guide = Shown<TutorialUpgradeCastle>(TutorialUpgradeCastle::kTemplate);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->lblChat->text, Text(TutorialUpgradeCastle::kAlliesText));
    EXPECT_FALSE(guide->btnUpgrade->activeSelf()) << "no castle upgrade is offered above level 1";
    // The lineup holds the real controls that the guide's hands are measured against.
    auto* lineup = engine::Engine::Current()->FindObjectOfType<quorvel::home::CastleSlotUI>();
    EXPECT_TRUE(PointsAt(guide->handSelectAllies, lineup->tabAllies->gameObject()));
    Shot("castle-1-allies-tab");

    // Three presses in order: the allies tab, the ally, then the use button. Each reveals the
    // target of the next, hence the frames between them.
    Press(guide->btnSelectAllies);
    Frames(40);
    ASSERT_TRUE(guide->handEquipHero->activeSelf());
    Shot("castle-2-ally");
    Press(guide->btnAlly);
    Frames(40);
    EXPECT_TRUE(PointsAt(guide->handEquipHero, lineup->btnUse->gameObject()));
    Shot("castle-3-use");
    Press(guide->btnEquipAllys);
    EXPECT_EQ(TutorialHelper::Progress(), TutorialHelper::kFinished);
    EXPECT_EQ(Prefs().GetInt(TutorialHelper::kReadyKey), 0);
    EXPECT_FALSE(guide->gameObject()->activeSelf());
    // A slot value of 0 means that nobody stands there, so any other value shows that the last
    // press really placed the ally and did not just end the guide.
    EXPECT_NE(quorvel::battle::CastleManager::GetInstance()->curCastleDBModel->leftHero1, 0)
        << "the ally stands on the castle";
}

}  // namespace
