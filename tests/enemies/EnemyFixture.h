#pragma once
// A small battle for enemy tests: the battle controller in Play, a castle
// with its "Castle" collider, the enemy pool, and enemies made from a plain
// object with a mover and a trigger, on the fixed 1/60 s clock with a seed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/EnemyBulf.h"
#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "enemies/base/Enemy.h"
#include "enemies/base/MoveObject.h"
#include "enemies/projectiles/ThornBullet.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "shell/GameSession.h"
#include "shell/HeroStatManager.h"
#include "support/Files.h"

namespace quorvel::enemies::testing {

class EnemyFixture : public ::testing::Test {
protected:
    testsupport::TempFolder dataDir_;
    void SetUp() override {
        // Damage counts for the quests go to a save of this test's own.
        engine::DataFolder::Set(dataDir_.path());
        engine::Random::Seed(7);
        battle::EnemyBulf::GetInstance()->ResetBulf();
        shell::HeroStatManager::GetInstance()->totolDamage = 0;
        auto* gpc = engine::GameObject::Create("GamePlay");
        game = gpc->AddComponent<battle::GamePlayController>();
        game->gameStatus = battle::GameStatus::Play;
        castleObj = engine::GameObject::Create("Castle");
        castleObj->tag = battle::tags::kCastle;
        castleObj->transform().localPosition = {0, -6, 0};
        castle = castleObj->AddComponent<battle::CastleIngameController>();
        // The castle is driven by hand here, not built from the save.
        castle->buildOnStart = false;
        castle->maxCastleBlood = castle->curBlood = 10000;
        castleCollider = castleObj->AddComponent<engine::BoxCollider2D>();
        castleCollider->size = {12, 1};  // the castle wall spans the field
        game->castle = castleObj->transform().position();
    }
    void TearDown() override {
        battle::EnemyBulf::GetInstance()->ResetBulf();
        quorvel::shell::GameSession::Current().ResetAll();
        engine::DataFolder::Set("");
    }

    static data::EnemyModel Model(float blood, float armor = 0, float speed = 10,
                                  data::EnemyType type = data::EnemyType::Knight) {
        data::EnemyModel m;
        m.charID = 1;
        m.blood = blood;
        m.armor = armor;
        m.speed = speed;
        m.damage = 10;
        m.atkRate = 1;
        m.enemyType = type;
        return m;
    }

    // A hit block whose hero carries `passive`.
    static data::HeroDataModel BlockWithPassive(float damage, std::shared_ptr<data::CharacterPassive> passive) {
        data::HeroDataModel h;
        h.damage = damage;
        h._heroData = std::make_shared<data::HeroData>();
        h._heroData->curHero = std::make_shared<data::CharacterModel>();
        h._heroData->curHero->Passive = std::move(passive);
        return h;
    }

    // Gives the enemy a bare skeleton with clips of the given lengths (no art).
    static void GiveClips(Enemy* e, std::initializer_list<std::pair<const char*, float>> clips) {
        std::string json =
            R"({"skeleton":{"name":"test"},"bones":[{"name":"root"}],"slots":[],"skins":{"default":{}},"animations":{)";
        bool first = true;
        for (const auto& [name, seconds] : clips) {
            json += (first ? "" : ",") + std::string("\"") + name + "\":{\"duration\":" + std::to_string(seconds) + "}";
            first = false;
        }
        json += "}}";
        std::string error;
        auto data = engine::SkeletonData::Parse(json, nullptr, error);
        ASSERT_TRUE(data) << error;
        auto* sk = e->gameObject()->AddComponent<engine::SkeletonRenderer>();
        sk->SetData(data);
        e->skeletonAnimation = sk;
    }

    // A projectile template for the "Bullet" pool: a ThornBullet with a trigger.
    static void RegisterTestProjectile(const std::string& name) {
        engine::Templates::Register(name, [](engine::GameObject& root, bool&) {
            root.AddComponent<ThornBullet>();
            auto* box = root.AddComponent<engine::BoxCollider2D>();
            box->isTrigger = true;
        });
    }
    int BulletsOut() const { return engine::PoolManager::Get().SpawnedCount(battle::pools::kBullet); }

    // An enemy of kind T at `pos`, set up with `model` and already on screen.
    template <class T = Enemy>
    T* Spawn(const data::EnemyModel& model, engine::Vector3 pos = {0, 0, 0}) {
        auto* obj = engine::GameObject::Create("Enemy");
        obj->tag = battle::tags::kEnemy;
        obj->transform().localPosition = pos;
        obj->AddComponent<MoveObject>();
        auto* box = obj->AddComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        T* e = obj->template AddComponent<T>();
        e->SetEnemy(model);
        e->OnBecameVisible();
        return e;
    }

    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    engine::Engine engine;
    battle::GamePlayController* game = nullptr;
    engine::GameObject* castleObj = nullptr;
    battle::CastleIngameController* castle = nullptr;
    engine::BoxCollider2D* castleCollider = nullptr;
};

}  // namespace quorvel::enemies::testing
