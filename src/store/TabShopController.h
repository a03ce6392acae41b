#pragma once
// The shop tab of the home hub: one scrolling page of sections (the feature
// box, the loot boxes, special offers, the gems and the black market) under
// a row of section buttons that scroll to them.
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace quorvel::store {

class TabShopController : public engine::Component {
public:
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> contentPanel;
    engine::Ref<engine::GameObject> lootBoxObj, gemObj, blackMarketObj, offersObj;
    engine::Ref<engine::ui::Text> langLblTreasureBoxes;
    // Where each section starts down the page (the section buttons' scroll positions).
    float lootBoxY = 0, gemY = 0, blackMarketY = 0, offersY = 0;

    void ScrollToLootBox() { ScrollTo(lootBoxY); }
    void ScrollToGem() { ScrollTo(gemY); }
    void ScrollToBlackMarket() { ScrollTo(blackMarketY); }
    void ScrollToOffers() { ScrollTo(offersY); }

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ScrollTo(float y);
};

}  // namespace quorvel::store
