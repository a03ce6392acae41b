/*
 * Fills and sells the ally pack cells, and shows the new ally a short while after it is granted. A
 * cell looks up its pack in Start and writes its labels through SetItemBonus; a successful
 * purchase comes back to OnIapSuccess, which asks the popup's control for the claim view. The
 * control waits, then looks up the ally and calls the hooks held in StoreServices. Pack ids 201 to
 * 209 become ally ids 1 to 9 by taking off 200.
 */
#include "store/AlliesPackControl.h"

#include <cctype>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "rewards/GameItemManager.h"
#include "shell/GameNotifiManager.h"
#include "shell/VqHelper.h"
#include "store/IAPMoneyController.h"
#include "store/ListIAPManager.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

using namespace engine;

void AlliesPackControl::Awake() { engine::SceneInstance<AlliesPackControl>::Publish(this, *this); }

void AlliesPackControl::OnDestroy() { engine::SceneInstance<AlliesPackControl>::Withdraw(this); }

void AlliesPackControl::Start() {
    engine::SceneInstance<AlliesPackControl>::Publish(this, *this);
    if (GameObject* claim = popupAlliesClaim.get()) claim->SetActive(false);
}

void AlliesPackControl::OnEnable() {
    if (auto* t = langTitle.get()) {
        std::string s = kit::Tr("allies_pack");
        // toupper is undefined for negative values, which a plain char can hold for bytes above
        // 127, hence the cast to unsigned char.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        t->text = s;
    }
}

void AlliesPackControl::BuyAllies(int unlock, int numb) {
    bool added = false;
    // NewAlly stands left of `||` so that it runs on each pass; the other way round, the first
    // success would skip the remaining grants.
    if (auto* granter = rewards::GameItemManager::GetInstance())
        for (int i = 0; i < numb; ++i) added = granter->NewAlly(unlock) || added;
    if (added) shell::GameNotifiManager::GetInstance()->changeAllies = true;
    ShowClaimLater(unlock);
}

void AlliesPackControl::ShowClaimLater(int unlock) {
    // Kept in the field because ClaimLater reads it only after its wait; the value at that moment
    // decides which ally is shown.
    heroUnlock = unlock;
    StartCoroutine(ClaimLater());
}

Routine AlliesPackControl::ClaimLater() {
    co_await WaitSeconds(kClaimDelay);
    ReloadAllies();
}

void AlliesPackControl::ReloadAllies() {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    // A missing data manager or unknown ally skips only the reward view; the reload hook below
    // still runs. Each hook is tested first, as calling an empty std::function throws.
    if (auto ally = dm ? dm->GetAlliesHeroWithID(heroUnlock) : nullptr)
        if (auto& show = StoreServices::Get().showAllyReward) show(*ally);
    if (auto& reload = StoreServices::Get().reloadAllies) reload();
}

// ---- one ally pack ----------------------------------------------------------------------

const char* PackAlliesUI::CaptionKey(int packID) {
    static const char* kKeys[] = {"elf_archer_allies",
                                  "monk_allies",
                                  "ice_mage_allies",
                                  "white_mage_allies",
                                  "fire_mage_allies",
                                  "ent_epic_allies",
                                  "giant_guardian_epic_allies",
                                  "green_dragon_epic_allies",
                                  "seraph_legendary_allies"};
    // Keeps the index inside the table: 201 reads entry 0 and 209 reads entry 8.
    if (packID < 201 || packID > 209) return "";
    return kKeys[packID - 201];
}

void PackAlliesUI::Start() {
    if (InAppModel* pack = ListIAPManager::GetInstance()->GetInAppModelWithPackID(packID)) SetItemBonus(pack);
}

void PackAlliesUI::SetItemBonus(InAppModel* pack) {
    // Stored before the null test, so passing null also turns off BuyPackBonus for this cell.
    bonusModel = pack;
    if (!pack) return;
    if (auto* t = langBuyNow.get()) t->text = kit::Tr("buy_now");
    if (auto* t = lblPriceSale.get()) t->text = IAPMoneyController::PriceText(pack->packID);
    if (auto* t = lblName.get()) t->text = kit::Tr(CaptionKey(pack->packID));
    // Amounts of 0 get no line: pack 203 with gems but no coins shows its gems, then +3 and the
    // ice_mage_allies caption.
    std::string des;
    if (pack->gem > 0) des += "<color=yellow>+" + shell::VqHelper::FormatGameMoney(pack->gem) + "</color> Gems \n";
    if (pack->coins > 0) des += "<color=yellow>+" + shell::VqHelper::FormatGameMoney(pack->coins) + "</color> Gold \n";
    if (pack->packID >= 201 && pack->packID <= 209)
        des += std::string("<color=yellow>+3") + (pack->packID == 209 ? "</color>  " : "</color> ") +
               kit::Tr(CaptionKey(pack->packID));
    if (auto* t = langDes.get()) t->text = des;
    if (auto* t = lblDes.get()) t->text = des;
}

void PackAlliesUI::BuyPackBonus() {
    if (!bonusModel) return;
    // The purchase may finish after this cell is destroyed, so the callback checks a Ref instead
    // of using `this`.
    Ref<PackAlliesUI> self(this);
    IAPMoneyController::GetInstance()->BuyConsumable(
        bonusModel->storePackName,
        [self](const Tariff& t) {
            if (auto* c = self.get()) c->OnIapSuccess(t);
        },
        nullptr);
}

void PackAlliesUI::OnIapSuccess(const Tariff& tariff) {
    // The store made the three allies; the popup shows the new one.
    if (!bonusModel || tariff._productID != bonusModel->storePackName) return;
    if (auto* control = AlliesPackControl::GetInstance()) control->ShowClaimLater(bonusModel->packID - 200);
}

void PackAlliesUI::ShowAlliesDetail() {
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    // Works from `packID`, not `bonusModel`, so the detail view does not depend on the pack having
    // been found.
    if (auto ally = dm ? dm->GetAlliesHeroWithID(packID - 200) : nullptr)
        if (auto& show = StoreServices::Get().showPopupAlliesDetail) show(*ally);
}

}  // namespace quorvel::store
