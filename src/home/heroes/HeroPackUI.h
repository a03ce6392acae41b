#pragma once
// The hero pack on the panel of a main hero the player does not own: the
// pack's price and its buy button, and the trial button that plays a battle
// with that hero. The purchase goes through the store.
#include <string>
#include <vector>

#include "data/BonusItems.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class HeroPackUI : public engine::Component {
public:
    static constexpr const char* kTrialScene = "TrialScene";

    engine::Ref<engine::ui::Text> lblPrice;
    engine::Ref<engine::ui::Image> imgCurrency;
    int packID = 0;

    // A pack's rewards and its price as shown: coins or gems when the pack
    // has such a price, else the store's price.
    static std::vector<data::BonusItems> Rewards(int pack);
    static std::string PriceText(int pack);

    // 0: no pack (nothing else changes).
    void SetHeroPack(int pack);
    void BuyAction();
    // Plays the trial battle with the hero shown on the heroes tab.
    void TrialAction();
};

}  // namespace quorvel::home
