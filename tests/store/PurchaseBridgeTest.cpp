// The catalogue, the purchase bridge on the local store, the grants and the
// ledger: what a purchase credits, that it is granted exactly once (repeats,
// redeliveries at start, forged receipts), and the subscription check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data/StaticDataFixture.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/ServiceSlot.h"
#include "store/IAPMoneyController.h"
#include "store/IAPStoreManager.h"
#include "store/ListIAPManager.h"
#include "store/LocalStoreService.h"
#include "store/PurchaseGrants.h"
#include "store/StoreServices.h"

namespace {

using namespace quorvel::store;
using engine::LogCapture;

// Takes purchases through the bridge on the local store and checks what each one credits, records
// and confirms. Buy asks for a pack and runs frames until the store has answered; the callbacks
// and notices collect in the fixture's vectors. Run plays a restart: it makes a new bridge over
// the same data directory, so the store's transactions and the ledger carry over, which is how the
// repeat and redelivery cases are set up. The store service, service slots, grant handlers and
// crash point are shared statics, so TearDown clears them.
InAppModel Pack(int id, float usd, int gem = 0, int coins = 0) {
    InAppModel p;
    p.packID = id;
    p.storePackName = "test.pack" + std::to_string(id);
    p.packName = "Pack " + std::to_string(id);
    p.priceUSD = usd;
    p.gem = gem;
    p.coins = coins;
    return p;
}

// Holds eleven packs, the number the registration test expects in the log and in AllPackageIAP, so
// a pack added here changes that test too.
ListInAppIAPSave Catalogue() {
    ListInAppIAPSave c;
    InAppModel bundle = Pack(3, 4.99f, 500);
    // The bonus is kept apart from the 500 gems because the first-purchase double applies to the
    // 500 alone.
    bundle.gemBonusPack = 50;
    c.listInAppModel.push_back(bundle);
    c.listInAppModel.push_back(Pack(7, 2.99f, 200));
    InAppModel starter = Pack(20, 0.99f, 300, 20000);
    quorvel::data::BonusItems bow;
    bow.itemID = 1;
    bow.numbItems = 1;
    bow.bonusItemTypes = quorvel::data::BonusItems::BonusItemType::ItemWeapon;
    starter.listBonusItems.push_back(bow);
    c.listInAppModel.push_back(starter);
    for (int id : {30, 31, 32, 33, 34}) c.listInAppModel.push_back(Pack(id, 1.99f, 10));
    c.listInAppModel.push_back(Pack(100, 4.99f, 500));
    c.listInAppModel.push_back(Pack(202, 1.99f));
    c.listInAppModel.push_back(Pack(4004, 9.99f));
    return c;
}

class PurchaseTest : public datatest::StaticDataFixture {
protected:
    void SetUp() override {
        StaticDataFixture::SetUp();
        Service().Reset();
        Service().ClearSwitches();
        Service().SetAnswer(LocalStoreService::Answer::Approve);
        auto& slots = StoreServices::Get();
        slots.showPopupLoading = [this](bool show) { loading = show; };
        // Keeps only the first two numbers, the coins and gems credited.
        slots.showAddMoney = [this](int64_t c, int64_t g, int64_t, int64_t, const std::string&) {
            notices.push_back({c, g});
        };
    }
    void TearDown() override {
        Service().Reset();
        Service().ClearSwitches();
        // A test's handler can hold references to its locals, which are gone once the test
        // returns.
        PurchaseGrants::ClearHandlers();
        IAPMoneyController::crashPoint = IAPMoneyController::CrashPoint::None;
        // The slots hold lambdas with this fixture's pointer, so they must be cleared before it is
        // destroyed.
        engine::ServiceSlots::ClearAll();
        StaticDataFixture::TearDown();
    }
    static LocalStoreService& Service() { return LocalStoreService::Shared(); }

    // A run of the game: the static data, the catalogue and the bridge,
    // started until the store answered its start.
    IAPMoneyController* Run() {
        // The old bridge has to be gone before the new one is made, and the extra frame lets the
        // destruction take effect.
        if (auto* old = engine::SceneInstance<quorvel::store::IAPMoneyController>::Get()) {
            engine::Destroy(old->gameObject());
            engine_->RunFrames(1);
        }
        // Makes the store read its file again, which is how a file written by a test reaches the
        // next run. The switches are left alone, because tests set redelivery or a subscription
        // before they call Run.
        Service().Reset();
        Start();
        // Has to come before the bridge, which registers the packs of the installed catalogue when
        // it starts.
        ListIAPManager::Install(Catalogue());
        // A profile past the tutorial: the next start keeps it.
        if (Profile().Tutorial == 0) {
            Profile().Tutorial = 9;
            // Written to the database because the next Start loads the profile from there.
            Db().Update(Profile());
        }
        auto* bridge = engine::GameObject::Create("Host")->AddComponent<IAPMoneyController>();
        // Purchases still waiting in the store are delivered again within these frames, so a test
        // can check their grants as soon as Run returns.
        Frames(3);
        EXPECT_TRUE(bridge->IsInitialized());
        return bridge;
    }
    void Frames(int n) {
        engine_->RunFrames(n);
        NextFrame();
    }
    // Buys a pack and lets the store answer (half a second of real time).
    void Buy(int pack) {
        // Both callbacks append, so a second answer to one purchase would show up as an extra
        // entry.
        IAPMoneyController::BuyPack(
            pack, [this](const Tariff& t) { succeeded.push_back(t._id); },
            [this](const std::string& reason) { failed.push_back(reason); });
        Frames(40);
    }
    int Gems() { return Profile().diamond; }
    // Counts the rows in the database, not those the manager holds in memory.
    size_t LedgerRows() { return Db().GetAll<quorvel::data::IAPStoreDBModel>().size(); }
    static int PrefInt(const char* key) { return engine::Preferences::Shared().GetInt(key); }

    bool loading = false;
    std::vector<std::pair<int64_t, int64_t>> notices;
    std::vector<int> succeeded;
    std::vector<std::string> failed;
};

TEST(Catalogue, LookupsKeepAssetOrderAndTheBonusListIsShared) {
    quorvel::shell::GameSession::Current().ResetAll();
    ListInAppIAPSave c;
    // Pack 3 appears twice and 301 stands before 300, so a lookup that sorts, or that returns the
    // last match, fails.
    for (int id : {3, 30, 31, 32, 33, 34, 3, 301, 300, 45}) c.listInAppModel.push_back(Pack(id, 1));
    c.listInAppModel[6].packName = "second 3";
    auto* m = ListIAPManager::Install(c);
    EXPECT_EQ(m->GetInAppModelWithPackID(3)->packName, "Pack 3");  // the first of two
    EXPECT_EQ(m->GetInAppModelWithProductID("test.pack45")->packID, 45);
    EXPECT_EQ(m->GetInAppModelWithProductID("nope"), nullptr);
    EXPECT_EQ(m->GetStartPack(), nullptr);
    EXPECT_EQ(m->GetStartPack(), nullptr);
    EXPECT_EQ(m->GetBonusPackNumbOpen(7)->packID, 32);  // 7 mod 5 = 2
    // Only 301 and 300 count as sale-off packs; the bonus packs and 45 stay out.
    EXPECT_EQ(m->GetListSaleOffPack().size(), 2u);
    EXPECT_EQ(m->GetListSaleOffPack()[0]->packID, 301);  // asset order, not id order
    EXPECT_EQ(m->GetBonusPack(45)->packID, 45);
    // A reference to the shared list, so the erase below is seen by later callers. It removes pack
    // 34 from the bonus list only; the lookup by pack id still finds it.
    auto& bonus = m->GetlistBonusPack();
    bonus.erase(bonus.begin() + 4);  // the pack popup drops an owned hero's pack
    EXPECT_EQ(m->GetlistBonusPack().size(), 4u);
    EXPECT_EQ(m->GetInAppModelWithPackID(34)->packID, 34);
    quorvel::shell::GameSession::Current().ResetAll();
}

TEST(Catalogue, TheShippedCatalogueFillsEveryRangeTheStoreKeysOn) {
    quorvel::shell::GameSession::Current().ResetAll();
    engine::Resources::SetGeneratedRoot(QUORVEL_GENERATED_ASSET_ROOT);
    auto* m = ListIAPManager::GetInstance();
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 34, 36, 37, 40, 45, 50, 100, 201, 209, 4004, 4005, 4006})
        EXPECT_NE(m->GetInAppModelWithPackID(id), nullptr) << id;
    // The sale-off list is indexed by id - 300: no gaps up to the chooser's last pack.
    const auto& saleOff = m->GetListSaleOffPack();
    // At least fourteen packs, so that ids 300 to 313 sit at indexes 0 to 13.
    ASSERT_GE(saleOff.size(), 14u);
    for (size_t i = 0; i < saleOff.size(); ++i) EXPECT_EQ(saleOff[i]->packID, 300 + static_cast<int>(i));
    EXPECT_TRUE(m->GetInAppModelWithPackID(7)->removeAds);
    EXPECT_EQ(m->GetInAppModelWithPackID(7)->storePackName, "quorvel.brelvanquist.pack7");
    quorvel::shell::GameSession::Current().ResetAll();
}

TEST(Tariff, TokenPriceIsTheCeiledDollarPriceScaled) {
    // 4.99 is rounded up to 5 and multiplied by 0.0003. In the same way 0.99 becomes 1 and gives
    // 0.0003.
    EXPECT_DOUBLE_EQ(IAPMoneyController::getWeb3Price(4.99), 0.0015);
    Tariff t(3, "x", IAPMoneyController::getWeb3Price(4.99), 0, 0, 0, 1, "p");
    EXPECT_EQ(t.getTokenPrice(), "0.0015");
    EXPECT_EQ(Tariff(1, "x", IAPMoneyController::getWeb3Price(0.99), 0, 0, 0, 1, "p").getTokenPrice(), "0.0003");
    EXPECT_EQ(IAPMoneyController::DollarText(4.99), "$4.99");
    // A whole amount is written without decimals.
    EXPECT_EQ(IAPMoneyController::DollarText(5), "$5");
}

TEST_F(PurchaseTest, TheBridgeRegistersEveryPackAndShowsTheStorePrices) {
    // Does not use Run, because the bridge has to be seen before the store has answered.
    Start();
    ListIAPManager::Install(Catalogue());
    EXPECT_EQ(IAPMoneyController::PriceText(3), "$4.99");  // the catalogue's price before the store answers
    EXPECT_EQ(IAPMoneyController::PriceText(999), "");
    LogCapture log;
    auto* bridge = engine::GameObject::Create("Host")->AddComponent<IAPMoneyController>();
    // One frame starts the bridge but is too short for the store's answer, so the two calls below
    // are refused with a log line.
    engine_->RunFrames(1);
    bridge->BuyConsumable("test.pack3", nullptr, nullptr);
    EXPECT_TRUE(log.Has("BuyProductID FAIL. Not initialized."));
    bridge->RestorePurchases();
    EXPECT_TRUE(log.Has("RestorePurchases FAIL. Not initialized."));
    engine_->RunFrames(3);
    ASSERT_TRUE(bridge->IsInitialized());
    EXPECT_TRUE(log.Has("IAP: 11"));
    EXPECT_TRUE(log.Has("OnInitialized PASS: 11"));
    ASSERT_EQ(bridge->AllPackageIAP.size(), 11u);
    EXPECT_EQ(bridge->GetTarrifWithID(3)->realPrice, "$4.99");
    // The tariff carries the pack's 500 gems without its bonus of 50.
    EXPECT_EQ(bridge->GetTarrifWithID(3)->_diamond, 500);
    EXPECT_EQ(bridge->GetProducId("test.pack100")->_id, 100);
    EXPECT_EQ(IAPMoneyController::PriceText(100), "$4.99");
    // Without a subscription bought, the subscription product has no receipt.
    EXPECT_TRUE(log.Has("the product should have a valid receipt"));
    // Now past the initialization check, the call stops at the platform check, since the restore
    // switch is off in this test.
    bridge->RestorePurchases();
    engine_->RunFrames(40);
    EXPECT_TRUE(log.Has("RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"));
}

TEST_F(PurchaseTest, TheFirstBundleIsDoubledOnceAndPacksDoNotUseTheDouble) {
    Run();
    // The gem checks are relative, so they do not depend on what the profile starts with.
    const int before = Gems();
    Buy(20);  // a pack first: no double, and the double stays for the first bundle
    EXPECT_EQ(Gems(), before + 300);
    EXPECT_EQ(PrefInt(PurchaseGrants::kFirstPurchase), 0);
    EXPECT_EQ(PrefInt(PurchaseGrants::kBuyStarterPack), 1);
    Buy(3);
    EXPECT_EQ(Gems(), before + 300 + 1050);  // 50 + 2 x 500
    EXPECT_EQ(PrefInt(PurchaseGrants::kFirstPurchase), 1);
    Buy(3);
    // The double is used up, so the same bundle now gives 50 + 500.
    EXPECT_EQ(Gems(), before + 300 + 1050 + 550);
    EXPECT_EQ(succeeded, (std::vector<int>{20, 3, 3}));
    EXPECT_EQ(PrefInt(PurchaseGrants::kNumbInApp), 3);
    EXPECT_EQ(PrefInt(PurchaseGrants::kPurchasePlayer), 1);
    EXPECT_NEAR(engine::Preferences::Shared().GetFloat(PurchaseGrants::kTotalMoneyBuy), 0.99 + 4.99 + 4.99, 1e-4);
    EXPECT_EQ(Profile().removeAds, 1);
    EXPECT_FALSE(loading);
    ASSERT_EQ(notices.size(), 3u);
    // The notice shows the whole credit in one amount, bonus and double included, and no coins.
    EXPECT_EQ(notices[1], (std::pair<int64_t, int64_t>{0, 1050}));
    // The saved row holds the gems, and the ledger one row per purchase.
    EXPECT_EQ(Db().First<quorvel::data::PlayerDataModel>()->diamond, Gems());
    EXPECT_EQ(LedgerRows(), 3u);
    for (const auto& t : Service().transactions()) EXPECT_TRUE(t.confirmed);
}

TEST_F(PurchaseTest, CancelAndFailReachTheFailureCallbackAndGrantNothing) {
    Run();
    const int before = Gems();
    for (auto answer : {LocalStoreService::Answer::Cancel, LocalStoreService::Answer::Fail}) {
        Service().SetAnswer(answer);
        // Both answers reach the failure callback with the same message, so a caller cannot tell a
        // cancel from a failure by its text.
        Buy(3);
    }
    EXPECT_EQ(Gems(), before);
    EXPECT_EQ(failed, (std::vector<std::string>{"Giao dịch bị huỷ.", "Giao dịch bị huỷ."}));
    EXPECT_TRUE(succeeded.empty());
    EXPECT_FALSE(loading);
    EXPECT_EQ(LedgerRows(), 0u);
    // The sheet asks; the back key (or Cancel) answers no.
    Service().SetAnswer(LocalStoreService::Answer::Ask);
    // Calls the bridge directly, because Buy would run its frames with nobody answering the sheet.
    IAPMoneyController::BuyPack(3, nullptr, [this](const std::string& r) { failed.push_back(r); });
    Frames(2);
    // The loading popup stays up for as long as the sheet waits for an answer.
    EXPECT_TRUE(loading);
    ASSERT_TRUE(Service().sheetWaiting());
    Service().AnswerSheet(LocalStoreService::Answer::Approve);
    Frames(40);
    // The full 1050 shows that the two purchases that came to nothing did not use up the
    // first-purchase double.
    EXPECT_EQ(Gems(), before + 1050);
    EXPECT_FALSE(loading);
}

TEST_F(PurchaseTest, APurchaseTheGameNeverGrantedComesAgainAtStartAndIsGrantedOnce) {
    Run();
    const int before = Gems();
    // The store approved a purchase and the game died before it heard of it.
    std::ofstream(dataDir / LocalStoreService::kFileName)
        << R"({"transactions":[{"id":"LS.1","product":"test.pack3","confirmed":false,"ticks":638000000000000000}]})";
    // The temporary stream closed at the end of its statement, so the file is complete when Run
    // makes the store read it.
    Run();  // the next start
    // A redelivered purchase is granted like a direct one, first-purchase double included: 50 + 2
    // x 500.
    EXPECT_EQ(Gems(), before + 1050);
    EXPECT_EQ(LedgerRows(), 1u);
    EXPECT_TRUE(Service().transactions()[0].confirmed);
    Run();  // and the one after: nothing more
    EXPECT_EQ(Gems(), before + 1050);
    EXPECT_EQ(LedgerRows(), 1u);
    // With redelivery off a pending purchase waits.
    std::ofstream(dataDir / LocalStoreService::kFileName)
        << R"({"transactions":[{"id":"LS.2","product":"test.pack3","confirmed":false,"ticks":638000000000000000}]})";
    // LS.2 is a new transaction that the ledger does not know, so only this switch keeps it from
    // being granted.
    Service().SetRedeliver(false);
    Run();
    EXPECT_EQ(Gems(), before + 1050);
}

TEST_F(PurchaseTest, AGrantSavedButNotConfirmedIsOnlyConfirmedAtTheNextStart) {
    Run();
    const int before = Gems();
    Buy(3);
    // The store forgets the confirmation (the game died right after its save).
    Service().Reset();
    {
        std::string text;
        const auto file = dataDir / LocalStoreService::kFileName;
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
        // The match depends on the space the store writes after the colon. If its format changes,
        // the assertion below stops the test instead of letting it go on with an unedited file.
        const size_t at = text.find("\"confirmed\": true");
        ASSERT_NE(at, std::string::npos);
        // 17 is the length of the text searched for, quotes, colon and space included.
        text.replace(at, 17, "\"confirmed\": false");
        std::ofstream(file) << text;
    }
    LogCapture log;
    Run();
    // The repeat is recognised by its transaction id, not its product, since buying pack 3 a
    // second time is a normal purchase.
    EXPECT_TRUE(log.Has("ProcessPurchase: transaction already granted, confirmed again: test.pack3"));
    EXPECT_EQ(Gems(), before + 1050);
    EXPECT_TRUE(Service().transactions()[0].confirmed);
    // A restore replays every stored purchase: none is granted again.
    Service().SetRestore(true);
    engine::SceneInstance<quorvel::store::IAPMoneyController>::Get()->RestorePurchases();
    Frames(40);
    EXPECT_EQ(Gems(), before + 1050);
    EXPECT_EQ(LedgerRows(), 1u);
}

TEST_F(PurchaseTest, OnlyReceiptsTheStoreIssuedAreTaken) {
    IAPMoneyController* bridge = Run();
    const int before = Gems();
    LogCapture log;
    LocalStoreService::PurchaseEvent forged{"test.pack3", "LS.forged", R"({"Store":"GooglePlay","Payload":"{}"})"};
    // Handed straight to the bridge, past the store, with a transaction id the store has no record
    // of.
    bridge->ProcessPurchase(forged);
    NextFrame();
    EXPECT_EQ(Gems(), before);
    EXPECT_TRUE(log.Has("ProcessPurchase: refused a purchase the store did not issue: test.pack3"));
    // The refusal may name the product, but no part of the receipt's content may reach the log.
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find("Payload"), std::string::npos) << line;
}

TEST_F(PurchaseTest, AFeatureGrantsItsOwnPacksAndTheLedgerAnswersWhetherOneWasBought) {
    Run();
    int granted = 0;
    // An ASSERT inside a lambda leaves only the lambda. The count would then stay 0, and the check
    // after the purchase would fail.
    PurchaseGrants::Register(4004, [&](const InAppModel* pack, const Tariff& t) {
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(t._id, 4004);
        ++granted;
    });
    // Asked before the purchase as well, so the later true can only come from the new ledger row.
    EXPECT_FALSE(IAPStoreManager::GetInstance()->CheckIAPPackage(4004));
    Buy(4004);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(IAPStoreManager::GetInstance()->CheckIAPPackage(4004));
    EXPECT_EQ(succeeded, std::vector<int>{4004});
}

TEST_F(PurchaseTest, AnAllyPackGivesThreeAlliesAndTheVipPackMakesAVip) {
    Run();
    const size_t allies = Roster().listAllyHeroesDB.size();
    // The catalogue entry for 202 has no gems, coins or bonus items, so the allies come from the
    // grant for this pack.
    Buy(202);
    EXPECT_EQ(Roster().listAllyHeroesDB.size(), allies + 3);
    std::set<int> indexes;
    // Counts every ally with charID 2, so the check also relies on the roster having none of them
    // before the purchase.
    for (const auto& [index, row] : Roster().listAllyHeroesDB)
        if (row->charID == 2) indexes.insert(index);
    EXPECT_EQ(indexes.size(), 3u);
    // Set to 1 first, to show that the VIP pack clears the daily gift mark.
    engine::Preferences::Shared().SetInt(PurchaseGrants::kVipUserDailyGift, 1);
    Buy(100);
    EXPECT_EQ(Profile().vipLevel, 2);
    EXPECT_EQ(PrefInt(PurchaseGrants::kVipUserDailyGift), 0);
}

TEST_F(PurchaseTest, ALiveSubscriptionAtStartMakesAVipAndAnEndedOneChangesNothing) {
    struct Case {
        LocalStoreService::Subscription state;
        int vip;
    };
    const Case cases[] = {{LocalStoreService::Subscription::Expired, 1},
                          {LocalStoreService::Subscription::Cancelled, 1},
                          {LocalStoreService::Subscription::None, 1},
                          {LocalStoreService::Subscription::Live, 2}};
    for (const Case& c : cases) {
        Service().SetSubscription(c.state);
        LogCapture log;
        Run();
        Profile().vipLevel = std::min(Profile().vipLevel, 1);
        Run();
        EXPECT_EQ(Profile().vipLevel, c.vip) << LocalStoreService::SubscriptionName(c.state);
        // Without a subscription there is no receipt to examine, so no expiry line is expected.
        if (c.state != LocalStoreService::Subscription::None) {
            // A cancelled subscription logs False here, as it has not yet expired, but it still
            // makes no VIP.
            const bool expired = c.state == LocalStoreService::Subscription::Expired;
            EXPECT_TRUE(log.Has(std::string("is expired? ") + (expired ? "True" : "False")));
        }
        // Saved as well as set, so the next case's run loads level 1 and not the VIP level of this
        // one.
        Profile().vipLevel = 1;
        Db().Update(Profile());
    }
}

TEST_F(PurchaseTest, TheLedgerCountsFromOneAndRemovesEveryRowOfAPack) {
    Start();
    auto* ledger = IAPStoreManager::GetInstance();
    // Asking for the next id does not use it up: the first transaction below still gets 1.
    EXPECT_EQ(ledger->GetItemCounterID(), 1);
    EXPECT_FALSE(ledger->CheckIAPPackage(4005));
    EXPECT_EQ(ledger->NewIAPTransaction("a", 4005, "$19.99").id, 1);
    EXPECT_EQ(ledger->NewIAPTransaction("b", 4005, "$19.99").id, 2);
    ledger->NewIAPTransaction("c", 3, "$4.99");
    EXPECT_TRUE(ledger->CheckIAPPackage(4005));
    EXPECT_TRUE(ledger->HasTransaction("b"));
    // The day is stored as text, month first and without a time.
    EXPECT_EQ(Db().GetAll<quorvel::data::IAPStoreDBModel>()[0].timeBuy, "3/14/2026");
    // Takes the pack id, not a transaction id, so rows a and b both go and the row of pack 3
    // stays.
    ledger->RemoveTransactionID(4005);
    EXPECT_FALSE(ledger->CheckIAPPackage(4005));
    EXPECT_TRUE(ledger->CheckIAPPackage(3));
    // The row of pack 3 at $4.99 is still there, yet the total is 0: rows written straight to the
    // ledger do not raise it.
    EXPECT_EQ(ledger->GetTotalMoneyBuy(), 0);
}

}  // namespace
