/*
 * Drives a complete battle from a test without scene or level files. SetUp loads small castle and
 * enemy tables, registers FakeEnemy under the enemy template names and resets the state shared
 * through static accessors. A test then fills `level`, calls Begin to build spawner, castle, play
 * controller and popup host, and moves time with Seconds or UntilWavesStart. Spawned enemies land
 * in the spawner's list, where Living and KillAll reach them; their deaths go back to the battle
 * through OnEnemyDieing.
 */
#pragma once
// A battle on the fixed-step clock with small stand-ins: enemies that stand
// where they spawn and die when told (or after a set time), a castle table of
// ten known levels, and a level given as a model instead of a file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleNames.h"
#include "battle/BattlePopups.h"
#include "battle/CastleIngameController.h"
#include "battle/CastleManager.h"
#include "battle/EnemyBulf.h"
#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "battle/GamePopupInGameController.h"
#include "battle/GameStats.h"
#include "battle/IEnemy.h"
#include "battle/ZoneModeController.h"
#include "data/StaticDataFixture.h"
#include "engine/Component.h"
#include "engine/Templates.h"
#include "engine/Time.h"

namespace battletest {

// An enemy that stands still; Kill raises its death once. With `lifeTime`
// set it dies by itself after that much play, striking the castle each second
// with its model's damage meanwhile.
class FakeEnemy : public engine::Component, public quorvel::battle::IEnemy {
public:
    // Static, so one assignment governs every fake, including those the spawner creates later. 0
    // means an enemy lives until Kill is called.
    static inline float lifeTime = 0;
    // Striking hangs on this flag alone: with it set and lifeTime 0, an enemy strikes until it is
    // killed.
    static inline bool strikes = false;
    bool dead = false;
    int hp = 0;
    int setEnemyCalls = 0;
    float alive = 0, sinceStrike = 0;

    engine::GameObject* EnemyObject() const override { return gameObject(); }
    void SetEnemy(const quorvel::data::EnemyModel& model) override { SetEnemy(model, 0); }
    // A positive h overrides the model: h = 10 with blood 100 gives hp 10, while 0, which the
    // one-argument form passes, takes the 100. Death and both timers are cleared so an object can
    // be set up again, and the event goes out last so listeners find the new state in place.
    void SetEnemy(const quorvel::data::EnemyModel& model, int h) override {
        curEnemy = model;
        hp = h > 0 ? h : static_cast<int>(model.blood);
        dead = false;
        alive = sinceStrike = 0;
        ++setEnemyCalls;
        OneEnemySpawning.Emit(this);
    }
    void SetBossPos(const std::vector<engine::Vector2>&) override {}
    void AttackByLarvaTrap(float) override {}
    bool IsDead() const override { return dead; }
    void Kill() {
        if (dead) return;
        // Set before the event, so a listener that asks IsDead or calls Kill again already sees a
        // dead enemy.
        dead = true;
        OnEnemyDieing.Emit(this);
    }

protected:
    void Update() override {
        auto* play = quorvel::battle::GamePlayController::GetInstance();
        // Neither timer moves outside play, so a pause delays both the next strike and the timed
        // death.
        if (dead || !play || !play->IsPlaying()) return;
        alive += engine::Time::deltaTime();
        sinceStrike += engine::Time::deltaTime();
        if (strikes && sinceStrike >= 1) {
            sinceStrike = 0;
            if (auto* castle = quorvel::battle::CastleIngameController::GetInstance())
                castle->EnemyAttack(curEnemy.damage, 0);
        }
        // Checked after the strike: when both fall due in one frame, the enemy still hits the
        // castle before it dies.
        if (lifeTime > 0 && alive >= lifeTime) Kill();
    }
};

// Runs before each test; a name registered earlier keeps its template, so repeated calls do no
// harm.
inline void RegisterFakeEnemies() {
    for (int id = 1; id <= 30; ++id) {
        const std::string name = quorvel::battle::templates::EnemyTemplate(id);
        if (engine::Templates::Exists(name)) continue;
        engine::Templates::Register(name, [](engine::GameObject& root, bool&) { root.AddComponent<FakeEnemy>(); });
    }
}

// Each row scales with its level: level 3 has blood 3000, armor 30 and regain 3.
inline std::string CastleJson() {
    std::string rows;
    for (int level = 1; level <= 10; ++level) {
        if (level > 1) rows += ",";
        rows += R"({"blood":)" + std::to_string(1000 * level) + R"(,"armor":)" + std::to_string(10 * level) +
                R"(,"regain":)" + std::to_string(level) + R"(,"slot":4})";
    }
    return R"({"listCastle":[{"castleId":1,"name":"Keep","listLevelUp":[)" + rows + "]}]}";
}

inline quorvel::data::WaveModel Wave(float delay, int enemies, int enemyID = 1) {
    quorvel::data::WaveModel wave;
    wave.delayTime = delay;
    for (int i = 0; i < enemies; ++i) {
        quorvel::data::EnemyWaveModel e;
        e.enemyID = enemyID;
        // Columns run from 0 to 20 to match the spawn grid in Begin; the 22nd enemy is back in
        // column 0.
        e.posX = i % 21;
        e.posY = 0;
        wave.listEnemy.push_back(e);
    }
    return wave;
}

class BattleFixture : public datatest::StaticDataFixture {
protected:
    using GamePlayController = quorvel::battle::GamePlayController;
    using CastleIngameController = quorvel::battle::CastleIngameController;
    using EnemyWaveManager = quorvel::battle::EnemyWaveManager;

    // Null until Begin, which replaces all four on each call. The components belong to their game
    // objects, not to the fixture.
    GamePlayController* play = nullptr;
    CastleIngameController* castle = nullptr;
    EnemyWaveManager* waves = nullptr;
    quorvel::battle::GamePopupInGameController* host = nullptr;
    std::shared_ptr<quorvel::data::LevelModel> level = std::make_shared<quorvel::data::LevelModel>();
    std::shared_ptr<quorvel::data::LevelSaveModel> entry = std::make_shared<quorvel::data::LevelSaveModel>();

    void SetUp() override {
        StaticDataFixture::SetUp();
        assets->SetText("gameCastle", CastleJson());
        // Only ids 1 and 2 are defined here, alike except that 2 is a boss. Tests use ids such as
        // 77 and 99 for an enemy without a definition.
        assets->SetText("gameEnemies", R"({"listEnemy":[
            {"charID":1,"blood":100,"damage":40,"minCoinRefund":10,"maxcoinRefund":20},
            {"charID":2,"blood":100,"damage":40,"enemyType":"Boss","minCoinRefund":10,"maxcoinRefund":20}]})");
        RegisterFakeEnemies();
        quorvel::battle::RegisterBattlePopups();
        FakeEnemy::lifeTime = 0;
        FakeEnemy::strikes = false;
        // These objects outlive a single test, so leftover buffs, zone progress or a slowed clock
        // would otherwise leak into the next one.
        quorvel::battle::EnemyBulf::GetInstance()->ResetBulf();
        quorvel::battle::ZoneModeController::GetInstance()->ResetMode();
        quorvel::shell::GameSession::Current().ResetAll();
        engine::Time::SetTimeScale(1);
        Start();
        level->id = 1;
        level->zoneId = 1;
        level->dailyPlay = 10;
        level->bonusCoin1Star = 100;
        level->bonusGem1star = 5;
        entry->id = 1;
        entry->zoneID = 1;
        entry->levelJsonPath = "BattleTest.json";
    }

    void TearDown() override {
        engine::Time::SetTimeScale(1);
        quorvel::shell::GameSession::Current().ResetAll();
        quorvel::battle::ZoneModeController::GetInstance()->ResetMode();
        StaticDataFixture::TearDown();
    }

    // Builds the battle's pieces; the castle places its heroes when frames run.
    void Begin(int castleLevel = 1) {
        // Stored under the path that the selected entry names; the two must agree for the battle
        // to play this model.
        quorvel::data::MapManager::GetInstance()->dictAllLevel[entry->levelJsonPath] = level;
        auto* data = quorvel::data::GameDataManager::GetInstance();
        data->curLevelSelect = entry;
        auto* store = quorvel::battle::CastleManager::GetInstance();
        store->GetCastleData();
        store->curCastleModel->level = castleLevel;
        auto* root = engine::GameObject::Create("Battle");
        auto* spawnerObj = engine::GameObject::Create("Spawner", root);
        // Switched off before the component is added, so the spawner waits until the castle has
        // placed its heroes and turns it on.
        spawnerObj->SetActive(false);
        waves = spawnerObj->AddComponent<EnemyWaveManager>();
        // Three rows of 21 columns, so valid posY values are 0 to 2.
        for (int i = 0; i < 21 * 3; ++i) waves->spawnPoints.push_back({static_cast<float>(i % 21), 10, 0});
        auto* castleObj = engine::GameObject::Create("Castle", root);
        castle = castleObj->AddComponent<CastleIngameController>();
        castle->enemyWaveManager = spawnerObj;
        play = root->AddComponent<GamePlayController>();
        auto* hostObj = engine::GameObject::Create("Host");
        host = hostObj->AddComponent<quorvel::battle::GamePopupInGameController>();
    }

    // Counts frames at 60 per second, whatever the time scale. Adding 0.5 rounds to the nearest
    // frame, where plain truncation could lose one to float error.
    void Seconds(float s) { engine_->RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Returns a copy because a death changes the spawner's list. Enemies that appear while KillAll
    // walks the copy, such as an early next wave, are left alive.
    std::vector<FakeEnemy*> Living() const {
        std::vector<FakeEnemy*> out;
        for (auto* e : waves->listEnemy) out.push_back(dynamic_cast<FakeEnemy*>(e));
        return out;
    }

    void KillAll() {
        for (auto* e : Living()) e->Kill();
    }

    // Runs until the spawner is on and its opening has started the waves.
    void UntilWavesStart() {
        // Gives up after 600 frames without failing, so the test's own checks must notice a battle
        // that never started.
        for (int i = 0; i < 60 * 10 && (!waves->currentLevel || !castle->isFinishLoad); ++i) engine_->Frame();
        Seconds(0.35f);
    }
};

}  // namespace battletest
