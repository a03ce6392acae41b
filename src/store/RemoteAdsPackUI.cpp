/*
 * Shows the remove-ads offer with its price and starts the purchase through the store bridge. The
 * grant itself happens elsewhere; here success only hides the offer.
 */
#include "store/RemoteAdsPackUI.h"

#include "engine/GameObject.h"
#include "store/IAPMoneyController.h"
#include "store/StoreKit.h"

namespace quorvel::store {

// Without a profile the offer stays hidden.
bool RemoteAdsPackUI::Wanted() {
    const data::PlayerDataModel* p = kit::Profile();
    return p && p->removeAds != 1 && p->Tutorial > 8;
}

void RemoteAdsPackUI::Start() {
    gameObject()->SetActive(Wanted());
    ShowPrice();
}

void RemoteAdsPackUI::OnEnable() {
    if (!showRealPrice) ShowPrice();
}

// Once a store price has been seen, showRealPrice stops OnEnable from asking again. Until then
// PriceText works from the tariff's id, or 7 when no tariff is found.
void RemoteAdsPackUI::ShowPrice() {
    auto* bridge = engine::SceneInstance<IAPMoneyController>::Get();
    const Tariff* t = bridge ? bridge->GetProducId(buyProduct) : nullptr;
    if (t && !t->realPrice.empty()) showRealPrice = true;
    if (auto* label = lblMoney.get()) label->text = IAPMoneyController::PriceText(t ? t->_id : 7);
}

void RemoteAdsPackUI::BuyITem() {
    engine::Ref<RemoteAdsPackUI> self(this);
    IAPMoneyController::GetInstance()->BuyConsumable(
        buyProduct,
        [self](const Tariff& t) {
            if (auto* offer = self.get()) offer->OnIapSuccess(t);
        },
        nullptr);
}

void RemoteAdsPackUI::OnIapSuccess(const Tariff& tariff) {
    if (tariff._productID != buyProduct) return;
    gameObject()->SetActive(false);
}

}  // namespace quorvel::store
