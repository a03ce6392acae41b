#pragma once
// One cell of the raid result grid: coins, gems, a recipe or a material,
// its content hidden until the reveal reaches it.
#include "data/LevelModel.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace quorvel::battle {
class ItemEndGameRewardUI;
}  // namespace quorvel::battle

namespace quorvel::home {

class RaidRewardCell : public engine::Component {
public:
    // The picture and count of the cell (rarity frame, icon, "X3").
    battle::ItemEndGameRewardUI* face = nullptr;
    // What the reveal shows.
    engine::Ref<engine::GameObject> _content;
    std::string _coinSprite = "ui/icon_coin", _gemSprite = "ui/icon_gem";
    std::string _defaultBGSprite = "ui/slot_common";

    void SetData(bool isGem, int value);
    void SetData(const data::BonusRecipe& recipe);
    void SetData(const data::BonusMaterial& material);
    // Shows or hides the cell; marks it used while shown.
    void Show(bool show);
    void ShowAllUI(bool show);
    void Reset();
    bool IsUsed() const { return _isUsed; }

    std::string GetCurrentBG() const;
    std::string GetCurrentIcon() const;
    std::string GetCurrentAmountText() const;

private:
    bool _isUsed = false;
};

}  // namespace quorvel::home
