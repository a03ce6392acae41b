/*
 * Copies heroes between lists, tests skill requirements, raises levels and picks evolution rows.
 * Copied heroes are separate objects, but their skills and passive are shared by pointer, so a
 * change made through one hero shows in the others.
 */
#include "data/CharacterModel.h"

#include <algorithm>

#include "data/QuestHelper.h"

namespace quorvel::data {

void CharacterModel::CopyDataFromOtherChar(const CharacterModel& other) {
    // The whole-object assignment would overwrite this value too, so it is saved first and put
    // back.
    const float keepScroll = scrollPosition;
    *this = other;  // the shared pointers keep skills and passive shared
    scrollPosition = keepScroll;
}

bool CharacterModel::CheckLearnSkill(int skillIndex) const {
    if (skillIndex < 0 || static_cast<size_t>(skillIndex) >= skillList.size()) return false;
    const auto& skill = skillList[static_cast<size_t>(skillIndex)];
    if (!skill) return false;
    return level >= skill->characterLevel && evolutionLevel >= skill->characterEvolution;
}

void CharacterModel::UpgradeLevel(int value) {
    level += value;
    QuestHelper::OnUpgradeHero(value);
}

const EvolutionLevel* CharacterModel::CurrentEvolution() const {
    // Levels count from 1: with three rows, 1 to 3 pick rows 0 to 2, while 0 or 4 gives null. The
    // returned pointer is valid only while evolutionList is unchanged.
    if (evolutionLevel < 1 || static_cast<size_t>(evolutionLevel) > evolutionList.size()) return nullptr;
    return &evolutionList[static_cast<size_t>(evolutionLevel - 1)];
}

void ListCharacter::CopyDataFromOther(const ListCharacter& other) {
    // `other` must be a different list, since appending to the list being walked can invalidate
    // the loop.
    for (const auto& hero : other.listCharacters) {
        if (!hero) continue;
        auto copy = std::make_shared<CharacterModel>();
        copy->CopyDataFromOtherChar(*hero);
        listCharacters.push_back(std::move(copy));
    }
}

void ListCharacter::AddNewCharacterModel(std::shared_ptr<CharacterModel> newChar) {
    listCharacters.push_back(std::move(newChar));
}

int ListCharacter::GetNewHeroIndex() const {
    if (listCharacters.empty()) return 1;
    int best = 0;
    bool any = false;
    for (const auto& hero : listCharacters) {
        if (!hero) continue;
        // The first hero sets the maximum outright. Indexes 3, 7 and 5 give 8; a list of nulls
        // gives 1.
        best = any ? std::max(best, hero->index) : hero->index;
        any = true;
    }
    return any ? best + 1 : 1;
}

}  // namespace quorvel::data
