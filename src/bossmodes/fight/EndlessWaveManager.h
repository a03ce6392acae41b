#pragma once
// The fight of the boss-hunter and boss PvP modes in "BossHunterScene": no
// fixed waves, but waves drawn from one small level file whose placeholder
// enemies become kinds drawn from four pools, scaled to hit points drawn from
// the boss's star. Four waves 15 s apart open the fight (the hunter boss comes
// with the second); from 30 s after the boss, groups of three or four waves
// follow until the boss dies or the castle falls. Each wave fills an anger bar;
// full, it doubles the speed and damage of new enemies for 20 s (damage still
// capped). The driver keeps the live enemies the boss's bonus skills act on,
// counts kills, and ends the fight: the boss's death brings slow motion and
// then the victory popup (the PvP result panel in a PvP match).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/IEndlessWaveDriver.h"
#include "bossmodes/hunters/IHunterFight.h"
#include "bossmodes/records/BossHunterModel.h"
#include "data/BossHunterDBModel.h"
#include "data/EnemyModel.h"
#include "data/LevelModel.h"
#include "data/SkillModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace quorvel::battle {
class IEnemy;
}  // namespace quorvel::battle

namespace quorvel::bossmodes {

class EnemyBossHunter;

class EndlessWaveManager : public engine::Component, public IHunterFight {
public:
    static constexpr int kGridColumns = 21;
    static constexpr int kGridRows = 17;
    static constexpr int kBossCell = 264;
    static constexpr int kFirstPhaseWaves = 4;
    static constexpr float kEnemyDamageCap = 150;

    // The scene's driver; set when the scene makes it, null elsewhere.
    static EndlessWaveManager* Instance;

    engine::ui::Text* lblWaveNumb = nullptr;
    engine::ui::Text* lblLevelName = nullptr;
    engine::ui::Text* lblBossBlood = nullptr;
    engine::ui::Image* imgBossProgess = nullptr;
    engine::ui::Image* imgAngryProgress = nullptr;
    // The egg template of the summon skills.
    std::string enemyEgg;
    engine::Ref<engine::GameObject> enemyBoss;
    std::shared_ptr<data::LevelModel> currentLevel;
    static constexpr std::array<int, 7> smallEnemy = {1, 2, 3, 4, 5, 16, 19};
    static constexpr std::array<int, 7> normailEnemy = {6, 7, 8, 9, 10, 11, 20};
    static constexpr std::array<int, 6> bigEnemy = {12, 13, 14, 15, 17, 18};
    static constexpr std::array<int, 3> miniBossEnemy = {26, 27, 21};
    data::WaveModel _waveModel;
    // The spawn grid, 21 to a row: cell x + y * 21.
    std::vector<engine::Vector3> spawnGrid;
    std::vector<engine::Vector2> bossPos;
    std::shared_ptr<BossHunterModel> curBossHunter;
    std::vector<battle::IEnemy*> listEnemy;
    engine::ui::Text* lblBossSkillEffect = nullptr;
    engine::GameObject* bossSkillEffectParticle = nullptr;
    engine::GameObject* bossbloodObj = nullptr;
    engine::GameObject* AngryFire = nullptr;
    float shieldBulfFromBoss = 0;
    BossModel _curbossLevel;
    int numbWave = 0;
    int bossSpawn = 0;
    float curAngryProgress = 0;
    float angryPower = 1;
    bool bossAngry = false;
    bool isEndGame = false;
    std::shared_ptr<data::BossHunterDBModel> _bossDBModel;
    engine::RoutineHandle _spawnNewWaveAfterBoss;

    // Raised when the boss is on the field (the boss PvP clock, the intro).
    engine::Signal<EnemyBossHunter*> OnBossSpawned;

    // Makes this the scene's driver.
    void Register();
    // The grid cell's position (the first cell for one out of range).
    engine::Vector3 GridPoint(int cell) const override;

    // battle::IEndlessWaveDriver
    void OnGameOver() override;
    void AddEnemy(battle::IEnemy* enemy, int parentID, int hp) override;
    battle::IEnemy* BossCallEnemySpawn(const std::string& enemyTemplate, engine::Vector2 pos, int enemyID,
                                       float blood) override;
    void SpawnNewEnemy(battle::IEnemy* enemy) override;

    void OnEnemyDieing(battle::IEnemy* enemy);

    // The bonus skills' effects on the live enemies (routines on the driver).
    engine::Routine BuildShield(data::SkillModel skill);
    engine::Routine BossSkillRecoverHPAll(data::SkillModel skill);
    engine::Routine BossSkillBulfAll(data::SkillModel skill);
    engine::Routine BossSkillSummonEnemy(data::SkillModel skill);
    engine::Routine BossSkillSummonMiniBoss(data::SkillModel skill);
    void CastShield(data::SkillModel skill) override;
    void CastRecoverAll(data::SkillModel skill) override;
    void CastBuffAll(data::SkillModel skill) override;
    void CastSummonEnemies(data::SkillModel skill) override;
    void CastSummonMiniBoss(data::SkillModel skill) override;
    // Shows a bonus skill's caption for 3 s.
    void BossUsedSkillEffect(const std::string& text);

    // The multiplier of a wave: hit points drawn (target) over the wave's own
    // (sum; 1 when the wave has no hit points or they are equal) times the growth by wins and waves.
    static float WaveMultiplier(float target, int64_t sum, int wins, int wave);
    // A wave enemy's damage: multiplier x true damage x anger, at most 150.
    static float WaveEnemyDamage(float multiplier, float trueDamage, float angryPower);
    // Swaps the placeholders 1, 2 (small), 3, 16 (normal) and 14 (big) of a wave
    // for the kinds drawn (S1, S2, N1, N2, B).
    static void SwapPlaceholders(data::WaveModel& wave, int s1, int s2, int n1, int n2, int b);

    bool IsGameOver() const { return gameOver_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SpawnFirstStart();
    engine::Routine SpawnBoss();
    engine::Routine SpawnNewWaveAfterBoss();
    engine::Routine SpawmEnemyRandom(data::EnemyWaveModel entry, float multiplier);
    engine::Routine BossAngry();
    engine::Routine Caption(std::string text);
    engine::Routine EntryWobble(battle::IEnemy* enemy);
    void SpawmNewWave();
    void OnBossDie(battle::IEnemy* boss);
    void CountKill(const battle::IEnemy& enemy);
    void Subscribe(battle::IEnemy* enemy, bool bossDeath);
    void Unsubscribe(battle::IEnemy* enemy);
    void FreezeLiveEnemies();
    void LayEggs(const std::string& kindTemplate, int enemyID, float blood, int rows, int perRow, int xOffset);
    bool Stopped() const { return isEndGame || gameOver_; }
    float DrawWaveBlood() const;

    engine::RoutineHandle firstPhase_;
    engine::RoutineHandle anger_;
    bool gameOver_ = false;
    struct Subscription {
        battle::IEnemy* enemy;
        engine::SignalToken spawn, die, attack;
        // The enemy's object, when it is one: at a scene's end it may be
        // destroyed before this manager, and its signals with it.
        engine::Ref<engine::Component> object;
        bool hasObject = false;
    };
    std::vector<Subscription> subscriptions_;
};

}  // namespace quorvel::bossmodes
