#pragma once
// The catalogue of craft recipes for the run: the four recipe assets with
// the player's recipe counts merged in, filed by kind and by hero class, the
// lookup by id and the count of recipes craftable right now.
#include <memory>
#include <vector>

#include "data/CraftModel.h"
#include "shell/GameSession.h"

namespace quorvel::home {

class CraftManager {
public:
    data::ListCraftRecipeModel listCraftWeaponModel;
    data::ListCraftRecipeModel listCraftArmorModel;
    data::ListCraftRecipeModel listCraftArtifactModel;
    data::ListCraftRecipeModel listCraftMaterialModel;
    data::ListCraftRecipeModel listCraftAllModel;
    data::ListCraftRecipeModel listCraftKnightModel;
    data::ListCraftRecipeModel listCraftArcherModel;
    data::ListCraftRecipeModel listCraftMageModel;
    int numbCanCraft{};

    // Builds the catalogue on first use from the text assets and the
    // player's craft rows.
    static CraftManager* GetInstance();

    std::shared_ptr<data::CraftModel> GetCraftModelByID(int craftID) const;
    static std::shared_ptr<data::CraftModel> GetCraftWithID(const data::ListCraftRecipeModel& list, int craftID);
    // Recounts the craftable weapon, armor and artifact recipes; raises the
    // recipe-change flag when the count changed.
    void CheckCanCraftItem();
    static bool CheckMaterialCraft(const data::CraftItem& item);

    std::vector<std::shared_ptr<data::CraftModel>>& GetListCraftWeapon() { return listCraftWeaponModel.listCraftModel; }
    std::vector<std::shared_ptr<data::CraftModel>>& GetListCraftArmor() { return listCraftArmorModel.listCraftModel; }
    std::vector<std::shared_ptr<data::CraftModel>>& GetListCraftArtifact() {
        return listCraftArtifactModel.listCraftModel;
    }
    std::vector<std::shared_ptr<data::CraftModel>>& GetListCraftMaterial() {
        return listCraftMaterialModel.listCraftModel;
    }
    std::vector<std::shared_ptr<data::CraftModel>>& GetListCraftKnight() { return listCraftKnightModel.listCraftModel; }
    std::vector<std::shared_ptr<data::CraftModel>>& GetListCraftArcher() { return listCraftArcherModel.listCraftModel; }
    std::vector<std::shared_ptr<data::CraftModel>>& GetListCraftMage() { return listCraftMageModel.listCraftModel; }
    std::vector<std::shared_ptr<data::CraftModel>>& GetListCraftAll() { return listCraftAllModel.listCraftModel; }

private:
    void Build();
    void CheckCraftPlayer(data::ListCraftRecipeModel& list);
};

}  // namespace quorvel::home
