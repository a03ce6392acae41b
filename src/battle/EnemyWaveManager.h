#pragma once
// The campaign wave spawner: once the castle has placed its heroes it loads
// the level, spawns its waves from the enemy pool scaled by mode and zone,
// hands out the coins killed enemies drop, counts kills, starts a wave early
// when the field is cleared and decides victory after the last wave.
#include <memory>
#include <string>
#include <vector>

#include "data/EnemyModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneInstance.h"
#include "engine/Signal.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::battle {

class IEnemy;
class BirdSupplyUI;
class CoinGroup;
class PanelWaveStep;
class WaveProgressBar;

class EnemyWaveManager : public engine::Component {
public:
    // The spawner of the running campaign battle; null elsewhere and before
    // the castle has placed its heroes.
    static EnemyWaveManager* GetInstance() { return engine::SceneInstance<EnemyWaveManager>::Get(); }
    static constexpr int kGridColumns = 21;

    // The battle's boss markers, handed to every enemy set up here.
    std::vector<engine::Vector2> bossPos;
    // Raised once per handled enemy death.
    engine::Signal<> OnEnemyKill;
    int numbEnemyKill = 0;
    // Coins picked up in this battle.
    int collectedMoney = 0;
    // The enemies alive that hold off victory.
    std::vector<IEnemy*> listEnemy;

    std::shared_ptr<data::LevelModel> currentLevel;
    // Index of the next wave to spawn.
    int curWave = 0;
    // Entries of the latest wave still in their start-up.
    int curSpawmEnemy = 0;
    bool checkEndGame = false;
    int _spawnedEnemyCount = 0;
    float replayValue = 1.0f;
    int mBirdWave = -1;
    // Hides the wave panel and progress bar.
    bool forAds = false;
    // The spawn grid: rows of 21 points; entry (x, y) spawns at point x + 21 * y.
    std::vector<engine::Vector3> spawnPoints;
    // Where dropped coins fly.
    engine::Vector3 coinTarget;
    CoinGroup* _coinGroup = nullptr;
    PanelWaveStep* _panelWaveStep = nullptr;
    WaveProgressBar* _waveProgressBar = nullptr;
    engine::ui::Text* lblWaveNumb = nullptr;
    engine::ui::Text* lblLevelName = nullptr;
    // The supply bird leaves the scene when it has flown or been claimed.
    engine::Ref<BirdSupplyUI> birdSupplyUI;

    const std::shared_ptr<data::LevelModel>& GetCurrentLevel() const { return currentLevel; }
    const std::shared_ptr<data::LevelModel>& GetLevelMode() const { return currentLevel; }
    const std::vector<IEnemy*>& GetListEnemy() const { return listEnemy; }
    std::vector<IEnemy*> GetNereastEnemies(engine::Vector2 from, int amount) const;

    // An enemy made by another enemy: a copy of definition `parentID` typed
    // Archer, set up with `hp` and counted among the living.
    void AddEnemy(IEnemy* enemy, int parentID, int hp);
    // A boss's minion from template `enemyTemplate` at (posX, posY) with the
    // definition `enemyID`; minions do not hold off victory.
    IEnemy* BossCallEnemySpawn(const std::string& enemyTemplate, float posX, float posY, int enemyID);
    // Hooks the spawner's handlers to an enemy made elsewhere.
    void SpawnNewEnemy(IEnemy* enemy);
    // The death handler: kill counts, the coin, the next wave, victory.
    void OnEnemyDieing(IEnemy* enemy);
    void CollectMoney(int value);
    // The castle fell: no more waves, every listed enemy stands still.
    void OnGameOver();

    // The coins an enemy drops (before the floor of 1 is applied to a young spider).
    static int CoinsFor(const data::EnemyModel& enemy, bool childSpider);
    // The level entry the battle plays: the trial's, the tutorial's or the selected one.
    static std::shared_ptr<data::LevelSaveModel> ChooseLevelEntry();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Opening();
    engine::Routine SpawnWaves();
    engine::Routine SpawnOne(data::EnemyWaveModel entry, bool newWave, int waveIndex);
    void StartWave(int index);
    void RestartWaveRoutine();
    void Subscribe(IEnemy* enemy, bool withSpawn);
    void Unsubscribe(IEnemy* enemy);
    void ShowWaveNumber(int wave);

    engine::RoutineHandle waveRoutine_;
    bool opened_ = false;
    struct Subscription {
        IEnemy* enemy;
        engine::SignalToken spawn, die, attack;
    };
    std::vector<Subscription> subscriptions_;
};

}  // namespace quorvel::battle
