// Enemies made from the game's templates meet the castle and auras in the
// physics but never one another: a crowd makes no enemy-to-enemy pairs.
#include "enemies/EnemyTemplates.h"

#include "EnemyFixture.h"
#include "battle/BattleNames.h"
#include "engine/physics/PhysicsWorld.h"

namespace quorvel::enemies::testing {
namespace {

class EnemyTemplatesTest : public EnemyFixture {};

TEST_F(EnemyTemplatesTest, ACrowdOfEnemiesMakesPairsWithTheCastleAndAurasOnly) {
    RegisterBattleTemplates();
    auto* aura = engine::GameObject::Create("Aura");
    aura->tag = battle::tags::kEnemyBuff;
    aura->transform().localPosition = {0, -5.5f, 0};
    auto* auraBox = aura->AddComponent<engine::BoxCollider2D>();
    auraBox->isTrigger = true;
    auraBox->size = {12, 2};

    std::vector<Enemy*> crowd;
    for (int kind : {1, 1, 3, 16, 28}) {  // two of one kind, others, a spider's young
        auto* obj = engine::Templates::Instantiate(battle::templates::EnemyTemplate(kind), {0.1f, -5.6f, 0});
        ASSERT_NE(obj, nullptr) << kind;
        auto* e = obj->GetComponent<Enemy>();
        ASSERT_NE(e, nullptr) << kind;
        e->OnBecameVisible();
        crowd.push_back(e);
    }
    engine.RunFrames(2);

    auto& physics = engine::PhysicsWorld::Get();
    for (size_t i = 0; i < crowd.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(physics.IsTouching(crowd[i]->GetCollider(), castleCollider)) << "each meets the castle";
        EXPECT_TRUE(physics.IsTouching(crowd[i]->GetCollider(), auraBox)) << "and the aura";
        for (size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_FALSE(physics.IsTouching(crowd[i]->GetCollider(), crowd[j]->GetCollider())) << j;
    }
    EXPECT_EQ(physics.TriggerPairCount(), 2 * crowd.size() + 1) << "the aura overlaps the castle too";
}

}  // namespace
}  // namespace quorvel::enemies::testing
