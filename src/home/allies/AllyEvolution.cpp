/*
 * Works out the odds of an ally evolution and carries out one attempt. Candidates narrows
 * OwnedAllies to the instances that may be given up, Rate turns the chosen ones into a percentage,
 * and Evolve checks everything before it pays, draws and hands the materials to Consume. The
 * roster's models and their stored rows are matched by index, so both sides have to change
 * together.
 */
#include "home/allies/AllyEvolution.h"

#include <algorithm>

#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/PlayerData.h"
#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "home/HeroRows.h"
#include "home/heroes/HeroPrices.h"
#include "home/heroes/HeroUpgrades.h"

namespace quorvel::home {

float AllyEvolution::MaterialPercent(int targetEvolution, int materialEvolution) {
    switch (targetEvolution - materialEvolution) {
        case 1: return 50;
        case 2: return 20;
        case 3: return 10;
        case 4: return 4;
        default: return targetEvolution - materialEvolution <= 0 ? 100.0f : 0.0f;
    }
}

// An ally at evolution 2 targets 3: materials at 2 and 1 have gaps 1 and 2, giving 50 + 20, and a
// bonus of 10 makes 80.
float AllyEvolution::Rate(const data::CharacterModel& ally, const data::CharacterModel* mat1,
                          const data::CharacterModel* mat2, float bonus) {
    const int target = ally.evolutionLevel + 1;
    float rate = bonus;
    if (mat1) rate += MaterialPercent(target, mat1->evolutionLevel);
    if (mat2) rate += MaterialPercent(target, mat2->evolutionLevel);
    return std::min(100.0f, rate);
}

std::vector<std::shared_ptr<data::CharacterModel>> AllyEvolution::OwnedAllies() {
    std::vector<std::shared_ptr<data::CharacterModel>> out;
    data::PlayerData* roster = Roster();
    if (!roster) return out;
    // The list hands out the roster's own shared models, not copies, and refreshing the level
    // writes to them. Evolve relies on this when it compares materials by pointer.
    for (const auto& ally : roster->listSupportCharacter.listCharacters) {
        if (!ally) continue;
        auto it = roster->listAllyHeroesDB.find(ally->index);
        if (it == roster->listAllyHeroesDB.end() || !it->second) continue;
        ally->level = it->second->level;
        out.push_back(ally);
    }
    return out;
}

std::vector<std::shared_ptr<data::CharacterModel>> AllyEvolution::Candidates(const data::CharacterModel& ally) {
    std::vector<std::shared_ptr<data::CharacterModel>> out;
    for (const auto& other : OwnedAllies()) {
        if (other->charID != ally.charID || other->index == ally.index || other->equip) continue;
        out.push_back(other);
    }
    return out;
}

std::optional<Price> AllyEvolution::Cost(const data::CharacterModel& ally) { return HeroPrices::Evolution(ally); }

void AllyEvolution::Consume(const std::shared_ptr<data::CharacterModel>& material) {
    data::PlayerData* roster = Roster();
    if (!roster || !material) return;
    auto it = roster->listAllyHeroesDB.find(material->index);
    if (it == roster->listAllyHeroesDB.end()) return;
    // The row is still needed here through the iterator, so the map entry is erased only
    // afterwards.
    data::PlayerManager::GetInstance()->RemoveAllyHeroes(it->second, material.get());
    roster->listAllyHeroesDB.erase(it);
    if (auto* dm = shell::GameSession::Current().Find<data::GameDataManager>()) dm->RemoveAlliesHero(material.get());
}

AllyEvolution::Attempt AllyEvolution::Evolve(data::CharacterModel& ally,
                                             const std::shared_ptr<data::CharacterModel>& mat1,
                                             const std::shared_ptr<data::CharacterModel>& mat2, float bonus,
                                             const std::function<float()>& draw) {
    Attempt out;
    data::PlayerDataModel* profile = Profile();
    // The equality test stops one instance from filling both slots and counting twice.
    if (!profile || !ally.isSupport || (!mat1 && !mat2) || mat1 == mat2) return out;
    const float rate = Rate(ally, mat1.get(), mat2.get(), bonus);
    if (rate <= 0) return out;
    auto row = HeroRows::AllyRow(ally);
    if (!row) {
        out.result = Purchase::NotOwned;
        return out;
    }
    const auto candidates = Candidates(ally);
    // Membership is by pointer: a copy of an owned ally is refused even if its index matches.
    for (const auto& m : {mat1, mat2}) {
        if (m && std::find(candidates.begin(), candidates.end(), m) == candidates.end()) return out;
    }
    const std::optional<Price> price = Cost(ally);
    if (!price) {
        out.result = Purchase::AtCap;
        return out;
    }
    if (Purchase p = CanPay(*profile, *price, true); p != Purchase::Done) {
        out.result = p;
        return out;
    }
    if (price->coins > 0)
        data::PlayerManager::GetInstance()->SpendMoney(*profile, AsAmount(price->coins),
                                                       data::CurrencyDestination::Castle);
    if (price->gems > 0)
        data::PlayerManager::GetInstance()->SpendDiamond(*profile, AsAmount(price->gems),
                                                         data::CurrencyDestination::Castle);
    data::PlayerManager::GetInstance()->SavePlayerData();

    // The payment is already saved, so the outcome cannot undo it. Without a draw function the
    // number is 0, which succeeds at any rate that gets this far.
    const float r = draw ? draw() : 0.0f;
    out.success = !(r > rate / 100.0f);
    out.result = Purchase::Done;
    Consume(mat1);
    Consume(mat2);
    // A failure takes evolution 3 to 2, while at 1 the maximum of 1 and 0 keeps it at 1. The row
    // then gets the same value, so the saved ally matches the model.
    ally.evolutionLevel = out.success ? ally.evolutionLevel + 1 : std::max(1, ally.evolutionLevel - 1);
    row->evolutionLevel = ally.evolutionLevel;
    data::PlayerManager::GetInstance()->SaveAllyHeroes(row);
    return out;
}

}  // namespace quorvel::home
