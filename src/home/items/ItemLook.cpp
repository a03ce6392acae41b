/*
 * Maps item data to what the home screens draw: sprite paths, colours and short texts, through
 * static functions that keep no state between calls. The rarity lookups share Index, so frame,
 * colour and name treat an unknown rarity alike. Item pictures come from the prefab registry when
 * there is one, and a recipe's picture is found through the item it makes. A path may come back
 * empty; SetSprite accepts that and hides the image.
 */
#include "home/items/ItemLook.h"

#include <array>
#include <cstdio>

#include "data/GameConstant.h"
#include "data/GameDataManager.h"
#include "data/GamePrefabsManager.h"
#include "engine/JsonMapping.h"
#include "engine/ui/Image.h"
#include "shell/GameSession.h"

namespace quorvel::home {

namespace {

// A value outside 0 to 3 becomes 0, so an unknown rarity looks like the first one instead of
// reading past the four frames.
size_t Index(data::GameItemsType rarity) {
    const int i = static_cast<int>(rarity);
    return i >= 0 && i < 4 ? static_cast<size_t>(i) : 0;
}

template <class E>
std::string NameOf(E value) {
    return std::string(engine::json::EnumNamesOf<E>().NameOf(value));
}

}  // namespace

std::string ItemLook::Icon(const data::ItemModel& item) {
    if (const auto* registry = data::GamePrefabsManager::GetInstance()) {
        // Only the four item families have pictures in the registry.
        if (item.itemType == data::ItemType::Weapon || item.itemType == data::ItemType::Armor ||
            item.itemType == data::ItemType::Artifact || item.itemType == data::ItemType::Material)
            if (auto sprite = registry->GetItemSprite(item)) return sprite->path;
    }
    // Reached without a registry, for a kind outside the four families, or when the registry has
    // no sprite for this item.
    return item.spritePath;
}

std::string ItemLook::RecipeIcon(const data::ItemModel& product) {
    if (const auto* registry = data::GamePrefabsManager::GetInstance())
        if (auto sprite = registry->GetItemRecipeSprite(product)) return sprite->path;
    return "";
}

std::string ItemLook::RecipeIcon(const data::CraftModel& recipe) {
    // A recipe names its product by itemID alone, so the data manager has to resolve it; without
    // the manager or the product the path is empty.
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    auto product = dm ? dm->GetItemWithId(recipe.itemID) : nullptr;
    return product ? RecipeIcon(*product) : "";
}

std::string ItemLook::RarityFrame(data::GameItemsType rarity) {
    static const std::array<const char*, 4> frames = {"ui/slot_common", "ui/slot_rare", "ui/slot_epic",
                                                      "ui/slot_legendary"};
    return frames[Index(rarity)];
}

std::string ItemLook::RarityBackground(data::GameItemsType rarity) { return RarityFrame(rarity); }

engine::Color ItemLook::RarityColor(data::GameItemsType rarity) {
    const auto text = data::GameConstant::colorItemBoder[Index(rarity)];
    // A colour text that does not parse gives white, so callers need no failure path.
    return engine::Color::FromHex(text).value_or(engine::Color::White());
}

std::string ItemLook::RarityName(data::GameItemsType rarity) {
    return std::string(data::GameConstant::RarityText[Index(rarity)]);
}

std::string ItemLook::TypeName(data::ItemType type) { return NameOf(type); }

std::string ItemLook::ClassName(data::CharacterType type) { return NameOf(type); }

std::string ItemLook::ClassBadge(data::CharacterType type) {
    switch (type) {
        case data::CharacterType::Knight: return "ui/class_knight";
        case data::CharacterType::Archer: return "ui/class_archer";
        case data::CharacterType::Magic: return "ui/class_magic";
        case data::CharacterType::Material: return "ui/icon_material";
        default: return "ui/class_all";
    }
}

std::string ItemLook::HeroPortrait(int charID, bool ally) {
    return std::string("Sprites/heroes/") + (ally ? "ally_" : "main_") + std::to_string(charID);
}

void ItemLook::ShowRarity(engine::ui::Image* center, engine::ui::Image* border, data::GameItemsType rarity) {
    if (center) {
        SetSprite(center, RarityBackground(rarity));
        center->color = engine::Color::White();
    }
    if (border) {
        SetSprite(border, RarityFrame(rarity));
        border->color = engine::Color::White();
    }
}

std::string ItemLook::StatNumber(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    // The two fixed decimals are cut back from the end: 40 goes from "40.00" to "40." to "40", and
    // 0.3 from "0.30" to "0.3". The loop stops at the point, which is why the zero in 40 survives.
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void ItemLook::SetSprite(engine::ui::Image* image, const std::string& path) {
    if (!image) return;
    image->sprite = path;
    // An image without a picture would draw a plain box.
    image->SetEnabled(!path.empty());
}

}  // namespace quorvel::home
