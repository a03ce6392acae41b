#pragma once
// One reward cell: the reward's icon in a frame and its amount.
#include "data/BonusItems.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::store {

class ItemBonusPackUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Text> lblCount;
    engine::Ref<engine::ui::Text> lblLevel;

    // `level` 0 shows no level.
    void SetItemBonus(const quorvel::data::BonusItems& item, int level);

    // The sprite of a reward: the registry's picture, else the icon of its kind.
    static std::string IconFor(const quorvel::data::BonusItems& item);
};

}  // namespace quorvel::store
