#pragma once
// The VIP popups: the subscription offer's captions (PopupSubscribeUI, beside
// a PopupBonusPackUI in subscription mode on pack 100) and the VIP detail
// popup with the daily claim of 100 gems (DetailSubscribeControl).
//
// The daily claim opens when the date of the last claim, kept in the
// preference "VipClaimDate" with its year, is not today, so a player who
// reopens the game the same day (online or not) cannot claim twice.
// "VipUserDailyGift" follows it for the home badge.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace quorvel::store {

class PopupSubscribeUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> langGift1, langGift2, langGift3, langGift4, langGift5, langGift6, langTerm,
        langAppleBuyInfo;

protected:
    void OnEnable() override;
};

class DetailSubscribeControl : public engine::Component {
public:
    static constexpr const char* kClaimDateKey = "VipClaimDate";
    static constexpr int kDailyGems = 100;

    engine::Ref<engine::ui::Button> btnClaim;
    engine::Ref<engine::GameObject> checkBoxClaim;
    engine::Ref<engine::ui::Text> lblTime;
    engine::RoutineHandle _counterResetTime;
    double totalTime = 0;
    bool canClaim = false;
    engine::Ref<engine::GameObject> iconVip;
    engine::Ref<engine::ui::Text> lblBuyInfo, lblDetail;

    void ClaimGem();
    void TermOfUseAction();
    void Refresh();
    // Today's date as the claim date is kept ("MM/dd/yyyy").
    static std::string Today();
    // The daily claim is open for a VIP player whose last claim was not today.
    static bool ClaimOpen();

protected:
    void Start() override;
    void OnEnable() override;

private:
    void SetClaim(bool open);
    engine::Routine CounterResetTime();
    engine::Routine Bob();
};

}  // namespace quorvel::store
