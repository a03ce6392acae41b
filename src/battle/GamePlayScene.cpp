/*
 * Assembles the battle scene in code: camera, field, castle with hero slots, HUD and popup host,
 * each wired by pointer to the controllers that drive it. BuildBattleStage creates the world
 * objects first, because BuildHud then writes HUD widgets into the castle, the play controller and
 * the wave spawner. With campaign false there is no spawner, supply bird, coin counter or wave
 * display, and the rest is built the same. Hero parts come from templates where these are
 * registered; otherwise the matching pointers stay null.
 */
#include "battle/GamePlayScene.h"

#include <array>

#include "battle/BattleNames.h"
#include "battle/BattlePopups.h"
#include "battle/BirdSupplyUI.h"
#include "battle/CastleIngameController.h"
#include "battle/CoinGroup.h"
#include "battle/EnemyWaveManager.h"
#include "battle/GamePlayController.h"
#include "battle/GamePopupInGameController.h"
#include "battle/IBattleHud.h"
#include "battle/IHeroSlots.h"
#include "battle/LevelBorder.h"
#include "battle/PanelWaveStep.h"
#include "battle/SkillGroupUI.h"
#include "battle/WaveProgressBar.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ScreenKit.h"

namespace quorvel::battle {

using namespace engine;
using K = shell::ScreenKit;

namespace {

// World units with the field centred on the origin, so it spans x -5.4 to 5.4 and y -9.6 to 9.6.
// The HUD below is laid out 1080 wide, which makes 100 HUD units match one world unit when both
// fill the screen.
constexpr float kFieldW = 10.8f, kFieldH = 19.2f;
// Height of the castle object. Children of the castle are placed relative to this, while the
// slots, lava and shield hang from the root and use field coordinates.
constexpr float kWallY = -7.6f;
constexpr float kBorderMargin = 4;
// The allies stand either side of the main hero, the outer pair clear of the
// skill buttons' column at the screen's edge (x beyond 4.1 on either side).
// The heroes stand on the battlements, their feet on the wall's walk.
const std::array<Vector3, 4> kAllySpots = {Vector3{-1.75f, -5.95f}, Vector3{1.75f, -5.95f}, Vector3{-3.35f, -6.15f},
                                           Vector3{3.35f, -6.15f}};
const Vector3 kMainSpot{0, -5.75f};

// Accepts a vector or a bitmap picture under battle/, so callers pass a bare name: "burst" is
// looked up as battle/burst with either extension.
std::string Art(const std::string& name) { return Resources::ResolveWith("battle/" + name, {".svg", ".png"}).string(); }

// The position is local to the parent. Returning the renderer and not the object is why callers
// that need to switch the picture on and off go on with gameObject().
SpriteRenderer* Sprite(GameObject* parent, const std::string& name, const std::string& file, Vector3 at, Vector2 size,
                       const std::string& layer = "Background", int order = 0) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = at;
    auto* s = g->AddComponent<SpriteRenderer>();
    s->file = file;
    s->size = size;
    s->sortingLayer = layer;
    s->sortingOrder = order;
    return s;
}

// Order -10 keeps the picture behind anything else drawn in the Background layer at the default
// order 0.
void Battlefield(GameObject* parent, int look) {
    Sprite(parent, "Field" + std::to_string(look), BattlefieldFile(look), {0, 0}, {kFieldW, kFieldH}, "Background",
           -10);
}

// A hero slot from the heroes' template, or an empty marked spot.
GameObject* Slot(GameObject* parent, const char* templateName, const std::string& name, Vector3 at) {
    // A template that is not registered, or that yields nothing, falls back to a bare object. The
    // slot therefore exists either way, but a bare one has no slot component for BuildBattleStage
    // to find.
    GameObject* slot = nullptr;
    if (Templates::Exists(templateName)) slot = Templates::Instantiate(templateName, parent);
    if (!slot) slot = GameObject::Create(name, parent);
    slot->name = name;
    slot->transform().localPosition = at;
    // Order -1 in the Default layer puts the marker under a hero drawn there at order 0, and the
    // 0.1 drop sets it at the feet.
    Sprite(slot, "Spot", Art("hero_spot"), {0, -0.1f}, {1.6f, 0.64f}, "Default", -1);
    return slot;
}

// Fills three owners at once: widgets the castle updates, widgets the play controller updates, and
// labels handed back through parts. A null spawner is allowed and leaves out the coin and wave
// pieces.
void BuildHud(GameObject* canvasObj, GamePlayController& play, CastleIngameController& castle,
              EnemyWaveManager* spawner, BattleStage& parts) {
    // The top bar: coins, the level and wave, double speed and pause.
    // Opaque, so that the field (and whoever walks in from its top) lies below it.
    GameObject* top = K::Place(canvasObj, "TopBar", 0, 0, 1080, 170);
    K::Picture(top, "", Color{26, 18, 32, 255});
    K::Picture(K::Place(top, "Edge", 0, 160, 1080, 10), "", Color{12, 8, 16, 255});
    parts.topBar = top;
    // Only the spawner takes the coin counter, so without one the panel is not built at all.
    if (spawner) {
        GameObject* coins = K::Place(top, "Coins", 24, 36, 300, 96);
        K::AddSliced(coins, "panel_dark", ui::Border{40, 40, 40, 40}, 0.5f);
        K::Picture(K::Place(coins, "Icon", 8, 8, 80, 80), "icon_coin");
        auto* coinGroup = K::Place(coins, "Count", 96, 0, 196, 96)->AddComponent<CoinGroup>();
        coinGroup->_textContent = K::AddText(coinGroup->gameObject(), "0",
                                             {.size = 48, .align = TextAnchor::Left, .color = K::kGold, .outline = 4});
        spawner->_coinGroup = coinGroup;
    }
    parts.lblLevelName = K::AddText(K::Place(top, "LevelName", 340, 22, 400, 60), "",
                                    {.size = 38, .color = K::kParchment, .outline = 4});
    parts.lblWaveNumb = K::AddText(K::Place(top, "WaveNumber", 340, 84, 400, 60), "", {.size = 44, .outline = 4});
    // The spawner shares the same two labels that parts returns. Without it they stay blank until
    // the caller of BuildBattleStage writes to them.
    if (spawner) {
        spawner->lblLevelName = parts.lblLevelName;
        spawner->lblWaveNumb = parts.lblWaveNumb;
    }
    ui::Button* speed = K::MakeButton(top, "blue", "x2", {790, 36, 120, 100}, 48);
    // The handler keeps a reference to the play controller, so that component has to live as long
    // as the button can be clicked.
    speed->onClick.Connect([&play] { play.X2SpeedAction(); });
    play.btnSpeedUp = speed->gameObject()->AddComponent<ui::CanvasGroup>();
    GameObject* lock = K::Place(speed->gameObject(), "Lock", 70, -10, 60, 60);
    K::Picture(lock, "badge", Color{120, 120, 130, 255});
    K::AddText(K::Fill(lock, "Text"), "!", {.size = 34, .outline = 4});
    play.iconLockSpeed = lock;
    K::MakeButton(top, "grey", "II", {930, 36, 120, 100}, 48)->onClick.Connect([&play] {
        // Pausing is refused outside Play and during slow motion, since slow motion drives the
        // time scale itself and a pause would set it to 0 in the middle of the climb.
        if (play.gameStatus != GameStatus::Play || play.IsSlowMotion()) return;
        // The host is looked up at the click because it does not exist yet here: BuildBattleStage
        // creates it after the HUD. With no host the battle is not paused either, so it cannot
        // freeze without a menu to resume from.
        if (auto* host = GamePopupInGameController::GetInstance()) {
            host->ShowPopupPause();
            play.PauseGame();
        }
    });

    // The castle's hit points over the wall.
    GameObject* bar = K::Place(canvasObj, "CastleBar", 190, 1790, 700, 70);
    K::AddSliced(bar, "bar_frame", ui::Border{24, 24, 24, 24}, 1.0f);
    GameObject* fill = K::Fill(bar, "Fill", 10);
    castle.imgHeath = K::Picture(fill, "bar_fill_red");
    // Filled from the left, the bar shortens towards its left end as the fill amount drops. The
    // frame behind it stays whole.
    castle.imgHeath->type = ui::Image::Type::Filled;
    castle.imgHeath->fillMethod = ui::Image::FillMethod::Horizontal;
    castle.imgHeath->fillOrigin = ui::Image::Left;
    castle.lblBlood = K::AddText(K::Fill(bar, "Value"), "", {.size = 40, .outline = 4});
    GameObject* warn = K::Fill(canvasObj, "DamageWarning");
    // Starts both fully transparent and disabled; the castle controller holds the pointer and
    // brings it up when needed.
    castle.imgCastleTakeDmg = K::Picture(warn, "glow", Color{255, 60, 40, 0});
    castle.imgCastleTakeDmg->SetEnabled(false);

    // The hero skill buttons and the buff bar come after the spawner's own pieces.
    auto skillButtons = [&] {
        // Kept as a lambda because it runs from two places: at once when there is no spawner,
        // otherwise after the wave pieces, so that the buttons are later siblings.
        GameObject* skills = K::Place(canvasObj, "SkillGroup", 0, 0, 160, 480);
        auto* group = skills->AddComponent<SkillGroupUI>();
        play._skillGroup = group;
        for (size_t i = 0; i < 3; ++i) {
            // One missing template ends the loop, and the remaining entries of the group's buttons
            // are left as they were.
            if (!Templates::Exists(templates::kSkillButton)) break;
            GameObject* b = Templates::Instantiate(templates::kSkillButton, skills);
            if (!b) break;
            // The offsets come out as 160, 0 and -160 for i = 0, 1 and 2: three steps of 160 in a
            // group 480 high.
            if (auto* rt = b->GetComponent<ui::RectTransform>())
                rt->anchoredPosition = {0, 160.0f - 160.0f * static_cast<float>(i)};
            group->buttons[i] = b->GetComponent<ISkillButton>();
        }
        // Without this template buffBar keeps its null default, so users of it have to check.
        if (Templates::Exists(templates::kBuffBar)) {
            if (GameObject* buffs = Templates::Instantiate(templates::kBuffBar, canvasObj))
                play.buffBar = buffs->GetComponent<IBuffBar>();
        }
    };
    // Everything after this point belongs to waves. Returning here is also what allows the spawner
    // to be bound to a reference just below.
    if (!spawner) {
        skillButtons();
        return;
    }
    EnemyWaveManager& waves = *spawner;

    // The stage and wave banners.
    auto* panelStep = K::Fill(canvasObj, "PanelWaveStep")->AddComponent<PanelWaveStep>();
    GameObject* stage = K::Place(panelStep->gameObject(), "StageFrame", 190, 600, 700, 260);
    // The canvas group sits on the frame, so one opacity value covers the ribbon and both texts.
    panelStep->_imgStageFrame = stage->AddComponent<ui::CanvasGroup>();
    K::Picture(K::Place(stage, "Ribbon", 0, 0, 700, 170), "ribbon", Color{255, 214, 90, 255});
    panelStep->_txtStage = K::AddText(K::Place(stage, "Stage", 0, 10, 700, 130), "", {.size = 70, .outline = 6});
    panelStep->_txtStageContent =
        K::AddText(K::Place(stage, "Content", 0, 170, 700, 70), "", {.size = 40, .color = K::kParchment, .outline = 4});
    // Both frames start hidden, and PanelWaveStep holds the pointers needed to show them.
    stage->SetActive(false);
    GameObject* wave = K::Place(panelStep->gameObject(), "WaveFrame", 240, 760, 600, 150);
    panelStep->_imgWaveFrame = wave->AddComponent<ui::CanvasGroup>();
    K::Picture(wave, "ribbon", Color{140, 200, 255, 255});
    panelStep->_txtWave = K::AddText(K::Place(wave, "Wave", 0, 0, 600, 120), "", {.size = 60, .outline = 6});
    wave->SetActive(false);
    waves._panelWaveStep = panelStep;

    // The wave progress bar at the right edge.
    GameObject* progress = K::Place(canvasObj, "WaveProgress", 1012, 300, 44, 540);
    auto* bar2 = progress->AddComponent<WaveProgressBar>();
    bar2->_bgTrans = progress->GetComponent<ui::RectTransform>();
    K::AddSliced(progress, "slider_track", ui::Border{16, 16, 16, 16}, 1.0f);
    GameObject* vfill = K::Fill(progress, "Fill", 6);
    auto* fillComp = vfill->AddComponent<ProgressBarFill>();
    fillComp->_imgFill = K::Picture(vfill, "slider_fill");
    fillComp->_imgFill->type = ui::Image::Type::Filled;
    fillComp->_imgFill->fillMethod = ui::Image::FillMethod::Vertical;
    // Filled from the top, the bar grows downwards; stones and pointer are anchored to the top
    // edge to share the same origin.
    fillComp->_imgFill->fillOrigin = ui::Image::Top;
    for (int i = 0; i < 10; ++i) {
        GameObject* stone = K::Place(progress, "Milestone", -6, 0, 56, 10);
        K::Picture(stone, "", K::kGold);
        auto* srt = stone->GetComponent<ui::RectTransform>();
        // Pinning both anchors to the top centre makes anchoredPosition an offset from the top of
        // the bar. All ten stones begin stacked there at offset 0, and WaveProgressBar holds the
        // list from which they can be spread out.
        srt->anchorMin = srt->anchorMax = {0.5f, 1};
        srt->anchoredPosition = {0, 0};
        bar2->_mileStoneTrans.push_back(srt);
    }
    GameObject* pointer = K::Place(progress, "Pointer", -28, -28, 100, 100);
    auto* prt = pointer->GetComponent<ui::RectTransform>();
    prt->anchorMin = prt->anchorMax = {0.5f, 1};
    prt->anchoredPosition = {0, 0};
    auto* ptr = pointer->AddComponent<WaveProgressPointer>();
    ptr->_trans = prt;
    const char* icons[3] = {"battle/pointer_normal", "battle/pointer_miniboss", "battle/pointer_bigboss"};
    // The index selects the look: 0 normal, 1 miniboss, 2 bigboss. The three icons overlap
    // exactly, so only one should be enabled at a time, and the normal one is at the start.
    for (size_t i = 0; i < 3; ++i) {
        GameObject* icon = K::Place(pointer, "Icon", 14, 14, 72, 72);
        ptr->_imgIcons[i] = K::Picture(icon, icons[i]);
        ptr->_imgIcons[i]->SetEnabled(i == 0);
    }
    // The fill carries the pointer along, so the spawner needs no more than the bar itself.
    fillComp->_pointer = ptr;
    waves._waveProgressBar = bar2;

    skillButtons();
}

}  // namespace

// Returns plain pointers to objects that belong to the scene; they are valid only while it is
// loaded. spawnerObj is null when campaign is false.
BattleStage BuildBattleStage(bool campaign) {
    BattleStage stage;
    // Runs for every stage built and again from RegisterGamePlayScene, so the registration has to
    // tolerate being repeated.
    RegisterBattlePopups();
    Camera::RegisterShakePreset("CastleTakeHitPreset", CameraShakePreset{0.25f, 0.12f, 28});

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();

    GameObject* root = GameObject::Create("GamePlay");
    GameObject* field = GameObject::Create("Battlefield", root);
    // The starting look. It has to be the first child of field, because that is the child replaced
    // when the zone's own background is put in.
    Battlefield(field, 1);
    // The border lies clear of the screen by more than the largest enemy's
    // height, so no shot is put away before it could have reached an enemy
    // that shows at the edge.
    BuildLevelBorder(root, {0, 0}, {kFieldW, kFieldH}, kBorderMargin);

    // The castle wall, its damage looks, the shield and the lava trap.
    GameObject* castleObj = GameObject::Create("Castle", root);
    castleObj->tag = tags::kCastle;
    castleObj->transform().localPosition = {0, kWallY};
    // What the walkers run into: the wall's face, a little wider than the field.
    auto* wallBox = castleObj->AddComponent<BoxCollider2D>();
    // One unit wider than the field on either side, so a walker at the very edge still meets it.
    // With the box centred on the castle it covers y -8.9 to -6.3.
    wallBox->size = {kFieldW + 2, 2.6f};
    std::array<GameObject*, 3> wall{};
    for (int i = 0; i < 3; ++i) {
        wall[static_cast<size_t>(i)] =
            Sprite(castleObj, "Wall" + std::to_string(i), Art("castle_wall_" + std::to_string(i)), {0, 0},
                   {kFieldW, 3.0f}, "Default", 10)
                ->gameObject();
        // Only look 0 shows at first. The array goes to the castle in this order, so the index
        // stands for the damage look.
        wall[static_cast<size_t>(i)]->SetActive(i == 0);
    }
    GameObject* lava =
        Sprite(root, "LavaTrap", Art("castle_lava"), {0, -5.05f}, {kFieldW, 1.2f}, "Default", 5)->gameObject();
    lava->SetActive(false);
    GameObject* shield =
        Sprite(root, "Shield", Art("castle_shield"), {0, -6.2f}, {kFieldW, 4.2f}, "Effect", 0)->gameObject();
    shield->SetActive(false);

    // The spawner (inactive until the heroes are in place) with its grid above the field.
    GameObject* spawnerObj = nullptr;
    EnemyWaveManager* waves = nullptr;
    if (campaign) {
        spawnerObj = GameObject::Create("EnemyWaveManager", root);
        // Switched off before the component is added, so the spawner is not active while its
        // points, bird and HUD pieces are still being filled in.
        spawnerObj->SetActive(false);
        waves = spawnerObj->AddComponent<EnemyWaveManager>();
        // Points are stored row by row, so the index is row * kGridColumns + col. Row 2, column 4
        // lies at x -3.0, y 11.8. The lowest row is at 10.2, which is 0.6 above the field's top
        // edge.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < EnemyWaveManager::kGridColumns; ++col)
                waves->spawnPoints.push_back(
                    {-5.0f + 0.5f * static_cast<float>(col), 10.2f + 0.8f * static_cast<float>(row), 0});
        waves->bossPos = {{-3.0f, 3.5f}, {0.0f, 4.5f}, {3.0f, 3.5f}, {0.0f, 1.5f}};
        // Falls on the coin panel: measured from the field's top left corner it is 1.0 across and
        // 0.7 down, or about 100 and 70 in HUD units, while the panel covers 24 to 324 by 36 to
        // 132.
        waves->coinTarget = {-4.4f, 8.9f, 0};
    }

    // The bird exists exactly when the spawner does, which is why the block below may use waves
    // without a check.
    GameObject* birdObj = campaign ? GameObject::Create("SupplyBird", root) : nullptr;
    if (birdObj) {
        auto* bird = birdObj->AddComponent<BirdSupplyUI>();
        bird->birdObj = Sprite(birdObj, "Bird", Art("supply_bird"), {0, 0}, {1.7f, 1.55f}, "Effect", 10)->gameObject();
        bird->exploreEffect = Sprite(birdObj, "Burst", Art("burst"), {0, 0}, {1.8f, 1.8f}, "Effect", 11)->gameObject();
        auto texts = [&](const char* name, float y, Color c) {
            GameObject* t = GameObject::Create(name, birdObj);
            t->transform().localPosition = {0, y};
            auto* tr = t->AddComponent<TextRenderer>();
            tr->font.size = 48;
            tr->font.bold = true;
            tr->outlineWidth = 4;
            tr->color = c;
            tr->sortingLayer = "Effect";
            tr->sortingOrder = 20;
            return tr;
        };
        // The lines are 0.6 apart, so coins, gems and event text can show together without
        // overlapping. Their order 20 keeps them above the bird at 10 and the burst at 11.
        bird->_txtCoins = texts("Coins", 0.9f, Color{255, 220, 60, 255});
        bird->_txtCash = texts("Gems", 1.5f, Color{135, 189, 46, 255});
        bird->_txtEvent = texts("Event", 2.1f, Color{255, 220, 60, 255});
        birdObj->SetActive(false);
        waves->birdSupplyUI = Ref<BirdSupplyUI>(bird);
    }

    auto* castle = castleObj->AddComponent<CastleIngameController>();
    // The castle gets the object and not the component, since it is the object that has to be
    // activated. It is null without a campaign.
    castle->enemyWaveManager = spawnerObj;
    castle->castleShield = shield;
    castle->castleLarva = lava;
    castle->wallStates = wall;
    castle->mainHeroSlotObject = Slot(root, templates::kMainHeroSlot, "MainHeroSlot", kMainSpot);
    castle->mainHero = castle->mainHeroSlotObject->GetComponent<IMainHeroSlot>();
    // allySlotObjects and allies are parallel: entry i of both means the same slot, though the
    // interface is null when the slot has no ally component.
    for (size_t i = 0; i < 4; ++i) {
        GameObject* slot = Slot(root, templates::kAllySlot, "AllySlot" + std::to_string(i + 1), kAllySpots[i]);
        castle->allySlotObjects[i] = slot;
        castle->allies[i] = slot->GetComponent<IAllySlot>();
    }
    // The range zone lies over the whole field: whatever the player can see,
    // the heroes can aim at (a standing shooter near the top included).
    if (Templates::Exists(templates::kEnemyRange)) Templates::Instantiate(templates::kEnemyRange, {0, 0.4f, 0}, root);

    auto* play = root->AddComponent<GamePlayController>();
    // The wall picture is 3.0 high and centred on kWallY, so adding 1.5 gives its top edge, y
    // -6.1.
    play->castle = {0, kWallY + 1.5f, 0};
    play->bgParent = field;
    // Entry 0 holds look 1, so a look is found at index look - 1. The lambda copies look, because
    // the loop variable is gone when it runs.
    for (int look = 1; look <= 10; ++look)
        play->bgPrefabs.push_back([look](GameObject* parent) { Battlefield(parent, look); });
    // Found by name, which works only if the instance created above bears the template's name.
    if (GameObject* range = root->FindChild(templates::kEnemyRange))
        play->EnemyOnRange = range->GetComponent<Component>();

    // The HUD and, above it, the popup host.
    GameObject* hudObj = GameObject::Create("HUD");
    hudObj->AddComponent<ui::Canvas>()->sortingOrder = 0;
    BuildHud(hudObj, *play, *castle, waves, stage);

    GameObject* hostObj = GameObject::Create("PopupHost");
    // Sorting order 10 against the HUD's 0 lets popups cover the top bar and the skill buttons.
    hostObj->AddComponent<ui::Canvas>()->sortingOrder = 10;
    auto* host = hostObj->AddComponent<GamePopupInGameController>();
    GameObject* filter = K::Fill(hostObj, "BlackFilter");
    // As a raycast target the filter catches touches outside the popup, so the HUD beneath does
    // not react while it is shown.
    K::Picture(filter, "", Color{8, 6, 12, 170})->raycastTarget = true;
    filter->SetActive(false);
    host->blackFilter = filter;
    // The pause popup is built with the scene, unlike the other popups, which the host creates
    // when they are first opened.
    host->popupPause = BuildPausePopup(*host);

    stage.root = root;
    stage.field = field;
    stage.castleObj = castleObj;
    stage.castle = castle;
    stage.play = play;
    stage.hud = hudObj;
    stage.host = host;
    stage.spawnerObj = spawnerObj;
    return stage;
}

// The returned pointers are dropped, as the objects are already wired to each other and the
// campaign needs no further changes.
void BuildGamePlayScene(Scene&) { BuildBattleStage(true); }

// Look 3 gives the picture field_zone3. The number is not clamped, so callers keep to the looks
// that have a picture.
std::string BattlefieldFile(int zoneLook) { return Art("field_zone" + std::to_string(zoneLook)); }

void RegisterGamePlayScene() {
    RegisterBattlePopups();
    // Registering only when the name is still free keeps a second call from adding the scene
    // twice.
    if (!SceneManager::Exists(kGamePlaySceneName)) SceneManager::Register(kGamePlaySceneName, BuildGamePlayScene);
}

}  // namespace quorvel::battle
