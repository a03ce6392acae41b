#pragma once
// One reward cell of the store's lists (and of the reward lists of other
// screens): the reward's icon in its rarity frame, its count ("X3", or
// "Lv 5" for an item granted above level 1) and, where the cell has one,
// its name. A tap opens the reward's details.
#include <string>

#include "data/BonusItems.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::store {

class ItemBonusPackUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> imgIcon;
    engine::Ref<engine::ui::Image> imgBoder;   // the rarity frame
    engine::Ref<engine::ui::Image> imgCenter;  // a rarity backing, optional
    engine::Ref<engine::ui::Text> lblCount;
    engine::Ref<engine::ui::Text> lblName;
    engine::Ref<engine::ui::Text> lblLevel;  // optional; shows "Lv.N" apart from the count
    data::BonusItems bonusItems;
    bool hasItem = false;

    // `level` above 1 shows "Lv <level>" in place of the count.
    void SetItemBonus(const data::BonusItems& item, int level);
    void SetBonusCoins(long long coins);
    void SetBonusGem(long long gems);
    // The item's details (at the remembered reward's level when above 1).
    void ShowItemID(int itemID);
    // The remembered reward's details.
    void ShowItemInfo();

    // The sprite of a reward: the registry's picture, else the icon of its kind.
    static std::string IconFor(const data::BonusItems& item);
};

}  // namespace quorvel::store
