/*
 * Fills a reward cell through its `face` and hands the look back as plain strings. The SetData
 * overloads write a count and a picture to the face, and the GetCurrent methods read sprite names
 * and text from that same face, so a cell has to be filled before its look is copied.
 */
#include "home/map/RaidRewardCell.h"

#include "battle/ItemEndGameRewardUI.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

void RaidRewardCell::SetData(bool isGem, int value) {
    if (!face) return;
    // A coin or gem value of 3 is passed on as "X3", while recipes and materials pass the bare
    // "3".
    face->ShowCount("X" + std::to_string(value));
    if (face->imgItem) face->imgItem->sprite = isGem ? _gemSprite : _coinSprite;
    if (face->imgCenter) face->imgCenter->sprite = _defaultBGSprite;
    if (face->lblName) face->lblName->text = "";
}

void RaidRewardCell::SetData(const data::BonusRecipe& recipe) {
    if (!face) return;
    face->ShowCount(std::to_string(recipe.numbRecipe));
    face->ShowRecipeDetail(recipe);
}

void RaidRewardCell::SetData(const data::BonusMaterial& material) {
    if (!face) return;
    face->ShowCount(std::to_string(material.numbMaterial));
    face->ShowItemBonusDetail(material);
}

void RaidRewardCell::Show(bool show) {
    if (gameObject()->activeSelf() == show) return;
    gameObject()->SetActive(show);
    _isUsed = show;
}

void RaidRewardCell::ShowAllUI(bool show) {
    if (auto* c = _content.get()) c->SetActive(show);
}

void RaidRewardCell::Reset() {
    Show(false);
    ShowAllUI(false);
    // Show(false) returns early on a cell that is already inactive, so the flag is cleared here as
    // well.
    _isUsed = false;
}

std::string RaidRewardCell::GetCurrentBG() const {
    return face && face->imgCenter ? face->imgCenter->sprite : _defaultBGSprite;
}

std::string RaidRewardCell::GetCurrentIcon() const { return face && face->imgItem ? face->imgItem->sprite : ""; }

std::string RaidRewardCell::GetCurrentAmountText() const { return face && face->lblNumb ? face->lblNumb->text : ""; }

}  // namespace quorvel::home
