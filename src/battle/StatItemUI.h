#pragma once
// The total of one buff kind in the pause popup of a zone run ("+20%").
#include "battle/ZoneModeController.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::battle {

class StatItemUI : public engine::Component {
public:
    ZoneModeBuffType buffType = ZoneModeBuffType::atkSpeed;
    engine::Ref<engine::ui::Text> tmpValue;

    // `buffValue` is the kind's total as a fraction.
    void SetUI(float buffValue);
    static std::string Percent(float buffValue);
};

}  // namespace quorvel::battle
