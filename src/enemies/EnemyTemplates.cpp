/*
 * Builds enemies, their shots, the bosses' eggs and a few effects in code, and registers each
 * under the name the battle spawns it by. A table maps each kind number to a skeleton, a scale and
 * a factory that adds the enemy component and fills in the parts special to it. Registration wraps
 * each table entry in a builder; the shared builder then lays out body, shadow, mover, trigger,
 * bar and markers around what the factory adds. Kinds point to other templates by name, not by
 * object, so a spider can name its child before that child is registered.
 */
#include "enemies/EnemyTemplates.h"

#include <functional>
#include <map>
#include <string>

#include "battle/BattleNames.h"
#include "enemies/base/BuffDebuffIconController.h"
#include "enemies/base/Enemy.h"
#include "enemies/base/EnemyCoin.h"
#include "enemies/base/MoveObject.h"
#include "enemies/bosses/BossStoneGolem.h"
#include "enemies/bosses/BossThorn.h"
#include "enemies/bosses/BossTombKeeper.h"
#include "enemies/bosses/EnemyBossGnoll.h"
#include "enemies/bosses/EnemyBossOrcChieftian.h"
#include "enemies/kinds/EnemyBandit.h"
#include "enemies/kinds/EnemyChildSpider.h"
#include "enemies/kinds/EnemyDevilFrog.h"
#include "enemies/kinds/EnemyGargoyle.h"
#include "enemies/kinds/EnemyGhoul.h"
#include "enemies/kinds/EnemyGiantSpider.h"
#include "enemies/kinds/EnemyHarpy.h"
#include "enemies/kinds/EnemyLizardRider.h"
#include "enemies/kinds/EnemyOrcRider.h"
#include "enemies/kinds/EnemySandWarrior.h"
#include "enemies/kinds/EnemyThorn.h"
#include "enemies/projectiles/BossGolemSkill.h"
#include "enemies/projectiles/GolemStone.h"
#include "enemies/projectiles/ThornBullet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace quorvel::enemies {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Used only when no layer carries the enemy name yet; if one is already defined, its own number is
// taken instead.
constexpr int kEnemyLayer = 8;
// Art sizes are given in pixels of the 1080 x 1920 canvas: 100 to a world unit.
constexpr float kUnitsPerPixel = 0.01f;

// Art names carry no extension; the candidates are listed with .svg before .png.
std::string Fx(const std::string& name) {
    return engine::Resources::ResolveWith("skeletons/enemies/fx/" + name, {".svg", ".png"}).string();
}

engine::SpriteRenderer* Sprite(GameObject& parent, const std::string& name, const std::string& art, Vector2 size,
                               Vector3 at = {}, int order = 0) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().localPosition = at;
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->file = Fx(art);
    sr->size = size * kUnitsPerPixel;
    sr->sortingOrder = order;
    return sr;
}

// Keeps the HP bar clear of the head: the first time the bar shows, it rises
// above the top of what the skeleton draws (ears, horns and helmets included).
class HeadBar : public engine::Component {
public:
    engine::Ref<engine::SkeletonRenderer> skeleton;
    static constexpr float kGap = 0.14f;

protected:
    // Measures when the bar is shown, not when it is built. If the skeleton reference is not set
    // yet or its bounds are still empty, it returns without setting placed_, so the next showing
    // tries again.
    void OnEnable() override {
        if (placed_) return;
        engine::SkeletonRenderer* sk = skeleton.get();
        GameObject* root = gameObject()->parent();
        if (!sk || !root) return;
        const engine::Bounds box = sk->WorldBounds();
        if (box.empty) return;
        placed_ = true;
        auto& t = gameObject()->transform();
        const float scale = root->transform().lossyScale().y;
        // Converts the top of the drawing from world height to the root's local height. With the
        // top at y 6, the root at y 4 and a scale of 2, the result is 1 + 0.14 = 1.14. A scale of
        // zero counts as 1 to avoid dividing by zero.
        const float top = (box.max.y - root->transform().position().y) / (scale != 0 ? scale : 1.0f) + kGap;
        // The bar is raised but never lowered: the height set by the builder stays as the minimum.
        if (top > t.localPosition.y) t.localPosition.y = top;
    }

private:
    // Not cleared again, so an object reused from a pool keeps the height found the first time.
    bool placed_ = false;
};

// How each kind looks and is built: its skeleton, size and enemy class.
struct Kind {
    const char* skeleton;
    // Applied to the body, shadow, trigger and bar height one by one. The root itself is not
    // scaled here, so the muzzle and effect positions in the table are plain units and must be
    // retuned by hand when this changes.
    float scale;
    std::function<Enemy*(GameObject&)> make;
};

// Wraps the creation of a T so that kinds of different classes fit in one table. `setup` still
// sees the concrete T and can fill fields that Enemy does not have; after that only the Enemy
// pointer is passed on.
template <class T>
std::function<Enemy*(GameObject&)> Make(std::function<void(T&, GameObject&)> setup = nullptr) {
    return [setup](GameObject& root) -> Enemy* {
        T* e = root.AddComponent<T>();
        if (setup) setup(*e, root);
        return e;
    };
}

// The keys become template names through EnemyTemplate(id). Numbers 2, 14, 23 and 28 are also
// written inside other entries or their own, as spawned enemies or as the tomb keeper's self
// reference, so renumbering a kind means changing those places too.
const std::map<int, Kind>& Kinds() {
    static const std::map<int, Kind> kinds = {
        {1, {"gnoll", 1.0f, Make<Enemy>()}},
        {2, {"thorn", 0.95f, Make<EnemyThorn>([](EnemyThorn& e, GameObject& root) {
                 e.thornBulletPrefab = templates::kThornBullet;
                 e.thornBulletPos = GameObject::Create("Muzzle", &root);
                 e.thornBulletPos->transform().localPosition = {0, 0.9f, 0};
             })}},
        {3, {"devil_turtle", 1.0f, Make<Enemy>()}},
        {4, {"wolf", 0.95f, Make<Enemy>()}},
        {5, {"vulture", 0.9f, Make<Enemy>()}},
        {6, {"giant_spider", 1.25f, Make<EnemyGiantSpider>([](EnemyGiantSpider& e, GameObject&) {
                 e._childSpider = battle::templates::EnemyTemplate(28);
             })}},
        {7, {"gargoyle", 1.1f, Make<EnemyGargoyle>()}},
        {8, {"devil_frog", 1.0f, Make<EnemyDevilFrog>([](EnemyDevilFrog& e, GameObject& root) {
                 e._bulletPrefab = templates::kFrogSpit;
                 // The mover is already on the root, because BuildEnemyTemplate adds it before it
                 // calls the factory. This replaces the Vertical movement set there.
                 if (auto* m = root.GetComponent<MoveObject>()) m->move = MoveObject::Move::FrogMove;
             })}},
        {9, {"snake", 1.0f, Make<Enemy>()}},
        {10, {"ghoul", 1.0f, Make<EnemyGhoul>([](EnemyGhoul& e, GameObject&) { e._ignoreSkillDamage = true; })}},
        {11, {"bandit", 1.0f, Make<EnemyBandit>()}},
        {12, {"harpy", 1.0f, Make<EnemyHarpy>()}},
        {13, {"shadow_archer", 1.0f, Make<Enemy>()}},
        {14, {"sand_warrior", 1.0f, Make<EnemySandWarrior>()}},
        {15, {"lizard_rider", 1.05f, Make<EnemyLizardRider>()}},
        {16, {"goblin", 0.85f, Make<Enemy>()}},
        {17, {"orc", 1.15f, Make<Enemy>()}},
        {18, {"orc_rider", 1.1f, Make<EnemyOrcRider>()}},
        {19, {"wolf_rider", 1.05f, Make<Enemy>()}},
        {20, {"giant_bat", 1.0f, Make<Enemy>()}},
        {21, {"mother_thorn", 2.0f, Make<BossThorn>([](BossThorn& e, GameObject& root) {
                  e.thornBulletPrefab = templates::kThornBullet;
                  e.thornEnemyPrefab = battle::templates::EnemyTemplate(2);
                  e.thornEggPrefab = templates::kThornEgg;
                  e.thornBossSpawnEffect = templates::kBossSpawnFx;
                  // Makes an empty child that only marks a position. Capturing root by reference
                  // is fine here because the lambda is used up within this setup call.
                  auto point = [&root](const char* n, Vector3 p) {
                      GameObject* g = GameObject::Create(n, &root);
                      g->transform().localPosition = p;
                      return g;
                  };
                  e.thornBulletPos = point("Muzzle", {0, 1.6f, 0});
                  e.skill1BulletPosLeft = point("MuzzleLeft", {-1.1f, 1.4f, 0});
                  e.skill1BulletPosRight = point("MuzzleRight", {1.1f, 1.4f, 0});
                  e.thornEgg = point("EggPoint", {0, 0.4f, 0});
              })}},
        {22, {"stone_golem", 2.1f, Make<BossStoneGolem>([](BossStoneGolem& e, GameObject& root) {
                  e.bulletPrefab = templates::kGolemStone;
                  e.skill1Audio = "golem laser";
                  // Sorting orders build up over the body's 2: stone 5, shield 6, beams 7, impact
                  // glow 8. All stay below the HP bar, which starts at 10.
                  e.curBigStone = Sprite(root, "BigStone", "stone", {90, 90}, {}, 5)->gameObject();
                  e.curBigStone->SetActive(false);
                  e.listPosAtackNomalPos = {Vector3{0.9f, 1.6f, 0}, {0.6f, 3.4f, 0}, {0.2f, 3.9f, 0}};
                  e.shieldProtectObj = Sprite(root, "Shield", "shield", {380, 380}, {0, 1.6f, 0}, 6)->gameObject();
                  e.shieldProtectObj->SetActive(false);
                  GameObject* laser = GameObject::Create("LaserEyes", &root);
                  auto* beams = laser->AddComponent<BossGolemSkill>();
                  // Each pass adds one eye and one line, so entries with the same index in
                  // startBeam and fireBeam belong together. Keep both pushes in the same pass.
                  for (float x : {-0.25f, 0.25f}) {
                      GameObject* eye = GameObject::Create("Eye", laser);
                      eye->transform().localPosition = {x, 3.2f, 0};
                      beams->startBeam.push_back(eye);
                      GameObject* beam = GameObject::Create("Beam", laser);
                      auto* line = beam->AddComponent<engine::LineRenderer>();
                      line->width = 0.22f;
                      line->color = {255, 120, 80, 230};
                      line->sortingOrder = 7;
                      beams->fireBeam.push_back(line);
                  }
                  beams->fireBeamImpact = Sprite(*laser, "Impact", "glow", {160, 160}, {}, 8)->gameObject();
                  e.bossGolemSkill = beams;
                  // The eyes, beams and impact glow are children of this object, so switching it
                  // off hides them all at once.
                  laser->SetActive(false);
              })}},
        {23, {"tomb_keeper", 1.9f, Make<BossTombKeeper>([](BossTombKeeper& e, GameObject& root) {
                  e.bulletPrefab = templates::kTombShot;
                  e.sandEggPrefab = templates::kSandEgg;
                  e.sandEnemyPrefabs = battle::templates::EnemyTemplate(14);
                  // Must stay equal to this entry's own key.
                  e.selfTemplate = battle::templates::EnemyTemplate(23);
                  e.bulletPos = GameObject::Create("Muzzle", &root);
                  e.bulletPos->transform().localPosition = {0.6f, 1.8f, 0};
                  e.sandEggs = GameObject::Create("EggPoint", &root);
                  e.sandEggs->transform().localPosition = {0, 0.3f, 0};
              })}},
        {24, {"orc_chieftain", 2.0f, Make<EnemyBossOrcChieftian>([](EnemyBossOrcChieftian& e, GameObject& root) {
                  e._axeProjectilePrefab = templates::kOrcAxe;
                  e._attackSound = "orc strike";
                  e._throwingSound = "axe throw";
                  e.powerSound = "orc war cry";
                  e._ProjectileSpawnPoint = GameObject::Create("AxePoint", &root);
                  e._ProjectileSpawnPoint->transform().localPosition = {0, 1.6f, 0};
                  e._buffVfx = Sprite(root, "WarCry", "war_cry", {420, 420}, {0, 1.6f, 0}, 6)->gameObject();
                  e._buffVfx->SetActive(false);
              })}},
        {25, {"gnoll_warlord", 1.8f, Make<EnemyBossGnoll>([](EnemyBossGnoll& e, GameObject& root) {
                  e.powerSound = "gnoll roar";
                  e.powerVfx = Sprite(root, "Roar", "war_cry", {380, 380}, {0.4f, 2.4f, 0}, 6)->gameObject();
                  e.powerVfx->SetActive(false);
              })}},
        {26, {"troll_brute", 1.8f, Make<Enemy>()}},
        {27, {"ogre_chief", 1.8f, Make<Enemy>()}},
        {28, {"child_spider", 0.6f, Make<EnemyChildSpider>()}},
    };
    return kinds;
}

}  // namespace

// Works in a fixed order: body, shadow, mover and trigger, then the enemy from `make`, and last
// the bar, stun marker and icon, which are handed to the enemy through its fields. `make` must
// return a non-null pointer, since those fields are written without a check.
Enemy* BuildEnemyTemplate(GameObject& root, const std::string& skeletonPath, float scale,
                          const std::function<Enemy*(GameObject&)>& make) {
    // The skeleton name stays null because the full path arrives separately; only scale and make
    // are read from this value.
    const Kind kind{nullptr, scale, make};
    // A negative result means the layer has no number yet. Defining it here makes the first build
    // set it up and later builds reuse it.
    if (engine::PhysicsLayers::NameToLayer(battle::tags::kEnemy) < 0)
        engine::PhysicsLayers::Define(kEnemyLayer, battle::tags::kEnemy);
    root.tag = battle::tags::kEnemy;
    root.layer = engine::PhysicsLayers::NameToLayer(battle::tags::kEnemy);
    // Enemies react to the castle and to auras, never to one another: the
    // physics makes no contacts between two enemies (a crowd would otherwise
    // track a pair for every two that overlap).
    if (engine::Engine* e = engine::Engine::Current())
        engine::PhysicsWorld::Of(*e).IgnoreLayerCollision(root.layer, root.layer);
    // The body first: the enemy finds its skeleton on its first child.
    GameObject* body = GameObject::Create("Body", &root);
    body->transform().localScale = {kind.scale, kind.scale, 1};
    auto* skeleton = body->AddComponent<engine::SkeletonRenderer>();
    skeleton->skeletonPath = skeletonPath;
    skeleton->startAnimation = "walk";
    skeleton->sortingOrder = 2;
    // Child of the root and not of the body, so it has to apply the scale itself: at scale 2 it is
    // 2.2 by 0.68 units. Order 1 keeps it under the body.
    auto* shadow = Sprite(root, "Shadow", "shadow", {110 * kind.scale, 34 * kind.scale}, {0, 0.05f, 0}, 1);
    auto* mover = root.AddComponent<MoveObject>();
    mover->move = MoveObject::Move::Vertical;
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    // The box stands on the root's origin. At scale 2 it is 2 by 2.4 with its centre at 1.2, so it
    // covers heights 0 to 2.4.
    box->size = {1.0f * kind.scale, 1.2f * kind.scale};
    box->offset = {0, 0.6f * kind.scale};
    // The mover and trigger must exist by now, because Enemy::Awake and the factories look for
    // them on the root.
    Enemy* e = kind.make(root);
    e->skeletonAnimation = skeleton;
    e->_shadow = shadow->gameObject();
    // The HP bar above the head, hidden until the first hit.
    GameObject* bar = GameObject::Create("HP", &root);
    // Starting height only, 1.7 at scale 1; HeadBar may lift it once the skeleton can be measured.
    bar->transform().localPosition = {0, 1.55f * kind.scale + 0.15f, 0};
    auto* back = bar->AddComponent<engine::RectRenderer>();
    back->size = engine::Vector2{104, 16} * kUnitsPerPixel;
    back->color = {43, 27, 47, 230};
    back->sortingOrder = 10;
    GameObject* fill = GameObject::Create("Fill", bar);
    // The fill is anchored at its left edge, so when Enemy shrinks size.x it empties from the
    // right. It runs from -0.48 to 0.48 inside a back that runs from -0.52 to 0.52, leaving a rim
    // of 0.04 on each side.
    fill->transform().localPosition = {-0.48f, 0, 0};
    auto* red = fill->AddComponent<engine::RectRenderer>();
    red->size = engine::Vector2{96, 10} * kUnitsPerPixel;
    red->pivot = {0, 0.5f};
    red->color = {226, 58, 52, 255};
    red->sortingOrder = 11;
    bar->AddComponent<HeadBar>()->skeleton = engine::Ref<engine::SkeletonRenderer>(skeleton);
    e->heathObj = bar;
    e->heathSprite = red;
    bar->SetActive(false);
    // The stun marker sits in the middle of the body, where the hero aims; its
    // stars circle over the head.
    const float middle = box->offset.y;
    e->stunObj = GameObject::Create("Stun", &root);
    e->stunObj->transform().localPosition = {0, middle, 0};
    // The stars hang on the stun marker, so `middle` is subtracted to measure their height from
    // the root. At scale 1 the marker is at 0.6 and the stars sit 1.2 above it, at 1.8.
    Sprite(*e->stunObj, "Stars", "stun", {90, 38}, {0, 1.45f * kind.scale + 0.35f - middle, 0}, 12);
    e->stunObj->SetActive(false);
    auto* icons = root.AddComponent<BuffDebuffIconController>();
    // Sits just left of the bar: 0.34 wide and centred at -0.7, it ends at -0.53, while the bar
    // begins at -0.52. HeadBar moves only the bar, not this icon.
    icons->_armorIcon =
        Sprite(root, "ArmorIcon", "armor_icon", {34, 38}, {-0.7f, 1.55f * kind.scale + 0.15f, 0}, 12)->gameObject();
    icons->_armorIcon->SetActive(false);
    e->_buffController = icons;
    return e;
}

namespace {

// Folder and file share the skeleton's name, so "wolf" gives "skeletons/enemies/wolf/wolf".
void BuildEnemy(GameObject& root, const Kind& kind) {
    BuildEnemyTemplate(root, std::string("skeletons/enemies/") + kind.skeleton + "/" + kind.skeleton, kind.scale,
                       kind.make);
}

// The builder outlives this call and captures by value. For `name` and `art` that copies only the
// pointers, so pass string literals or constants, not the buffer of a temporary string.
void RegisterProjectile(const char* name, const char* art, Vector2 size, float speed, float radius,
                        const std::function<void(GameObject&, ThornBullet&)>& extra = nullptr) {
    engine::Templates::Register(name, [=](GameObject& root, bool&) {
        ThornBullet* b = nullptr;
        // Compared as text, not as pointers. This branch is what makes the cast to GolemStone in
        // that projectile's `extra` valid, so the two must change together.
        if (std::string(name) == templates::kGolemStone)
            b = root.AddComponent<GolemStone>();
        else
            b = root.AddComponent<ThornBullet>();
        b->speed = speed;
        // Shots of ordinary kinds, such as the thorn and the frog, carry the boss bullet tag as
        // well.
        root.tag = battle::tags::kBossSkillBullet;
        auto* c = root.AddComponent<engine::CircleCollider2D>();
        c->isTrigger = true;
        // In world units, unlike the art size. The thorn's art is 0.26 by 0.6 units and its circle
        // has radius 0.2.
        c->radius = radius;
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->file = Fx(art);
        sr->size = size * kUnitsPerPixel;
        sr->sortingOrder = 9;
        // Runs last, so it can override what was set above and add children.
        if (extra) extra(root, *b);
    });
}

void RegisterEgg(const char* name, const char* art) {
    engine::Templates::Register(name, [=](GameObject& root, bool&) {
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->file = Fx(art);
        sr->size = engine::Vector2{60, 70} * kUnitsPerPixel;
        sr->sortingOrder = 3;
        // The crack has the same size as the egg and lies one order above it. It starts hidden, so
        // the egg looks whole until something turns this child on.
        Sprite(root, "Hatching", "crack", {60, 70}, {}, 4)->gameObject()->SetActive(false);
    });
}

}  // namespace

void RegisterBattleTemplates() {
    for (const auto& [id, kind] : Kinds()) {
        // A kind already registered (a test's stand-in) keeps its template.
        if (engine::Templates::Exists(battle::templates::EnemyTemplate(id))) continue;
        // A plain copy, because C++17 does not let a lambda capture a structured binding such as
        // `kind`.
        const Kind k = kind;
        engine::Templates::Register(battle::templates::EnemyTemplate(id),
                                    [k](GameObject& root, bool&) { BuildEnemy(root, k); });
    }
    // Numbers after the art are pixel size, speed and trigger radius. Unlike the kinds above,
    // these templates are registered without checking whether the name is taken.
    RegisterProjectile(templates::kThornBullet, "thorn", {26, 60}, 5, 0.2f);
    RegisterProjectile(templates::kFrogSpit, "spit", {36, 46}, 4, 0.2f);
    RegisterProjectile(templates::kTombShot, "orb", {46, 46}, 4, 0.25f);
    RegisterProjectile(templates::kOrcAxe, "axe", {64, 64}, 4, 0.3f, [](GameObject& root, ThornBullet&) {
        if (auto* sr = root.GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = 9;
    });
    RegisterProjectile(templates::kGolemStone, "stone", {80, 80}, 3, 0.4f, [](GameObject& root, ThornBullet& b) {
        // `b` was created as a GolemStone by the name test in RegisterProjectile.
        auto& stone = static_cast<GolemStone&>(b);
        stone._useHitEffect = true;
        stone._hitDuration = 0.5f;
        stone._hitEffect = Sprite(root, "Rubble", "stone_hit", {140, 70}, {}, 9)->gameObject();
        stone._hitEffect->SetActive(false);
    });
    RegisterEgg(templates::kThornEgg, "egg_thorn");
    RegisterEgg(templates::kSandEgg, "egg_sand");
    engine::Templates::Register(battle::templates::kEnemyCoin, [](GameObject& root, bool&) {
        root.AddComponent<EnemyCoin>();
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->file = Fx("coin");
        sr->size = engine::Vector2{48, 48} * kUnitsPerPixel;
        // Above the HP bar, stun stars and armour icon, which use orders 10 to 12.
        sr->sortingOrder = 20;
    });
    engine::Templates::Register(templates::kEnemyDieFx, [](GameObject& root, bool&) {
        auto* burst = root.AddComponent<engine::ParticleBurst>();
        burst->count = 26;
        burst->speed = {1.5f, 4.5f};
        burst->lifetime = {0.3f, 0.7f};
        burst->startSize = {0.1f, 0.22f};
        burst->gravity = {0, -3};
        // Alpha goes from 255 through 200 at half of the life to 0 at the end, so particles fade
        // out instead of popping away.
        burst->colorOverLife = {{0, {255, 240, 200, 255}}, {0.5f, {190, 160, 220, 200}}, {1, {120, 100, 160, 0}}};
        burst->sortingOrder = 15;
    });
    // Sets no lifetime, size or gravity, so this burst depends on the ParticleBurst defaults for
    // them.
    engine::Templates::Register(templates::kBossSpawnFx, [](GameObject& root, bool&) {
        auto* burst = root.AddComponent<engine::ParticleBurst>();
        burst->count = 40;
        burst->speed = {2, 6};
        burst->colorOverLife = {{0, {160, 255, 120, 255}}, {1, {80, 40, 120, 0}}};
        burst->sortingOrder = 15;
    });
}

}  // namespace quorvel::enemies
