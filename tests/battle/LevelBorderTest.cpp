// The level border: a shot that misses ends when it leaves the field, in a
// bare field and in the campaign's battle scene, so the physics does not
// carry stray shots for the rest of a battle.
#include "battle/LevelBorder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleNames.h"
#include "battle/GamePlayScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/PoolManager.h"
#include "heroes/HeroFixture.h"
#include "heroes/projectiles/BulletPlayerNormal.h"

namespace {

using quorvel::heroes::BulletPlayerNormal;

constexpr const char* kShot = "BorderTestShot";

class LevelBorderTest : public heroes_test::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::Templates::Register(kShot, [](engine::GameObject& root, bool&) {
            root.AddComponent<BulletPlayerNormal>();
            auto* c = root.AddComponent<engine::CircleCollider2D>();
            c->isTrigger = true;
            c->radius = 0.15f;
        });
    }

    engine::GameObject* Fire(engine::Vector3 from, engine::Vector3 heading, float speed) {
        auto* obj = engine::PoolManager::Get().Spawn("Bullet", kShot, from);
        auto* bullet = obj->GetComponent<BulletPlayerNormal>();
        bullet->SetDirectionWithSpeed(heading, speed);
        bullet->SetHeroDataModel(std::make_shared<quorvel::data::HeroDataModel>());
        return obj;
    }
};

TEST_F(LevelBorderTest, AShotThatLeavesTheFieldGoesBackToItsPoolWhicheverWayItFlies) {
    quorvel::battle::BuildLevelBorder(nullptr, {0, 0}, {10.8f, 19.2f}, 4);
    auto& physics = engine::PhysicsWorld::Get();
    Run(0.1f);
    const size_t standing = physics.ColliderCount();
    const struct {
        engine::Vector3 heading;
        float speed;
    } shots[] = {{{0, 1, 0}, 0.5f},
                 {{1, 0.2f, 0}, 0.5f},
                 {{-1, 1, 0}, 0.5f},
                 {{0.3f, -1, 0}, 0.5f},
                 {{0.1f, 1, 0}, 4}};  // the last one fast: about 1.7 units a step
    std::vector<engine::GameObject*> fired;
    for (const auto& s : shots) fired.push_back(Fire({0, -6, 0}, s.heading, s.speed));
    EXPECT_EQ(physics.ColliderCount(), standing + fired.size());
    Run(4);
    for (size_t i = 0; i < fired.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(engine::PoolManager::Get().IsSpawned(fired[i])) << "back in the pool";
        EXPECT_FALSE(fired[i]->activeSelf());
        EXPECT_LT(std::abs(fired[i]->transform().position().y), 19.2f / 2 + 6) << "stopped at the border";
    }
    EXPECT_EQ(physics.ColliderCount(), standing) << "no stray shot is left in the physics";
}

TEST_F(LevelBorderTest, TheBattleSceneIsRingedByTheBorderClearOfTheScreen) {
    quorvel::battle::RegisterGamePlayScene();
    engine::SceneManager::LoadScene(quorvel::battle::kGamePlaySceneName);
    engine.RunFrames(1);  // the scene is built; its battle does not start here
    float top = -1e9f, bottom = 1e9f, left = 1e9f, right = -1e9f;
    int sides = 0;
    for (auto* box : engine::Engine::Get().FindObjectsOfType<engine::BoxCollider2D>()) {
        auto* obj = box->gameObject();
        if (obj->tag != quorvel::battle::tags::kBorder) continue;
        ++sides;
        const engine::Vector3 p = obj->transform().position();
        top = std::max(top, p.y - box->size.y / 2);
        bottom = std::min(bottom, p.y + box->size.y / 2);
        right = std::max(right, p.x - box->size.x / 2);
        left = std::min(left, p.x + box->size.x / 2);
    }
    ASSERT_EQ(sides, 4);
    // The screen shows 10.8 x 19.2 units; the border's inner edges lie
    // outside it, clear of where an enemy can still be hit.
    EXPECT_GT(top, 9.6f + 3);
    EXPECT_LT(bottom, -9.6f - 3);
    EXPECT_GT(right, 5.4f + 3);
    EXPECT_LT(left, -5.4f - 3);
}

}  // namespace
