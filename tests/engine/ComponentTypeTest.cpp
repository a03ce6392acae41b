// Component lookup by type: the concrete class, a base class and an
// interface (also one that is not the first base) all answer as a cast
// would, every time they are asked, for objects of every concrete type.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

struct IEnemy {
    virtual ~IEnemy() = default;
    virtual int Threat() const = 0;
};
struct ITagged {
    virtual ~ITagged() = default;
    int tag = 7;
};

struct Enemy : Component, IEnemy {
    int Threat() const override { return 1; }
};
struct EnemyGolem : Enemy {
    int Threat() const override { return 5; }
};
// The interface sits behind another base, so its address differs from the
// component's.
struct Boss : Component, ITagged, IEnemy {
    int Threat() const override { return 9; }
};
struct Scenery : Component {};

TEST(ComponentLookup, ByConcreteBaseAndInterfaceAnswerAsACastWould) {
    Engine engine;
    GameObject* golem = GameObject::Create("golem");
    golem->AddComponent<Scenery>();
    auto* g = golem->AddComponent<EnemyGolem>();
    GameObject* grunt = GameObject::Create("grunt");
    auto* e = grunt->AddComponent<Enemy>();
    GameObject* boss = GameObject::Create("boss");
    auto* b = boss->AddComponent<Boss>();
    GameObject* tree = GameObject::Create("tree");
    tree->AddComponent<Scenery>();

    // Asked several times, so the remembered answers are used too.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(golem->GetComponent<EnemyGolem>(), g);
        EXPECT_EQ(golem->GetComponent<Enemy>(), g);
        EXPECT_EQ(golem->GetComponent<IEnemy>(), dynamic_cast<IEnemy*>(static_cast<Component*>(g)));
        EXPECT_EQ(golem->GetComponent<IEnemy>()->Threat(), 5);
        EXPECT_EQ(grunt->GetComponent<Enemy>(), e);
        EXPECT_EQ(grunt->GetComponent<EnemyGolem>(), nullptr);
        EXPECT_EQ(grunt->GetComponent<IEnemy>()->Threat(), 1);
        EXPECT_EQ(boss->GetComponent<Enemy>(), nullptr);
        IEnemy* asEnemy = boss->GetComponent<IEnemy>();
        ASSERT_NE(asEnemy, nullptr);
        EXPECT_EQ(asEnemy, static_cast<IEnemy*>(b));
        EXPECT_EQ(asEnemy->Threat(), 9);
        EXPECT_EQ(boss->GetComponent<ITagged>()->tag, 7);
        EXPECT_EQ(tree->GetComponent<IEnemy>(), nullptr);
        EXPECT_EQ(tree->GetComponent<Component>(), tree->components().front().get());

        EXPECT_EQ(engine.FindObjectsOfType<IEnemy>().size(), 3u);
        EXPECT_EQ(engine.FindObjectsOfType<Enemy>(), (std::vector<Enemy*>{g, e}));
        EXPECT_EQ(engine.FindObjectOfType<Boss>(), b);
        EXPECT_EQ(golem->GetComponents<Component>().size(), 2u);
    }

    // In children, and gone once destroyed.
    GameObject* squad = GameObject::Create("squad");
    grunt->SetParent(squad);
    EXPECT_EQ(squad->GetComponentInChildren<IEnemy>()->Threat(), 1);
    Destroy(e);
    engine.Frame();
    EXPECT_EQ(grunt->GetComponent<Enemy>(), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<IEnemy>().size(), 2u);
}

}  // namespace
