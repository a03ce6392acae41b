#pragma once
// The looks of the shared popups this room owns, registered as templates
// before the popup host builds its popups: the add-money notice, the rating
// popup, the loading overlay, the money popup, the reward list and the
// pause popup.
#include <string>

namespace quorvel::screens {

class SharedPopupTemplates {
public:
    static constexpr const char* kRewardList = "PopupListReward";
    static constexpr const char* kPause = "PopupPause";
    static constexpr const char* kRewardCell = "ItemBonusPackCell";

    // Registers each template (replacing a stand-in of the same name).
    static void Register();
};

}  // namespace quorvel::screens
