#pragma once
// The pack popup: one real-money pack with its name, description, discount,
// price, coins, gems and reward cells, a buy button and, after a purchase of
// a pack with items, the claim view that lists what came. It shows one pack
// (SetBonusPackData), a pack or sale-off id (SetBonusIAPPack), or a browsable
// list: the bonus packs in rotation (SetBonusPack) or the special packs
// (SetSpecialPack). With `isPackSubscribe` it is the VIP subscription popup.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "store/InAppModel.h"
#include "store/ItemBonusPackUI.h"
#include "store/Tariff.h"

namespace quorvel::store {

class PopupBonusPackUI : public engine::Component {
public:
    static constexpr float kClaimDelay = 2.4f;

    InAppModel* bonusModel = nullptr;
    // Raised when the claim view opens after a purchase.
    engine::Signal<> OnBuyBonusPakSuccess;

    engine::Ref<engine::ui::Text> lblName, lblPrice, lblSale, lblSale2, lblDes, lblRealPrice;
    engine::Ref<ItemBonusPackUI> itemBonusCoins, itemBonusGem;
    std::vector<engine::Ref<ItemBonusPackUI>> listItemBonus, listItemBonusClaim;
    engine::Ref<engine::GameObject> popupClaim, itemCoinsAlone, listItem;
    engine::Ref<engine::ui::Text> lblCoinsAlone;
    bool isPackSubscribe = false;
    // A card inside another screen (the shop's feature box): it never closes itself.
    bool embedded = false;
    engine::Ref<engine::GameObject> iconVip;
    engine::Ref<engine::ui::Text> lblDetail;
    engine::Ref<engine::GameObject> btnNext, btnPrev;
    engine::Ref<engine::ui::Button> btnBuy;
    std::vector<InAppModel*> listBonusPack;
    int bonusIAPPack = 0;
    engine::Ref<engine::ui::Text> langPrice, langBuy;
    int curBonusPack = -1;
    // The parents of the reward cells and the claim cells, and how a cell is made there.
    engine::Ref<engine::GameObject> itemParent, claimParent;
    std::function<ItemBonusPackUI*(engine::GameObject*parent, int index)> makeCell, makeClaimCell;
    // Places the shown cells after a pack is set (the layout of the screen).
    std::function<void()> relayout;

    void SetBonusPackData(InAppModel* pack);
    void SetBonusIAPPack(int packId);
    void SetBonusPack(int numbOpen);
    void SetSpecialPack();
    void NextPackAction();
    void PrevPackAction();
    void BuyPackBonus();
    void OnIapSuccess(const Tariff& tariff);
    void ShowPopupClaim();
    void CloseClaim();
    void TermOfUseAction();
    // Closes the popup (its animator), or hides it.
    void ClosePopup();

    // True when the pack grants a main hero the player owns already.
    static bool GrantsOwnedHero(const InAppModel& pack);
    // "-50%", "$9.98" and the other texts a pack shows.
    static std::string SaleText(const InAppModel& pack);
    static std::string CrossedPrice(const InAppModel& pack);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ShowCurrent();
    void FillCells(std::vector<engine::Ref<ItemBonusPackUI>>& cells, engine::GameObject* parent,
                   const std::function<ItemBonusPackUI*(engine::GameObject*, int)>& make);
    engine::Routine ClaimLater(float delay);
    engine::Routine Bob();
    bool started_ = false;
};

}  // namespace quorvel::store
