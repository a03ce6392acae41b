#pragma once
// A main-hero or ally definition, with its evolution rows, growth per level
// and passive. Owned heroes are copies that share the definition's skills,
// evolution rows and passive.
#include <memory>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/SkillModel.h"
#include "engine/JsonMapping.h"

namespace quorvel::data {

class LevelUpCharacter {
public:
    int stt{};
    int evolutionID{};
    float damage{}, regain{}, range{}, timeReload{}, slow{}, stun{}, fallBack{}, atkRate{}, atkRange{}, crit{},
        critRate{}, blood{}, armor{}, percentEffect{};
};

class EvolutionLevel {
public:
    std::string name;
    std::string description;
    int level{};
    int maxLevel{};
    int evolutionID{};
    int goldEvolution{}, gemEvolution{}, goldLvUp{}, gemLvUp{};
    float damage{}, regain{}, atkRange{}, timeReload{}, slow{}, stun{}, fallBack{}, atkRate{}, crit{}, critRate{},
        blood{}, armor{}, percentEffect{};
    std::string spritePath;
    std::shared_ptr<LevelUpCharacter> _levelUpModel = std::make_shared<LevelUpCharacter>();
};

class AdditionPassiveEffect {
public:
    AdditionEffectType Type{AdditionEffectType::None};
    float AValue1{}, AValue2{}, AValue3{};
};

class CharacterPassive {
public:
    int Id{};
    PassiveActiveType ActiveType{PassiveActiveType::Always};
    int ValueToActive{};
    float BaseHeroDamagePercent{};
    std::shared_ptr<AdditionPassiveEffect> AdditionEffect = std::make_shared<AdditionPassiveEffect>();
    std::string spritePath;
};

class CharacterModel {
public:
    std::string name;
    std::string description;
    int charID{};
    int level{};
    int levelMax{};
    int evolutionLevel{};
    float damage{}, atkRate{}, crit{}, critRate{}, blood{}, slow{}, stun{}, armor{}, atkRange{}, fallBack{},
        percentEffect{}, regain{};
    float timeSlow{};
    int index{};
    float NormalBulletSpeed{0.5f};
    std::string spritePath;
    std::vector<std::shared_ptr<SkillModel>> skillList;
    std::vector<EvolutionLevel> evolutionList;
    std::shared_ptr<CharacterPassive> Passive = std::make_shared<CharacterPassive>();
    CharacterType characterTypes{CharacterType::Knight};
    DamageType damageTypes{DamageType::Physic};
    GameItemsType gameItemType{GameItemsType::Common};
    bool equip{};
    bool isSupport{};
    // Not in the file: the scroll position the hero list remembers.
    float scrollPosition{};

    // Copies every member the file carries; skills, evolution rows and the
    // passive stay shared with `other`.
    void CopyDataFromOtherChar(const CharacterModel& other);
    bool CheckLearnSkill(int index) const;
    // level += value, and the hero-upgrade quest counter.
    void UpgradeLevel(int value);

    // The evolution row at position evolutionLevel - 1, or null when the
    // level lies outside the list.
    const EvolutionLevel* CurrentEvolution() const;
};

class ListCharacter {
public:
    std::vector<std::shared_ptr<CharacterModel>> listCharacters;

    // Appends a new copy of each of the other list's heroes.
    void CopyDataFromOther(const ListCharacter& other);
    void AddNewCharacterModel(std::shared_ptr<CharacterModel> newChar);
    // 1 for an empty list, else the largest index + 1.
    int GetNewHeroIndex() const;
};

}  // namespace quorvel::data

QUORVEL_JSON_FIELDS(quorvel::data::LevelUpCharacter,
                    QJF(stt) QJF(evolutionID) QJF(damage) QJF(regain) QJF(range) QJF(timeReload) QJF(slow) QJF(stun)
                        QJF(fallBack) QJF(atkRate) QJF(atkRange) QJF(crit) QJF(critRate) QJF(blood) QJF(armor)
                            QJF(percentEffect))

QUORVEL_JSON_FIELDS(quorvel::data::EvolutionLevel,
                    QJF(name) QJF(description) QJF(level) QJF(maxLevel) QJF(evolutionID) QJF(goldEvolution)
                        QJF(gemEvolution) QJF(goldLvUp) QJF(gemLvUp) QJF(damage) QJF(regain) QJF(atkRange)
                            QJF(timeReload) QJF(slow) QJF(stun) QJF(fallBack) QJF(atkRate) QJF(crit) QJF(critRate)
                                QJF(blood) QJF(armor) QJF(percentEffect) QJF(spritePath) QJF(_levelUpModel))

QUORVEL_JSON_FIELDS(quorvel::data::AdditionPassiveEffect, QJF(Type) QJF(AValue1) QJF(AValue2) QJF(AValue3))

QUORVEL_JSON_FIELDS(quorvel::data::CharacterPassive, QJF(Id) QJF(ActiveType) QJF(ValueToActive)
                                                         QJF(BaseHeroDamagePercent) QJF(AdditionEffect) QJF(spritePath))

QUORVEL_JSON_FIELDS(quorvel::data::CharacterModel,
                    QJF(name) QJF(description) QJF(charID) QJF(level) QJF(levelMax) QJF(evolutionLevel) QJF(damage)
                        QJF(atkRate) QJF(crit) QJF(critRate) QJF(blood) QJF(slow) QJF(stun) QJF(armor) QJF(atkRange)
                            QJF(fallBack) QJF(percentEffect) QJF(regain) QJF(timeSlow) QJF(index) QJF(NormalBulletSpeed)
                                QJF(spritePath) QJF(skillList) QJF(evolutionList) QJF(Passive) QJF(characterTypes)
                                    QJF(damageTypes) QJF(gameItemType) QJF(equip) QJF(isSupport))

QUORVEL_JSON_FIELDS(quorvel::data::ListCharacter, QJF(listCharacters))
