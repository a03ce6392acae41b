/*
 * Checks how item, recipe and default-weapon pictures are found in GamePrefabsManager, and how
 * GameTextAssets fills itself from a folder. Each test builds an engine::Engine first, then adds
 * the component under test to a game object and queries it. The first test uses the tables as the
 * registry has them once added, the second overwrites some with short lists so that the chosen
 * slot shows in the path. The text-asset test changes the static resource root, so it has to put
 * it back at its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/GameConstant.h"
#include "data/GamePrefabsManager.h"
#include "data/GameTextAssets.h"
#include "data/PrefabsInGame.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "support/Process.h"

using namespace quorvel::data;

namespace {

// The path is a tag here, not a file to load: getting "w2" back proves that the second slot was
// picked.
SpriteRef Pic(const std::string& path) { return std::make_shared<Sprite>(Sprite{path}); }

TEST(AssetRegistryTest, PicturesComeFromTheArtByItemId) {
    engine::Engine engine;
    auto* prefabs = engine::GameObject::Create("prefabs")->AddComponent<GamePrefabsManager>();
    struct Case {
        ItemType type;
        CharacterType hero;
        int id;
        const char* picture;  // null: no picture at that id
        const char* recipe;
    };
    // A picture follows the item id, so armor 224 gives item_224, while a recipe follows the item
    // type and, for weapons and armor, the hero.
    for (const Case& c : {
             Case{ItemType::Weapon, CharacterType::Knight, 1, "Sprites/items/item_1",
                  "Sprites/items/recipe_weapon_knight"},
             Case{ItemType::Weapon, CharacterType::Magic, 27, "Sprites/items/item_27",
                  "Sprites/items/recipe_weapon_magic"},
             Case{ItemType::Weapon, CharacterType::Archer, 9, nullptr, "Sprites/items/recipe_weapon_archer"},
             Case{ItemType::Armor, CharacterType::Archer, 224, "Sprites/items/item_224",
                  "Sprites/items/recipe_armor_archer"},
             Case{ItemType::Artifact, CharacterType::All, 401, "Sprites/items/item_401",
                  "Sprites/items/recipe_artifact"},
             Case{ItemType::Material, CharacterType::Material, 640, "Sprites/items/item_640",
                  "Sprites/items/recipe_material"},
         }) {
        ItemModel item;
        item.itemType = c.type;
        item.characterType = c.hero;
        item.itemID = c.id;
        SpriteRef picture = prefabs->GetItemSprite(item);
        if (c.picture) {
            // Stops the test on a null picture, since the next line dereferences it.
            ASSERT_TRUE(picture) << c.id;
            EXPECT_EQ(picture->path, c.picture);
        } else {
            EXPECT_EQ(picture, nullptr) << "id " << c.id << " skipped by the weapons";
        }
        // Checked for weapon 9 as well: an id without a picture still has its recipe, because the
        // recipe doesn't depend on the id.
        ASSERT_TRUE(prefabs->GetItemRecipeSprite(item)) << c.id;
        EXPECT_EQ(prefabs->GetItemRecipeSprite(item)->path, c.recipe);
    }
}

TEST(AssetRegistryTest, LookupsOutsideTheirTablesGiveNullWithOneLogLine) {
    engine::Engine engine;
    auto* prefabs = engine::GameObject::Create("prefabs")->AddComponent<GamePrefabsManager>();
    prefabs->listImgItemWeapon = {Pic("w1"), Pic("w2")};
    prefabs->listImgRecipes = {Pic("r0"), Pic("r1"), Pic("r2"), Pic("r3"), Pic("r4"), Pic("r5"), Pic("r6"), Pic("r7")};
    prefabs->weaponDefault = {Pic("d1"), Pic("d2")};
    prefabs->imgRaidTicket = Pic("ticket");

    ItemModel weapon;
    weapon.itemType = ItemType::Weapon;
    weapon.itemID = 2;
    // Ids count from 1 and slots from 0, so id 2 reads slot 1, which holds "w2".
    EXPECT_EQ(prefabs->GetItemSprite(weapon)->path, "w2");
    {
        engine::LogCapture cap;
        weapon.itemID = 9;  // a saved id past the table
        EXPECT_EQ(prefabs->GetItemSprite(weapon), nullptr);
        weapon.itemID = -4;
        EXPECT_EQ(prefabs->GetItemSprite(weapon), nullptr);
        EXPECT_EQ(cap.Texts().size(), 2u);
        // The line names the slot, not the id: 9 - 1 = 8. The two bad ids leave two lines in all,
        // one per lookup.
        EXPECT_TRUE(cap.Has("GamePrefabsManager: no picture in listImgItemWeapon at 8"));
    }
    weapon.itemType = ItemType::Recipe;
    EXPECT_EQ(prefabs->GetItemSprite(weapon), nullptr);
    EXPECT_TRUE(GamePrefabsManager::Placeholder());

    ItemModel magicWeapon;
    magicWeapon.itemType = ItemType::Weapon;
    magicWeapon.characterType = CharacterType::Magic;
    // Weapon recipes for Magic sit in the last of the eight slots, so a shorter listImgRecipes
    // would not reach them.
    EXPECT_EQ(prefabs->GetItemRecipeSprite(magicWeapon)->path, "r7");
    ItemModel allArmor;
    allArmor.itemType = ItemType::Armor;
    allArmor.characterType = CharacterType::All;
    EXPECT_EQ(prefabs->GetItemRecipeSprite(allArmor)->path, "r3");

    quorvel::data::BonusItems tickets;
    tickets.itemID = -1;
    tickets.bonusItemTypes = quorvel::data::BonusItems::BonusItemType::Gem;
    EXPECT_EQ(prefabs->GetBonusItemSprite(tickets)->path, "ticket");

    CharacterModel far;
    far.charID = 30;
    // Slot 30 doesn't exist in a table of two, and the answer is the first default weapon rather
    // than null. A null character gets the same fallback.
    EXPECT_EQ(prefabs->GetWeaponDefault(&far)->path, "d1");
    EXPECT_EQ(prefabs->GetWeaponDefault(nullptr)->path, "d1");

    // The first registry wins.
    engine::GameObject::Create("second")->AddComponent<GamePrefabsManager>();
    EXPECT_EQ(GamePrefabsManager::GetInstance(), prefabs);

    auto* inGame = PrefabsInGame::GetInstance();  // made empty when the scene has none
    {
        engine::LogCapture cap;
        // A missing hero prefab comes back as an empty string with one log line, not as a failure.
        EXPECT_EQ(inGame->GetMainHero(1), "");
        EXPECT_EQ(cap.Texts().size(), 1u);
    }
    EXPECT_EQ(GameConstant::startVipLevel, 1);
}

TEST(GameTextAssetsTest, ManifestAssetsLoadFromTheAssetFolder) {
    testsupport::TempFolder tmp;
    std::filesystem::create_directories(std::filesystem::path(tmp.path()) / "data");
    // One manifest name has a file here, which is why LoadFromResources returns 1 although the
    // manifest lists 19. The second file shows that being in the folder is not enough to be
    // loaded.
    std::ofstream(tmp / "data/gameEnemies.json") << R"({"listEnemy":[]})";
    std::ofstream(tmp / "data/notInTheManifest.json") << "{}";
    // The root must be set before LoadFromResources reads from it.
    engine::Resources::SetRoot(tmp.path());
    engine::Engine engine;
    auto* assets = engine::GameObject::Create("assets")->AddComponent<GameTextAssets>();
    EXPECT_EQ(GameTextAssets::GetInstance(), assets);
    EXPECT_EQ(assets->LoadFromResources(), 1);
    ASSERT_TRUE(assets->GetgameEnemies());
    EXPECT_EQ(*assets->GetgameEnemies(), R"({"listEnemy":[]})");
    EXPECT_EQ(assets->GetGameCastle(), nullptr);
    EXPECT_EQ(assets->Get("notInTheManifest"), nullptr);
    EXPECT_EQ(GameTextAssets::kManifest.size(), 19u);
    // The root is static state, so without this later tests in the same process would still look
    // in the temporary folder.
    engine::Resources::SetRoot("");
}

}  // namespace
