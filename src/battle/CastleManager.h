#pragma once
// What a battle needs of the castle store: the castle definitions (the
// "gameCastle" text asset), the player's castle row bound to its definition,
// and the two line-ups by slot (the player's allies, the tutorial's).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CastleDBModel.h"
#include "data/CharacterModel.h"
#include "engine/JsonMapping.h"

namespace quorvel::battle {

class CastleLevelupModel {
public:
    std::string name;
    std::string description;
    float blood{};
    int level{};
    float armor{};
    float regain{};
    int slot{};
    std::string spritePath;
    int gemUpgrade{};
    int coinUpgrade{};
};

class CastleModel {
public:
    std::string name;
    std::string description;
    int castleId{};
    float blood{};
    int level{1};
    float armor{};
    float regain{};
    int slot{};
    std::string spritePath;
    // Entry k describes castle level k + 1.
    std::vector<std::shared_ptr<CastleLevelupModel>> listLevelUp;
    std::string slotCastle;

    // Every field; the level table is shared.
    void CopyFromOther(const CastleModel& other) { *this = other; }
    // The row of `castleLevel` (clamped into the table), or null for an empty table.
    std::shared_ptr<CastleLevelupModel> LevelRow(int castleLevel) const;
};

class ListCastle {
public:
    std::vector<std::shared_ptr<CastleModel>> listCastle;
};

class CastleManager {
public:
    // Created on first use: the definitions from the text asset (or, once the
    // asset holder is gone, from the data resource).
    static CastleManager* GetInstance();

    ListCastle listCastle;
    std::shared_ptr<data::CastleDBModel> curCastleDBModel;
    std::shared_ptr<CastleModel> curCastleModel;
    // The owned allies placed in slots 1 to 4.
    std::map<int, std::shared_ptr<data::CharacterModel>> listSupportHero;
    // The fixed line-up of the tutorial battle.
    std::map<int, std::shared_ptr<data::CharacterModel>> listSupportHeroTutorial;

    // Binds the player's row once; later calls do nothing.
    void GetCastleData();
    // Stores the row (nothing without the player store's database) and marks
    // the table changed for the cloud copy.
    void UpdateCastle(const data::CastleDBModel& row);
    // The castle back to level 1 with no allies, stored; then the store is
    // dropped so the next use loads and binds again.
    void ResetData();
    // The level table's length: the highest castle level.
    int MaxLevel() const;
    // The row's slot fields in slot order 1..4.
    static std::vector<int> SlotFields(const data::CastleDBModel& row);
};

}  // namespace quorvel::battle

QUORVEL_JSON_FIELDS(quorvel::battle::CastleLevelupModel,
                    QJF(name) QJF(description) QJF(blood) QJF(level) QJF(armor) QJF(regain) QJF(slot) QJF(spritePath)
                        QJF(gemUpgrade) QJF(coinUpgrade))
QUORVEL_JSON_FIELDS(quorvel::battle::CastleModel,
                    QJF(name) QJF(description) QJF(castleId) QJF(blood) QJF(level) QJF(armor) QJF(regain) QJF(slot)
                        QJF(spritePath) QJF(listLevelUp) QJF(slotCastle))
QUORVEL_JSON_FIELDS(quorvel::battle::ListCastle, QJF(listCastle))
