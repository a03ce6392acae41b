#pragma once
// The hero pack cell of the hero screen: the pack of a main hero the player
// does not own, sold for coins, gems or money, with its claim view and a
// trial battle. The hero screen embeds it (BuildHeroPackCell) and calls
// SetHeroPack with pack 34 for hero 3, 36 for hero 4 and 37 otherwise.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "store/InAppModel.h"
#include "store/ItemBonusPackUI.h"
#include "store/Tariff.h"

namespace quorvel::store {

// The claim view of a hero pack: one cell per reward item.
class PopupClaimIAPUI : public engine::Component {
public:
    std::vector<engine::Ref<ItemBonusPackUI>> listItemBonusClaim;
    InAppModel* bonusModel = nullptr;
    engine::Ref<engine::ui::Text> langClaim;
    engine::Ref<engine::GameObject> cellParent;
    std::function<ItemBonusPackUI*(engine::GameObject* parent, int index)> makeCell;

    void ShowBonusPack(InAppModel* pack);
};

class HeroPackUI : public engine::Component {
public:
    static constexpr float kClaimDelay = 2.4f;

    InAppModel* bonusModel = nullptr;
    engine::Ref<engine::ui::Text> lblPrice;
    engine::Ref<PopupClaimIAPUI> popupClaim;
    engine::Ref<engine::ui::Text> langBuy;
    int priceType = 1;  // 1 store money, 2 coins, 3 gems
    float price = 0;
    engine::Ref<engine::GameObject> coin, gem;
    // The hero screen's current hero (for the trial battle).
    int heroID = 0;

    void SetHeroPack(InAppModel* pack);
    void BuyHeroPack();
    void BuyCoinGemn();
    void OnIapSuccess(const Tariff& tariff);
    void ShowPopupClaim();
    void TrialAction();
    // Closes the popup the cell sits in (its PopupController), if any.
    void ClosePopup();

protected:
    void OnEnable() override;

private:
    engine::Routine ClaimLater();
};

}  // namespace quorvel::store
