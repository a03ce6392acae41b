#pragma once
// The state of a zone run: the stages of one zone played in a row, the castle
// share carried between them, the buffs picked and the rewards collected.
// Lives for the process; nothing of it is saved.
#include <functional>
#include <memory>
#include <vector>

#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"

namespace quorvel::battle {

enum class ZoneModeBuffType { atkSpeed = 0, Damage = 1, Regen = 2, MaxHp = 3 };

class ZoneModeBuff {
public:
    ZoneModeBuffType buffType = ZoneModeBuffType::atkSpeed;
    // A fraction: 0.1 is 10 %.
    float buffValue = 0;
    int buffCount = 1;

    float GetTotalBuffValue() const { return buffValue * static_cast<float>(buffCount); }
};

class ZoneModeReward {
public:
    int totalCoin = 0;
    int totalGem = 0;
    std::vector<data::BonusRecipe> bonusRecipes;
    std::vector<data::BonusMaterial> listMaterial;

    void ResetReward();
    void AddCoin(int value) { totalCoin += value; }
    void AddGem(int value) { totalGem += value; }
    // Appends copies of every entry; entries of the same id stay separate.
    void AddListRecipes(const std::vector<data::BonusRecipe>& list);
    void AddListMaterial(const std::vector<data::BonusMaterial>& list);
};

class ZoneModeController {
public:
    static ZoneModeController* GetInstance();

    int maxWave = 10;
    // The stage of the run being played, counted from 1.
    int currentWave = 1;
    // Share of the castle's hit points the next stage starts with.
    float currentBloodRate = 0;
    bool isInZoneMode = false;
    ZoneModeReward zoneModeReward;
    std::vector<ZoneModeBuff> listBuff;

    // The buff's value times the number of times it was picked; 0 when never picked.
    float GetBuffValue(ZoneModeBuffType buffType) const;
    const ZoneModeBuff* GetBuff(ZoneModeBuffType buffType) const;
    const std::vector<ZoneModeBuff>& GetAllBuff() const { return listBuff; }
    // A kind picked again counts once more; a new kind is appended.
    void AddBuff(const ZoneModeBuff& buff);
    void ResetMode();
    // Starts a run of the zone and opens the level popup for its first stage
    // (the popup's daily-play check applies to that stage only). False, with
    // a log line and no popup, when the zone has no first stage to open.
    bool StartZone(int zone);
    bool IsMaxLevel() const { return currentWave >= maxWave; }
    void NextZone() { ++currentWave; }
    // Takes the castle's current share of its hit points for the next stage.
    void UpdateCurrentBlood();
};

}  // namespace quorvel::battle
