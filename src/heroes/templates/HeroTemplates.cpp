/*
 * Fills the template registry with builders for battle objects: heroes, allies, shots, effects,
 * buttons, the buff bar, slots and the enemy range zone. RegisterBattleTemplates runs five groups
 * of registrations; each builder receives an empty-handed root, adds components and child nodes to
 * it, and wires them together by pointer. Small helpers make nodes, pictures, figures and muzzles,
 * and the MainHero and Ally templates combine them into a common body to which each hero's builder
 * adds its own skills. Parts inside one object are linked by pointers, while separate objects such
 * as bullets and explosions are linked only by template name, so both spellings must agree.
 */
#include "heroes/templates/HeroTemplates.h"

#include <array>

#include "battle/BattleNames.h"
#include "data/PrefabsInGame.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Drawable.h"
#include "engine/render/LineRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "heroes/allies/AlliesHeroIngame.h"
#include "heroes/allies/AutoGunShot.h"
#include "heroes/allies/EntHeroController.h"
#include "heroes/allies/FireSupportHeroController.h"
#include "heroes/allies/GiantGuardianController.h"
#include "heroes/allies/GreenDragonHeroController.h"
#include "heroes/allies/SeraphHero.h"
#include "heroes/allies/VolleyAllyHero.h"
#include "heroes/allies/WhiteMageHero.h"
#include "heroes/buffs/BuffDebuffUIController.h"
#include "heroes/buffs/BuffEffect.h"
#include "heroes/buffs/BuffInfoUI.h"
#include "heroes/main/HeroEventDetail.h"
#include "heroes/main/MainHeroArcher.h"
#include "heroes/main/MainHeroCrimsonKnight.h"
#include "heroes/main/MainHeroIcePriest.h"
#include "heroes/main/MainHeroKnight.h"
#include "heroes/projectiles/EntRockByDirection.h"
#include "heroes/projectiles/FireMageBallByDirection.h"
#include "heroes/projectiles/GiantGuardianLighting.h"
#include "heroes/projectiles/Hero1Skill3Controll.h"
#include "heroes/projectiles/IceMageBullet.h"
#include "heroes/skills/AlliesSkillLineControl.h"
#include "heroes/skills/AllieshAOESkillControl.h"
#include "heroes/skills/AoeSkillControll.h"
#include "heroes/skills/MageSkill1Control.h"
#include "heroes/skills/MageSkill2Control.h"
#include "heroes/skills/MageSkill3Control.h"
#include "heroes/skills/SkillHeroInGameUI.h"
#include "heroes/skills/SkillIngameController.h"
#include "heroes/slot/MainHeroAuto.h"
#include "heroes/slot/MainHeroIngame.h"
#include "heroes/targeting/InGameAreaClick.h"
#include "heroes/targeting/ListEnemyOnRange.h"
#include "heroes/weapons/HeroWeaponManager.h"
#include "shell/ScreenKit.h"

namespace quorvel::heroes {

using engine::GameObject;
using engine::Vector3;

namespace {

// Shared by the icon's registration and the buff bar's _buffUIPrefab, so the two names cannot
// drift apart.
constexpr const char* kBuffIcon = "BuffInfoUI";
// Figures and their overlays are offset from this base and use 19 to 24, while shots and areas are
// offset from 30 and use 26 to 35. Keep new offsets inside these bands, or the two groups begin to
// interleave.
constexpr int kFigureOrder = 20;
constexpr int kShotOrder = 30;
constexpr const char* kLaserSound = "laser beam";
constexpr const char* kStormSound = "snow storm";
// Used twice: to register the burst and as the area skill's aoeSkillPrefab.
constexpr const char* kAreaBurst = "HeroAreaBurst";

// Takes a bare picture name; the folder is put in front and .svg is the one extension offered for
// the lookup, so callers pass "hit" and not "hit.svg".
std::string FxFile(const std::string& name) {
    return engine::Resources::ResolveWith("sprites/heroes/" + name, {".svg"}).string();
}

// The position is relative to the parent, and the active flag belongs to this node alone.
// Components that callers add afterwards to a node made with active = false are therefore added to
// an inactive object.
GameObject* Node(GameObject* parent, const char* name, Vector3 local = {}, bool active = true) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = local;
    g->SetActive(active);
    return g;
}

// The default order is that of shots; anything belonging to a figure has to pass its own order.
engine::SpriteRenderer* Art(GameObject* g, const std::string& fx, int order = kShotOrder) {
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    sr->file = FxFile(fx);
    sr->sortingOrder = order;
    return sr;
}

// The scale stretches x and y alike and leaves z at 1. It sits on the node itself, so children
// placed below the picture are scaled too.
GameObject* ArtNode(GameObject* parent, const char* name, const std::string& fx, Vector3 local, float scale,
                    bool active = true, int order = kShotOrder) {
    GameObject* g = Node(parent, name, local, active);
    g->transform().localScale = {scale, scale, 1};
    Art(g, fx, order);
    return g;
}

// A skill object's own looping sound, started and stopped by the skill.
engine::AudioSource* SkillSound(GameObject* g, const char* clip) {
    auto* source = g->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->volume = 0.7f;
    return source;
}

// The glow of a buff landing on the hero, in the buff's own tone.
void RegisterBuffEffect(const char* name, const std::string& tone) {
    // The tone is captured as a string copy because the builder outlives this call and the
    // argument may be a temporary. "gold" gives buff_ring_gold at order 19 and buff_rays_gold at
    // order 21, one on each side of the figure's 20.
    engine::Templates::Register(name, [tone](GameObject& root, bool&) {
        auto* fx = root.AddComponent<BuffEffect>();
        GameObject* ring = ArtNode(&root, "Ring", "buff_ring_" + tone, {0, 0.1f, 0}, 1, true, kFigureOrder - 1);
        fx->ring = ring->GetComponent<engine::SpriteRenderer>();
        GameObject* rays = ArtNode(&root, "Rays", "buff_rays_" + tone, {0, 0.75f, 0}, 1, true, kFigureOrder + 1);
        fx->rays = rays->GetComponent<engine::SpriteRenderer>();
    });
}

void RegisterEffect(const char* name, const char* fx, float scale) {
    // Captures fx as a plain pointer, so callers must pass text that lives as long as the
    // template, such as a literal. The scale is written to the root, which means that code
    // assigning the root's scale later replaces it and does not multiply it.
    engine::Templates::Register(name, [fx, scale](GameObject& root, bool&) {
        root.transform().localScale = {scale, scale, 1};
        Art(&root, fx, kShotOrder + 5);
    });
}

// A hero projectile: the behaviour, a small trigger, and the in-flight and hit looks.
template <class Bullet>
void RegisterBullet(const char* name, const char* fx, float radius, bool skill = false, float artScale = 1,
                    bool hitLook = false) {
    engine::Templates::Register(name, [=](GameObject& root, bool&) {
        // The tag and _isSkill come from the same flag, so they agree. An ordinary shot keeps the
        // tag its root already has.
        if (skill) root.tag = battle::tags::kSkill;
        // artScale enlarges only this child. The collider is on the root and keeps its own radius:
        // HeroSkillArrow draws at 2 with a radius of 0.3.
        GameObject* flight = ArtNode(&root, "Projectile", fx, {}, artScale);
        (void)flight;
        // Built inactive next to the flight picture, so a new shot shows only the latter.
        ArtNode(&root, "Hit", "hit", {}, 0.6f, false);
        auto* collider = root.AddComponent<engine::CircleCollider2D>();
        collider->isTrigger = true;
        // The radius has to suit the root's scale at firing. HeroBullet_Big, whose root is
        // enlarged, gets 0.05 where the other hero shots get 0.15, in step with its reduced
        // picture.
        collider->radius = radius;
        auto* bullet = root.AddComponent<Bullet>();
        bullet->_isSkill = skill;
        bullet->_useHitEffect = hitLook;
        bullet->_hitDuration = 0.15f;
    });
}

// The skeleton's name serves as both folder and file: "knight" loads
// skeletons/heroes/knight/knight. The idle name is a parameter because MainHero passes "idle" and
// Ally passes "Idle". The renderer is returned even when loading failed, so callers test valid()
// before they use the skeleton.
engine::SkeletonRenderer* Figure(GameObject& root, const std::string& skeleton, const char* idle) {
    auto* sk = root.AddComponent<engine::SkeletonRenderer>();
    sk->skeletonPath = "skeletons/heroes/" + skeleton + "/" + skeleton;
    // Loaded at once, because the animation below and the aim set in MainHero both depend on
    // valid().
    sk->Load(sk->skeletonPath);
    sk->startAnimation = idle;
    sk->sortingOrder = kFigureOrder;
    if (sk->valid()) sk->SetAnimation(idle, true);
    return sk;
}

// The muzzle is a child node tied to the skeleton's "muzzle" bone, so shots start where the
// animated weapon points. The fixed offset is only its initial place.
GameObject* Muzzle(GameObject& root, engine::SkeletonRenderer* sk) {
    GameObject* muzzle = Node(&root, "BulletStart", {0.6f, 1.2f, 0});
    auto* follow = muzzle->AddComponent<engine::BoneFollower>();
    follow->skeleton = sk;
    follow->boneName = "muzzle";
    return muzzle;
}

// Writes straight into the owner's fields through references: parent is overwritten, while the
// stars are appended to whatever the list holds. The six stars start inactive and all at the same
// spot, the parent's origin.
void Stars(GameObject& root, GameObject*& parent, std::vector<GameObject*>& stars) {
    parent = Node(&root, "Stars", {0, 2.35f, 0});
    for (int i = 0; i < 6; ++i) stars.push_back(ArtNode(parent, "Star", "star", {}, 0.9f, false, kFigureOrder + 2));
}

// Builds what the four main heroes share and returns the component, so that the caller can add the
// skills. Kind must have the fields assigned here and a SpinAttackEndEvent method.
template <class Kind>
Kind* MainHero(GameObject& root, const char* skeleton, const char* bullet) {
    // Replaces the root's name, so the object's name does not tell which hero it is.
    root.name = "MainHero";
    auto* sk = Figure(root, skeleton, "idle");
    // The weapon manager looks up its SkeletonRenderer on its own object, so both have to sit on
    // the root.
    auto* weapon = root.AddComponent<HeroWeaponManager>();
    weapon->_slot = "weapon";
    weapon->_templateAttachment = "weapon";
    auto* hero = root.AddComponent<Kind>();
    hero->skeletonAnimation = sk;
    hero->bulletPrefab = bullet;
    hero->bulletStartPos = Muzzle(root, sk);
    // Made before SetAim, which takes this node as the target that the "aim" part of the skeleton
    // follows.
    hero->heroPointLookUp = Node(&root, "LookUp", {0, 2, 0});
    if (sk->valid()) sk->SetAim("aim", hero->heroPointLookUp);
    Stars(root, hero->starParent, hero->starObj);
    hero->stunObj = ArtNode(&root, "Stun", "stun", {0, 2.1f, 0}, 1, false, kFigureOrder + 3);
    hero->tiedUpObj = ArtNode(&root, "TiedUp", "tiedup", {0, 0.9f, 0}, 1.3f, false, kFigureOrder + 3);
    hero->shakeAmt = 0.05f;
    auto* shot = root.AddComponent<AttackEndEvent>();
    shot->skeletonAnimation = sk;
    shot->eventName = "shoot";
    // Turns the animation's "shoot" event into the hero's attack callback, so the moment of the
    // shot is set by the animation. The captured raw pointer relies on both components sharing one
    // root and therefore one lifetime.
    shot->eventAction.push_back([hero] { hero->SpinAttackEndEvent(); });
    return hero;
}

// A strike area of the knights' skills, inactive until cast.
template <class Area>
Area* StrikeArea(GameObject& root, const char* name, const char* fx, Vector3 local, float scale) {
    GameObject* g = Node(&root, name, local, false);
    // The scale goes on the area object itself, so it also applies to everything later attached
    // beneath it.
    g->transform().localScale = {scale, scale, 1};
    Art(g, fx, kShotOrder - 2);
    return g->AddComponent<Area>();
}

// The orb volley of a mage: a launch glow over the hero and a grid of target points up the field.
MageSkill2Control* OrbVolley(GameObject& root, const char* orb, const char* explosion, const char* glow) {
    // The glow and the target points hang below the hero's root and move with it. The orb and the
    // explosion are only template names, to be found among those in RegisterProjectiles.
    GameObject* orbs = Node(&root, "OrbVolley", {});
    auto* volley = orbs->AddComponent<MageSkill2Control>();
    volley->bulletPrefab = orb;
    volley->exploxePRefab = explosion;
    volley->startSkillObj = ArtNode(orbs, "Glow", glow, {0, 2.2f, 0}, 2, false);
    volley->listRandomPos = Node(orbs, "Targets", {});
    // Twelve points, row by row from the lower left: x runs -3.6, -1.2, 1.2, 3.6 and y runs 5.5,
    // 8.1, 10.7, relative to the hero.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            Node(volley->listRandomPos, "Point", {-3.6f + 2.4f * col, 5.5f + 2.6f * row, 0});
    return volley;
}

// The index into kMainHeroTemplates decides the hero: 0 archer, 1 knight, 2 ice priest, 3 crimson
// knight. Reordering that array would hand the names to different heroes.
void RegisterMainHeroes() {
    engine::Templates::Register(kMainHeroTemplates[0], [](GameObject& root, bool&) {
        auto* hero = MainHero<MainHeroArcher>(root, "archer", "HeroBullet_Archer");
        // Five directions, the straight one first, then two on each side. They are not unit
        // vectors: {1.5, 1} leans about 56 degrees from the y axis with a length near 1.8, and {3,
        // 1} about 72 degrees with a length near 3.16.
        hero->_passiveDirect = {{{0, 1}, {1.5f, 1}, {3, 1}, {-3, 1}, {-1.5f, 1}}};
        hero->skill1Prefabs = "HeroSkillArrow";
        hero->skill2Prefabs = "HeroBuffAura";
    });
    engine::Templates::Register(kMainHeroTemplates[1], [](GameObject& root, bool&) {
        auto* hero = MainHero<MainHeroKnight>(root, "knight", "HeroBullet_Knight");
        hero->_passiveBulletPrefab = "HeroBullet_Big";
        hero->skill1Control = StrikeArea<HeroSkillControll>(root, "Skill1Burst", "ring_gold", {0, 3, 0}, 10);
        auto* strikes = StrikeArea<Hero1Skill3Controll>(root, "Skill3Strikes", "line_aim", {0, 0, 0}, 0.01f);
        // Undoes the 0.01 just passed, because the lanes below are children of this object. At
        // 0.01 a lane placed at y = 8 would end up at 0.08.
        strikes->gameObject()->transform().localScale = Vector3::One();
        auto* body = strikes->gameObject()->AddComponent<engine::Rigidbody2D>();
        // Kinematic, so forces and gravity do not move the strikes; the boxes of all three lanes
        // hang beneath this one body.
        body->SetBodyType(engine::BodyType::Kinematic);
        // Lanes stand at x = -2.5, 0 and 2.5 and are pushed in that order, so index 0 in
        // listCollider2dSkill is the left one. Each starts inactive.
        for (int i = 0; i < 3; ++i) {
            GameObject* lane =
                ArtNode(strikes->gameObject(), "Strike", "beam", {-2.5f + 2.5f * i, 8, 0}, 1, false, kShotOrder - 1);
            // ArtNode can only scale evenly, so the lane is stretched here to twice its width and
            // four times its height.
            lane->transform().localScale = {2, 4, 1};
            auto* box = lane->AddComponent<engine::BoxCollider2D>();
            box->isTrigger = true;
            box->size = {0.6f, 4};
            strikes->listCollider2dSkill.push_back(lane);
        }
        hero->skill3Control = strikes;
    });
    engine::Templates::Register(kMainHeroTemplates[2], [](GameObject& root, bool&) {
        auto* hero = MainHero<MainHeroIcePriest>(root, "icepriest", "HeroBullet_Priest");
        hero->skill1Prefabs = "PriestFrostArea";
        hero->bulletStartParticle = "HeroIceMuzzle";
        auto* volley = OrbVolley(root, "HeroOrb", "HeroIceExplosion", "orb");
        hero->skill2Controll = volley;
        auto* wave = root.AddComponent<Skill2EndEvent>();
        wave->eventName = "skill2";
        // Passes the "skill2" animation event on to the volley. The lambda copies the volley's
        // pointer, so the volley has to be built before this line.
        wave->eventAction.push_back([volley] { volley->EndUsedSkill(); });
        GameObject* storm = Node(&root, "Storm", {});
        auto* snow = storm->AddComponent<MageSkill3Control>();
        snow->iceParticle = ArtNode(storm, "Snow", "storm", {}, 4, false, kShotOrder - 3);
        snow->stormAudio = SkillSound(storm, kStormSound);
        hero->skill3Controll = snow;
    });
    engine::Templates::Register(kMainHeroTemplates[3], [](GameObject& root, bool&) {
        auto* hero = MainHero<MainHeroCrimsonKnight>(root, "crimson", "HeroBullet_Crimson");
        hero->_passiveBulletPrefab = "HeroBullet_Big";
        hero->skill1Control = StrikeArea<HeroSkillControll>(root, "Skill1Strike", "area_burst", {0, 2.5f, 0}, 3);
        hero->skill1Prefabs = "HeroSkillArrow";
        hero->skill2Prefabs = "HeroBuffAura";
        // Unlike the two fields above, this one receives an object already built under the hero,
        // not a template name. It is inactive and has to be switched on instead of instantiated.
        hero->skill3Prefabs = ArtNode(&root, "Skill3Blasts", "explosion_fire", {0, 7, 0}, 16, false, kShotOrder - 3);
    });
}

// The allies' counterpart of MainHero. It adds no weapon manager, aim point, tied-up picture or
// "shoot" event, but has a skill-ready icon and a box to tap.
template <class Kind>
Kind* Ally(GameObject& root, const char* skeleton, const char* bullet) {
    root.name = "Ally";
    auto* sk = Figure(root, skeleton, "Idle");
    auto* ally = root.AddComponent<Kind>();
    ally->skeletonAnimation = sk;
    ally->bulletPrefab = bullet;
    ally->bulletStartPos = Muzzle(root, sk);
    ally->stunObj = ArtNode(&root, "Stun", "stun", {0, 2.1f, 0}, 1, false, kFigureOrder + 3);
    ally->iconSkill = ArtNode(&root, "SkillReady", "ready", {0, 2.6f, 0}, 1, false, kFigureOrder + 4);
    Stars(root, ally->starParent, ally->starObj);
    auto* tap = root.AddComponent<engine::BoxCollider2D>();
    tap->size = {1.2f, 1.8f};
    // Lifts the box by half its height, so it covers y from 0 to 1.8 and x from -0.6 to 0.6, with
    // the root at the figure's feet.
    tap->offset = {0, 0.9f};
    return ally;
}

// As with the main heroes, the index picks the ally. Builders that need nothing beyond Ally drop
// its result; the fire mage, ent, giant and seraph keep it to attach a skill object.
void RegisterAllies() {
    engine::Templates::Register(kAllyTemplates[0],
                                [](GameObject& root, bool&) { Ally<ElftArcherHero>(root, "elf", "AllyBullet_Elf"); });
    engine::Templates::Register(kAllyTemplates[1],
                                [](GameObject& root, bool&) { Ally<MonkHero>(root, "monk", "AllyBullet_Monk"); });
    engine::Templates::Register(kAllyTemplates[2],
                                [](GameObject& root, bool&) { Ally<IceMageHero>(root, "icemage", "AllyBullet_Ice"); });
    engine::Templates::Register(
        kAllyTemplates[3], [](GameObject& root, bool&) { Ally<WhiteMageHero>(root, "whitemage", "AllyBullet_White"); });
    engine::Templates::Register(kAllyTemplates[4], [](GameObject& root, bool&) {
        auto* ally = Ally<FireSupportHeroController>(root, "firemage", "AllyFireball");
        // The same volley as the ice priest's with fire templates; "fireball" is a picture name
        // here, used for the glow.
        auto* volley = OrbVolley(root, "HeroFireOrb", "HeroFireExplosion", "fireball");
        ally->skill2Controll = volley;
    });
    engine::Templates::Register(kAllyTemplates[5], [](GameObject& root, bool&) {
        auto* ally = Ally<EntHeroController>(root, "ent", "AllyRock");
        // The area is inactive as a whole. Switching it on shows the red circle at once, because
        // that child is active itself, while the effect has to be switched on separately.
        GameObject* area = Node(&root, "AreaSkill", {0, 5, 0}, false);
        auto* aoe = area->AddComponent<AllieshAOESkillControl>();
        // At 0.01 the circle is practically invisible until its scale is raised.
        aoe->redCycle = ArtNode(area, "RedCircle", "red_circle", {}, 0.01f, true, kShotOrder - 4);
        aoe->aoeSkill = ArtNode(area, "Effect", "area_burst", {}, 2.4f, false, kShotOrder - 3);
        ally->aoeSkillcontrol = aoe;
    });
    engine::Templates::Register(kAllyTemplates[6], [](GameObject& root, bool&) {
        auto* ally = Ally<GiantGuardianController>(root, "giant", "AllyLightning");
        // Three levels of visibility: the whole skill is off, its aim is on and its beam is off.
        // Activating this node therefore shows the aim line first, and the beam needs a switch of
        // its own.
        GameObject* laser = Node(&root, "LineSkill", {0, 1.2f, 0}, false);
        auto* line = laser->AddComponent<AlliesSkillLineControl>();
        line->lineSkill = Node(laser, "Aim", {});
        // The picture sits 4 units above the Aim node, so turning Aim swings the line around the
        // giant's end and not around its own middle.
        ArtNode(line->lineSkill, "AimLine", "line_aim", {0, 4, 0}, 2, true, kShotOrder - 2);
        line->skillLazer = Node(laser, "Beam", {}, false);
        // The beam runs between two points on the beam object, its texture
        // tiled along it and scrolling; a flare at each end.
        line->startPos = Node(line->skillLazer, "Start", {0, 0.3f, 0});
        // With the start at 0.3, the beam is 15.7 units long, measured in the beam object's own
        // space.
        line->endPos = Node(line->skillLazer, "End", {0, 16, 0});
        auto* beam = line->skillLazer->AddComponent<engine::LineRenderer>();
        beam->file = FxFile("beam_tile");
        beam->width = 1.1f;
        beam->sortingOrder = kShotOrder - 2;
        line->lazerBeam = beam;
        line->beamStart = ArtNode(line->skillLazer, "BeamStart", "beam_flare", {}, 1.2f, true, kShotOrder - 1);
        line->beamEnd = ArtNode(line->skillLazer, "BeamEnd", "beam_flare", {}, 0.9f, true, kShotOrder - 1);
        line->_soundEffect = SkillSound(line->skillLazer, kLaserSound);
        ally->skillLineControl = line;
    });
    engine::Templates::Register(kAllyTemplates[7], [](GameObject& root, bool&) {
        Ally<GreenDragonHeroController>(root, "dragon", "AllyBullet_Dragon");
    });
    engine::Templates::Register(kAllyTemplates[8], [](GameObject& root, bool&) {
        auto* ally = Ally<SeraphHero>(root, "seraph", "AllyBullet_Seraph");
        // The whole storm node starts inactive, so it has to be activated as well as its snow
        // picture. The ice priest's storm node starts active and hides only the snow.
        GameObject* storm = Node(&root, "Storm", {}, false);
        auto* snow = storm->AddComponent<MageSkill3Control>();
        snow->iceParticle = ArtNode(storm, "Snow", "storm", {}, 4, false, kShotOrder - 3);
        snow->stormAudio = SkillSound(storm, kStormSound);
        ally->skill3Controll = snow;
    });
}

// The names registered here are the strings the hero and ally builders pass as bullets and
// effects. The compiler cannot check them, so renaming one means changing both places. The
// template argument chooses the behaviour, and several shots share a picture.
void RegisterProjectiles() {
    RegisterBullet<BulletPlayerNormal>("HeroBullet_Archer", "bolt_green", 0.15f);
    RegisterBullet<BulletPlayerNormal>("HeroBullet_Knight", "bolt_steel", 0.15f);
    RegisterBullet<BulletPlayerNormal>("HeroBullet_Priest", "bolt_ice", 0.15f);
    RegisterBullet<BulletPlayerNormal>("HeroBullet_Crimson", "bolt_fire", 0.15f);
    // Drawn at a third of its size: the passive shot is scaled to 6 when fired.
    RegisterBullet<BulletPlayerNormal>("HeroBullet_Big", "bolt_big", 0.05f, false, 0.35f);
    // The one shot registered as a skill, and so the one given the skill tag. The archer and the
    // crimson knight both name it.
    RegisterBullet<BulletPlayerNormal>("HeroSkillArrow", "bolt_gold", 0.3f, true, 2);
    RegisterBullet<BulletPlayerNormal>("AllyBullet_Elf", "bolt_green", 0.12f);
    RegisterBullet<BulletPlayerNormal>("AllyBullet_Monk", "bolt_gold", 0.12f);
    RegisterBullet<IceMageBullet>("AllyBullet_Ice", "bolt_ice", 0.12f);
    RegisterBullet<BulletPlayerNormal>("AllyBullet_White", "bolt_gold", 0.12f);
    RegisterBullet<BulletPlayerNormal>("AllyBullet_Dragon", "bolt_fire", 0.12f);
    RegisterBullet<BulletPlayerNormal>("AllyBullet_Seraph", "bolt_gold", 0.12f);
    RegisterBullet<EntRockByDirection>("AllyRock", "rock", 0.15f);
    // The one shot with its hit look turned on. The false and the 1 repeat the defaults, since the
    // last argument cannot be reached without them.
    RegisterBullet<FireMageBallByDirection>("AllyFireball", "fireball", 0.15f, false, 1, true);
    // Built by hand instead of through RegisterBullet, as the lightning has no flight picture and
    // no collider: it is a line drawn between two anchors.
    engine::Templates::Register("AllyLightning", [](GameObject& root, bool&) {
        auto* bolt = root.AddComponent<GiantGuardianLighting>();
        bolt->startAnchor = Node(&root, "Start", {});
        bolt->endAnchor = Node(&root, "End", {});
        bolt->_hitImpactFX = "HeroLightningImpact";
        auto* line = root.AddComponent<engine::LineRenderer>();
        // The bolt and the line hold the same two nodes, so moving an anchor through the bolt also
        // moves that end of the drawn line. Both nodes start at the root's origin.
        line->startAnchor = bolt->startAnchor;
        line->endAnchor = bolt->endAnchor;
        line->width = 0.22f;
        line->color = {190, 225, 255, 255};
        line->lightningSegments = 8;
        line->sortingOrder = kShotOrder;
    });
    RegisterEffect(kHitBloodTemplate, "hit", 0.5f);
    RegisterEffect("HeroIceMuzzle", "explosion_ice", 0.35f);
    RegisterEffect("HeroOrb", "orb", 1);
    RegisterEffect("HeroFireOrb", "fireball", 1);
    RegisterEffect("HeroIceExplosion", "explosion_ice", 1.6f);
    RegisterEffect("HeroFireExplosion", "explosion_fire", 1.6f);
    RegisterEffect("HeroLightningImpact", "hit", 0.7f);
    // The archer's and the crimson knight's second skill: a flash at the hero that fades and goes.
    engine::Templates::Register("HeroBuffAura", [](GameObject& root, bool&) {
        root.transform().localScale = {1.2f, 1.2f, 1};
        auto* burst = root.AddComponent<BurstEffect>();
        burst->art =
            ArtNode(&root, "Burst", "area_burst", {}, 1, true, kShotOrder + 5)->GetComponent<engine::SpriteRenderer>();
        burst->duration = 1.0f;
        // The aura has no owner to clean it up, so it is told to remove itself. The area burst
        // below leaves this flag alone, because the area destroys its copies.
        burst->destroyWhenDone = true;
    });
    RegisterEffect("HeroRainStrike", "explosion_fire", 0.9f);
    // The area skill's strike, copied where it lands and destroyed by the area.
    engine::Templates::Register(kAreaBurst, [](GameObject& root, bool&) {
        auto* burst = root.AddComponent<BurstEffect>();
        burst->art =
            ArtNode(&root, "Burst", "area_burst", {}, 1, true, kShotOrder - 3)->GetComponent<engine::SpriteRenderer>();
        burst->duration = 0.8f;
    });
    // The buffs' effects the skills name in their prefab path.
    RegisterBuffEffect("Effects/BuffAuraGold", "gold");
    RegisterBuffEffect("Effects/BuffAuraBlue", "blue");
    RegisterBuffEffect("Effects/BuffAuraEmber", "ember");
    RegisterBuffEffect("Effects/BuffAuraWhite", "white");
    RegisterBuffEffect("Effects/BuffAuraGreen", "green");
    // A template of its own, since the ice priest keeps only this name in skill1Prefabs. The ent's
    // similar area is a child of the ent instead.
    engine::Templates::Register("PriestFrostArea", [](GameObject& root, bool&) {
        auto* area = root.AddComponent<MageSkill1Control>();
        area->redCycle = ArtNode(&root, "RedCircle", "red_circle", {}, 0.01f, true, kShotOrder - 4);
        area->aoeSkill = ArtNode(&root, "Effect", "explosion_ice", {}, 4, false, kShotOrder - 3);
    });
}

// The UI pieces: a skill button and the buff bar with its icon.
GameObject* Hidden(GameObject* g) {
    // Returns the object it was given, so a part can be created, hidden and stored in a single
    // expression.
    g->SetActive(false);
    return g;
}

void RegisterHud() {
    using K = shell::ScreenKit;
    using engine::TextAnchor;
    engine::Templates::Register(battle::templates::kSkillButton, [](GameObject& root, bool&) {
        root.AddComponent<engine::ui::RectTransform>()->sizeDelta = {150, 150};
        K::AddImage(&root, "panel_dark");
        auto* button = root.AddComponent<SkillHeroInGameUI>();
        button->imgSkill = K::AddImage(K::Fill(&root, "Icon", 10), "skill_fire_arrow");
        button->imgBgFill = K::Picture(K::Fill(&root, "Cooldown", 10), "", {0, 0, 0, 160});
        // With the Filled type, fillAmount sets how much of the dark shade covers the icon. Zero
        // leaves the icon clear, as for a skill that is not cooling down.
        button->imgBgFill->type = engine::ui::Image::Type::Filled;
        button->imgBgFill->fillAmount = 0;
        // The active frame starts shown, while the passive frame and the glow start hidden; the
        // button component holds all three so that it can switch them.
        button->_imgActiveBorder = K::Fill(&root, "ActiveFrame");
        K::Picture(button->_imgActiveBorder, "frame_gold");
        button->_imgPassiveBorder = Hidden(K::Fill(&root, "PassiveFrame"));
        K::Picture(button->_imgPassiveBorder, "slot_epic");
        button->_autoCaseEffect = Hidden(K::Fill(&root, "Glow", -14));
        K::Picture(button->_autoCaseEffect, "glow");
        button->lblLevel =
            K::AddText(K::Fill(&root, "Level"), "", {.size = 30, .align = TextAnchor::Bottom, .outline = 3});
        // The text is put on this same node, so showing the node also shows the number.
        button->bonusDamage = Hidden(K::Fill(&root, "Bonus"));
        button->lblBonusDamage = K::AddText(button->bonusDamage, "",
                                            {.size = 28, .align = TextAnchor::Top, .color = K::kGold, .outline = 3});
        auto* click = root.AddComponent<engine::ui::Button>();
        // skillID is read at the moment of the click, not when the button is built, so it may be
        // assigned after creation and one template serves different skills.
        click->onClick.Connect([button] { button->UsedSkill(button->skillID); });
        // The info control in the corner: what the skill does.
        GameObject* info = K::Place(&root, "Info", -19, -19, 54, 54);
        K::AddImage(info, "badge", {90, 150, 230, 255});
        K::AddText(K::Fill(info, "Mark"), "i", {.size = 36, .outline = 3});
        // A second Button on a child of its own, so asking for information has a handler separate
        // from the root's, which uses the skill.
        info->AddComponent<engine::ui::Button>()->onClick.Connect([button] { button->SkillInfoAction(); });
    });
    engine::Templates::Register(kBuffIcon, [](GameObject& root, bool&) {
        root.AddComponent<engine::ui::RectTransform>()->sizeDelta = {72, 72};
        auto* icon = root.AddComponent<BuffInfoUI>();
        icon->_skillIcon = shell::ScreenKit::Picture(&root, "glow");
    });
    engine::Templates::Register(battle::templates::kBuffBar, [](GameObject& root, bool&) {
        // Icons are 72 wide with gaps of 8: seven take 7 * 72 + 6 * 8 = 552 of the 600 units, and
        // an eighth would need 632.
        root.AddComponent<engine::ui::RectTransform>()->sizeDelta = {600, 80};
        root.AddComponent<engine::ui::HorizontalLayoutGroup>()->spacing = 8;
        auto* bar = root.AddComponent<BuffDebuffUIController>();
        bar->_buffUIPrefab = kBuffIcon;
    });
}

void RegisterSlots() {
    engine::Templates::Register(battle::templates::kMainHeroSlot, [](GameObject& root, bool&) {
        Node(&root, "BattleTouch", {})->AddComponent<InGameAreaClick>();
        // The skill system is built before MainHeroIngame is added, because that component is
        // handed the finished controller. The hero's figure is not part of the slot; it comes from
        // the hero templates.
        GameObject* system = Node(&root, "SkillSystem", {});
        auto* skills = system->AddComponent<SkillIngameController>();
        skills->lineSkill = Node(system, "LineAim", {0, 1.2f, 0}, false);
        ArtNode(skills->lineSkill, "Line", "line_aim", {0, 4, 0}, 2, true, kShotOrder - 2);
        // Position and visibility belong to this node, and the controller sits on it. The circle
        // and the effect below both start at 0.01, too small to be seen.
        skills->aoeSkill = Node(system, "AreaAim", {0, 6, 0}, false);
        auto* area = skills->aoeSkill->AddComponent<AoeSkillControll>();
        area->redCycle = ArtNode(skills->aoeSkill, "RedCircle", "red_circle", {}, 0.01f, true, kShotOrder - 4);
        area->aoeSkill = ArtNode(skills->aoeSkill, "Effect", "area_burst", {}, 0.01f, false, kShotOrder - 3);
        // A template name, in contrast to the two child objects above: strikes are copied from it
        // where they land.
        area->aoeSkillPrefab = kAreaBurst;
        skills->aoeSkillControll = area;
        skills->skillAoe1 = "HeroRainStrike";
        skills->skillAoeAllScene = Node(system, "RainOverlay", {}, false);
        skills->aoeAllPos = Node(system, "RainPoints", {});
        // Sixteen points, row by row from the lower left: x runs -3.6, -1.2, 1.2, 3.6 and y runs
        // 4, 6.6, 9.2, 11.8.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) Node(skills->aoeAllPos, "Point", {-3.6f + 2.4f * col, 4 + 2.6f * row, 0});
        root.AddComponent<MainHeroIngame>()->_skillIngamecontroller = skills;
        root.AddComponent<MainHeroAuto>();
    });
    engine::Templates::Register(battle::templates::kAllySlot, [](GameObject& root, bool&) {
        root.AddComponent<AlliesHeroIngame>();
        root.AddComponent<AutoGunShot>();
    });
    engine::Templates::Register(battle::templates::kEnemyRange, [](GameObject& root, bool&) {
        auto* zone = root.AddComponent<engine::BoxCollider2D>();
        // A trigger lets enemies pass through and reports their entry, which is what
        // ListEnemyOnRange builds its list from. As a solid box it would block them. Centred on
        // the root, it reaches 6 units to each side and 10 up and down.
        zone->isTrigger = true;
        zone->size = {12, 20};
        root.AddComponent<ListEnemyOnRange>();
    });
}

}  // namespace

// Call this before any of these templates is instantiated. The order of the five groups does not
// matter, since the builders refer to other templates only by name and create none of them.
void RegisterBattleTemplates() {
    RegisterProjectiles();
    RegisterMainHeroes();
    RegisterAllies();
    RegisterHud();
    RegisterSlots();
}

}  // namespace quorvel::heroes
