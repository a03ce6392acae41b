/*
 * Loads the four craft recipe tables when the session has no catalogue yet, merges in what the
 * player owns, and answers lookups and craftability checks from them. Build sorts each kind and
 * then files the same recipe objects into the all and hero-class lists, so a canCraft set through
 * the weapon list shows in those lists too. numbCanCraft stays 0 until CheckCanCraftItem runs, and
 * that call has to be repeated after the player's items or recipe counts change.
 */
#include "home/CraftManager.h"

#include "data/FileUtils.h"
#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerData.h"
#include "shell/GameNotifiManager.h"

namespace quorvel::home {

CraftManager* CraftManager::GetInstance() {
    if (auto* found = shell::GameSession::Current().Find<CraftManager>()) return found;
    auto keep = std::make_shared<CraftManager>();
    shell::GameSession::Current().Set(keep);  // published before loading
    keep->Build();
    return keep.get();
}

void CraftManager::Build() {
    auto& assets = data::GameDataManager::Assets();
    listCraftWeaponModel = data::FileUtils::LoadJsonFileWithtextAsset<data::ListCraftRecipeModel>(
        assets.GetGame_craft_weapon_recipe(), "game_craft_weapon_recipe");
    listCraftArmorModel = data::FileUtils::LoadJsonFileWithtextAsset<data::ListCraftRecipeModel>(
        assets.GetGame_craft_armor_recipe(), "game_craft_armor_recipe");
    listCraftArtifactModel = data::FileUtils::LoadJsonFileWithtextAsset<data::ListCraftRecipeModel>(
        assets.GetGame_craft_artifact_recipe(), "game_craft_artifact_recipe");
    listCraftMaterialModel = data::FileUtils::LoadJsonFileWithtextAsset<data::ListCraftRecipeModel>(
        assets.GetGame_craft_material_recipe(), "game_craft_material_recipe");

    // The player's rows go in before the sort, so it sees isHave and numbCraft already set. Filing
    // comes after both, so the all list runs weapons, armor, artifacts, materials, each in its
    // sorted order.
    for (auto* list : {&listCraftWeaponModel, &listCraftArmorModel, &listCraftArtifactModel, &listCraftMaterialModel}) {
        CheckCraftPlayer(*list);
        list->SortListCraftModel();
    }

    listCraftAllModel.listCraftModel.clear();
    listCraftArcherModel.listCraftModel.clear();
    listCraftKnightModel.listCraftModel.clear();
    listCraftMageModel.listCraftModel.clear();
    for (auto* list : {&listCraftWeaponModel, &listCraftArmorModel, &listCraftArtifactModel, &listCraftMaterialModel}) {
        for (const auto& recipe : list->listCraftModel) {
            if (!recipe) continue;
            listCraftAllModel.listCraftModel.push_back(recipe);
            switch (recipe->characterType) {
                case data::CharacterType::Knight: listCraftKnightModel.listCraftModel.push_back(recipe); break;
                case data::CharacterType::Magic: listCraftMageModel.listCraftModel.push_back(recipe); break;
                case data::CharacterType::Archer: listCraftArcherModel.listCraftModel.push_back(recipe); break;
                // A recipe for none of these three classes stays out of the class lists but is
                // already in the all list.
                default: break;
            }
        }
    }
}

void CraftManager::CheckCraftPlayer(data::ListCraftRecipeModel& list) {
    auto* manager = shell::GameSession::Current().Find<data::GameDataManager>();
    if (!manager || !manager->playerData) return;
    for (const auto& row : manager->playerData->listCraftModel) {
        if (!row) continue;
        // Craft ids of the other kinds find nothing in this list and are skipped, so the same rows
        // can be run over all four lists. Recipes without a row keep the values they were loaded
        // with.
        auto recipe = GetCraftWithID(list, row->craftID);
        if (!recipe) continue;
        recipe->isHave = true;
        recipe->numbCraft = row->craftNumb;
    }
}

std::shared_ptr<data::CraftModel> CraftManager::GetCraftWithID(const data::ListCraftRecipeModel& list, int craftID) {
    for (const auto& recipe : list.listCraftModel) {
        if (recipe && recipe->craftId == craftID) return recipe;
    }
    return nullptr;
}

std::shared_ptr<data::CraftModel> CraftManager::GetCraftModelByID(int craftID) const {
    // The id alone picks the list, upper bounds included: 200 is looked up among weapons, 201
    // among armor, 600 among artifacts, 601 to 1000 among materials.
    if (craftID > 1000) return nullptr;
    if (craftID <= 200) return GetCraftWithID(listCraftWeaponModel, craftID);
    if (craftID <= 400) return GetCraftWithID(listCraftArmorModel, craftID);
    if (craftID <= 600) return GetCraftWithID(listCraftArtifactModel, craftID);
    return GetCraftWithID(listCraftMaterialModel, craftID);
}

bool CraftManager::CheckMaterialCraft(const data::CraftItem& item) {
    auto* manager = shell::GameSession::Current().Find<data::GameDataManager>();
    if (!manager || !manager->playerData) return false;
    const auto rows = manager->playerData->GetItemCraftWithID(item.itemId);
    if (rows.empty()) return false;
    // A single row counts by its numb, several rows count one each: one row with numb 5 covers a
    // need of 3, and so do three rows whatever their numb.
    const int held = rows.size() == 1 ? rows.front()->numb : static_cast<int>(rows.size());
    return rows.front()->equip == 0 && held >= item.numbItem;
}

void CraftManager::CheckCanCraftItem() {
    const int old = numbCanCraft;
    numbCanCraft = 0;
    for (auto* list : {&listCraftWeaponModel, &listCraftArmorModel, &listCraftArtifactModel}) {
        for (const auto& recipe : list->listCraftModel) {
            if (!recipe || recipe->numbCraft < 1) continue;
            // A recipe with no ingredients counts as not craftable.
            bool ok = !recipe->listCraftItems.empty();
            for (const auto& ingredient : recipe->listCraftItems) {
                if (!CheckMaterialCraft(ingredient)) {
                    ok = false;
                    break;
                }
            }
            recipe->canCraft = ok;
            if (ok) ++numbCanCraft;
        }
    }
    if (numbCanCraft != old) quorvel::shell::GameNotifiManager::GetInstance()->changeItemRecipe = true;
}

}  // namespace quorvel::home
