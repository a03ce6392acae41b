/*
 * Describes recipes and their ingredients as read from JSON, plus a short item record that pairs
 * an item with one ingredient. The recipe list holds shared pointers, so sorting moves the
 * pointers and leaves the recipes where they are for other holders.
 */
#pragma once
// Craft recipes: the ingredients that make one item.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class CraftItem {
public:
    std::string itemsType;
    std::string itemName;
    std::string spritePath;
    int itemId{};
    int numbItem{};
};

class CraftModel {
public:
    std::string name;
    std::string description;
    int craftId{};
    std::vector<CraftItem> listCraftItems;
    int numbCraftItem{};
    std::string spritePath;
    int prevCraftItems{};
    bool isHave{};
    int itemID{};
    int coinCraft{};
    int numbCraft{};
    GameItemsType gameItemType{GameItemsType::Common};
    CharacterType characterType{CharacterType::All};
    bool canCraft{};
};

class ListCraftRecipeModel {
public:
    // Entries may be null; the sort allows for that, and other readers should test before use.
    std::vector<std::shared_ptr<CraftModel>> listCraftModel;

    // Owned recipes (isHave) first; a stable sort, so the file order stays
    // within each group.
    void SortListCraftModel() {
        std::stable_sort(listCraftModel.begin(), listCraftModel.end(),
                         [](const std::shared_ptr<CraftModel>& a, const std::shared_ptr<CraftModel>& b) {
                             // A null entry counts as not owned, so it sorts with the unowned
                             // recipes. Unowned A, owned B, null, owned C becomes B, C, A, null.
                             // Two entries of the same group compare false both ways, as
                             // std::stable_sort requires.
                             return (a && a->isHave) && !(b && b->isHave);
                         });
    }
};

// Has no JSON mapping below, so code has to fill it field by field.
class ItemShortModel {
public:
    std::string name;
    std::string description;
    int itemID{};
    std::string spritePath;
    std::string itemsType;
    CraftItem craftItem;
};

}  // namespace quorvel::data

// A new field needs its QJF entry here to be part of the JSON.
QUORVEL_JSON_FIELDS(quorvel::data::CraftItem, QJF(itemsType) QJF(itemName) QJF(spritePath) QJF(itemId) QJF(numbItem))
QUORVEL_JSON_FIELDS(quorvel::data::CraftModel,
                    QJF(name) QJF(description) QJF(craftId) QJF(listCraftItems) QJF(numbCraftItem) QJF(spritePath)
                        QJF(prevCraftItems) QJF(isHave) QJF(itemID) QJF(coinCraft) QJF(numbCraft) QJF(gameItemType)
                            QJF(characterType) QJF(canCraft))
QUORVEL_JSON_FIELDS(quorvel::data::ListCraftRecipeModel, QJF(listCraftModel))
