#pragma once
// The ally-pack popup: one cell per ally pack (201-209, three copies of one
// ally each), and the claim view that shows the new ally after a purchase.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Text.h"
#include "store/InAppModel.h"
#include "store/Tariff.h"

namespace quorvel::store {

class AlliesPackControl : public engine::Component {
public:
    static constexpr float kClaimDelay = 2.0f;

    engine::Ref<engine::ui::Text> langTitle;
    int heroUnlock = 0;
    engine::Ref<engine::GameObject> popupAlliesClaim;

    static AlliesPackControl* GetInstance() { return engine::SceneInstance<AlliesPackControl>::Get(); }
    // `numb` new allies of kind `heroUnlock`, saved and badged, then the claim view.
    void BuyAllies(int heroUnlock, int numb);
    // The claim view for the ally just granted, 2 s after the grant.
    void ShowClaimLater(int heroUnlock);
    void ReloadAllies();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine ClaimLater();
};

// One ally pack of the popup.
class PackAlliesUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblDes, lblPriceSale, langBuyNow, langDes, lblName;
    int packID = 201;
    InAppModel* bonusModel = nullptr;

    // The caption key of an ally pack ("elf_archer_allies" for 201, ...).
    static const char* CaptionKey(int packID);
    void SetItemBonus(InAppModel* pack);
    void BuyPackBonus();
    void OnIapSuccess(const Tariff& tariff);
    void ShowAlliesDetail();

protected:
    void Start() override;
};

}  // namespace quorvel::store
