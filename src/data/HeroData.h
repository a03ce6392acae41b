#pragma once
// One hero's computed stats: from its evolution row, its growth per level
// and the items it wears. Nothing is cached; every query recomputes in
// single-precision floats.
#include <functional>
#include <memory>
#include <vector>

#include "data/CharacterModel.h"
#include "data/ItemModel.h"

namespace quorvel::data {

class MainHeroesDBModel;

class HeroData {
public:
    std::shared_ptr<CharacterModel> curHero;
    std::shared_ptr<MainHeroesDBModel> heroDBModel;
    std::vector<std::shared_ptr<ItemModel>> listItems;
    int weaponID{};

    // Binds a main hero or an ally and collects the items it wears from the
    // player's rows.
    void SetHeroModel(std::shared_ptr<CharacterModel> hero);
    // Binds an ally without the boss PvP rules.
    void SetAlliesHeroModel(std::shared_ptr<CharacterModel> hero);

    float GetHeroDamage();
    float GetHeroCrit();
    float GetHeroCritRate();
    float GetHeroArmor() const;
    float GetHeroBlood() const;
    float GetHeroAtkRate() const;
    float GetHeroslow() const;
    float GetHeroStun() const;
    float GetHeroFallback() const;
    float GetHeroAtkRange() const;
    float GetHeroPercentEffect() const;
    float GetHeroRegain() const;
    float GetHeroTimeSlow() const;
    float GetBulletSpeed() const;
    // Attack rate x damage (single precision), rounded half to even.
    double GetHeroDPS();

    std::shared_ptr<SkillModel> GetHeroSkill(int index) const;
    std::shared_ptr<CharacterPassive> GetPassive() const;
    std::shared_ptr<CharacterModel> GetCurHero() const { return curHero; }

private:
    void CollectAllyItems();
    void AddItemByCounter(int counterID);
    void RaiseEvolution();
    // The evolution row (position clamped into the list) and its growth;
    // zero rows when the hero has none.
    const EvolutionLevel& Evolution() const;
    float Steps() const;
};

}  // namespace quorvel::data
