#pragma once
// The rating popup: five stars, a message that follows the stars chosen, a
// rate button and a later button.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class PopupRateGame : public engine::Component {
public:
    std::array<engine::Ref<engine::ui::Image>, 5> imgStar;
    // 0: a chosen star, 1: an unchosen one.
    std::array<std::string, 2> sprStar{"ui/icon_star", "ui/icon_star_off"};
    engine::Ref<engine::ui::Text> lblAllert, langRate, langLater;
    int curStar = 4;
    std::array<const char*, 5> msg{"rate_msg_1", "rate_msg_1", "rate_msg_2", "rate_msg_3", "rate_msg_4"};

    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.quorvel.castledefence";

    void SelectStar(int star);
    void RateAction();
    void LaterAction();

    // The message of a star choice, with its colour tag.
    std::string MessageFor(int star) const;

protected:
    void OnEnable() override;
};

}  // namespace quorvel::screens
