// The debug scene: cards for the definitions or the player's own heroes, the
// lifetime counters, and the way back home.
#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "engine/Preferences.h"
#include "screens/HostFixture.h"
#include "screens/PlaceholderScene.h"
#include "screens/devtools/DebugSceneControl.h"

namespace {

using quorvel::data::CharacterModel;
using quorvel::data::EvolutionLevel;
using quorvel::screens::DebugHeroCard;
using quorvel::screens::DebugSceneControl;

std::shared_ptr<CharacterModel> Hero(int id, const char* name, bool ally, int level) {
    auto h = std::make_shared<CharacterModel>();
    h->charID = id;
    h->name = name;
    h->isSupport = ally;
    h->level = level;
    h->evolutionLevel = 1;
    EvolutionLevel row;
    row.damage = 100;
    row.atkRate = 2;
    row.goldLvUp = 100;
    row.maxLevel = 20;
    h->evolutionList = {row, row, row};
    return h;
}

class DebugSceneTest : public screenstest::HostFixture {
protected:
    // The same object the session holds, so a test can check what the scene did to the
    // definitions.
    std::shared_ptr<quorvel::data::GameDataManager> gdm;

    void SetUp() override {
        HostFixture::SetUp();
        gdm = std::make_shared<quorvel::data::GameDataManager>();
        gdm->playerData = std::make_shared<quorvel::data::PlayerData>();
        // Levels differ between the definitions and the player's own heroes (Archer 12 and 5, Monk
        // 9 and 7), so a card tells which list it came from.
        gdm->listMainCharacter.listCharacters = {Hero(1, "Archer", false, 12), Hero(2, "Knight", false, 30)};
        gdm->listSupportCharacter.listCharacters = {Hero(1, "Elf", true, 9), Hero(2, "Ent", true, 9),
                                                    Hero(3, "Monk", true, 9)};
        gdm->playerData->listMainCharacter.listCharacters = {Hero(1, "Archer", false, 5)};
        gdm->playerData->listSupportCharacter.listCharacters = {Hero(3, "Monk", true, 7)};
        quorvel::shell::GameSession::Current().Set<quorvel::data::GameDataManager>(gdm);
        quorvel::screens::RegisterDebugScene();
    }
    void TearDown() override {
        quorvel::shell::GameSession::Current().ResetAll();
        HostFixture::TearDown();
    }

    // Opens the scene; `isDebug` is set before its first frame runs.
    DebugSceneControl* Open(bool isDebug) {
        ::engine::SceneManager::LoadScene(quorvel::screens::kDebugSceneName);
        // The first of two single frames only brings the canvas into being, so the flag can still
        // be set before the controller reads it.
        engine->RunFrames(1);
        auto* root = engine->Find("DebugCanvas");
        EXPECT_TRUE(root);
        auto* ctl = root ? root->GetComponent<DebugSceneControl>() : nullptr;
        if (ctl) ctl->isDebug = isDebug;
        engine->RunFrames(1);
        return ctl;
    }

    // Inactive cards are left out, so comparing the result also checks how many cards show. Each
    // entry joins two labels, such as "Archer" and "Lv. 12".
    static std::vector<std::string> Shown(const std::vector<::engine::Ref<DebugHeroCard>>& cards) {
        std::vector<std::string> out;
        for (const auto& c : cards)
            if (c && c->gameObject()->activeSelf()) out.push_back(c->lblName->text + " " + c->lblLevel->text);
        return out;
    }
};

}  // namespace

// With isDebug the allies read Lv. 1 although they are defined at 9, while main heroes show their
// defined 12 and 30. Without it only the player's own heroes show, at their own levels.
TEST_F(DebugSceneTest, CardsShowEveryDefinitionOrThePlayersOwn) {
    struct Case {
        bool isDebug;
        std::vector<std::string> heroes, allies;
    } cases[] = {
        {true, {"Archer Lv. 12", "Knight Lv. 30"}, {"Elf Lv. 1", "Ent Lv. 1", "Monk Lv. 1"}},
        {false, {"Archer Lv. 5"}, {"Monk Lv. 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isDebug ? "every definition" : "the player's own");
        DebugSceneControl* ctl = Open(c.isDebug);
        ASSERT_TRUE(ctl);
        EXPECT_EQ(Shown(ctl->listHeroUI), c.heroes);
        EXPECT_EQ(Shown(ctl->listAlliesUI), c.allies);
    }
    // The definitions keep their own levels.
    EXPECT_EQ(gdm->listSupportCharacter.listCharacters[0]->level, 9);
    // Each card carries its debug panel: main hero 1 at level 12, damage 100, rate 2.
    DebugSceneControl* ctl = Open(true);
    auto* info = ctl->listHeroUI[0]->debugInfo.get();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->lblDamages->text, "250/s");
    // The same figures as in the HeroDebugInfo test: 100 gold, at most 20 levels, a hero of
    // evolution 1 at level 12.
    EXPECT_EQ(info->lblUpgradeHeroCoins->text, "10700");
    EXPECT_EQ(ctl->listAlliesUI[0]->debugInfo->lblUpgradeHeroCoins->text, "");  // level 1 cost nothing
}

TEST_F(DebugSceneTest, CountersAndTheWayHome) {
    auto& prefs = ::engine::Preferences::Shared();
    // Written before the scene opens, so its labels can be filled from them. The figures cover
    // three forms: grouped digits for 1234, 56789 rounded up to 57K, and 2500000 as 2.5M.
    prefs.SetInt("totalDiamond", 1234);
    prefs.SetInt("diamondUsed", 56789);
    prefs.SetInt("totalCoins", 2500000);
    DebugSceneControl* ctl = Open(true);
    ASSERT_TRUE(ctl);
    EXPECT_EQ(ctl->lblTotalGem->text, "1,234");
    EXPECT_EQ(ctl->lblTotalGemUsed->text, "57K");
    EXPECT_EQ(ctl->lblTotalCoins->text, "2.5M");
    EXPECT_EQ(ctl->lblTotalCoinsUsed->text, "0");

    // Registered before CloseAction so that there is a home scene to load.
    quorvel::screens::PlaceholderScene::RegisterAll();
    ctl->CloseAction();
    // The change is under way, not done, when CloseAction returns; Run(6) lets it finish before
    // the scene's name is read.
    EXPECT_TRUE(host->IsChangingScene());
    Run(6);
    EXPECT_EQ(Scene(), "Home_scene_2");
}
