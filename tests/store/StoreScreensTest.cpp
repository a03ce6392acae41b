// The store's screens on a real save: the VIP daily claim, the free loot
// boxes, hero packs for heroes the player has, browsing pack lists, the gem
// exchange, today's sale-off, the black market's slots and the special
// offers' stored set.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "data/StaticDataFixture.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ServiceSlot.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/RemoteSettingSaveGame.h"
#include "shell/PopupController.h"
#include "store/BlackMarketManager.h"
#include "store/BlackMarketUI.h"
#include "store/DetailSubscribeControl.h"
#include "store/ExchangeGame.h"
#include "store/HeroPackUI.h"
#include "store/IAPMoneyController.h"
#include "store/ListIAPManager.h"
#include "store/LocalStoreService.h"
#include "store/LootBoxItemUI.h"
#include "store/PopupBonusPackUI.h"
#include "store/PopupLootBoxInfo.h"
#include "store/PurchaseGrants.h"
#include "store/SaleOffManager.h"
#include "store/SpecialOfferManager.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"
#include "store/StoreTemplates.h"
#include "store/StoreTime.h"

namespace {

using namespace quorvel::store;
using engine::GameObject;
using engine::Ref;
using engine::ui::Button;
using engine::ui::Text;
using Type = quorvel::data::BonusItems::BonusItemType;

// Adds a child object with a Text under the parent, so a popup under test can have a label without
// a scene being loaded.
Text* Label(GameObject* parent) { return GameObject::Create("Label", parent)->AddComponent<Text>(); }
Button* ButtonOn(GameObject* parent) { return GameObject::Create("Button", parent)->AddComponent<Button>(); }

// Builds one reward entry. The count stays at 1 unless a test needs more, as the special offers do
// with 5.
quorvel::data::BonusItems Reward(Type kind, int id, int count = 1) {
    quorvel::data::BonusItems b;
    b.bonusItemTypes = kind;
    b.itemID = id;
    b.numbItems = count;
    return b;
}

// Every pack made here carries 10 gems unless the caller changes that, so gem totals after a
// purchase have to count them. Coin and gem prices are left at their defaults; a test that sells a
// pack for coins or gems sets them itself.
InAppModel Pack(int id, float usd, std::vector<quorvel::data::BonusItems> items = {}) {
    InAppModel p;
    p.packID = id;
    p.storePackName = "test.pack" + std::to_string(id);
    p.packName = "Pack " + std::to_string(id);
    p.priceUSD = usd;
    p.gem = 10;
    p.listBonusItems = std::move(items);
    return p;
}

// Sets up a game around the local store and swaps the store's dialogs for recorders. A test acts
// through the screens, then reads alerts, questions and notices to see what the player would have
// been told or asked.
class StoreScreensTest : public datatest::StaticDataFixture {
protected:
    void SetUp() override {
        StaticDataFixture::SetUp();
        // Four main heroes, so that hero packs have heroes to grant.
        assets->SetText("gameCharacters", R"({"listCharacters":[)" + datatest::HeroJson(1, false) + "," +
                                              datatest::HeroJson(2, false) + "," + datatest::HeroJson(3, false) + "," +
                                              datatest::HeroJson(4, false) + "]}");
        // The store service is one shared object, so sales and switches of an earlier test would
        // still be there without this. Approve is the answer purchases get unless a test picks
        // another.
        Service().Reset();
        Service().ClearSwitches();
        Service().SetAnswer(LocalStoreService::Answer::Approve);
        auto& slots = StoreServices::Get();
        // These callbacks hold this fixture, so they must not be called once the test is over.
        // Only the content is recorded; the first argument is dropped.
        slots.showAlert = [this](const std::string&, const std::string& content) { alerts.push_back(content); };
        // The two shortage alerts land in the same list as the others under fixed texts. A test
        // that expects an empty list therefore also proves that no purchase failed for lack of
        // gems or coins.
        slots.showAlertNoGem = [this] { alerts.push_back("no gems"); };
        slots.showAlertNoCoins = [this] { alerts.push_back("no coins"); };
        // The confirmation says yes at once.
        slots.showPopupConfirm = [this](const std::string&, const std::string& content, const std::string&,
                                        const std::function<void()>& yes) {
            // The question is recorded before the answer runs, so it is on the list even when
            // yes() opens something else. One entry here stands for one confirmation.
            questions.push_back(content);
            if (yes) yes();
        };
        // One entry for each call, holding the four amounts in the order they were passed. The VIP
        // test counts entries to show that a second press announces nothing.
        slots.showAddMoney = [this](int64_t c, int64_t g, int64_t s, int64_t r, const std::string&) {
            notices.push_back({c, g, s, r});
        };
    }
    // Undoes what SetUp and the tests put into shared objects. The base TearDown runs last, after
    // the store's handlers and service slots are cleared.
    void TearDown() override {
        Service().Reset();
        Service().ClearSwitches();
        PurchaseGrants::ClearHandlers();
        engine::ServiceSlots::ClearAll();
        StaticDataFixture::TearDown();
    }
    static LocalStoreService& Service() { return LocalStoreService::Shared(); }
    static engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

    // Runs n engine frames and then one NextFrame, so even Frames(0) does a little more than
    // nothing.
    void Frames(int n) {
        engine_->RunFrames(n);
        NextFrame();
    }
    // Counts 60 frames to the second, and the 0.5 rounds to the nearest whole frame: 4.5 seconds
    // give 270 frames, and 0 seconds give none.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // The profile as saved.
    quorvel::data::PlayerDataModel Saved() {
        // Reads the row back from the database instead of Profile(), so a change made only in
        // memory shows up as a difference. The result is a copy, and a profile row must exist
        // because the pointer is not checked.
        NextFrame();
        return *Db().First<quorvel::data::PlayerDataModel>();
    }
    // A start on the save, past the tutorial.
    void StartGame(const ListInAppIAPSave& catalogue = {}) {
        // The order matters: the catalogue is installed and the profile changed only after Start.
        // The database is not emptied here, so calling this again within a test stands for closing
        // the game and opening it again on the same save.
        Start();
        ListIAPManager::Install(catalogue);
        Profile().Tutorial = 9;
        Db().Update(Profile());
    }
    // The purchase bridge, started until the store answered its start.
    void StartBridge() {
        // Puts the controller on an object of its own and gives it three frames to become ready.
        // Packs that cost money need this first. ASSERT_TRUE returns from the function it stands
        // in, which is why this helper has to return void.
        engine::GameObject::Create("Host")->AddComponent<IAPMoneyController>();
        Frames(3);
        ASSERT_TRUE(IAPMoneyController::GetInstance()->IsInitialized());
    }

    // How many of material 601 the player has (the test boxes' reward).
    int Material() {
        // No row for the item means the player has none, so it reads as 0 and a test can take
        // differences from the start.
        auto row = Roster().GetItemModelWithID(601);
        return row ? row->numb : 0;
    }

    // What the dialogs said and asked, in order. Tests with several cases clear these lists
    // between them where the counts matter.
    std::vector<std::string> alerts, questions;
    std::vector<std::array<int64_t, 4>> notices;
};

// ---- VIP: the daily 100 gems ------------------------------------------------------------

struct VipPopup {
    // Raw pointers to the parts of one popup. They are good only until its root object is
    // destroyed, so each case makes a new set.
    DetailSubscribeControl* ui = nullptr;
    GameObject* mark = nullptr;
    Button* claim = nullptr;
    Text* time = nullptr;
    // The root is switched off while the references are filled in and switched on last. The
    // control then first becomes active with its mark, button and label already in place.
    static VipPopup Make() {
        VipPopup p;
        GameObject* root = GameObject::Create("popupDetailSubscribe");
        root->SetActive(false);
        p.ui = root->AddComponent<DetailSubscribeControl>();
        p.mark = GameObject::Create("Claimed", root);
        p.claim = ButtonOn(root);
        p.time = Label(root);
        p.ui->checkBoxClaim = Ref<GameObject>(p.mark);
        p.ui->btnClaim = Ref<Button>(p.claim);
        p.ui->lblTime = Ref<Text>(p.time);
        root->SetActive(true);
        return p;
    }
    // The flag, the button and the claimed mark have to agree. A popup that allows the claim but
    // still shows the mark does not count as open.
    bool open() const { return ui->canClaim && claim->interactable && !mark->activeSelf(); }
};

// The test clock stands at 10:30 on 14 March 2026. The cases share only the day, or only the day
// and month, with that date, so a comparison that leaves out the month or the year would fail one
// of them.
TEST_F(StoreScreensTest, TheVipClaimOpensWhenTheStoredClaimDateIsNotToday) {
    struct Case {
        int vip;
        const char* lastClaim;  // "" for never
        bool open;
    } cases[] = {
        {1, "", false},            // not VIP
        {2, "", true},             // never claimed
        {2, "03/14/2026", false},  // claimed today
        {2, "03/13/2026", true},   // yesterday
        {2, "02/14/2026", true},   // the same day of last month
        {2, "03/14/2025", true},   // the same day of last year
    };
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("vip ") + std::to_string(c.vip) + ", last claim '" + c.lastClaim + "'");
        Profile().vipLevel = c.vip;
        Prefs().SetString(DetailSubscribeControl::kClaimDateKey, c.lastClaim);
        // What the start's new-day reset writes must not open a claim made today.
        Prefs().SetInt(PurchaseGrants::kVipUserDailyGift, 1);
        VipPopup popup = VipPopup::Make();
        // One frame lets the control work out its state before it is checked.
        Frames(1);
        EXPECT_EQ(popup.open(), c.open);
        // The static check has to give the same answer as the popup, since both speak of the same
        // claim.
        EXPECT_EQ(DetailSubscribeControl::ClaimOpen(), c.open);
        const int gems = Profile().diamond;
        // Called in the closed cases too, past the greyed-out button, to show that the method
        // itself refuses and not only the button.
        popup.ui->ClaimGem();
        EXPECT_EQ(Profile().diamond, gems + (c.open ? 100 : 0));
        // Removes this popup before the next case, which needs a control that reads the new level
        // and date from the start.
        engine::Destroy(popup.ui->gameObject());
    }
}

// Follows one VIP through a claim, a restart on the same day, and midnight. Gems are compared with
// the amount before the first claim, so the total must be 100 higher until the date changes and
// 200 higher after it.
TEST_F(StoreScreensTest, AVipClaimsOnceADayAlsoAfterReopeningTheGame) {
    StartGame();
    Profile().vipLevel = 2;
    Db().Update(Profile());
    VipPopup popup = VipPopup::Make();
    Frames(1);
    ASSERT_TRUE(popup.open());
    const int gems = Profile().diamond;
    popup.ui->ClaimGem();
    popup.ui->ClaimGem();  // a second press in the same opening
    EXPECT_EQ(Profile().diamond, gems + 100);
    // Both presses together give one notice, so the refused press is silent as well as free.
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(Saved().diamond, gems + 100);
    engine::Destroy(popup.ui->gameObject());

    // The game closed and opened again the same day, offline: the start's
    // new-day reset of the badge key does not give a second claim.
    StartGame();
    // Puts the badge key back to 1 by hand, as a new-day reset would. Only the stored claim date
    // can now keep the claim shut.
    Prefs().SetInt(PurchaseGrants::kVipUserDailyGift, 1);
    VipPopup again = VipPopup::Make();
    Frames(1);
    EXPECT_FALSE(again.open());
    again.ui->ClaimGem();
    EXPECT_EQ(Profile().diamond, gems + 100);
    // The badge has to be off again although the claim was refused, or it would keep calling the
    // player to a popup with nothing to give.
    EXPECT_EQ(Prefs().GetInt(PurchaseGrants::kVipUserDailyGift), 0);
    // The countdown runs to midnight and reopens the claim there.
    EXPECT_NEAR(again.ui->totalTime, 13.5 * 3600, 2);
    engine::Destroy(again.ui->gameObject());
    // Three seconds before midnight, so the countdown starts at about 3 and can run out within the
    // test.
    now = engine::DateTime{2026, 3, 14, 23, 59, 57};
    VipPopup late = VipPopup::Make();
    Frames(1);
    EXPECT_FALSE(late.open());
    EXPECT_NEAR(late.ui->totalTime, 3, 0.5);
    // The clock moves into the next day before the frames run. When the countdown ends, the stored
    // date of the 14th is compared with the 15th and the claim opens; 4.5 seconds of frames are
    // enough to pass the 3 that were left.
    now = engine::DateTime{2026, 3, 15, 0, 0, 1};
    Seconds(4.5);
    EXPECT_TRUE(late.open());
    late.ui->ClaimGem();
    EXPECT_EQ(Profile().diamond, gems + 200);
}

// Buying the subscription raises the VIP level but must not leave the day's claim open on top of
// it. The popup then counts down to the next one, so its time is above 0.
TEST_F(StoreScreensTest, SubscribingClosesTodaysClaim) {
    ListInAppIAPSave c;
    c.listInAppModel.push_back(Pack(100, 4.99f));
    StartGame(c);
    StartBridge();
    IAPMoneyController::BuyPack(100, nullptr);
    // The purchase is answered over several frames; the 40 give it time to arrive and be granted
    // before the level is read.
    Frames(40);
    ASSERT_EQ(Profile().vipLevel, 2);
    VipPopup popup = VipPopup::Make();
    Frames(1);
    EXPECT_FALSE(popup.open());
    EXPECT_GT(popup.ui->totalTime, 0);
}

// ---- free loot boxes ------------------------------------------------------------------------

struct LootPopup {
    PopupLootBoxInfo* ui = nullptr;
    LootBoxItemUI* cell = nullptr;
    // Builds the shop's cell and the popup as two separate objects, as the popup is handed the
    // cell when a free box is opened. The type is set on the cell first, since it decides whether
    // coin or gem boxes are counted.
    static LootPopup Make(LootBoxItemUI::LootBoxType type) {
        LootPopup p;
        GameObject* shop = GameObject::Create("ShopCell");
        p.cell = shop->AddComponent<LootBoxItemUI>();
        p.cell->curLootboxType = type;
        p.cell->btnFree = Ref<GameObject>(GameObject::Create("Free", shop));
        p.cell->lblTime = Ref<Text>(Label(shop));
        GameObject* root = GameObject::Create("PopupLootBoxInfo");
        p.ui = root->AddComponent<PopupLootBoxInfo>();
        p.ui->btnClose = Ref<Button>(ButtonOn(root));
        return p;
    }
};

// The box is paid for at the start of its opening: count, time and reward are saved before the
// animation plays. Stopping the game halfway can then neither give the box back nor lose the
// reward.
TEST_F(StoreScreensTest, AFreeBoxIsUsedUpAndSavedWhenItsOpeningStarts) {
    using T = LootBoxItemUI::LootBoxType;
    struct Case {
        T type;
        int left;
        bool opens;
    } cases[] = {{T::Coins, 5, true}, {T::Gem, 1, true}, {T::Coins, 0, false}, {T::Gem, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type == T::Coins ? "coin" : "gem") + " box, " + std::to_string(c.left) + " left");
        StartGame();
        // Picks the counter that belongs to the case's box type. It takes the profile as an
        // argument so that the live one and the saved one go through the same check.
        auto left = [&](const quorvel::data::PlayerDataModel& p) {
            return c.type == T::Coins ? p.coinLootBox : p.gemLootBox;
        };
        // The same choice for the time of the last opening. A time that was never set reads as
        // empty text.
        auto stamp = [&](const quorvel::data::PlayerDataModel& p) {
            return (c.type == T::Coins ? p.timeCoinLootBoxOpen : p.timeGemLootBoxOpen).value_or("");
        };
        // Material and stamp are noted before each case, because the save carries over from one
        // case to the next and the totals keep growing.
        const int before = Material();
        const std::string stampBefore = stamp(Profile());
        (c.type == T::Coins ? Profile().coinLootBox : Profile().gemLootBox) = c.left;
        Db().Update(Profile());
        auto box = LootBoxManager::GetInstance()->GetTreaSureModelWithID(2);
        ASSERT_TRUE(box);
        LootPopup popup = LootPopup::Make(c.type);
        popup.cell->SetLootBoxData(box);
        // Handing over the data already starts the opening when a box is left; no further tap is
        // needed.
        popup.ui->SetLootBoxFreeData(box, popup.cell);
        const int used = c.opens ? 1 : 0;
        // At once, before any of the reveal has played: counted, stamped and saved.
        EXPECT_EQ(popup.ui->revealing(), c.opens);
        EXPECT_EQ(left(Profile()), c.left - used);
        const auto saved = Saved();
        EXPECT_EQ(left(saved), c.left - used);
        // An opened box is stamped with the current time. With none left, the old stamp must stay,
        // or the refused try would restart the wait.
        EXPECT_EQ(stamp(saved), c.opens ? StoreTime::NowText() : stampBefore);
        // The test box gives 4 of material 601, and they are there at once, not after the cards
        // have turned.
        EXPECT_EQ(Material() - before, c.opens ? 4 : 0);
        // A second tap while it opens changes nothing.
        popup.ui->OpenFreeLootBox();
        EXPECT_EQ(left(Profile()), c.left - used);
        // With no box left there is no reveal to wait for, so these cases end here.
        if (!c.opens) continue;
        // Closing is refused until the reveal ends, and uses nothing more.
        popup.ui->ClosePopupReward();
        EXPECT_TRUE(popup.ui->revealing());
        // Adds up the stages of the reveal, with 0.2 seconds on top so that the last one has
        // surely ended.
        Seconds(PopupLootBoxInfo::kStartDelay + PopupLootBoxInfo::kOpenAnim + PopupLootBoxInfo::kCardDelay +
                PopupLootBoxInfo::kCloseDelay + 0.2);
        EXPECT_FALSE(popup.ui->revealing());
        popup.ui->ClosePopupReward();
        EXPECT_EQ(left(Profile()), c.left - 1);
        EXPECT_EQ(left(Saved()), c.left - 1);
        EXPECT_FALSE(popup.cell->canOpen);  // the wait has begun
        // The game stopped during the reveal: the next start has the box used and its reward.
        StartGame();
        // A new start must not grant the box a second time either: the material is still 4 above
        // the amount before the opening.
        EXPECT_EQ(left(Profile()), c.left - 1);
        EXPECT_EQ(Material() - before, 4);
    }
}

// Uses the real popup template, because the covering panel and dim are wired there. Details and
// opening must never be drawn together, and the details have to return on close since the same
// popup is shown again.
TEST_F(StoreScreensTest, TheOpeningCoversThePopupsDetailsAndGivesThemBackWhenItCloses) {
    StartGame();
    // The templates have to be registered before one can be instantiated by name.
    quorvel::store::RegisterStoreScenes();
    GameObject* root = engine::Templates::Instantiate(quorvel::store::templates::kPopupLootBoxInfo);
    ASSERT_NE(root, nullptr);
    // Kept between openings, as the popup host keeps it.
    root->GetComponent<quorvel::shell::PopupController>()->_destroy = false;
    root->SetActive(true);
    auto* ui = root->GetComponent<PopupLootBoxInfo>();
    ASSERT_TRUE(ui && ui->coveredPanel && ui->coveredDim && ui->openLootBoxObj);
    auto box = LootBoxManager::GetInstance()->GetTreaSureModelWithID(2);
    ASSERT_TRUE(box);
    // The box's details under their dim; then the opening over the whole
    // screen, with nothing drawn under it; then the details again.
    auto details = [&] { return ui->coveredPanel->activeSelf() && ui->coveredDim->enabled(); };
    // The seconds are waited one after another, not counted from the start. The first step waits 0
    // and so looks at the popup before the start delay has passed, with the details still on show.
    const struct {
        const char* name;
        double seconds;
        bool opening;
    } steps[] = {
        {"the granted opening starts", 0, false},
        {"the chest shakes", PopupLootBoxInfo::kStartDelay + 0.2, true},
        {"the cards turn", PopupLootBoxInfo::kOpenAnim + PopupLootBoxInfo::kCardDelay, true},
    };
    // The second round finds what the first left behind: details that stayed hidden after closing
    // would fail its first step.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("opening " + std::to_string(round + 1));
        ui->OpenLootBox(box, 2);
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            Seconds(step.seconds);
            EXPECT_EQ(ui->openLootBoxObj->activeSelf(), step.opening);
            EXPECT_EQ(details(), !step.opening);
        }
        // The steps stopped while the cards were turning. This waits for the rest of the reveal,
        // since closing is refused until it ends.
        Seconds(PopupLootBoxInfo::kCardDelay + PopupLootBoxInfo::kCloseDelay + 0.2);
        ASSERT_FALSE(ui->revealing());
        ui->ClosePopupReward();
        EXPECT_FALSE(ui->openLootBoxObj->activeSelf());
        EXPECT_TRUE(details()) << "the details are back for the popup's next showing";
        // Gives the close a second to finish, then shows the kept popup again for the next round.
        Seconds(1);
        root->SetActive(true);
    }
    engine::Destroy(root);
    Frames(1);
}

// ---- hero packs for heroes the player has -----------------------------------------------------

ListInAppIAPSave HeroCatalogue() {
    // Packs 30 and 31 carry only a weapon, so owning a hero never affects them. Pack 34 grants
    // hero 3 beside a weapon, 36 grants hero 4 and 37 grants hero 2.
    ListInAppIAPSave c;
    for (int id : {30, 31}) c.listInAppModel.push_back(Pack(id, 1.99f, {Reward(Type::ItemWeapon, 1)}));
    c.listInAppModel.push_back(Pack(34, 9.99f, {Reward(Type::MainHero, 3), Reward(Type::ItemWeapon, 2)}));
    c.listInAppModel.push_back(Pack(36, 9.99f, {Reward(Type::MainHero, 4)}));
    c.listInAppModel.push_back(Pack(37, 9.99f, {Reward(Type::MainHero, 2)}));
    return c;
}

TEST_F(StoreScreensTest, TheBonusRotationLeavesOutThePacksOfHeroesThePlayerHas) {
    StartGame(HeroCatalogue());
    // With heroes 2 and 3 owned, packs 37 and 34 drop out. Pack 34 goes although it also holds a
    // weapon, and 30, 31 and 36 stay in catalogue order.
    quorvel::rewards::GameItemManager::GetInstance()->UnlockMainHero(2);
    quorvel::rewards::GameItemManager::GetInstance()->UnlockMainHero(3);
    auto* popup = GameObject::Create("popupBonusSpecialPack")->AddComponent<PopupBonusPackUI>();
    // The number is wrapped by the length of the filtered list, not of the catalogue. With five
    // packs, 7 would point at index 2 instead of index 1.
    popup->SetBonusPack(7);
    std::vector<int> ids;
    for (const InAppModel* p : popup->listBonusPack) ids.push_back(p->packID);
    EXPECT_EQ(ids, (std::vector<int>{30, 31, 36}));
    ASSERT_TRUE(popup->bonusModel);
    EXPECT_EQ(popup->bonusModel->packID, 31);  // 7 mod 3
    // The catalogue's own lookup still finds them.
    EXPECT_NE(ListIAPManager::GetInstance()->GetInAppModelWithPackID(37), nullptr);
}

// The cases build on each other: the first three buy the packs, and the last three find those
// heroes in the same save. Changing their order breaks the owned cases.
TEST_F(StoreScreensTest, AHeroPackForAHeroThePlayerHasIsRefusedBeforeAnyPayment) {
    enum class Price { Money, Coins, Gems };
    // Each pack is bought while its hero is new, then offered again once he is owned.
    struct Case {
        Price price;
        int pack, hero;
        bool owned;
    } cases[] = {{Price::Money, 34, 3, false}, {Price::Coins, 36, 4, false}, {Price::Gems, 37, 2, false},
                 {Price::Money, 34, 3, true},  {Price::Coins, 36, 4, true},  {Price::Gems, 37, 2, true}};
    ListInAppIAPSave catalogue = HeroCatalogue();
    // The price that is set decides how a pack is paid: 36 costs coins, 37 costs gems, and 34
    // keeps only its money price.
    for (InAppModel& p : catalogue.listInAppModel) {
        if (p.packID == 36) p.priceCoin = 5000;
        if (p.packID == 37) p.priceGem = 300;
    }
    for (const Case& c : cases) {
        const char* names[] = {"money", "coins", "gems"};
        SCOPED_TRACE(std::string(names[static_cast<int>(c.price)]) + (c.owned ? ", hero owned" : ", hero new"));
        alerts.clear();
        // The bridge of the previous case has to be gone, with a frame for its removal, before
        // StartBridge makes a new one.
        if (auto* old = engine::SceneInstance<IAPMoneyController>::Get()) engine::Destroy(old->gameObject());
        Frames(1);
        Service().Reset();
        StartGame(catalogue);
        StartBridge();
        // Checks that the save really carried the hero over, or had none yet; otherwise the case
        // would test the wrong thing.
        ASSERT_EQ(Roster().listMainHeroesDB.count(c.hero) != 0, c.owned);
        // Enough for either price (5000 coins or 300 gems), so a refusal can only come from the
        // hero being owned.
        Profile().money = 10000;
        Profile().diamond = 1000;
        const size_t sales = Service().transactions().size();
        InAppModel* pack = ListIAPManager::GetInstance()->GetInAppModelWithPackID(c.pack);
        GameObject* root = GameObject::Create("HeroPack");
        // Money packs are sold by the bonus popup, coin and gem packs by the shop's cell. The
        // refusal has to stand in both ways of buying.
        if (c.price == Price::Money) {
            auto* popup = root->AddComponent<PopupBonusPackUI>();
            popup->SetBonusPackData(pack);
            popup->BuyPackBonus();
        } else {
            auto* cell = root->AddComponent<HeroPackUI>();
            cell->SetHeroPack(pack);
            cell->BuyHeroPack();
        }
        Frames(40);
        const bool bought = !c.owned;
        EXPECT_EQ(alerts, c.owned ? std::vector<std::string>{kit::Tr("store_hero_owned")} : std::vector<std::string>{});
        // A new hero for coins leaves 10000 - 5000 = 5000; in the other cases the coins do not
        // move.
        EXPECT_EQ(Profile().money, 10000 - (bought && c.price == Price::Coins ? 5000 : 0));
        // The money pack also carries 10 gems.
        EXPECT_EQ(Profile().diamond,
                  1000 - (bought && c.price == Price::Gems ? 300 : 0) + (bought && c.price == Price::Money ? 10 : 0));
        // Only a money purchase reaches the store. An owned hero must leave no transaction at all,
        // since a payment taken there could not be undone by a later alert.
        EXPECT_EQ(Service().transactions().size() - sales, bought && c.price == Price::Money ? 1u : 0u);
        EXPECT_NE(Roster().listMainHeroesDB.count(c.hero), 0u);
        engine::Destroy(root);
    }
}

// ---- browsing pack lists ------------------------------------------------------------------------

struct PackPopup {
    PopupBonusPackUI* ui = nullptr;
    Button* buy = nullptr;
    Text* name = nullptr;
    // The popup is made without a claim view or a controller around it; browsing needs only the
    // button, the name and the two arrows.
    static PackPopup Make() {
        PackPopup p;
        GameObject* root = GameObject::Create("popupBonusPack");
        p.ui = root->AddComponent<PopupBonusPackUI>();
        p.buy = ButtonOn(root);
        p.name = Label(root);
        p.ui->btnBuy = Ref<Button>(p.buy);
        p.ui->lblName = Ref<Text>(p.name);
        p.ui->btnNext = Ref<GameObject>(GameObject::Create("Next", root));
        p.ui->btnPrev = Ref<GameObject>(GameObject::Create("Prev", root));
        return p;
    }
    // Gives 0 when no pack is shown, a number no pack in these tests has.
    int shown() const { return ui->bonusModel ? ui->bonusModel->packID : 0; }
};

// Covers stepping over both ends, and an index kept from an earlier opening. Going back from 40
// shows 42, and going on from 42 shows 40.
TEST_F(StoreScreensTest, BrowsingWrapsAtBothEndsOfTheListOnShow) {
    ListInAppIAPSave c;
    for (int id : {40, 41, 42}) c.listInAppModel.push_back(Pack(id, 2.99f));
    StartGame(c);
    struct Case {
        int kept;                // the index kept from an earlier opening
        std::vector<int> steps;  // +1 next, -1 previous
        std::vector<int> shown;  // after the list is set, then after each step
    } cases[] = {
        {-1, {-1, -1, -1, -1}, {40, 42, 41, 40, 42}},
        {-1, {1, 1, 1, 1}, {40, 41, 42, 40, 41}},
        {2, {1, -1}, {42, 40, 42}},
        {7, {1}, {41, 42}},  // kept beyond a list that has become shorter
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("kept index " + std::to_string(k.kept));
        PackPopup popup = PackPopup::Make();
        // The kept index is set before the list, which has to bring it into range. With three
        // packs, 7 becomes index 1 and shows 41, and -1 starts at the first pack.
        popup.ui->curBonusPack = k.kept;
        popup.ui->SetSpecialPack();
        std::vector<int> shown{popup.shown()};
        for (int step : k.steps) {
            if (step > 0)
                popup.ui->NextPackAction();
            else
                popup.ui->PrevPackAction();
            shown.push_back(popup.shown());
            EXPECT_EQ(popup.name->text, "Pack " + std::to_string(shown.back()));
        }
        EXPECT_EQ(shown, k.shown);
        EXPECT_TRUE(popup.buy->gameObject()->activeSelf());
    }
}

TEST_F(StoreScreensTest, AnEmptyListShowsNothingAndHidesTheBuyButton) {
    StartGame();
    StartBridge();
    PackPopup popup = PackPopup::Make();
    // Clears the card first, then puts an old name and an old index in place, so the empty list
    // has something to clean up.
    popup.ui->SetBonusPackData(nullptr);
    popup.name->text = "stale";
    popup.ui->curBonusPack = 3;
    // A list of length 0 needs a case of its own: wrapping the index by the length would divide by
    // zero.
    popup.ui->SetSpecialPack();
    EXPECT_EQ(popup.ui->bonusModel, nullptr);
    EXPECT_EQ(popup.name->text, "");
    EXPECT_FALSE(popup.buy->gameObject()->activeSelf());
    // Stepping, buying and picking by number all have to do nothing without a pack. The 40 frames
    // after them would let a purchase that had started reach the store's transactions.
    popup.ui->NextPackAction();
    popup.ui->PrevPackAction();
    popup.ui->BuyPackBonus();
    popup.ui->SetBonusPack(5);
    Frames(40);
    EXPECT_EQ(popup.ui->bonusModel, nullptr);
    EXPECT_TRUE(Service().transactions().empty());
}

// The card closes the popup it lies in, not just itself. A pack without items closes at once after
// the purchase; a pack with items first shows them and closes only when that view is closed.
TEST_F(StoreScreensTest, ABoughtPackClosesTheWholePopupAroundItsCard) {
    ListInAppIAPSave c;
    InAppModel coins = Pack(30, 1.99f);
    // Takes away the 10 gems every test pack carries, so this one grants coins alone and has no
    // items to show.
    coins.gem = 0;
    coins.coins = 100000;
    c.listInAppModel.push_back(coins);
    c.listInAppModel.push_back(Pack(31, 4.99f, {Reward(Type::ItemWeapon, 1)}));
    StartGame(c);
    StartBridge();
    struct Case {
        int pack;
        bool claimView;  // a pack with items shows them first
    } cases[] = {{30, false}, {31, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE("pack " + std::to_string(k.pack));
        // The host's pack popup: the card lies inside the popup's frame.
        GameObject* root = GameObject::Create("popupBonusPack");
        auto* popup = root->AddComponent<quorvel::shell::PopupController>();
        GameObject* frame = GameObject::Create("Frame", root);
        auto* card = GameObject::Create("PackCard", frame)->AddComponent<PopupBonusPackUI>();
        GameObject* claim = GameObject::Create("Claim", frame);
        claim->SetActive(false);
        card->popupClaim = Ref<GameObject>(claim);
        card->SetBonusPackData(ListIAPManager::GetInstance()->GetInAppModelWithPackID(k.pack));
        // Capturing starts just before this purchase, so the close logged for the previous case
        // cannot be mistaken for this one.
        engine::LogCapture log;
        card->BuyPackBonus();
        Frames(40);
        EXPECT_EQ(log.Has("Popup closed: popupBonusPack"), !k.claimView);
        if (k.claimView) {
            // The claim view comes up only after its own delay, which starts once the purchase has
            // gone through.
            Seconds(PopupBonusPackUI::kClaimDelay + 0.1);
            EXPECT_TRUE(claim->activeSelf());
            card->CloseClaim();
            EXPECT_TRUE(log.Has("Popup closed: popupBonusPack"));
        }
        EXPECT_TRUE(card->gameObject()->activeSelf());  // the card itself stays as it was
        (void)popup;
        engine::Destroy(root);
        Frames(1);
    }
}

// ---- the gem exchange ---------------------------------------------------------------------------

TEST_F(StoreScreensTest, TheExchangeTradesOnlyItsBundlesAndItsFreeGrantIsADeveloperTool) {
    StartGame();
    // At this zone the bundles are expected to pay four times their base coins: 2000 * 4 = 8000
    // for the first one.
    Profile().zoneID = 3;
    // The balance is not refilled between cases. After 10 and 1000 gems are spent, 990 are left
    // when the indexes without a bundle, 3 and -4, are tried.
    Profile().diamond = 2000;
    Profile().money = 0;
    auto* exchange = GameObject::Create("popupExchangeGem")->AddComponent<ExchangeGame>();
    Frames(1);
    struct Case {
        int index;
        int64_t coins;
        int gems;  // change of the gems
    } cases[] = {
        {0, 2000 * 4, -10}, {2, 200000 * 4, -1000}, {3, 0, 0}, {-4, 0, 0},
#ifdef QUORVEL_DEV_TOOLS
        {-1, 100000, 1000},
#else
        {-1, 0, 0},  // a release build has no free grant
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bundle " + std::to_string(c.index));
        const int64_t coins = Profile().money;
        const int gems = Profile().diamond;
        questions.clear();
        // Buys by index. The confirmation answers yes at once, so the whole trade is over when the
        // call returns.
        exchange->ExchangeCoins(c.index);
        EXPECT_EQ(Profile().money - coins, c.coins);
        EXPECT_EQ(Profile().diamond - gems, c.gems);
        // Only the paid bundles ask first.
        EXPECT_EQ(questions.size(), c.index >= 0 && c.coins > 0 ? 1u : 0u);
    }
    // The gems left after all the cases must also be in the save, not only in memory.
    EXPECT_EQ(Saved().diamond, Profile().diamond);
}

// ---- today's sale-off ---------------------------------------------------------------------------

TEST_F(StoreScreensTest, TheSaleOffKeepsOnlyARowOfTodaysFullDate) {
    struct Case {
        const char* created;
        bool today;
    } cases[] = {
        {"03/14/2026", true},  {"03/14/2025", false},  // the same day a year ago
        {"03/14/2027", false}, {"02/14/2026", false},  // the same day of last month
        {"03/13/2026", false}, {"not a date", true},   // a row that does not read counts as today's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.created);
        StartGame();
        // Switches the sale on for this start, before the manager is asked for today's row.
        quorvel::online::RemoteSettingSaveGame::GetInstance()->saleOff = true;
        // Leaves the inserted row as the only one, so the id tells the result: 1 means it was
        // kept, and 2 means a new row was drawn.
        Db().DeleteAll<quorvel::data::PackSaleOffDBModel>();
        quorvel::data::PackSaleOffDBModel row;
        row.id = 1;
        row.packID = 305;
        row.userType = 16;
        row.dateCreate = std::string(c.created);
        Db().Insert(row);
        auto* sale = SaleOffManager::GetInstance();
        ASSERT_TRUE(sale->curSaleOffDBModel);
        EXPECT_EQ(sale->curSaleOffDBModel->id, c.today ? 1 : 2);
        // A row from another day stays in the table beside the new one, which makes two rows.
        EXPECT_EQ(Db().GetAll<quorvel::data::PackSaleOffDBModel>().size(), c.today ? 1u : 2u);
        if (!c.today) {
            EXPECT_EQ(sale->curSaleOffDBModel->dateCreate.value_or(""), "03/14/2026");
        }
    }
}

// ---- the black market's slots -------------------------------------------------------------------

std::shared_ptr<BlackMarketItemModel> Offer(int id, int coins, int gem) {
    // Each offer sells one of material 601, so the number the player holds afterwards equals the
    // number of sales. A price of 0 in both coins and gems marks an offer that cannot be sold.
    auto o = std::make_shared<BlackMarketItemModel>();
    o->itemID = id;
    o->coins = coins;
    o->gem = gem;
    o->items = Reward(Type::Material, 601);
    o->items.itemName = "Offer " + std::to_string(id);
    return o;
}

struct MarketCell {
    ItemBlackMarketUI* ui;
    // All three signs are needed: the sold-out picture is on, the offer's details are off, and no
    // item is left behind that could still be bought.
    bool soldOut() const { return ui->soldOutObj->activeSelf() && !ui->infoObj->activeSelf() && !ui->curItem; }
};

// Three slots but only two offers with a price: the third slot starts out sold out, and a sale
// does not bring in another offer.
TEST_F(StoreScreensTest, TheBlackMarketDrawsOnlyPricedOffersAndShowsSoldOutWhenNoneIsLeft) {
    StartGame();
    Profile().diamond = 1000;
    Profile().money = 10000;
    BlackMarketModel m;
    m.resetTime = 3600;
    m.resetCost = 50;
    m.nextResetCost = 2;
    m.defaultSlot = 3;
    // Offer 3 has no price: it is never on show.
    m.listItems = {Offer(1, 0, 20), Offer(2, 500, 30), Offer(3, 0, 0)};
    BlackMarketManager::Install(std::move(m));
    GameObject* root = GameObject::Create("BlackMarket");
    auto* market = root->AddComponent<BlackMarket>();
    market->listItemUI = Ref<GameObject>(GameObject::Create("Slots", root));
    // Stands in for the slot's scene and builds only the objects that the slot switches on and
    // off.
    market->makeCell = [](GameObject* parent, int) {
        GameObject* cell = GameObject::Create("Slot", parent);
        auto* ui = cell->AddComponent<ItemBlackMarketUI>();
        ui->infoObj = Ref<GameObject>(GameObject::Create("Info", cell));
        ui->soldOutObj = Ref<GameObject>(GameObject::Create("SoldOut", cell));
        ui->exPandObj = Ref<GameObject>(GameObject::Create("Expand", cell));
        return ui;
    };
    Frames(1);
    ASSERT_EQ(market->listItemBlackMarketUI.size(), 3u);
    std::vector<MarketCell> cells;
    for (auto& c : market->listItemBlackMarketUI) cells.push_back({c.get()});
    std::set<int> onShow;
    // Which of the two offers lands in which slot is left open, so they are collected in a set and
    // compared without regard to order.
    for (int k : {0, 1}) {
        ASSERT_TRUE(cells[k].ui->curItem);
        EXPECT_FALSE(cells[k].soldOut());
        onShow.insert(cells[k].ui->curItem->itemID);
    }
    EXPECT_EQ(onShow, (std::set<int>{1, 2}));
    EXPECT_TRUE(cells[2].soldOut());
    // Each sale leaves its slot sold out: the unpriced offer never comes.
    for (int k : {0, 1}) {
        cells[k].ui->BuyItem();
        EXPECT_TRUE(cells[k].soldOut()) << k;
    }
    EXPECT_EQ(questions.size(), 2u);
    // One piece from each of the two sales, so both purchases were really granted.
    EXPECT_EQ(Roster().GetItemModelWithID(601)->numb, 2);
    // Tapping a sold-out slot buys nothing.
    const int gems = Profile().diamond;
    // The slot sold its offer above. Another tap must neither take gems nor ask for confirmation,
    // so the count of questions stays at 2.
    cells[0].ui->BuyItem();
    EXPECT_EQ(Profile().diamond, gems);
    EXPECT_EQ(questions.size(), 2u);
}

// ---- the special offers' stored set -------------------------------------------------------------

ListSpecialOfferModel SpecialOffers(std::initializer_list<int> ids) {
    // Three offers make a set, and a set lasts 3600 seconds. The offers differ only in their id,
    // since the tests look only at which ones are drawn.
    ListSpecialOfferModel m;
    m.timeReset = 3600;
    m.numbItem = 3;
    for (int id : ids) {
        auto o = std::make_shared<SpecialOfferModel>();
        o->id = id;
        o->items = Reward(Type::Material, 601, 5);
        o->items.gemBuy = 100;
        o->items.sale = 50;
        m.listSpecialModel.push_back(o);
    }
    return m;
}

// A stored set is used again only if each id in it can be read, is in the list and appears once.
// Otherwise all three are drawn anew and saved with a new time, not just the bad one replaced.
TEST_F(StoreScreensTest, AStoredSpecialOfferThatNoLongerExistsDrawsANewSet) {
    const std::string drawn = StoreTime::Text(engine::DateTime{2026, 3, 14, 10, 0, 0});  // 30 minutes ago
    struct Case {
        const char* stored;
        bool kept;
    } cases[] = {
        {"4#1#6", true},
        {"4#9#6", false},  // offer 9 was taken out of the list
        {"4#x#6", false},
        {"4#4#6", false},  // the same offer twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StartGame();
        quorvel::data::SpecialOfferDBModel row;
        row.id = 1;
        row.timeCreate = drawn;
        row.listItem = std::string(c.stored);
        // The stored row has to be the only one, as First is what reads the result back.
        Db().DeleteAll<quorvel::data::SpecialOfferDBModel>();
        Db().Insert(row);
        SpecialOfferManager::Install(SpecialOffers({1, 2, 3, 4, 5, 6}));
        GameObject* root = GameObject::Create("SpecialOffer");
        auto* panel = root->AddComponent<SpecialOfferController>();
        panel->cellParent = Ref<GameObject>(GameObject::Create("Cells", root));
        panel->makeCell = [](GameObject* parent, int) {
            return GameObject::Create("Cell", parent)->AddComponent<SpecialOfferItemUI>();
        };
        Frames(1);
        const auto saved = Db().First<quorvel::data::SpecialOfferDBModel>();
        ASSERT_TRUE(saved);
        std::vector<int> shown;
        // Counts only cells that are switched on and hold an offer; the order of the cells is the
        // order in which the ids are stored.
        for (auto& cell : panel->listSpecialOfflerUI)
            if (cell && cell->gameObject()->activeSelf() && cell->curItem) shown.push_back(cell->curItem->id);
        ASSERT_EQ(shown.size(), 3u);
        // Three different offers, which matters most for the stored set that named the same one
        // twice.
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u);
        std::string ids;
        for (int id : shown) ids += (ids.empty() ? "" : "#") + std::to_string(id);
        // A kept set leaves the stored text as it was. A new one is saved as the shown ids joined
        // by '#', so the row and the panel name the same offers.
        EXPECT_EQ(saved->listItem.value_or(""), c.kept ? std::string(c.stored) : ids);
        EXPECT_EQ(saved->timeCreate.value_or(""), c.kept ? drawn : StoreTime::NowText());
        if (c.kept) {
            EXPECT_EQ(ids, c.stored);
            // The set was drawn at 10:00 and it is 10:30, so 3600 - 1800 = 1800 seconds are left.
            EXPECT_NEAR(panel->_timeCounterReset, 1800, 2);
        } else {
            // A new set starts with the full time; carrying on with the old countdown would end it
            // half an hour early.
            EXPECT_NEAR(panel->_timeCounterReset, 3600, 2);
        }
        engine::Destroy(root);
    }
}

}  // namespace
