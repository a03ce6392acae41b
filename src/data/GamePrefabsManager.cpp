/*
 * Builds tables of picture paths and answers which picture belongs to an item, hero, bonus or
 * recipe. Awake publishes the first instance in the scene slot and runs FillPictures, so the
 * tables it fills are ready for lookups after that. Most getters turn an id into a table index and
 * go through At, which turns a bad index into null and a warning. The bonus and recipe getters
 * first ask GameDataManager for the item's definition, found through the current session. A
 * SpriteRef holds only a path, so filling a table loads no image.
 */
#include "data/GamePrefabsManager.h"

#include <charconv>
#include <filesystem>
#include <set>

#include "data/DataServices.h"
#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace quorvel::data {

using BonusType = BonusItems::BonusItemType;

// The first instance claims the scene slot and survives scene changes. A later one destroys its
// own game object and returns before publishing or filling tables, so the first registry stays in
// place.
void GamePrefabsManager::Awake() {
    if (engine::SceneInstance<GamePrefabsManager>::Get() && engine::SceneInstance<GamePrefabsManager>::Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::SceneInstance<GamePrefabsManager>::Publish(this, *this);
    engine::DontDestroyOnLoad(gameObject());
    FillPictures();
}

namespace {
SpriteRef Picture(const std::string& path) { return std::make_shared<Sprite>(Sprite{path}); }
// The path carries no extension; both .svg and .png are tried.
bool HasPicture(const std::string& path) { return !engine::Resources::ResolveWith(path, {".svg", ".png"}).empty(); }
}  // namespace

// Each table this method fills is cleared first, so it can run again without doubling entries. The
// order of each table is fixed by the index arithmetic in the getters, so entries must not be
// reordered here alone.
void GamePrefabsManager::FillPictures() {
    // The item pictures on disk by id: "item_<id>.svg" (or .png) in one folder.
    std::set<int> ids;
    {
        const std::filesystem::path folder = engine::Resources::Root() / "Sprites" / "items";
        std::error_code ec;
        // With the error code overload, a missing folder yields an empty range instead of
        // throwing, and the item tables then end up empty.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::filesystem::path& file = entry.path();
            const std::string stem = file.stem().string(), ext = file.extension().string();
            // rfind with position 0 tests only the start of the name, so it works as a prefix
            // check.
            if (stem.rfind("item_", 0) != 0 || (ext != ".svg" && ext != ".png")) continue;
            int id = 0;
            // 5 is the length of "item_", so parsing starts at the first character of the number.
            const char* first = stem.data() + 5;
            const char* last = stem.data() + stem.size();
            // The whole rest of the name must be a number that fits an int: "item_12" gives 12,
            // while "item_12b" stops early and is ignored. The set sorts the ids, which the tables
            // below rely on, and merges an .svg and a .png of the same id.
            if (auto [end, err] = std::from_chars(first, last, id); err == std::errc() && end == last) ids.insert(id);
        }
    }
    // Items are numbered by family (weapons from 1, armor from 201, artifacts
    // from 401, materials from 601); a table's index is the id less its first.
    // Ids may skip numbers; a skipped one holds null up to the family's last picture.
    auto items = [&ids](SpriteList& list, int first) {
        list.clear();
        // Each family owns 200 ids, so weapons take 1 to 200 and an id of 801 or more lands in no
        // table.
        for (auto it = ids.lower_bound(first); it != ids.end() && *it < first + 200; ++it) {
            // Growing the list to the id's own index fills skipped places with null. With weapon
            // ids 1, 2 and 4, the list has two entries when 4 arrives, grows to three with null at
            // index 2, and then gets item 4 at index 3.
            list.resize(static_cast<size_t>(*it - first));
            list.push_back(Picture("Sprites/items/item_" + std::to_string(*it)));
        }
    };
    items(listImgItemWeapon, 1);
    items(listImgItemArmor, 201);
    items(listImgItemArtifact, 401);
    items(listImgItemMaterial, 601);
    // In the order GetItemRecipeSprite indexes them.
    listImgRecipes.clear();
    for (const char* name : {"material", "armor_archer", "armor_knight", "armor_magic", "artifact", "weapon_archer",
                             "weapon_knight", "weapon_magic"}) {
        const std::string path = std::string("Sprites/items/recipe_") + name;
        if (!HasPicture(path)) {
            // One missing recipe picture empties the whole table. Leaving just that one out would
            // shift the later entries and give items the wrong recipe picture.
            listImgRecipes.clear();
            break;
        }
        listImgRecipes.push_back(Picture(path));
    }
    // Portraits and skeletons of the heroes (by charID - 1), and the rarity frames (Common to Legendary).
    listImgItemMainHero.clear();
    listImgItemAllyHero.clear();
    listMainDataAssets.clear();
    listHeroSupportDataAssets.clear();
    // Hero pictures are listed without checking the disk, so the tables have 4 and 9 entries
    // whatever art exists.
    for (int id = 1; id <= 4; ++id) listImgItemMainHero.push_back(Picture("Sprites/heroes/main_" + std::to_string(id)));
    for (int id = 1; id <= 9; ++id) listImgItemAllyHero.push_back(Picture("Sprites/heroes/ally_" + std::to_string(id)));
    // The folder and the file share the hero's name, as in "skeletons/heroes/archer/archer".
    for (const char* name : {"archer", "knight", "icepriest", "crimson"})
        listMainDataAssets.push_back(std::string("skeletons/heroes/") + name + "/" + name);
    for (const char* name : {"elf", "monk", "icemage", "whitemage", "firemage", "ent", "giant", "dragon", "seraph"})
        listHeroSupportDataAssets.push_back(std::string("skeletons/heroes/") + name + "/" + name);
    listImgRareBg.clear();
    listImgRareBoder.clear();
    // Both rarity tables grow together, so one rarity index fits either. The slot background
    // differs by rarity while the frame is the same gold one for all four.
    for (const char* rarity : {"common", "rare", "epic", "legendary"}) {
        listImgRareBg.push_back(Picture(std::string("ui/slot_") + rarity));
        listImgRareBoder.push_back(Picture("ui/frame_gold"));
    }
    imgCoins = Picture("ui/icon_coin");
    imgGem = Picture("ui/icon_gem");
    imgRaidTicket = Picture("ui/icon_raid_ticket");
    // The weapon each main hero holds when none is equipped (charID 1 first):
    // the weapon part of its own figure.
    weaponDefault.clear();
    for (const char* hero : {"archer", "knight", "icepriest", "crimson"}) {
        const std::string path = std::string("skeletons/heroes/") + hero + "/parts/weapon";
        // A missing weapon picture is stored as null rather than skipped, so the later heroes keep
        // their index.
        weaponDefault.push_back(HasPicture(path) ? Picture(path) : nullptr);
    }
}

void GamePrefabsManager::OnDestroy() { engine::SceneInstance<GamePrefabsManager>::Withdraw(this); }

// The sprite is made on the first call and shared by every later one.
SpriteRef GamePrefabsManager::Placeholder() {
    static const SpriteRef placeholder = std::make_shared<Sprite>(Sprite{"Sprites/placeholder"});
    return placeholder;
}

// Null comes back in two cases. An index outside the list is logged; a null stored for a skipped
// id lies inside the list and is returned without a log line.
SpriteRef GamePrefabsManager::At(const SpriteList& list, long long index, std::string_view table) {
    if (index < 0 || index >= static_cast<long long>(list.size())) {
        engine::Log::Warning("GamePrefabsManager: no picture in " + std::string(table) + " at " +
                             std::to_string(index));
        return nullptr;
    }
    return list[static_cast<size_t>(index)];
}

// The index is the id less the first id of its family, so armor 205 reads index 4. The subtraction
// is done in long long, so an extreme id cannot overflow an int and instead fails the range check
// in At.
SpriteRef GamePrefabsManager::GetItemSprite(const ItemModel& item) const {
    switch (item.itemType) {
        case ItemType::Weapon: return At(listImgItemWeapon, item.itemID - 1LL, "listImgItemWeapon");
        case ItemType::Armor: return At(listImgItemArmor, item.itemID - 201LL, "listImgItemArmor");
        case ItemType::Artifact: return At(listImgItemArtifact, item.itemID - 401LL, "listImgItemArtifact");
        case ItemType::Material: return At(listImgItemMaterial, item.itemID - 601LL, "listImgItemMaterial");
        default: return nullptr;
    }
}

// Works like the ItemModel overload but also covers heroes, where itemID is the hero's number from
// 1. Other bonus types give null without a log line.
SpriteRef GamePrefabsManager::GetItemSprite(const BonusItems& item) const {
    switch (item.bonusItemTypes) {
        case BonusType::ItemWeapon: return At(listImgItemWeapon, item.itemID - 1LL, "listImgItemWeapon");
        case BonusType::ItemArmor: return At(listImgItemArmor, item.itemID - 201LL, "listImgItemArmor");
        case BonusType::ItemArtifact: return At(listImgItemArtifact, item.itemID - 401LL, "listImgItemArtifact");
        case BonusType::Material: return At(listImgItemMaterial, item.itemID - 601LL, "listImgItemMaterial");
        case BonusType::AllyHero: return At(listImgItemAllyHero, item.itemID - 1LL, "listImgItemAllyHero");
        case BonusType::MainHero: return At(listImgItemMainHero, item.itemID - 1LL, "listImgItemMainHero");
        default: return nullptr;
    }
}

SpriteRef GamePrefabsManager::GetBonusItemSprite(const BonusItems& item) const {
    // An itemID of -1 means a raid ticket whatever the bonus type says, so this test must come
    // before the switch.
    if (item.itemID == -1) return imgRaidTicket;
    auto* data = shell::GameSession::Current().Find<GameDataManager>();
    switch (item.bonusItemTypes) {
        case BonusType::ItemWeapon:
        case BonusType::ItemArmor:
        case BonusType::ItemArtifact:
        case BonusType::Material: {
            // The picture follows the type in the item's definition, not the bonus type. Without a
            // GameDataManager in the session, or for an unknown id, the result is null.
            auto def = data ? data->GetItemWithId(item.itemID) : nullptr;
            return def ? GetItemSprite(*def) : nullptr;
        }
        case BonusType::AllyHero:
        case BonusType::MainHero: return GetItemSprite(item);
        case BonusType::LootBox: {
            // The box id is first mapped to a kind, and the kind is the table index; an id with no
            // kind gives null without a log line.
            const std::optional<int> kind = DataServices::Get().lootBoxKind(item.itemID);
            if (!kind) return nullptr;
            return At(listImgLootBox, *kind, "listImgLootBox");
        }
        case BonusType::Recipe: {
            auto def = data ? data->GetItemWithId(item.itemID) : nullptr;
            return def ? GetItemRecipeSprite(*def) : nullptr;
        }
        case BonusType::Coins: return imgCoins;
        case BonusType::Gem: return imgGem;
        default: return nullptr;
    }
}

// Index 0 is material, 1 to 3 armor, 4 artifact and 5 to 7 weapon, with archer, knight and magic
// in that order. Any character type other than Archer or Knight falls to magic, so a knight's
// weapon reads 6 and any other non-archer's 7.
SpriteRef GamePrefabsManager::GetItemRecipeSprite(const ItemModel& item) const {
    long long index;
    switch (item.itemType) {
        case ItemType::Weapon:
            index = item.characterType == CharacterType::Archer   ? 5
                    : item.characterType == CharacterType::Knight ? 6
                                                                  : 7;
            break;
        case ItemType::Armor:
            index = item.characterType == CharacterType::Archer   ? 1
                    : item.characterType == CharacterType::Knight ? 2
                                                                  : 3;
            break;
        case ItemType::Artifact: index = 4; break;
        case ItemType::Material: index = 0; break;
        default: return nullptr;
    }
    return At(listImgRecipes, index, "listImgRecipes");
}

// The recipe picture depends on the type and character of the crafted item, so the recipe's itemID
// is resolved to its definition first.
SpriteRef GamePrefabsManager::GetImageRecipe(const CraftModel& recipe) const {
    auto* data = shell::GameSession::Current().Find<GameDataManager>();
    auto def = data ? data->GetItemWithId(recipe.itemID) : nullptr;
    return def ? GetItemRecipeSprite(*def) : nullptr;
}

// No hero, or a charID past the table, gets the first hero's weapon: with four entries, charID 6
// gives index 5 and falls back to entry 0. A charID of 0 or less gives null with a log line, as
// does an empty table. The entry itself may be null when that hero has no weapon picture.
SpriteRef GamePrefabsManager::GetWeaponDefault(const CharacterModel* hero) const {
    if (weaponDefault.empty()) return At(weaponDefault, 0, "weaponDefault");
    if (!hero) return weaponDefault[0];
    const long long index = hero->charID - 1LL;
    if (index >= 0 && index < static_cast<long long>(weaponDefault.size()))
        return weaponDefault[static_cast<size_t>(index)];
    if (index >= static_cast<long long>(weaponDefault.size())) return weaponDefault[0];
    return At(weaponDefault, index, "weaponDefault");
}

SpriteRef GamePrefabsManager::GetMoneySprite(int type) const { return At(listImgMoney, type, "listImgMoney"); }

}  // namespace quorvel::data
