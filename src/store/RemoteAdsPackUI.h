#pragma once
// The remove-ads offer: gem bundle 7, shown only to a player past the
// tutorial who still sees ads; bought, it runs the bundle grant (the first
// purchase doubled) and hides itself.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "store/Tariff.h"

namespace quorvel::store {

class RemoteAdsPackUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblMoney;
    std::string buyProduct = "quorvel.brelvanquist.pack7";
    bool showRealPrice = false;

    void BuyITem();
    void OnIapSuccess(const Tariff& tariff);
    // Whether the offer is for the player now.
    static bool Wanted();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ShowPrice();
};

}  // namespace quorvel::store
