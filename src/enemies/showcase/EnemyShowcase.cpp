/*
 * Builds small battle scenes in code and registers each under a name. A scene first lays out the
 * field with its castle, controller and spawner, then takes enemies from the pool through
 * SpawnKind and sets them up with definitions made here instead of the game's own. The wave scene
 * also queues two delayed calls that fell enemies and provoke the gargoyle; the boss scenes adjust
 * timers or a skill number so that a skill comes early. The field has to come first, because
 * SpawnKind takes the boss positions from the spawner.
 */
#include "enemies/showcase/EnemyShowcase.h"
#include "data/GameTextAssets.h"

#include <functional>
#include <string>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/EnemyBulf.h"
#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "data/EnemyModel.h"
#include "data/PrefabsInGame.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/base/Enemy.h"
#include "enemies/base/EnemyCoin.h"
#include "enemies/bosses/BossStoneGolem.h"
#include "enemies/bosses/BossThorn.h"
#include "enemies/bosses/BossTombKeeper.h"
#include "enemies/bosses/EnemyBossGnoll.h"
#include "enemies/bosses/EnemyBossOrcChieftian.h"
#include "enemies/kinds/EnemyGargoyle.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace quorvel::enemies {

using engine::GameObject;
using engine::Vector3;

namespace {

// Height of the castle wall in world units. The battlement and the merlons are placed relative to
// it, at -7.4 and -7.15, so moving the wall moves them too.
constexpr float kCastleY = -7.6f;

// Id, blood, speed and the boss flag vary from enemy to enemy; the other values set here are the
// same for all of them.
data::EnemyModel Definition(int id, float blood, float speed, bool boss = false) {
    data::EnemyModel m;
    m.charID = id;
    m.blood = blood;
    m.speed = speed;
    m.damage = 20;
    m.atkRate = 1;
    m.atkRange = 6;
    m.stun = 2;
    m.enemyType = boss ? data::EnemyType::Boss : data::EnemyType::Knight;
    m.minCoinRefund = 2;
    m.maxcoinRefund = 6;
    return m;
}

// The field: grass with a dirt road, the castle wall with its "Castle"
// trigger, the battle controller in play and the wave spawner.
void BuildField() {
    // The spawner copies definitions by id (a giant spider's young), so the
    // showcase has the game's static data as a battle has.
    if (!data::GameTextAssets::GetInstance()) {
        // Created just when no instance exists yet, so data that is already loaded is kept.
        GameObject* holder = GameObject::Create("GameTextAssets");
        holder->AddComponent<data::GameTextAssets>()->LoadFromResources();
    }
    battle::EnemyBulf::GetInstance()->ResetBulf();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    // Sizes are given in canvas pixels, 100 to a world unit: the grass of 1200 by 2000 becomes 12
    // by 20. The object is returned so that callers can shift it sideways, since every band starts
    // at x = 0.
    auto band = [](const char* name, float y, engine::Vector2 size, engine::Color c, int order) {
        GameObject* g = GameObject::Create(name);
        g->transform().localPosition = {0, y, 0};
        auto* r = g->AddComponent<engine::RectRenderer>();
        r->size = size * 0.01f;  // canvas pixels to world units
        r->color = c;
        r->sortingOrder = order;
        return g;
    };
    band("Grass", 0, {1200, 2000}, {104, 160, 72, 255}, -100);
    // Nine stripes, 2.1 apart, from y = 8.5 down to -8.3, shifted by 1.5 to the left and right in
    // turn.
    for (int i = 0; i < 9; ++i)
        band("Tuft", 8.5f - 2.1f * i, {1200, 40}, {92, 146, 62, 255}, -99)->transform().localPosition.x =
            (i % 2 ? 1.5f : -1.5f);
    band("Road", 0, {520, 2000}, {196, 160, 104, 255}, -98);
    // The road is 520 pixels wide, or 5.2 units, so its edges lie at 2.6 on either side of the
    // centre.
    band("RoadEdgeL", 0, {14, 2000}, {150, 116, 70, 255}, -97)->transform().localPosition.x = -2.6f;
    band("RoadEdgeR", 0, {14, 2000}, {150, 116, 70, 255}, -97)->transform().localPosition.x = 2.6f;
    GameObject* wall = band("Castle", kCastleY - 1, {1200, 230}, {128, 122, 136, 255}, 30);
    band("Battlement", kCastleY + 0.2f, {1200, 40}, {92, 86, 104, 255}, 31);
    // Eleven blocks at x = -5 to 5, one unit apart; each is 0.6 wide, which leaves gaps of 0.4.
    for (int i = 0; i < 11; ++i)
        band("Merlon", kCastleY + 0.45f, {60, 50}, {112, 106, 124, 255}, 32)->transform().localPosition.x =
            -5 + static_cast<float>(i);
    wall->tag = battle::tags::kCastle;
    // Lifts the wall from the -8.6 it was created at. This has to come before its position is
    // copied to the play controller below.
    wall->transform().localPosition.y = kCastleY;
    auto* castle = wall->AddComponent<battle::CastleIngameController>();
    castle->buildOnStart = false;  // a showcase castle, not the save's
    castle->maxCastleBlood = castle->curBlood = 100000;
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    // The trigger is as wide as the 12 units of the wall, so a projectile coming down anywhere on
    // the field's width meets it.
    box->size = {12, 1};
    GameObject* game = GameObject::Create("GamePlay");
    auto* gpc = game->AddComponent<battle::GamePlayController>();
    gpc->gameStatus = battle::GameStatus::Play;
    gpc->castle = wall->transform().position();
    auto* waves = GameObject::Create("Waves")->AddComponent<battle::EnemyWaveManager>();
    // SpawnKind hands these three places to each enemy it creates, even though the spawner itself
    // is switched off.
    waves->bossPos = {{-2.5f, 5}, {2.5f, 5}, {0, 6}};
    // The showcase places its enemies itself: the spawner only takes their coins.
    waves->SetEnabled(false);
    GameObject::Create("Prefabs")->AddComponent<data::PrefabsInGame>()->prefabsEnemyDie = templates::kEnemyDieFx;
}

// The order matters: the boss places and `tune` come before SetEnemy, so that whatever SetEnemy
// starts already sees the tuned values. Returns nullptr when the pool gives no object or the
// object has no component of type T, so callers check before they use the result.
template <class T = Enemy>
T* SpawnKind(int id, Vector3 at, const data::EnemyModel& model, const std::function<void(Enemy*)>& tune = nullptr) {
    GameObject* obj = engine::PoolManager::Get().Spawn(battle::pools::kEnemy, battle::templates::EnemyTemplate(id), at);
    auto* e = obj ? obj->GetComponent<T>() : nullptr;
    if (!e) return nullptr;
    if (auto* waves = battle::EnemyWaveManager::GetInstance()) e->SetBossPos(waves->bossPos);
    if (tune) tune(e);
    e->SetEnemy(model);
    return e;
}

// Every regular and further kind marching at once; some are hurt, one is
// stunned, two have died and their coins fly to the counter.
void BuildWave() {
    BuildField();
    // A fixed seed makes the engine's random numbers start from the same sequence each time the
    // scene is built.
    engine::Random::Seed(11);
    const int kinds[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 28, 2};
    int n = 0;
    for (int id : kinds) {
        // Five to a row, with every second row shifted right by 0.6. The eighth enemy (n = 7) is
        // in column 2 of row 1: x = -3.9 + 3.9 + 0.6 = 0.6 and y = 6.5 - 2.9 = 3.6.
        const float x = -3.9f + static_cast<float>(n % 5) * 1.95f + (n / 5 % 2 ? 0.6f : 0);
        const float y = 6.5f - static_cast<float>(n / 5) * 2.9f;
        // Id 2 gets speed 0 and, being last in the list, stands alone in the fifth row.
        Enemy* e = SpawnKind(id, {x, y, y - 1}, Definition(id, 400, id == 2 ? 0.0f : 2.5f));
        // Every third enemy takes one hit of 120 to 240, below the 400 blood of its definition: n
        // = 3 gives 120 + 40 * 3 = 240.
        if (e && n % 3 == 0) {
            data::HeroDataModel h;
            h.damage = 120.0f + 40.0f * static_cast<float>(n % 4);
            e->AttachByHero(h, {0, 1}, false, false);
        }
        // Counted even when the spawn failed, so the others keep their places in the grid.
        ++n;
    }
    // A second in, two of them fall and their coins rise and fly to the counter.
    GameObject* director = GameObject::Create("Director");
    // Invoke needs a component to belong to; a renderer of zero size serves as one without drawing
    // anything.
    director->AddComponent<engine::RectRenderer>()->size = {0, 0};
    director->GetComponent<engine::RectRenderer>()->Invoke(
        [] {
            int felled = 0;
            for (auto* e : engine::Engine::Get().FindObjectsOfType<Enemy>()) {
                if (felled == 2) break;
                // Passes over the dead and the odd ids, so the two that fall have even ids.
                if (e->IsDead() || e->curEnemy.charID % 2) continue;
                // Taken before DestroyEnemy, so the coins start where the enemy stood whatever
                // happens to its object.
                const Vector3 at = e->transform().position();
                e->DestroyEnemy();
                for (int i = 0; i < 3; ++i) {
                    GameObject* coin =
                        engine::PoolManager::Get().Spawn("IngameCoins", battle::templates::kEnemyCoin,
                                                         {at.x - 0.3f + 0.3f * static_cast<float>(i), at.y, -5});
                    if (auto* c = coin ? coin->GetComponent<EnemyCoin>() : nullptr) c->SetData(3, {-4.6f, 9.2f, -5});
                }
                ++felled;
            }
        },
        1.0f);
    // Half a second later the gargoyle, badly hurt, flies into its rage and glows.
    director->GetComponent<engine::RectRenderer>()->Invoke(
        [] {
            for (auto* g : engine::Engine::Get().FindObjectsOfType<EnemyGargoyle>()) {
                if (g->IsDead()) continue;
                // Blood is set straight to 45 percent of the starting value; the small hit that
                // follows then takes the gargoyle through its usual hit handling with that low
                // value in place.
                g->blood = g->startBlood * 0.45f;
                data::HeroDataModel h;
                h.damage = 10;
                g->AttachByHero(h, {0, 1}, false, false);
            }
        },
        1.5f);
}

// `tune` runs twice on the same boss, so it should assign fixed values, as the ones below do, and
// not add to what it finds.
void BuildBoss(int id, const std::function<void(Enemy*)>& tune) {
    BuildField();
    engine::Random::Seed(5);
    // Tuned before the set-up (timers it starts) and after it (what it resets).
    if (Enemy* boss = SpawnKind(id, {0, 2.5f, 1.5f}, Definition(id, 5000, 3, true), tune)) tune(boss);
    // A few minions around it.
    SpawnKind(1, {-3.5f, 4.5f, 3.5f}, Definition(1, 300, 2));
    SpawnKind(16, {3.6f, 0.5f, -0.5f}, Definition(16, 300, 2));
}

}  // namespace

void RegisterEnemyShowcaseScenes() {
    engine::SceneManager::Register("EnemyWave", [](engine::Scene&) { BuildWave(); });
    engine::SceneManager::Register("BossGolem", [](engine::Scene&) {
        // The casts to boss classes are unchecked. Each id must keep leading to a template that
        // carries the class its lambda casts to, here 22 and BossStoneGolem; change the two
        // together.
        BuildBoss(22, [](Enemy* e) {
            auto* g = static_cast<BossStoneGolem*>(e);
            g->timeDelay2Attack = 0.5f;
            g->counterTimeSkill = 1;
        });
    });
    engine::SceneManager::Register(
        "BossThorn", [](engine::Scene&) { BuildBoss(21, [](Enemy* e) { static_cast<BossThorn*>(e)->curskill = 3; }); });
    engine::SceneManager::Register("BossTombKeeper", [](engine::Scene&) {
        BuildBoss(23, [](Enemy* e) {
            auto* k = static_cast<BossTombKeeper*>(e);
            k->timeDelay2Attacks = 1;
        });
    });
    engine::SceneManager::Register("BossOrc", [](engine::Scene&) {
        BuildBoss(24, [](Enemy* e) { static_cast<EnemyBossOrcChieftian*>(e)->_delaySkillTime = 0.5f; });
    });
    engine::SceneManager::Register("BossGnoll", [](engine::Scene&) {
        BuildBoss(25, [](Enemy* e) { static_cast<EnemyBossGnoll*>(e)->roarDelay = 0; });
    });
}

}  // namespace quorvel::enemies
