#pragma once
// How an item, a recipe or a rarity looks on the home screens: the icon, the
// rarity's frame, background and colour, and the names shown for rarities,
// item kinds and hero classes.
#include <string>

#include "data/CraftModel.h"
#include "data/GameEnums.h"
#include "data/ItemModel.h"
#include "engine/render/Color.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace quorvel::home {

class ItemLook {
public:
    // The item's icon (the registry's picture, else its own sprite path).
    static std::string Icon(const data::ItemModel& item);
    // The recipe scroll of the item a recipe makes.
    static std::string RecipeIcon(const data::CraftModel& recipe);
    static std::string RecipeIcon(const data::ItemModel& product);
    // The rarity's frame (drawn around an icon) and its background.
    static std::string RarityFrame(data::GameItemsType rarity);
    static std::string RarityBackground(data::GameItemsType rarity);
    // Dresses an icon's slot in the rarity: its background into `center` and
    // its frame into `border`, each at full colour (a missing one is skipped).
    static void ShowRarity(engine::ui::Image* center, engine::ui::Image* border, data::GameItemsType rarity);
    // The rarity colour ("#B3B3B3", "#3E6FFFFF", "#C558FFFF", "#FFD858FF").
    static engine::Color RarityColor(data::GameItemsType rarity);
    // "Common", "Rare", "Epic", "Legendary".
    static std::string RarityName(data::GameItemsType rarity);
    // "Weapon", "Armor", "Artifact", "Material", "Recipe", "All".
    static std::string TypeName(data::ItemType type);
    // "Knight", "Archer", "Magic", "All", "Material".
    static std::string ClassName(data::CharacterType type);
    // The class badge picture.
    static std::string ClassBadge(data::CharacterType type);
    // The portraits of a main hero and an ally.
    static std::string HeroPortrait(int charID, bool ally);

    // A stat's number as the screens show it: at most two decimals, without
    // trailing zeros ("0.3", "12.25", "40").
    static std::string StatNumber(float value);

    // Puts a picture into an image (an empty path shows nothing).
    static void SetSprite(engine::ui::Image* image, const std::string& path);
};

}  // namespace quorvel::home
