#pragma once
// One held buff of a zone run in the pause popup: its kind's icon and how
// many times it was picked ("x2").
#include "battle/ZoneModeBuffAsset.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::battle {

class BuffItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> tmpNumber;
    const ZoneModeBuffAsset* buffAsset = nullptr;

    void SetUI(const ZoneModeBuff& buff);
};

}  // namespace quorvel::battle
