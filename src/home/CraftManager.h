#pragma once
// The catalogue of craft recipes for the run: the four recipe assets with
// the player's recipe counts merged in, filed by kind and by hero class, the
// lookup by id and the count of recipes craftable right now.
#include <memory>
#include <vector>

#include "data/CraftModel.h"

namespace quorvel::DataManager {

class CraftManager {
public:
    static inline std::shared_ptr<CraftManager> instance;

    ListCraftRecipeModel listCraftWeaponModel;
    ListCraftRecipeModel listCraftArmorModel;
    ListCraftRecipeModel listCraftArtifactModel;
    ListCraftRecipeModel listCraftMaterialModel;
    ListCraftRecipeModel listCraftAllModel;
    ListCraftRecipeModel listCraftKnightModel;
    ListCraftRecipeModel listCraftArcherModel;
    ListCraftRecipeModel listCraftMageModel;
    int numbCanCraft{};

    // Builds the catalogue on first use from the text assets and the
    // player's craft rows.
    static CraftManager* GetInstance();
    static void ResetData() { instance.reset(); }

    std::shared_ptr<CraftModel> GetCraftModelByID(int craftID) const;
    static std::shared_ptr<CraftModel> GetCraftWithID(const ListCraftRecipeModel& list, int craftID);
    // Recounts the craftable weapon, armor and artifact recipes; raises the
    // recipe-change flag when the count changed.
    void CheckCanCraftItem();
    static bool CheckMaterialCraft(const CraftItem& item);

    std::vector<std::shared_ptr<CraftModel>>& GetListCraftWeapon() { return listCraftWeaponModel.listCraftModel; }
    std::vector<std::shared_ptr<CraftModel>>& GetListCraftArmor() { return listCraftArmorModel.listCraftModel; }
    std::vector<std::shared_ptr<CraftModel>>& GetListCraftArtifact() { return listCraftArtifactModel.listCraftModel; }
    std::vector<std::shared_ptr<CraftModel>>& GetListCraftMaterial() { return listCraftMaterialModel.listCraftModel; }
    std::vector<std::shared_ptr<CraftModel>>& GetListCraftKnight() { return listCraftKnightModel.listCraftModel; }
    std::vector<std::shared_ptr<CraftModel>>& GetListCraftArcher() { return listCraftArcherModel.listCraftModel; }
    std::vector<std::shared_ptr<CraftModel>>& GetListCraftMage() { return listCraftMageModel.listCraftModel; }
    std::vector<std::shared_ptr<CraftModel>>& GetListCraftAll() { return listCraftAllModel.listCraftModel; }

private:
    void Build();
    void CheckCraftPlayer(ListCraftRecipeModel& list);
};

}  // namespace quorvel::DataManager
