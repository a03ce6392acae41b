#pragma once
// A boss PvP side's drafted line-up, and the heroes and items of the draft's
// pools. Entries are shared with the pool they were picked from. The castle
// and the hero stats read a line-up through the getters below.
#include <map>
#include <memory>
#include <vector>

#include "data/CharacterModel.h"
#include "data/ItemModel.h"

namespace quorvel::bossmodes {

class BossPVPItemModel {
public:
    int itemId{};
    int level{};
    int elvolutionLevel{};
    bool operator==(const BossPVPItemModel&) const = default;
};

class BossPVPHeroModel {
public:
    int charType{};
    int level{};
    int elvolutionLevel{};
    // Weapon, armor, artifact (up to three).
    std::vector<BossPVPItemModel> itemModelList;
    bool operator==(const BossPVPHeroModel&) const = default;
};

using HeroList = std::vector<std::shared_ptr<BossPVPHeroModel>>;

class BossPVPKLineupModel {
public:
    HeroList allyList;
    std::shared_ptr<BossPVPHeroModel> mainHero;

    void AddHero(std::shared_ptr<BossPVPHeroModel> hero) { allyList.push_back(std::move(hero)); }
    void AddMainHero(std::shared_ptr<BossPVPHeroModel> hero) { mainHero = std::move(hero); }
    void ResetMatch() {
        allyList.clear();
        mainHero.reset();
    }

    // A new definition copied from `config` at the hero's level and evolution.
    static std::shared_ptr<data::CharacterModel> GetCharacterModel(const BossPVPHeroModel& heroModel,
                                                                   const data::CharacterModel& config);
    // The ally of castle slot `slot` (1 to 4); null when the slot is empty or unknown.
    std::shared_ptr<data::CharacterModel> GetAllyCharacterModel(int slot) const;
    std::shared_ptr<data::CharacterModel> GetMainHeroCharacter() const;
    // Slots 1, 2, ... in pick order.
    std::map<int, std::shared_ptr<data::CharacterModel>> GetListSupport() const;
    // The items of the first ally of that kind, fresh copies at their levels;
    // empty when no ally of the line-up is of that kind.
    std::vector<std::shared_ptr<data::ItemModel>> GeIAlliestemModel(int charType) const;
};

}  // namespace quorvel::bossmodes
