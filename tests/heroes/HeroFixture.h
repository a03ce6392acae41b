#pragma once
// A small battle for the hero tests: a fixed-step engine with a seeded
// generator, the battle controller in Play, a castle, logic-only skeletons
// with the clips the heroes play, hero definitions and enemies to hit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "battle/GameStats.h"
#include "data/CharacterModel.h"
#include "enemies/base/Enemy.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "heroes/main/HeroEventDetail.h"
#include "shell/GameSession.h"
#include "support/Files.h"

namespace heroes_test {

using namespace quorvel::data;

// One bone, the clips a hero plays and the events they fire.
inline std::string SkeletonJson(float attack, float shootAt, float skill = 0.8f) {
    return R"({"skeleton":{"name":"t"},"bones":[{"name":"root"},{"name":"aim","parent":"root"},{"name":"muzzle","parent":"aim"}],
      "slots":[],"skins":{"default":{}},"events":{"shoot":{},"skill2":{}},
      "animations":{"idle":{"duration":1.2},"Idle":{"duration":1.2},
        "attack":{"duration":)" +
           std::to_string(attack) + R"(,"events":[{"time":)" + std::to_string(shootAt) +
           R"(,"name":"shoot"}]},
        "skill1":{"duration":)" +
           std::to_string(skill) + R"(},"skill2":{"duration":)" + std::to_string(skill) +
           R"(,"events":[{"time":0.1,"name":"skill2"}]},"skill3":{"duration":)" + std::to_string(skill) + R"(}}})";
}

inline std::shared_ptr<const engine::SkeletonData> TestSkeleton(float attack = 1.0f, float shootAt = 0.5f) {
    std::string error;
    auto data = engine::SkeletonData::Parse(SkeletonJson(attack, shootAt), nullptr, error);
    EXPECT_TRUE(data) << error;
    return data;
}

// A hero with one evolution row giving these stats at level 1.
inline std::shared_ptr<CharacterModel> MakeHero(int charID, float damage, float atkRate, float critRate = 0,
                                                float crit = 0, bool ally = false) {
    auto hero = std::make_shared<CharacterModel>();
    hero->charID = charID;
    hero->level = 1;
    hero->evolutionLevel = 1;
    hero->isSupport = ally;
    EvolutionLevel row;
    row.damage = damage;
    row.atkRate = atkRate;
    row.critRate = critRate;
    row.crit = crit;
    row.blood = 500;
    hero->evolutionList.push_back(row);
    return hero;
}

inline std::shared_ptr<SkillModel> MakeSkill(int id, SkillKind kind, SkillType type, SkillTarget target) {
    auto s = std::make_shared<SkillModel>();
    s->skillID = id;
    s->level = 1;
    s->Kind = kind;
    s->skillTypes = type;
    s->targetType = target;
    s->characterLevel = 1;
    s->characterEvolution = 1;
    return s;
}

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Damage counts for the quests go to a save of this test's own.
        engine::DataFolder::Set(dataDir_.path());
        engine::Random::Seed(7);
        engine::Time::SetTimeScale(1);
        auto* ctl = engine::GameObject::Create("GamePlay");
        gameplay = ctl->AddComponent<quorvel::battle::GamePlayController>();
        gameplay->gameStatus = quorvel::battle::GameStatus::Play;
        auto* castleObj = engine::GameObject::Create("Castle");
        castle = castleObj->AddComponent<quorvel::battle::CastleIngameController>();
        // The castle is driven by hand here, not built from the save.
        castle->buildOnStart = false;
        castle->maxCastleBlood = castle->curBlood = 1000;
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        quorvel::shell::GameSession::Current().ResetAll();
        engine::DataFolder::Set("");
    }
    testsupport::TempFolder dataDir_;

    // Runs the fixed-step clock for `seconds` of game time at scale 1.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // An enemy with a trigger-less collider at (x, y) and `blood` hit points.
    quorvel::enemies::Enemy* SpawnEnemy(float x, float y, float blood = 1e6f) {
        auto* obj = engine::GameObject::Create("Enemy");
        obj->tag = "Enemy";
        obj->transform().localPosition = {x, y, 0};
        auto* collider = obj->AddComponent<engine::CircleCollider2D>();
        collider->radius = 0.4f;
        auto* enemy = obj->AddComponent<quorvel::enemies::Enemy>();
        enemy->collider = collider;
        EnemyModel model;
        model.blood = blood;
        enemy->SetEnemy(model);
        enemy->OnBecameVisible();  // on screen, so hittable at once
        return enemy;
    }

    engine::Engine engine;
    quorvel::battle::GamePlayController* gameplay = nullptr;
    quorvel::battle::CastleIngameController* castle = nullptr;
};

}  // namespace heroes_test
