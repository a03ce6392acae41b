#pragma once
// The persistent registry of pictures (items, heroes, money, loot boxes,
// rarity) and a few sell and animation tables. A picture is held by its
// resource path; only the tables and how they are indexed are fixed here.
//
// A lookup outside its table gives null and logs one line; callers show
// Placeholder() instead.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BonusItems.h"
#include "data/CharacterModel.h"
#include "data/CraftModel.h"
#include "data/ItemModel.h"
#include "engine/Component.h"
#include "engine/SceneInstance.h"

namespace quorvel::data {

struct Sprite {
    std::string path;
};
using SpriteRef = std::shared_ptr<const Sprite>;
using SpriteList = std::vector<SpriteRef>;

class GamePrefabsManager : public engine::Component {
public:
    SpriteList listImgItemWeapon, listImgItemArmor, listImgItemArtifact, listImgItemMaterial;
    SpriteList listImgItemMainHero, listImgItemAllyHero;
    SpriteList listImgMoney;
    SpriteList listImgRecipes;
    SpriteList listImgCastle;
    SpriteList listImgLootBox, listImgLootBoxOpen;
    SpriteRef imgRaidTicket, imgCoins, imgGem;
    SpriteList listImgRareBg, listImgRareBoder;
    SpriteList weaponDefault;
    SpriteList listImgPrizeBox;
    std::string leveUpPrefab, leveUpItemPrefab1, leveUpItemPrefab2, leveUpItemPrefab3;
    std::array<int, 4> itemSellMoney = {500, 1000, 2000, 5000};
    std::vector<std::string> listHeroSupportDataAssets, listMainDataAssets;
    std::array<std::string_view, 9> idleAlliesAnim = {"Idle", "animation", "animation", "Idle", "Idle",
                                                      "Idle", "Idle",      "Idle",      "Idle"};

    // The registry of the start scene (the first one made), or null.
    static GamePrefabsManager* GetInstance() { return engine::SceneInstance<GamePrefabsManager>::Get(); }
    // The picture to show when a lookup finds none.
    static SpriteRef Placeholder();

    SpriteRef GetItemSprite(const ItemModel& item) const;
    SpriteRef GetItemSprite(const BonusItems& item) const;
    SpriteRef GetBonusItemSprite(const BonusItems& item) const;
    SpriteRef GetItemRecipeSprite(const ItemModel& item) const;
    SpriteRef GetImageRecipe(const CraftModel& recipe) const;
    SpriteRef GetWeaponDefault(const CharacterModel* hero) const;
    SpriteRef GetMoneySprite(int type) const;

    // Fills the picture tables from the art on disk: the item pictures
    // "Sprites/items/item_<id>" of each family from its first id on, as far as
    // they run without a gap, the recipe pictures and the money icons.
    void FillPictures();

    // listImg[index], or null with one log line naming the table.
    static SpriteRef At(const SpriteList& list, long long index, std::string_view table);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
};

}  // namespace quorvel::data
