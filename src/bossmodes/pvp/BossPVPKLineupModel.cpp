/*
 * Turns the compact heroes of a line-up into full character and item models. The line-up holds
 * just ids, levels and items; the rest comes from the game data, looked up by charType or item id.
 * The results are new copies carrying the line-up's levels, and whatever cannot be looked up is
 * returned as null or left out.
 */
#include "bossmodes/pvp/BossPVPKLineupModel.h"

#include "data/GameDataManager.h"

namespace quorvel::bossmodes {

std::shared_ptr<data::CharacterModel> BossPVPKLineupModel::GetCharacterModel(const BossPVPHeroModel& heroModel,
                                                                             const data::CharacterModel& config) {
    auto copy = std::make_shared<data::CharacterModel>();
    copy->CopyDataFromOtherChar(config);
    // Set after the copy, so the line-up's values replace those of the config.
    copy->level = heroModel.level;
    copy->evolutionLevel = heroModel.elvolutionLevel;
    return copy;
}

std::shared_ptr<data::CharacterModel> BossPVPKLineupModel::GetAllyCharacterModel(int slot) const {
    // Slots count from 1, so slot 1 reads index 0; 0 or a slot past the list gives null.
    if (slot < 1 || slot > static_cast<int>(allyList.size())) return nullptr;
    const auto& hero = allyList[static_cast<size_t>(slot - 1)];
    auto* dm = data::GameDataManager::GetInstance();
    auto config = hero && dm ? dm->GetAlliesHeroWithID(hero->charType) : nullptr;
    return config ? GetCharacterModel(*hero, *config) : nullptr;
}

std::shared_ptr<data::CharacterModel> BossPVPKLineupModel::GetMainHeroCharacter() const {
    auto* dm = data::GameDataManager::GetInstance();
    auto config = mainHero && dm ? dm->GetMainHeroWithId(mainHero->charType) : nullptr;
    return config ? GetCharacterModel(*mainHero, *config) : nullptr;
}

std::map<int, std::shared_ptr<data::CharacterModel>> BossPVPKLineupModel::GetListSupport() const {
    std::map<int, std::shared_ptr<data::CharacterModel>> out;
    // Keys are slot numbers, and a slot that does not resolve leaves a gap instead of a null
    // entry.
    for (int slot = 1; slot <= static_cast<int>(allyList.size()); ++slot)
        if (auto ally = GetAllyCharacterModel(slot)) out[slot] = ally;
    return out;
}

std::vector<std::shared_ptr<data::ItemModel>> BossPVPKLineupModel::GeIAlliestemModel(int charType) const {
    std::vector<std::shared_ptr<data::ItemModel>> out;
    auto* dm = data::GameDataManager::GetInstance();
    for (const auto& ally : allyList) {
        if (!ally || ally->charType != charType) continue;
        for (const auto& item : ally->itemModelList) {
            auto def = dm ? dm->GetItemWithId(item.itemId) : nullptr;
            if (!def) continue;
            auto copy = std::make_shared<data::ItemModel>();
            copy->CopyFromOther(*def);
            copy->level = item.level;
            out.push_back(copy);
        }
        // Only the first ally of this type counts, even if it has no items.
        break;
    }
    return out;
}

}  // namespace quorvel::bossmodes
