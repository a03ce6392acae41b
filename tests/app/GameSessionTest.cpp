// The run's managers live in the game session, and its one reset leaves none
// of them with what the run before put in it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/CastleManager.h"
#include "battle/EnemyBulf.h"
#include "battle/GameStats.h"
#include "battle/ZoneModeBuffAsset.h"
#include "battle/ZoneModeController.h"
#include "data/GameDataManager.h"
#include "data/GamePropertiesManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerManager.h"
#include "data/StaticDataFixture.h"
#include "home/CraftManager.h"
#include "online/TopUserManager.h"
#include "quests/DailyEventManager.h"
#include "rewards/GameItemManager.h"
#include "shell/GameNotifiManager.h"
#include "shell/GameSession.h"
#include "shell/HeroStatManager.h"
#include "shell/Lang.h"
#include "shell/SoundManager.h"
#include "store/BlackMarketManager.h"
#include "store/IAPStoreManager.h"
#include "store/ListIAPManager.h"
#include "store/LootBoxManager.h"

namespace {

using quorvel::shell::GameSession;

// Adds nothing to the fixture but a suite name of its own; Start() comes from the base.
class GameSessionTest : public datatest::StaticDataFixture {};

// One run-long manager: leave a mark on it, and tell whether a manager
// carries that mark.
struct Manager {
    // Printed when a check in a loop fails, since the line number alone would not tell which
    // manager it was.
    const char* name;
    // Fetches the manager when it is called and keeps no pointer, so an entry made before a reset
    // still works on what comes after it.
    std::function<void()> mark;
    // Tells the mark from a fresh manager's own values. Where it goes through GetInstance it may
    // build the manager, so a count of the session has to be taken before these run.
    std::function<bool()> marked;
};

// One entry for each manager, 22 in all. The number matters: the first test compares it with the
// session's count, so a manager that gets built while another is marked needs an entry here too.
std::vector<Manager> EveryManager() {
    using namespace quorvel;
    using namespace quorvel::shell;
    using namespace quorvel::online;
    // A mark must be a value that a fresh manager does not have once the static data is loaded, or
    // the reset test would take the new one for the old. For the reward granter the mark is a null
    // ds.
    return {
        {"static data", [] { data::GameDataManager::GetInstance()->trialTestHero = 77; },
         [] { return data::GameDataManager::GetInstance()->trialTestHero == 77; }},
        {"player store", [] { data::PlayerManager::GetInstance()->_questClaimedData.push_back("mark"); },
         [] { return !data::PlayerManager::GetInstance()->_questClaimedData.empty(); }},
        {"stage progress", [] { data::GameStageManager::GetInstance()->curZonePlay = 7; },
         [] { return data::GameStageManager::GetInstance()->curZonePlay == 7; }},
        {"properties",
         [] {
             // A blank property is enough, because the check only asks whether the list is empty.
             data::GamePropertiesManager::GetInstance()->properties.push_back(std::make_shared<data::GamePropertyDB>());
         },
         [] { return !data::GamePropertiesManager::GetInstance()->properties.empty(); }},
        {"level cache", [] { data::MapManager::GetInstance()->dictAllLevel["mark"] = nullptr; },
         [] { return data::MapManager::GetInstance()->dictAllLevel.count("mark") > 0; }},
        {"recipes", [] { home::CraftManager::GetInstance()->numbCanCraft = 99; },
         [] { return home::CraftManager::GetInstance()->numbCanCraft == 99; }},
        {"loot boxes", [] { store::LootBoxManager::GetInstance()->listLootBoxDBModel[9999] = nullptr; },
         [] { return store::LootBoxManager::GetInstance()->listLootBoxDBModel.count(9999) > 0; }},
        {"black market",
         [] {
             // This manager is put in place from a model instead of being filled afterwards, so
             // the mark travels in the model's reset cost.
             store::BlackMarketModel model;
             model.resetCost = 4321;
             store::BlackMarketManager::Install(model);
         },
         [] {
             // Find builds nothing, so after a reset this gets null and answers false instead of
             // bringing a market into the session.
             auto* market = quorvel::shell::GameSession::Current().Find<store::BlackMarketManager>();
             return market && market->blackMarketModel.resetCost == 4321;
         }},
        {"purchase ledger", [] { store::IAPStoreManager::GetInstance(); },
         [] { return quorvel::shell::GameSession::Current().Find<store::IAPStoreManager>() != nullptr; }},
        {"store catalogue", [] { store::ListIAPManager::Install({})->listInAppIAP.listInAppModel.resize(1); },
         [] {
             // Looked up without building, like the market. The mark is one blank product in a
             // catalogue installed empty, so exactly one entry is expected.
             auto* catalogue = quorvel::shell::GameSession::Current().Find<store::ListIAPManager>();
             return catalogue && catalogue->listInAppIAP.listInAppModel.size() == 1;
         }},
        {"daily events", [] { quests::DailyEventManager::GetInstance()->listDailyEventTime.push_back(nullptr); },
         [] { return !quests::DailyEventManager::GetInstance()->listDailyEventTime.empty(); }},
        {"reward granter", [] { rewards::GameItemManager::GetInstance()->ds = nullptr; },
         [] { return rewards::GameItemManager::GetInstance()->ds == nullptr; }},
        {"castle", [] { battle::CastleManager::GetInstance()->listSupportHero[99] = nullptr; },
         [] { return !battle::CastleManager::GetInstance()->listSupportHero.empty(); }},
        {"personal bests", [] { TopUserManager::GetInstance()->topLevel = 42; },
         [] { return TopUserManager::GetInstance()->topLevel == 42; }},
        {"enemy modifiers", [] { battle::EnemyBulf::GetInstance()->speedBulf = 5; },
         [] { return battle::EnemyBulf::GetInstance()->speedBulf == 5; }},
        {"kill statistics", [] { battle::GameStats::GetInstance()->mainHeroDPS = 12; },
         [] { return battle::GameStats::GetInstance()->mainHeroDPS == 12; }},
        {"zone run", [] { battle::ZoneModeController::GetInstance()->isInZoneMode = true; },
         [] { return battle::ZoneModeController::GetInstance()->isInZoneMode; }},
        {"zone buffs",
         [] {
             // The asset is made here and placed in the session by hand, taking over the place of
             // any buff asset already there.
             auto asset = std::make_shared<battle::ZoneModeBuffAsset>();
             asset->buffList.resize(1);
             asset->buffList[0].description = "mark";
             quorvel::shell::GameSession::Current().Set(asset);
         },
         [] {
             // The empty test must come first: a fresh asset may hold no buffs, and then there is
             // no element 0 to read.
             const auto& list = battle::ZoneModeBuffAsset::GetInstance()->buffList;
             return !list.empty() && list[0].description == "mark";
         }},
        {"damage meter", [] { HeroStatManager::GetInstance()->totolDamage = 5; },
         [] { return HeroStatManager::GetInstance()->totolDamage == 5; }},
        {"text", [] { Lang::GetInstance()->curLanguage = "mark"; },
         [] { return Lang::GetInstance()->curLanguage == "mark"; }},
        {"notices", [] { GameNotifiManager::GetInstance()->changeHero = true; },
         [] { return GameNotifiManager::GetInstance()->changeHero; }},
        {"sound", [] { SoundManager::GetInstance()->isPlayMusic = !SoundManager::GetInstance()->isPlayMusic; },
         [] {
             // Sound has no fixed fresh value, since it follows the stored preference, so the mark
             // is a disagreement with it. With nothing stored the default 1 means on; the flip
             // makes the flag false, and false differs from true. Marking twice would undo the
             // mark.
             return SoundManager::GetInstance()->isPlayMusic !=
                    (engine::Preferences::Shared().GetInt(SoundManager::kMusicEnabledKey, 1) == 1);
         }},
    };
}

// Checks that the managers are places of the session, by counting them, and that they stay the
// same objects while the others are built.
TEST_F(GameSessionTest, EveryRunLongManagerLivesInTheSession) {
    Start();
    // Clears whatever Start() has put in the session, so the count below comes from the marks
    // alone.
    quorvel::shell::GameSession::Current().ResetAll();
    const auto managers = EveryManager();
    for (const Manager& m : managers) m.mark();
    // Each manager is one place of the session (and a manager that builds
    // another finds it there instead of making its own).
    EXPECT_EQ(quorvel::shell::GameSession::Current().Count(), managers.size());
    // Runs after the last mark on purpose: a manager replaced while a later one was being built
    // would have lost its mark by now.
    for (const Manager& m : managers) EXPECT_TRUE(m.marked()) << m.name;
}

// Marks all the managers, resets, starts again and looks for the marks. The same list serves both
// runs because its functions fetch the managers anew.
TEST_F(GameSessionTest, ResetAllLeavesNoManagerWithTheRunBefore) {
    Start();
    const auto managers = EveryManager();
    for (const Manager& m : managers) m.mark();
    // Holding the old service keeps it alive through the reset. Its address therefore cannot be
    // given to the new one, which is what makes the comparison of pointers at the end mean
    // something.
    std::shared_ptr<quorvel::data::DataService> oldSave = quorvel::data::PlayerManager::GetInstance()->ds;

    quorvel::shell::GameSession::Current().ResetAll();
    // Must be checked before the second Start() and before any GetInstance, both of which can fill
    // the session again.
    EXPECT_EQ(quorvel::shell::GameSession::Current().Count(), 0u);
    EXPECT_EQ(quorvel::shell::GameSession::Current().Find<quorvel::data::PlayerManager>(), nullptr);

    // Loads the data again, so the managers are compared in the state a real second run would give
    // them.
    Start();
    for (const Manager& m : managers) EXPECT_FALSE(m.marked()) << m.name << " kept the run before";
    EXPECT_NE(quorvel::data::PlayerManager::GetInstance()->ds, oldSave) << "the save is opened afresh";
}

// Does not call Start(), so the session is expected to be empty when the test begins.
TEST_F(GameSessionTest, FindNeverBuildsAndSetReplaces) {
    using quorvel::shell::GameNotifiManager;
    GameSession& session = quorvel::shell::GameSession::Current();
    // The lookup comes before the count, so that a Find that built something would show as a count
    // of 1.
    EXPECT_EQ(session.Find<GameNotifiManager>(), nullptr);
    EXPECT_EQ(session.Count(), 0u);
    auto mine = std::make_shared<GameNotifiManager>();
    mine->changeItem = true;
    // Set returns the plain pointer to the object it was given. The session shares it with mine,
    // so GetInstance must hand out this very object and not build another.
    EXPECT_EQ(session.Set(mine), mine.get());
    EXPECT_EQ(GameNotifiManager::GetInstance(), mine.get());
    // The type is spelled out because it cannot be deduced from nullptr. An empty pointer clears
    // the place.
    session.Set<GameNotifiManager>(nullptr);
    EXPECT_EQ(session.Find<GameNotifiManager>(), nullptr);
    // The old object still lives in mine with changeItem true, so a false here shows that
    // GetInstance built a new one.
    EXPECT_FALSE(GameNotifiManager::GetInstance()->changeItem) << "a fresh one after the place was cleared";
}

}  // namespace
