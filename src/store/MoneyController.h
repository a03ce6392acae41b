#pragma once
// The gem shop page: the nine gem bundles of the catalogue in the order
// 4, 9, 8, 7, 5, 6, 3, 2, 1 (bundle 7, the remove-ads one, keeps its cell
// hidden), with their store prices, the first-purchase double badge and a
// "Best Sale" flag on the first cell. The grant itself is the store's
// (PurchaseGrants); the page follows it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "store/Tariff.h"

namespace quorvel::store {

// One price cell of a gem list.
class ItemIAPController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblMoney, lblAmount, lblSale;
    engine::Ref<engine::GameObject> saleParent;
    std::string ProductID;
};

class MoneyController : public engine::Component {
public:
    engine::Ref<engine::GameObject> lblX2Gem;
    std::vector<engine::Ref<ItemIAPController>> listITemIap;
    std::string buyProduct;
    std::array<int, 9> listItemID{4, 9, 8, 7, 5, 6, 3, 2, 1};
    engine::Ref<engine::ui::Text> langX2Gem;
    bool isBuyIAP = false;
    // Places the cells on show after a refresh (the page's grid closes the
    // gap of the hidden remove-ads cell).
    std::function<void()> relayout;

    void BuyITem(int index);
    void OnIapSuccess(const Tariff& tariff);
    // Fills the cells from the bridge's products (also when its prices arrive).
    void Refresh();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    uint64_t grantToken_ = 0;
};

}  // namespace quorvel::store
