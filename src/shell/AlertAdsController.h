#pragma once
// The notice shown while an ad video loads: "Video Ads is loading" with one
// to three dots that step every tenth frame, and an error text that closes
// the notice after a second.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::shell {

class AlertAdsController : public engine::Component {
public:
    static constexpr const char* kErrorText = "Can not load the ads";

    engine::Ref<engine::ui::Text> lblContent;
    float timeCounter = 0;
    int temdCounter = 0;
    bool showLoadingText = false;

    void ShowPopupAlertAds();
    void ShowErrorLoadingAds();
    // The loading text for a dot count.
    static const char* LoadingText(int counter);

protected:
    void Update() override;

private:
    engine::Routine CloseLater();
};

}  // namespace quorvel::shell
