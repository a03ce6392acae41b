// The store through the real program: the committed walk buys one of each
// kind from the hub (and the save keeps what was bought), and a game killed
// between a purchase's grant and its confirmation grants it exactly once.
#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/BlackMarketDBModel.h"
#include "data/IAPStoreDBModel.h"
#include "data/LootBoxDBModel.h"
#include "data/PlayerDataModel.h"
#include "data/SpecialOfferDBModel.h"
#include "engine/sqlite/SqliteConnection.h"
#include "store/StoreTime.h"
#include "support/Process.h"

using testsupport::ChildProcess;
using testsupport::RunProgram;
using testsupport::TempFolder;

namespace {

const std::string kWalk = std::string(QUORVEL_SOURCE_DIR) + "/tests/app/store-walk.input";

std::vector<std::string> Args(const TempFolder& tmp, std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", (tmp / "data").string(), "--remote-settings", "never",
                                     "--seed",     "1"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A save past stage 1-4, where the shop tab, the bonus pack and the lucky
// spin are open; the black market and the special offers stand on known
// offers, drawn a moment ago.
void PlayedSave(const TempFolder& tmp) {
    auto played = RunProgram("quorvel", Args(tmp, {"--play-level", "1-4", "--auto"}));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    engine::SqliteConnection db(tmp / "data" / "gamedata2.sqlite");
    const std::string now = quorvel::store::StoreTime::NowText();
    db.CreateTable<quorvel::data::BlackMarketDBModel>();
    db.CreateTable<quorvel::data::SpecialOfferDBModel>();
    quorvel::data::BlackMarketDBModel market;
    market.id = 1;
    market.openTime = now;
    market.listItemID = std::string("1#2#3#4");  // four swords, the third 50 gems less 10 %
    db.InsertOrReplace(market);
    quorvel::data::SpecialOfferDBModel offers;
    offers.id = 1;
    offers.timeCreate = now;
    offers.listItem = std::string("2#3#1#5");  // the first: armour for 240 gems less 25 %
    db.InsertOrReplace(offers);
}

template <class Row>
std::vector<Row> Rows(const TempFolder& tmp) {
    engine::SqliteConnection db(tmp / "data" / "gamedata2.sqlite");
    return db.GetAll<Row>();
}

quorvel::data::PlayerDataModel Profile(const TempFolder& tmp) {
    return Rows<quorvel::data::PlayerDataModel>(tmp).at(0);
}

nlohmann::json StoreFile(const TempFolder& tmp) {
    return nlohmann::json::parse(testsupport::ReadAll(tmp / "data" / "local_store.json"));
}

// Each line in `steps` appears in `log` after the one before it.
void ExpectInOrder(const std::string& log, const std::vector<std::string>& steps) {
    size_t at = log.find("Scene loaded: Home_scene_2");
    ASSERT_NE(at, std::string::npos) << log;
    for (const std::string& step : steps) {
        const size_t next = log.find(step, at);
        ASSERT_NE(next, std::string::npos) << "missing, or out of order: " << step << "\n" << log.substr(at, 6000);
        at = next + step.size();
    }
}

}  // namespace

TEST(StoreWalk, TheInputFileBuysOneOfEachKindAndTheSaveKeepsThem) {
    TempFolder tmp;
    PlayedSave(tmp);
    auto r = RunProgram("quorvel", Args(tmp, {"--purchases", "approve", "--input", kWalk, "--frames", "3600"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectInOrder(r.err, {
                             // gems, doubled as the first purchase
                             "ProcessPurchase IAP :quorvel.brelvanquist.pack4",
                             "Bundle grant: coins 0, gems 2400",
                             "Popup shown: popupAddMoney",
                             // the bonus pack: coins only, its popup closes after the grant
                             "Popup shown: popupBonusSpecialPack",
                             "ProcessPurchase IAP :quorvel.brelvanquist.pack30",
                             "Popup closed: popupBonusSpecialPack",
                             // VIP
                             "Popup shown: popupIAPSubscribe",
                             "ProcessPurchase IAP :quorvel.brelvanquist.pack100",
                             "Popup closed: popupIAPSubscribe",
                             // a gold chest for gems, asked first, and its reveal
                             "Alert: Open 1 Gold Chest for 150 gems?",
                             "Popup shown: PopupLootBoxInfo",
                             "Popup closed: PopupLootBoxInfo",
                             // a black-market sword (VIP: 20 % off)
                             "Popup shown: popupConfirm",
                             "Popup shown: PopupCraftReward",
                             // the wheel's free spin
                             "Popup shown: popupLuckySpin",
                             "Popup closed: popupLuckySpin",
                             // a special offer
                             "Special offer: Warden's Plate bought for 180 gems",
                             // the gem exchange's bag of coins, asked over the exchange
                             "Popup shown: popupExchangeGem",
                             "Alert: Buy 20,000 coins for 100 gems?",
                             "Gem exchange: coins +20000, stamina +0, raid tickets +0",
                             "Popup closed: popupExchangeGem",
                         });
    EXPECT_EQ(r.err.find("Popup shown: popupQuitGame"), std::string::npos) << "a back key fell through to the hub";
    // The black market's sword shows as a new item, and the back key closes it.
    ExpectInOrder(r.err, {"Alert: Buy it for", "Popup shown: PopupCraftReward", "Back key",
                          "Popup closed: PopupCraftReward", "Popup shown: popupLuckySpin"});
    // Each received-rewards notice closes once, by its time or by the back key.
    auto count = [&r](const std::string& line) {
        size_t n = 0;
        for (size_t at = r.err.find(line); at != std::string::npos; at = r.err.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_GE(count("Popup shown: popupAddMoney"), 4u);
    EXPECT_EQ(count("Popup closed: popupAddMoney"), count("Popup shown: popupAddMoney"));
    EXPECT_EQ(r.err.find("error iap"), std::string::npos) << r.err;

    // Three store purchases: granted once each, in the ledger, confirmed to the store.
    std::multiset<int> ledger;
    for (const auto& row : Rows<quorvel::data::IAPStoreDBModel>(tmp)) ledger.insert(row.packID);
    EXPECT_EQ(ledger, (std::multiset<int>{4, 30, 100}));
    const auto store = StoreFile(tmp);
    ASSERT_EQ(store.at("transactions").size(), 3u);
    for (const auto& t : store.at("transactions")) EXPECT_TRUE(t.at("confirmed").get<bool>()) << t.dump();
    const auto player = Profile(tmp);
    EXPECT_EQ(player.vipLevel, 2);
    EXPECT_EQ(player.removeAds, 1);
    // The gold chest's counters: one box opened.
    bool chest = false;
    for (const auto& row : Rows<quorvel::data::LootBoxDBModel>(tmp))
        chest = chest || (row.id == 3 && row.numbOpen == 1);
    EXPECT_TRUE(chest);
    // The sold sword left the black market's list.
    const auto market = Rows<quorvel::data::BlackMarketDBModel>(tmp).at(0);
    const std::string list = "#" + market.listItemID.value_or("") + "#";
    EXPECT_EQ(list.find("#3#"), std::string::npos) << list;
    EXPECT_EQ(list.find("#3_1#"), std::string::npos) << list;
    // The store's counters: three purchases, the first doubled, the bonus
    // pack bought, one paid chest, the day's free spin used.
    const auto prefs = nlohmann::json::parse(testsupport::ReadAll(tmp / "data" / "prefs.json"));
    const auto& ints = prefs.at("int");
    EXPECT_EQ(ints.value("numbInApp", 0), 3);
    EXPECT_EQ(ints.value("FirstPurchase", 0), 1);
    EXPECT_EQ(ints.value("open_lootBox_3", 0), 1);
    EXPECT_EQ(ints.value("FreeSpin", -1), 0);
    EXPECT_EQ(prefs.at("string").value("BuyBonusPack", ""), "30");
    EXPECT_NEAR(prefs.at("float").value("totalMoneyBuy", 0.0), 19.99 + 1.99 + 4.99, 1e-3);
}

TEST(StoreWalk, AGameKilledBeforeThePurchaseIsConfirmedGrantsItOnceAtTheNextStart) {
    TempFolder tmp;
    PlayedSave(tmp);
    const int gemsBefore = Profile(tmp).diamond;
    {
        // The walk's first purchase (2,400 gems, doubled, + 360): the game
        // stands still once the grant and the ledger's row are saved, before
        // the store hears the confirmation, and is killed there.
        ChildProcess game("quorvel", Args(tmp, {"--purchases", "approve", "--input", kWalk, "--frames", "100000"}),
                          {"QUORVEL_STORE_CRASH=hold-before-confirm"});
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(game.WaitForText("Purchase held on purpose before it was confirmed", 120)) << game.Err();
        EXPECT_EQ(game.Kill(), 128 + SIGKILL);
    }
    EXPECT_EQ(Profile(tmp).diamond, gemsBefore + 2 * 2400 + 360);
    ASSERT_EQ(Rows<quorvel::data::IAPStoreDBModel>(tmp).size(), 1u);
    auto store = StoreFile(tmp);
    ASSERT_EQ(store.at("transactions").size(), 1u);
    EXPECT_FALSE(store.at("transactions")[0].at("confirmed").get<bool>());

    // The next start: the store hands the purchase over again; the ledger
    // knows it, so it is confirmed and not granted a second time.
    auto next = RunProgram("quorvel", Args(tmp, {"--frames", "300"}));
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_NE(next.err.find("ProcessPurchase: transaction already granted, confirmed again: "
                            "quorvel.brelvanquist.pack4"),
              std::string::npos)
        << next.err;
    EXPECT_EQ(next.err.find("Bundle grant"), std::string::npos) << next.err;
    EXPECT_EQ(Profile(tmp).diamond, gemsBefore + 2 * 2400 + 360);
    EXPECT_EQ(Rows<quorvel::data::IAPStoreDBModel>(tmp).size(), 1u);
    store = StoreFile(tmp);
    EXPECT_TRUE(store.at("transactions")[0].at("confirmed").get<bool>());

    // And the start after that has nothing left to deliver.
    auto third = RunProgram("quorvel", Args(tmp, {"--frames", "300"}));
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(third.err.find("ProcessPurchase"), std::string::npos) << third.err;
    EXPECT_EQ(Profile(tmp).diamond, gemsBefore + 2 * 2400 + 360);
}
