// The calls the battle, the heroes and the enemies meet through: an enemy is
// found through its battle-side interface, and the castle's blow rule.
#include <gtest/gtest.h>

#include "battle/CastleIngameController.h"
#include "battle/EnemyBulf.h"
#include "battle/IEnemy.h"
#include "enemies/base/Enemy.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

using namespace engine;
using quorvel::battle::CastleIngameController;
using quorvel::battle::EnemyBulf;
using quorvel::battle::IEnemy;
using quorvel::data::EnemyModel;
using quorvel::enemies::Enemy;

namespace {

class BattleContractTest : public ::testing::Test {
protected:
    // The buffs live in a singleton that outlasts the fixture's engine, so a damageBulf of 50 left
    // here would change the damage in later tests.
    void TearDown() override { EnemyBulf::GetInstance()->ResetBulf(); }
    Engine engine;
};

TEST_F(BattleContractTest, EnemyIsFoundThroughItsBattleInterface) {
    auto* obj = GameObject::Create("Enemy1");
    auto* enemy = obj->AddComponent<Enemy>();
    IEnemy* seen = obj->GetComponent<IEnemy>();
    ASSERT_EQ(seen, static_cast<IEnemy*>(enemy));
    EXPECT_EQ(seen->EnemyObject(), obj);

    int spawned = 0, died = 0;
    // An event counts only if it carries the same interface pointer that GetComponent gave, so the
    // counters check the sender as well as the number of calls.
    seen->OneEnemySpawning.Connect([&](IEnemy* e) { spawned += e == seen; });
    seen->OnEnemyDieing.Connect([&](IEnemy* e) { died += e == seen; });
    EnemyModel model;
    model.blood = 40;
    // SetEnemy raises the spawning event itself, so the handlers have to be connected before it.
    seen->SetEnemy(model);
    EXPECT_EQ(spawned, 1);
    enemy->DestroyEnemy();
    enemy->DestroyEnemy();
    EXPECT_EQ(died, 1) << "an enemy dies once";
    EXPECT_TRUE(seen->IsDead());
}

TEST_F(BattleContractTest, CastleBlowAddsTheGlobalBuffThenDividesByArmour) {
    auto* obj = GameObject::Create("Castle");
    auto* castle = obj->AddComponent<CastleIngameController>();
    ASSERT_EQ(CastleIngameController::GetInstance(), castle);
    castle->maxCastleBlood = castle->curBlood = 1000;
    castle->armor = 200;  // divides by 2
    // The blow of 100 grows to 150 with this buff, the armour of 200 halves it to 75, and the
    // castle goes from 1000 to 925.
    EnemyBulf::GetInstance()->damageBulf = 50;
    castle->EnemyAttack(100, 0);
    EXPECT_FLOAT_EQ(castle->curBlood, 1000 - 75);
    EXPECT_TRUE(castle->IsCastleHPDown());
    // The buff and the armour stay as they were, so an unshielded second blow would cost another
    // 75 and leave 850.
    castle->isShielded = true;
    castle->EnemyAttack(100, 0);
    EXPECT_FLOAT_EQ(castle->curBlood, 925) << "a shielded castle takes nothing";
}

}  // namespace
