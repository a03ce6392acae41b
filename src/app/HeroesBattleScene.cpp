/*
 * Builds a running battle out of templates and models made in code, with no saved hero or level
 * read here. BuildHeroesBattle creates the backdrop, the borders and the battle controllers first,
 * then the HUD, and only then the hero slots, so the controllers stand before a hero is set into a
 * slot. Hero and Skill make the character models from constants. The stream of goblins feeds
 * itself: a goblin that finds itself dead spawns a successor and destroys its own object, so the
 * number on the field stays at the number first spawned.
 */
#include "app/HeroesBattleScene.h"

#include <array>
#include <memory>
#include <string>

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "battle/SkillGroupUI.h"
#include "data/CharacterModel.h"
#include "data/PrefabsInGame.h"
#include "enemies/base/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Drawable.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/RectTransform.h"
#include "heroes/allies/AlliesHeroIngame.h"
#include "heroes/skills/SkillHeroInGameUI.h"
#include "heroes/slot/MainHeroIngame.h"
#include "heroes/targeting/ListEnemyOnRange.h"
#include "heroes/templates/HeroTemplates.h"
#include "shell/ScreenKit.h"

namespace quorvel::app {

namespace {

using engine::GameObject;
using namespace quorvel::data;

// A goblin that walks down the field; when it dies another takes its place at the top.
class MarchingGoblin : public engine::Component {
public:
    // World units per second, since Update scales it by the frame's delta time. From the spawn
    // height 9.5 down to -3.5 is 13 units, about 37 seconds.
    float speed = 0.35f;

protected:
    void Update() override {
        auto* enemy = GetComponent<enemies::Enemy>();
        if (!enemy) return;
        if (enemy->IsDead()) {
            Spawn(engine::Random::SharedRange(-4.0f, 4.0f), 9.5f);
            engine::Destroy(gameObject());
            alive_ = false;
            return;
        }
        if (!alive_) return;
        auto& p = transform().localPosition;
        // The walk ends at -3.5, and a goblin that gets there stands still until it is killed. The
        // last step may pass the limit by less than one frame's travel.
        if (p.y > -3.5f) p.y -= speed * engine::Time::deltaTime();
    }

public:
    // The renderer and the collider are made before the Enemy because it is handed pointers to
    // both, and SetEnemy follows once they are in place. MarchingGoblin comes last, so its Update
    // finds an Enemy on the object.
    static void Spawn(float x, float y) {
        GameObject* g = GameObject::Create("Goblin");
        g->tag = battle::tags::kEnemy;
        g->transform().localPosition = {x, y, 0};
        auto* sk = g->AddComponent<engine::SkeletonRenderer>();
        sk->Load("skeletons/goblin/goblin");
        sk->flipX = true;
        // A skeleton that failed to load gets no animation, but the goblin is still built with its
        // collider and blood.
        if (sk->valid()) sk->SetAnimation("walk", true);
        sk->sortingOrder = 10;
        auto* body = g->AddComponent<engine::CircleCollider2D>();
        body->radius = 0.45f;
        // The circle is lifted off the object's origin: with radius 0.45 it covers heights 0.15 to
        // 1.05 above the position.
        body->offset = {0, 0.6f};
        auto* enemy = g->AddComponent<enemies::Enemy>();
        enemy->collider = body;
        enemy->skeletonAnimation = sk;
        EnemyModel model;
        model.blood = 1400;
        enemy->SetEnemy(model);
        g->AddComponent<MarchingGoblin>();
    }

private:
    bool alive_ = true;
};

// Makes a level 1 active skill. The fixed fields are the same for every hero; the kind, target,
// cooldown, range and damage come from the caller.
std::shared_ptr<SkillModel> Skill(int id, SkillType type, SkillTarget target, float cooldown, float range, float dmg) {
    auto s = std::make_shared<SkillModel>();
    s->skillID = id;
    s->level = 1;
    s->Kind = SkillKind::Active;
    s->skillTypes = type;
    s->targetType = target;
    s->coolDown = cooldown;
    s->atkRange = range;
    s->damagePercentIncrease = dmg;
    s->duaration = 6;
    // Only the two buff kinds raise the attack rate, by 30; the others get zero here and work
    // through dmg.
    s->atkRatePercent = type == SkillType::BulfAll || type == SkillType::BulfOne ? 30 : 0;
    s->characterLevel = 1;
    s->characterEvolution = 1;
    s->spritePath = "Sprites/skills/skill_" + std::to_string(id);
    // A buff glows on the hero in its hero's tone, as the game's own buffs do.
    if (type == SkillType::BulfAll || type == SkillType::BulfOne) {
        static const char* const tones[] = {"Gold", "Blue", "White", "Ember"};
        // The hundreds of the id choose the tone: 302 gives 3, then index 2, "White", and a fifth
        // hero would wrap round to "Gold". Buff ids must be 100 or more to give a valid index.
        s->prefabPath = std::string("Assets/Resources/Effects/BuffAura") + tones[(id / 100 - 1) % 4] + ".prefab";
    }
    return s;
}

// Gives a fresh model on each call. An ally gets weaker, slower shooting stats and one skill, a
// main hero stronger stats and three skills.
std::shared_ptr<CharacterModel> Hero(int charID, bool ally) {
    auto h = std::make_shared<CharacterModel>();
    h->charID = charID;
    h->level = 5;
    h->evolutionLevel = 3;
    h->isSupport = ally;
    h->NormalBulletSpeed = ally ? 0.5f : 0.6f;
    h->characterTypes = ally ? CharacterType::Magic : CharacterType::Archer;
    EvolutionLevel row;
    row.damage = ally ? 40 : 90;
    row.atkRate = ally ? 1.2f : 2.2f;
    row.critRate = 10;
    row.crit = 50;
    row.blood = 400;
    h->evolutionList.push_back(row);
    // Passive is used without being created here, so CharacterModel has to come with one.
    h->Passive->ActiveType = PassiveActiveType::AfterXShootTurn;
    h->Passive->ValueToActive = 4;
    if (ally) {
        h->skillList = {Skill(1000 + charID, SkillType::Line, SkillTarget::Enemy, 9, 2.5f, 150)};
    } else {
        // Hero 2 gets skills 201, 202 and 203. Skill reads the hundreds back to pick the buff's
        // tone, so this numbering and that lookup must change together.
        int base = charID * 100;
        h->skillList = {Skill(base + 1, SkillType::Line, SkillTarget::Enemy, 8, 2, 250),
                        Skill(base + 2, SkillType::BulfAll, SkillTarget::Hero, 14, 0, 0),
                        Skill(base + 3, SkillType::CycleAoe, SkillTarget::Enemy, 12, 3, 300)};
    }
    return h;
}

}  // namespace

void BuildHeroesBattle(int mainHero, int goblins) {
    // A fixed seed makes the draws from this source repeat from one run to the next.
    engine::Random::Seed(11);
    // The camera over the grass, and the HUD's canvas.
    GameObject* canvas = shell::ScreenKit::SceneCanvas("HUD", {74, 112, 62, 255});
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().localPosition = {0, -8.1f, 0};
    auto* stone = wall->AddComponent<engine::RectRenderer>();
    stone->size = {12, 3.2f};
    stone->color = {120, 112, 104, 255};
    stone->sortingOrder = -50;

    // The border round the field that puts stray projectiles away.
    const struct {
        // Centre and size of each strip. The side strips leave x from -6 to 6 open and the other
        // two y from -11 to 11, well outside the goblins' spawn points.
        float x, y, w, h;
    } sides[] = {{0, 11.5f, 16, 1}, {0, -11.5f, 16, 1}, {-6.5f, 0, 1, 24}, {6.5f, 0, 1, 24}};
    for (const auto& side : sides) {
        GameObject* border = GameObject::Create("Border");
        border->tag = battle::tags::kBorder;
        border->transform().localPosition = {side.x, side.y, 0};
        border->AddComponent<engine::BoxCollider2D>()->size = {side.w, side.h};
    }

    GameObject* battle = GameObject::Create("Battle");
    auto* prefabs = battle->AddComponent<PrefabsInGame>();
    // The prefab table is filled before any slot is instantiated or given a hero.
    heroes::FillPrefabsInGame(*prefabs);
    auto* gameplay = battle->AddComponent<battle::GamePlayController>();
    gameplay->gameStatus = battle::GameStatus::Play;
    auto* castle = battle->AddComponent<battle::CastleIngameController>();
    castle->buildOnStart = false;  // a showcase castle, not the save's
    castle->maxCastleBlood = castle->curBlood = 3000;

    GameObject* range = engine::Templates::Instantiate(battle::templates::kEnemyRange);
    range->transform().localPosition = {0, 1, 0};
    gameplay->EnemyOnRange = range->GetComponent<heroes::ListEnemyOnRange>();

    auto* group = canvas->AddComponent<battle::SkillGroupUI>();
    for (int i = 0; i < 3; ++i) {
        GameObject* b = engine::Templates::Instantiate(battle::templates::kSkillButton, canvas);
        auto* rt = b->GetComponent<engine::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = {1, 0};
        // Offsets from the anchor, 170 apart: button 0 sits at 980, button 1 at 810 and button 2
        // at 640, so the first skill is the farthest from the corner.
        rt->anchoredPosition = {-100.0f, 640.0f + 170.0f * static_cast<float>(2 - i)};
        group->buttons[i] = b->GetComponent<heroes::SkillHeroInGameUI>();
    }
    GameObject* bar = engine::Templates::Instantiate(battle::templates::kBuffBar, canvas);
    auto* brt = bar->GetComponent<engine::ui::RectTransform>();
    brt->anchorMin = brt->anchorMax = {0, 1};
    brt->anchoredPosition = {340, -70};

    GameObject* slot = engine::Templates::Instantiate(battle::templates::kMainHeroSlot);
    slot->transform().localPosition = {0, -6.9f, 0};
    auto* main = slot->GetComponent<heroes::MainHeroIngame>();
    // The castle is told of the slot before the slot receives its hero; the allies below follow
    // the same order.
    castle->mainHero = main;
    main->SetMainHero(*Hero(mainHero, false));
    const std::array<float, 4> xs = {-1.9f, 1.9f, -3.8f, 3.8f};
    const std::array<int, 4> allies = {mainHero + 2, mainHero + 4, mainHero + 5, mainHero + 6};
    for (int i = 0; i < 4; ++i) {
        GameObject* a = engine::Templates::Instantiate(battle::templates::kAllySlot);
        a->transform().localPosition = {xs[i], -7.3f, 0};
        auto* ally = a->GetComponent<heroes::AlliesHeroIngame>();
        castle->allies[i] = ally;
        // Wraps the ally's number into 1 to 9: main hero 4 asks for 6, 8, 9 and 10, and the 10
        // becomes 1. The offsets 2, 4, 5 and 6 keep the main hero's own number out.
        ally->SetAlliesHero(*Hero((allies[i] - 1) % 9 + 1, true), 1);
    }
    // Rows of five, with every odd goblin 0.6 higher. Goblin 7 lands in column 2 of the second
    // row, at x 0 and y 2.5 + 1.2 + 0.6 = 4.3. With zero goblins the field stays empty, as only a
    // dead goblin brings a new one.
    for (int i = 0; i < goblins; ++i)
        MarchingGoblin::Spawn(-4.0f + static_cast<float>(i % 5) * 2.0f,
                              2.5f + static_cast<float>(i / 5) * 1.2f + static_cast<float>(i % 2) * 0.6f);
}

void RegisterHeroesBattleScenes() {
    // The lambda copies the hero number, because the scene is built long after this loop variable
    // is gone.
    for (int hero = 1; hero <= 4; ++hero)
        engine::SceneManager::Register("HeroesBattle" + std::to_string(hero),
                                       [hero](engine::Scene&) { BuildHeroesBattle(hero, 9); });
}

}  // namespace quorvel::app
