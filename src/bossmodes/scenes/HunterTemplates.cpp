/*
 * Registers the templates of the boss-hunter fight: four hunter bosses, the big fireball, the egg
 * and two effects. For a hunter, Register stores a builder that passes a maker function to
 * BuildEnemyTemplate; the maker adds the boss component, equips it through the shared helpers and
 * returns it. Helpers create child objects under the template's root and store pointers to them in
 * the component, while projectiles, eggs and clones are referred to by template name. Common must
 * run before code that reads the shield or the laser from the boss.
 */
#include "bossmodes/scenes/HunterTemplates.h"

#include "battle/BattleNames.h"
#include "bossmodes/hunters/BigFireBall.h"
#include "bossmodes/hunters/BossChannelsControl.h"
#include "bossmodes/hunters/BossMotherThornHunter.h"
#include "bossmodes/hunters/BossStoneGolemHunter.h"
#include "bossmodes/hunters/BossTombKeeperHunter.h"
#include "bossmodes/hunters/EnemyBossOrcChieftianHunter.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/projectiles/BossGolemSkill.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"

namespace quorvel::bossmodes {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Art sizes are given in pixels and turned into world units at 100 pixels to the unit: the 420
// pixel shield becomes 4.2 units wide.
constexpr float kUnitsPerPixel = 0.01f;

// Puts the picture on a new child instead of the parent itself, so it can be placed and hidden on
// its own. It returns the renderer; callers that need the object go through gameObject(). The art
// name is looked up among the hunter effects.
engine::SpriteRenderer* Sprite(GameObject& parent, const std::string& name, const std::string& art, Vector2 size,
                               Vector3 at = {}, int order = 0) {
    GameObject* g = GameObject::Create(name, &parent);
    g->transform().localPosition = at;
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->file = HunterFx(art);
    sr->size = size * kUnitsPerPixel;
    sr->sortingOrder = order;
    return sr;
}

// An empty child that marks a place, such as a muzzle. Its position is local, so it moves and
// scales with the boss.
GameObject* Point(GameObject& root, const char* name, Vector3 p) {
    GameObject* g = GameObject::Create(name, &root);
    g->transform().localPosition = p;
    return g;
}

// The channel bar over the boss's head: a dark track, the gold fill (its width
// shows the bar) and the glow round the boss while a channel runs.
BossChannelsControl* ChannelBar(GameObject& root, float height) {
    // The control sits on the root while the visible bar is a child. Hiding the bar between
    // channels thus leaves the control itself active.
    auto* bar = root.AddComponent<BossChannelsControl>();
    GameObject* holder = GameObject::Create("ChannelBar", &root);
    holder->transform().localPosition = {0, height, 0};
    Sprite(*holder, "Track", "channel_back", {240, 40}, {}, 30);
    GameObject* fill = GameObject::Create("Fill", holder);
    // With its pivot on the left edge, the 2.2 wide fill runs from -1.1 to 1.1 and leaves 0.1 of
    // the track at both ends. At half progress a width of 1.1 would end at 0, so the bar shrinks
    // towards the left.
    fill->transform().localPosition = {-1.1f, 0, 0};
    auto* rect = fill->AddComponent<engine::RectRenderer>();
    rect->size = Vector2{220, 20} * kUnitsPerPixel;
    rect->pivot = {0, 0.5f};
    rect->color = {255, 210, 59, 255};
    rect->sortingOrder = 31;
    holder->SetActive(false);
    bar->progressObj = holder;
    bar->sprProgress = rect;
    // Remembers the full width as the measure for 100 percent, so it has to be read after the size
    // is set.
    bar->progressStart = rect->size.x;
    // The glow hangs on the root, not on the bar's holder, so showing the bar does not show the
    // glow; the two are switched separately.
    GameObject* glow = Sprite(root, "ChannelGlow", "channel_glow", {340, 340}, {0, 1.4f, 0}, 1)->gameObject();
    glow->SetActive(false);
    bar->particleChanels = glow;
    return bar;
}

// The laser eyes every hunter can fire: two beams to the castle and a glow where they land.
enemies::BossGolemSkill* Laser(GameObject& root, float eyeHeight) {
    GameObject* laser = GameObject::Create("Laser", &root);
    auto* beams = laser->AddComponent<enemies::BossGolemSkill>();
    // Each pass adds one eye and one beam, so startBeam[i] and fireBeam[i] belong together. The
    // single impact glow serves both beams.
    for (float x : {-0.25f, 0.25f}) {
        GameObject* eye = GameObject::Create("Eye", laser);
        eye->transform().localPosition = {x, eyeHeight, 0};
        beams->startBeam.push_back(eye);
        GameObject* beam = GameObject::Create("Beam", laser);
        auto* line = beam->AddComponent<engine::LineRenderer>();
        line->width = 0.24f;
        line->color = {255, 150, 70, 230};
        line->sortingOrder = 7;
        beams->fireBeam.push_back(line);
    }
    beams->fireBeamImpact = Sprite(*laser, "Impact", "fireball_burst", {180, 180}, {}, 8)->gameObject();
    laser->SetActive(false);
    return beams;
}

// What every hunter has: the shield look, the thorn fan, the fireball rain,
// the laser, the clone and the evolution flash.
void Common(EnemyBossHunter& e, GameObject& root, float height) {
    // Places are fractions of the boss's height, so a different figure needs just another number.
    // With height 2.6 the shield sits at 1.43, the fan at 1.56 and the eyes at 2.21.
    e.protectShield = Sprite(root, "Shield", "boss_shield", {420, 420}, {0, height * 0.55f, 0}, 6)->gameObject();
    e.protectShield->SetActive(false);
    e.skill1Bullet = enemies::templates::kThornBullet;
    e.skill1BulletPos = Point(root, "FanPoint", {0, height * 0.6f, 0});
    e.skill2Bullet = templates::kBigFireBall;
    e.skillLaser = Laser(root, height * 0.85f)->gameObject();
    e.skill1Audio = "golem laser";
    e.showBossEvolution = templates::kEvolution;
}

// Does nothing if the name is taken, so a hunter is registered once. Folder and file share the
// skeleton's name, as in "skeletons/hunters/hunter_stone_golem/hunter_stone_golem".
void Register(int id, const char* skeleton, float scale, const std::function<enemies::Enemy*(GameObject&)>& make) {
    const std::string name = templates::HunterTemplate(id);
    if (engine::Templates::Exists(name)) return;
    const std::string path = std::string("skeletons/hunters/") + skeleton + "/" + skeleton;
    // The builder runs after this function has returned, so name, path, scale and make are
    // captured by value. A reference here would dangle.
    engine::Templates::Register(name, [=](GameObject& root, bool&) {
        enemies::BuildEnemyTemplate(root, path, scale, make);
        // Set after BuildEnemyTemplate, so the template's name is the one that remains.
        root.name = name;
    });
}

}  // namespace

// Offers the .svg before the .png and returns the resolved path as text, ready for a renderer's
// file field.
std::string HunterFx(const std::string& name) {
    return engine::Resources::ResolveWith("skeletons/hunters/fx/" + name, {".svg", ".png"}).string();
}

void RegisterHunterTemplates() {
    // This hunter and the stone golem get a channel bar, the other two do not. The bar's height is
    // passed apart from the body height given to Common, 3.2 against 2.6 here, which keeps it
    // above the figure.
    Register(21, "hunter_mother_thorn", 2.1f, [](GameObject& root) -> enemies::Enemy* {
        auto* e = root.AddComponent<BossMotherThornHunter>();
        e->bossChannelsControl = ChannelBar(root, 3.2f);
        Common(*e, root, 2.6f);
        e->thornBulletPrefab = enemies::templates::kThornBullet;
        e->thornEnemyPrefab = battle::templates::EnemyTemplate(2);
        e->thornEggPrefab = enemies::templates::kThornEgg;
        e->thornBossSpawnEffect = enemies::templates::kBossSpawnFx;
        e->thornBulletPos = Point(root, "Muzzle", {0, 1.7f, 0});
        e->skill1BulletPosLeft = Point(root, "MuzzleLeft", {-1.2f, 1.5f, 0});
        e->skill1BulletPosRight = Point(root, "MuzzleRight", {1.2f, 1.5f, 0});
        e->thornEgg = Point(root, "EggPoint", {0, 0.4f, 0});
        // The clone comes from the EnemyTemplate names, not from HunterTemplate, though it uses
        // the same id.
        e->bossClone = battle::templates::EnemyTemplate(21);
        return e;
    });
    Register(22, "hunter_stone_golem", 2.2f, [](GameObject& root) -> enemies::Enemy* {
        auto* e = root.AddComponent<BossStoneGolemHunter>();
        e->bossChannelsControl = ChannelBar(root, 4.6f);
        Common(*e, root, 3.6f);
        e->bulletPrefab = enemies::templates::kGolemStone;
        // Built by hand because Sprite looks in the hunters' effect folder, while this art belongs
        // to the enemies. The stone is part of the boss and starts hidden; curBigStone is the
        // handle to it.
        auto* stone = GameObject::Create("BigStone", &root);
        auto* sr = stone->AddComponent<engine::SpriteRenderer>();
        sr->file = engine::Resources::ResolveWith("skeletons/enemies/fx/stone", {".svg", ".png"}).string();
        sr->size = Vector2{100, 100} * kUnitsPerPixel;
        sr->sortingOrder = 5;
        stone->SetActive(false);
        e->curBigStone = stone;
        // Three local points that rise from 1.7 to 4.1 while x draws in from 0.9 to 0.2. Their
        // order matters to code that reads them by index.
        e->listPosAtackNomalPos = {Vector3{0.9f, 1.7f, 0}, {0.6f, 3.6f, 0}, {0.2f, 4.1f, 0}};
        // Both lines reuse what Common has made, so they must follow it: earlier, skillLaser would
        // not yet point to the laser. The shield is then one object known under two fields.
        e->shieldProtectObj = e->protectShield;
        e->bossGolemSkill = e->skillLaser->GetComponent<enemies::BossGolemSkill>();
        e->bossClone = battle::templates::EnemyTemplate(22);
        return e;
    });
    Register(23, "hunter_tomb_keeper", 2.0f, [](GameObject& root) -> enemies::Enemy* {
        auto* e = root.AddComponent<BossTombKeeperHunter>();
        Common(*e, root, 3.2f);
        e->bulletPrefab = enemies::templates::kTombShot;
        e->sandEggPrefab = enemies::templates::kSandEgg;
        e->sandEnemyPrefabs = battle::templates::EnemyTemplate(14);
        // Holds the hunter's own template name, "BossHunter23", whereas bossClone below names an
        // EnemyTemplate.
        e->selfTemplate = templates::HunterTemplate(23);
        e->bulletPos = Point(root, "Muzzle", {0.7f, 1.9f, 0});
        e->sandEggs = Point(root, "EggPoint", {0, 0.3f, 0});
        e->bossClone = battle::templates::EnemyTemplate(23);
        return e;
    });
    Register(24, "hunter_orc_chieftain", 2.1f, [](GameObject& root) -> enemies::Enemy* {
        auto* e = root.AddComponent<EnemyBossOrcChieftianHunter>();
        Common(*e, root, 3.4f);
        e->_axeProjectilePrefab = enemies::templates::kOrcAxe;
        e->_attackSound = "orc strike";
        e->_throwingSound = "axe throw";
        e->powerSound = "orc war cry";
        e->_ProjectileSpawnPoint = Point(root, "AxePoint", {0, 1.7f, 0});
        e->_buffVfx = Sprite(root, "WarCry", "channel_glow", {460, 460}, {0, 1.7f, 0}, 6)->gameObject();
        e->_buffVfx->SetActive(false);
        e->bossClone = battle::templates::EnemyTemplate(24);
        return e;
    });

    // The collider is a trigger, so it reports overlaps without pushing things away. Its 0.9
    // diameter is smaller than the 1.1 by 1.46 picture, so the edge of the flames does not hit.
    // The burst is given by name and can therefore be registered afterwards.
    engine::Templates::Register(templates::kBigFireBall, [](GameObject& root, bool&) {
        auto* ball = root.AddComponent<BigFireBall>();
        ball->explorePrefabs = templates::kFireballBurst;
        root.tag = battle::tags::kBossSkillBullet;
        auto* c = root.AddComponent<engine::CircleCollider2D>();
        c->isTrigger = true;
        c->radius = 0.45f;
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->file = HunterFx("big_fireball");
        sr->size = Vector2{110, 146} * kUnitsPerPixel;
        sr->sortingOrder = 9;
    });
    // A flash 2.6 units wide with 30 particles drawn one layer above it. Their alpha falls from
    // 255 to 0 over their life, so they fade instead of vanishing at once.
    engine::Templates::Register(templates::kFireballBurst, [](GameObject& root, bool&) {
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->file = HunterFx("fireball_burst");
        sr->size = Vector2{260, 260} * kUnitsPerPixel;
        sr->sortingOrder = 14;
        auto* burst = root.AddComponent<engine::ParticleBurst>();
        burst->count = 30;
        burst->speed = {2, 6};
        burst->colorOverLife = {{0, {255, 240, 150, 255}}, {1, {255, 80, 30, 0}}};
        burst->sortingOrder = 15;
    });
    engine::Templates::Register(templates::kEvolution, [](GameObject& root, bool&) {
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->file = HunterFx("evolution");
        sr->size = Vector2{320, 320} * kUnitsPerPixel;
        sr->sortingOrder = 14;
        auto* burst = root.AddComponent<engine::ParticleBurst>();
        burst->count = 40;
        burst->speed = {2, 5};
        burst->colorOverLife = {{0, {190, 250, 255, 255}}, {1, {120, 200, 255, 0}}};
        burst->sortingOrder = 15;
    });
    engine::Templates::Register(templates::kHunterEgg, [](GameObject& root, bool&) {
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->file = HunterFx("hunter_egg");
        sr->size = Vector2{60, 70} * kUnitsPerPixel;
        sr->sortingOrder = 3;
        // The crack is a child of the same size, one layer above the egg. Activating that child
        // shows the egg hatching without changing the egg's own picture.
        auto* crack = GameObject::Create("Hatching", &root);
        auto* cr = crack->AddComponent<engine::SpriteRenderer>();
        cr->file = HunterFx("hunter_crack");
        cr->size = Vector2{60, 70} * kUnitsPerPixel;
        cr->sortingOrder = 4;
        crack->SetActive(false);
    });
}

}  // namespace quorvel::bossmodes
