/*
 * Fills the page's bundle cells from the store's products and follows a purchase made from one of
 * them. Refresh does all the filling and runs on enable, on start and whenever a caller asks.
 * BuyITem notes the product of the chosen cell and passes it to IAPMoneyController, whose success
 * callback comes back to OnIapSuccess. The first-purchase double is also hidden by the onGranted
 * signal, connected in Awake and disconnected in OnDestroy with the kept token.
 */
#include "store/MoneyController.h"

#include "engine/GameObject.h"
#include "shell/ApplicationHelper.h"
#include "shell/VqHelper.h"
#include "store/IAPMoneyController.h"
#include "store/ListIAPManager.h"
#include "store/PurchaseGrants.h"
#include "store/StoreKit.h"

namespace quorvel::store {

using namespace engine;

void MoneyController::Awake() {
    Ref<MoneyController> self(this);
    // After any bundle grant the double is gone.
    grantToken_ = PurchaseGrants::onGranted.Connect([self](int packID) {
        if (MoneyController* page = self.get(); page && packID >= 1 && packID <= 9)
            shell::ApplicationHelper::SetActive(page->lblX2Gem.get(), false);
    });
}

void MoneyController::OnDestroy() { PurchaseGrants::onGranted.Disconnect(grantToken_); }

void MoneyController::OnEnable() {
    if (auto* t = langX2Gem.get()) t->text = kit::Tr("x2_gem_first_time");
    Refresh();
}

void MoneyController::Start() { Refresh(); }

void MoneyController::Refresh() {
    shell::ApplicationHelper::SetActive(lblX2Gem.get(), kit::Prefs().GetInt(PurchaseGrants::kFirstPurchase) == 0);
    IAPMoneyController* bridge = IAPMoneyController::GetInstance();
    auto* catalogue = ListIAPManager::GetInstance();
    for (size_t i = 0; i < listItemID.size(); ++i) {
        const Tariff* t = bridge->GetTarrifWithID(listItemID[i]);
        // Index i ties an id to its cell, so a skipped id leaves its own cell as it was and shifts
        // none of the others.
        if (!t || i >= listITemIap.size()) continue;
        ItemIAPController* cell = listITemIap[i].get();
        if (!cell) continue;
        // With the ids in their default order, bundle 7 is index 3: its cell is filled like the
        // rest but switched off.
        cell->gameObject()->SetActive(t->_id != 7);
        cell->ProductID = t->_productID;
        const InAppModel* pack = catalogue->GetInAppModelWithProductID(t->_productID);
        const std::string gems = shell::VqHelper::FormatGameMoney(t->_diamond);
        std::string amount = "<color=#FFA0F2>+" + gems + "</color> Gems ";
        if (pack && pack->gemBonusPack > 0)
            amount = "<color=#FFA0F2>+" + gems + "</color> Gems \n<color=#FFA0F2> +" +
                     std::to_string(pack->gemBonusPack) + " </color>Bonus";
        if (auto* label = cell->lblAmount.get()) label->text = amount;
        if (auto* label = cell->lblMoney.get()) label->text = IAPMoneyController::PriceText(t->_id);
        // By default index 0 is bundle 4, which gets "Best Sale"; a cell that meets neither
        // condition has its sale parent switched off.
        const bool badge = t->_id == 7 || i == 0;
        shell::ApplicationHelper::SetActive(cell->saleParent.get(), badge);
        if (auto* label = cell->lblSale.get(); label && badge) label->text = t->_id == 7 ? "Remove \nADS" : "Best Sale";
    }
    // More cells than products: the rest hide.
    for (size_t i = bridge->AllPackageIAP.size(); i < listITemIap.size(); ++i)
        if (auto* cell = listITemIap[i].get()) cell->gameObject()->SetActive(false);
    if (relayout) relayout();
}

void MoneyController::BuyITem(int index) {
    if (index < 0 || index >= static_cast<int>(listITemIap.size()) || !listITemIap[static_cast<size_t>(index)]) return;
    isBuyIAP = true;
    // Both fields are set before the call, since OnIapSuccess reads them whenever the callback
    // runs.
    buyProduct = listITemIap[static_cast<size_t>(index)]->ProductID;
    Ref<MoneyController> self(this);
    IAPMoneyController::GetInstance()->BuyConsumable(
        buyProduct,
        [self](const Tariff& t) {
            if (auto* page = self.get()) page->OnIapSuccess(t);
        },
        nullptr);
}

void MoneyController::OnIapSuccess(const Tariff& tariff) {
    // The flag falls on the first accepted success, so a repeated callback changes nothing until
    // BuyITem raises it again.
    if (!isBuyIAP) return;
    if (tariff._productID != buyProduct && !gameObject()->activeInHierarchy()) return;
    isBuyIAP = false;
    shell::ApplicationHelper::SetActive(lblX2Gem.get(), false);
    if (listITemIap.size() > 3)
        if (auto* cell = listITemIap[3].get()) cell->gameObject()->SetActive(false);
}

}  // namespace quorvel::store
