/*
 * Builds the boss fight scene and its three end popups in code, and registers them by name.
 * BuildScene makes the battle stage, wires the endless wave driver to the grid, labels and boss
 * panel, and hands the driver to the castle; a running PvP match adds the drafted line-up and the
 * opponent's damage. The builders create the widgets and store pointers to them in controller
 * components, which fill and show them later. Parts that wait for an event start inactive. The
 * popups are only named in the scene, so their templates must be registered before one opens.
 */
#include "bossmodes/scenes/BossHunterScene.h"

#include "battle/BattleNames.h"
#include "battle/CastleIngameController.h"
#include "battle/GamePlayController.h"
#include "battle/GamePlayScene.h"
#include "battle/GamePopupInGameController.h"
#include "battle/ItemEndGameRewardUI.h"
#include "bossmodes/fight/BossHunterAsset.h"
#include "bossmodes/fight/BossHunterGameController.h"
#include "bossmodes/fight/BossInGameUI.h"
#include "bossmodes/fight/EndlessWaveManager.h"
#include "bossmodes/fight/PopupLoseBossController.h"
#include "bossmodes/fight/PopupWinBossHunterUI.h"
#include "bossmodes/lobby/BossChatControl.h"
#include "bossmodes/pvp/BossPVPEventEndUI.h"
#include "bossmodes/pvp/BossPVPManager.h"
#include "bossmodes/pvp/BossPVPOpponentDamageUI.h"
#include "bossmodes/records/BossHunterManager.h"
#include "bossmodes/scenes/HunterTemplates.h"
#include "bossmodes/ui/BossKit.h"
#include "bossmodes/ui/BossSkillCellUI.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/PopupController.h"
#include "shell/SkeletonFigureUI.h"

namespace quorvel::bossmodes {

using namespace engine;
using engine::ui::Image;
using engine::ui::Text;
using kit::K;
using kit::Tr;

namespace {

// The grid of the boss scene: 21 columns, 17 rows from the top edge down;
// the boss stands on row 12 and the fireball rain starts on row 14.
void BuildGrid(EndlessWaveManager& driver) {
    // Cells are stored row by row, so row r, column c is entry r * 21 + c. Columns run from x = -5
    // to 5 in steps of 0.5, rows from y = 10.2 down to 0.6 in steps of 0.6. Row 12 thus lies at y
    // = 3.0 and starts at entry 252. Swapping the two loops would break this indexing.
    for (int row = 0; row < EndlessWaveManager::kGridRows; ++row)
        for (int col = 0; col < EndlessWaveManager::kGridColumns; ++col)
            driver.spawnGrid.push_back(
                {-5.0f + 0.5f * static_cast<float>(col), 10.2f - 0.6f * static_cast<float>(row), 0});
    // Five positions in mirrored pairs around x = 0, with the middle one highest.
    driver.bossPos = {{-3.0f, 2.6f}, {0.0f, 3.4f}, {3.0f, 2.6f}, {-1.5f, 1.2f}, {1.5f, 1.2f}};
}

// Small outlined parchment text in the plain font, for fixed captions.
Text* Caption(GameObject* parent, const std::string& text, float x, float y, float w, float h, float size) {
    return K::Label(parent, text, {x, y, w, h}, {.size = size, .color = K::kParchment, .display = false, .outline = 2});
}

// The boss panel under the top bar: the boss's hit points, then its anger.
void BuildBossPanel(GameObject* hud, EndlessWaveManager& driver) {
    GameObject* panel = K::Place(hud, "BossBlood", 40, 176, 1000, 150);
    K::AddSliced(panel, "panel_dark", K::kPanelBorder, 0.5f);
    GameObject* bar = K::Place(panel, "HP", 24, 18, 952, 64);
    K::AddSliced(bar, "bar_frame", {24, 24, 24, 24}, 1.0f);
    GameObject* fill = K::Fill(bar, "Fill", 8);
    driver.imgBossProgess = K::AddImage(fill, "bar_fill_red");
    // A filled image is cut off by its fillAmount, so the driver can shorten the bar from the
    // right without resizing it. The anger bar below works the same way.
    driver.imgBossProgess->type = Image::Type::Filled;
    driver.imgBossProgess->fillMethod = Image::FillMethod::Horizontal;
    driver.imgBossProgess->fillOrigin = Image::Left;
    driver.lblBossBlood = K::AddText(K::Fill(bar, "Value"), "", {.size = 38, .outline = 4});
    GameObject* icon = K::Place(panel, "AngerIcon", 24, 92, 48, 48);
    K::AddImage(icon, HunterFx("fireball_burst"))->preserveAspect = true;
    Caption(panel, Tr("boss_anger"), 80, 90, 200, 52, 30);
    GameObject* anger = K::Place(panel, "Anger", 290, 100, 686, 36);
    K::AddSliced(anger, "slider_track", {16, 16, 16, 16}, 1.0f);
    GameObject* angerFill = K::Fill(anger, "Fill", 5);
    driver.imgAngryProgress = K::AddImage(angerFill, "slider_fill", Color{255, 130, 50, 255});
    driver.imgAngryProgress->type = Image::Type::Filled;
    driver.imgAngryProgress->fillMethod = Image::FillMethod::Horizontal;
    driver.imgAngryProgress->fillOrigin = Image::Left;
    // Anger starts at nothing, so the bar must not show full before the first update.
    driver.imgAngryProgress->fillAmount = 0;
    // Hidden until the driver shows it through bossbloodObj; the two bars inside go with it.
    panel->SetActive(false);
    driver.bossbloodObj = panel;

    // The fire and the skill glow hang on the HUD, not on the boss panel, so hiding the panel
    // leaves them alone.
    GameObject* fire = K::Place(hud, "AngryFire", 0, 1560, 1080, 300);
    K::AddImage(fire, HunterFx("anger_fire"));
    fire->SetActive(false);
    driver.AngryFire = fire;

    GameObject* glow = K::Place(hud, "SkillEffect", 240, 520, 600, 220);
    K::AddImage(glow, "glow", Color{255, 210, 80, 200});
    glow->SetActive(false);
    driver.bossSkillEffectParticle = glow;
    // The label is a sibling of the glow, not its child, so each has to be shown and hidden
    // separately.
    driver.lblBossSkillEffect = K::Label(hud, "", {90, 560, 900, 140}, {.size = 86, .color = K::kGold, .outline = 6});
    driver.lblBossSkillEffect->gameObject()->SetActive(false);
}

// The opponent's running total in a PvP fight, where the campaign shows its coins.
void BuildOpponentLabel(GameObject* topBar) {
    GameObject* box = K::Place(topBar, "OpponentDamage", 24, 30, 300, 110);
    K::AddSliced(box, "panel_dark", K::kPanelBorder, 0.4f);
    auto* ui = box->AddComponent<BossPVPOpponentDamageUI>();
    Caption(box, Tr("pvp_opponent_damage"), 12, 6, 276, 40, 26);
    // Reads 0 until the component writes a total.
    ui->tmpDamage = K::Label(box, "0", {12, 44, 276, 60}, {.size = 44, .color = K::kGold, .outline = 4});
}

// The boss panel that opens 3 s into the fight.
GameObject* BuildBossInfo(GameObject* hostObj) {
    K::PopupFrameParts f = K::PopupFrame(hostObj, "PopupBossInfo", "", 900, 1340, 260, true);
    // Held back until it opens: the panel draws its skills the first time it shows.
    f.root->SetActive(false);
    shell::PopupController* pc = K::AnimateFrame(f);
    pc->_destroy = false;
    GameObject* p = f.panel;
    auto* ui = p->AddComponent<BossInGameUI>();
    ui->bossHunterSkeleton = &BossHunterAsset::Shared();
    ui->lblName = f.title;
    GameObject* stage = K::Place(p, "Portrait", 250, 120, 400, 420);
    K::AddImage(stage, "glow", Color{255, 200, 120, 120});
    ui->bossSkeleton = K::Place(stage, "Figure", 40, 20, 320, 380)->AddComponent<shell::SkeletonFigureUI>();
    ui->starsObj = kit::StarRow(p, 9, 95, 560, 70, 8);
    Caption(p, Tr("boss_skill"), 40, 650, 820, 50, 36);
    // Four cells, each 96 high with a gap of 8: they start at y = 710, 814, 918 and 1022. The last
    // ends at 1118, just above the fight button at 1140, so a fifth would run into it.
    for (int i = 0; i < 4; ++i) {
        GameObject* cell = K::Place(p, "SkillCell", 40, 710.0f + 104.0f * i, 820, 96);
        K::AddSliced(cell, "panel_dark", K::kPanelBorder, 0.4f);
        auto* c = cell->AddComponent<BossSkillCellUI>();
        c->imgSkill = K::AddImage(K::Place(cell, "Icon", 10, 8, 80, 80), "");
        c->imgSkill->preserveAspect = true;
        // The icon starts disabled, so a cell without a skill shows no picture.
        c->imgSkill->SetEnabled(false);
        c->lblName = K::Label(cell, "", {104, 4, 700, 44},
                              {.size = 34, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
        c->lblDes = K::Label(cell, "", {104, 46, 700, 48},
                             {.size = 23, .align = TextAnchor::Left, .color = K::kParchment, .display = false});
        // Pushed from top to bottom, so listSkill[k] is the k-th cell on the panel.
        ui->listSkill.push_back(c);
    }
    engine::ui::Button* fight = K::MakeButton(p, "green", Tr("boss_fight"), {290, 1140, 320, 120}, 52);
    // The handlers keep Refs and test them on each press, so a press after the panel is gone does
    // nothing instead of using a dead pointer.
    Ref<BossInGameUI> uiRef(ui);
    Ref<shell::PopupController> pcRef(pc);
    // Starts the fight first and closes the panel second, while the component is still there to be
    // called.
    auto start = [uiRef, pcRef] {
        if (auto* u = uiRef.get()) u->OnStartFightBoss();
        if (auto* c = pcRef.get()) c->ClosePopup();
    };
    fight->onClick.Connect(start);
    // Closing the panel starts the fight too (the frame closes itself).
    if (f.close)
        f.close->onClick.Connect([uiRef] {
            if (auto* u = uiRef.get()) u->OnStartFightBoss();
        });
    f.root->SetActive(false);
    return f.root;
}

// Order matters here: the stage comes first because everything else hangs on its root, HUD, top
// bar or popup host, and the driver comes before the boss panel, which fills the driver's
// pointers.
void BuildScene(Scene&) {
    kit::EnsureStaticData();
    battle::BattleStage stage = battle::BuildBattleStage(false);
    stage.play->bossHunter = true;
    auto* pvp = BossPVPManager::Instance;
    // All three must hold. A player who is in the PvP mode but whose match has not started gets
    // the ordinary boss fight, without line-up or opponent label.
    const bool inPvp = pvp && pvp->isInBossPvp && pvp->isMatchStarted;

    GameObject* driverObj = GameObject::Create("EndlessWaveManager", stage.root);
    // Kept inactive while its fields are filled. Nothing in this function switches it on; the
    // castle receives the object as its enemyWaveManager.
    driverObj->SetActive(false);
    auto* driver = driverObj->AddComponent<EndlessWaveManager>();
    driver->Register();
    BuildGrid(*driver);
    // Only a template name, which RegisterHunterTemplates has to have registered before the driver
    // spawns from it.
    driver->enemyEgg = templates::kHunterEgg;
    driver->lblLevelName = stage.lblLevelName;
    driver->lblWaveNumb = stage.lblWaveNumb;
    stage.castle->enemyWaveManager = driverObj;
    if (inPvp) {
        // The drafted line-up on the castle's tenth row.
        stage.castle->isInBossPvp = true;
        // The hero and the supports are read once, here, so the line-up must be final before the
        // scene is built.
        stage.castle->pvpMainHero = pvp->playerLineup.GetMainHeroCharacter();
        stage.castle->pvpAllies = pvp->playerLineup.GetListSupport();
        // The fight clock runs from the scene's start, whether or not the panel's button is pressed.
        pvp->OnStartFight();
    }
    BuildBossPanel(stage.hud, *driver);
    if (inPvp) BuildOpponentLabel(stage.topBar);

    // These names must be the ones RegisterBossHunterScene registers, or the host would ask for a
    // template that does not exist.
    stage.host->popupWinPrefabs = kPopupWinBossHunter;
    stage.host->popupLosePrefabs = kPopupLoseBoss;
    stage.host->popupPVPResultPrefab = kPopupBossPvpResult;
    // Gets the intro panel hidden, and is the one that opens it.
    auto* intro = stage.root->AddComponent<BossHunterGameController>();
    intro->popupBossInfo = BuildBossInfo(stage.host->gameObject());
}

// The buttons of an end popup, left to right.
void Buttons(GameObject* parent, float y,
             const std::vector<std::pair<std::pair<const char*, std::string>, std::function<void()>>>& list) {
    const float w = 250, gap = 24;
    // Centres the row on a panel 900 wide. Two buttons take 2 * 250 + 24 = 524, so they start at x
    // = 188 and 462. Three take 798 and start at 51; four would need 1072 and run over both edges.
    // An empty list makes no buttons.
    float x = (900 - (list.size() * w + (list.size() - 1) * gap)) / 2;
    for (auto& [look, action] : list) {
        engine::ui::Button* b = K::MakeButton(parent, look.first, look.second, {x, y, w, 110}, 40);
        b->onClick.Connect(action);
        x += w + gap;
    }
}

// The win popup is built with its stars, VIP badge, prize and buttons hidden, so
// PopupWinBossHunterUI can reveal them one after another.
void BuildWin(GameObject& root, bool&) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("boss_victory"), 900, 1420, 240, false);
    K::AnimateFrame(f)->_destroy = false;
    GameObject* p = f.panel;
    auto* ui = root.AddComponent<PopupWinBossHunterUI>();
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and sits higher: 210 wide at (350, 90), against 170 at y = 130
        // for the outer two. Each glow reaches 30 past its star on every side, so the middle one
        // is 270 wide at (320, 60). A change to a star's size or place must be made in both Place
        // calls.
        const float size = i == 1 ? 210 : 170;
        GameObject* glowObj =
            K::Place(p, "StarGlow", 150.0f + 200 * i - 30, (i == 1 ? 90 : 130) - 30, size + 60, size + 60);
        K::AddImage(glowObj, "glow", Color{255, 220, 90, 180});
        glowObj->SetActive(false);
        ui->listStarParticle[static_cast<size_t>(i)] = glowObj;
        GameObject* star = K::Place(p, "Star", 150.0f + 200 * i, i == 1 ? 90 : 130, size, size);
        K::AddImage(star, "icon_star");
        star->SetActive(false);
        // Star and glow share the index, so entry i of both arrays belongs to the same star.
        ui->listStar[static_cast<size_t>(i)] = star;
    }
    ui->lblTimePlay = kit::StatLine(p, Tr("boss_time"), 120, 330, 660);
    ui->lblRank =
        K::Label(p, "", {60, 400, 780, 60}, {.size = 32, .color = K::kParchment, .display = false, .outline = 2});
    GameObject* reward = K::Place(p, "Reward", 0, 480, 900, 520);
    ui->rewardObj = reward;
    Caption(reward, Tr("rewared"), 0, 0, 900, 60, 42);
    ui->itemCoins = kit::CurrencyCell(reward, "icon_coin", 110, 70);
    ui->itemGems = kit::CurrencyCell(reward, "icon_gem", 470, 70);
    GameObject* vip = K::Place(reward, "Vip", 40, 80, 70, 70);
    K::AddImage(vip, "badge", Color{255, 200, 80, 255});
    K::AddText(K::Fill(vip, "Text"), "VIP", {.size = 24});
    vip->SetActive(false);
    ui->iconVip = vip;
    // A child of the reward box, so it shows only when both the box and the prize itself are
    // active.
    GameObject* prize = K::Place(reward, "Prize", 300, 190, 300, 320);
    ui->prizeItems = prize;
    GameObject* bg = K::Place(prize, "Rarity", 40, 0, 220, 220);
    ui->imgBgRare = K::AddImage(bg, "slot_common");
    GameObject* box = K::Place(prize, "Box", 70, 30, 160, 160);
    ui->imgCenterBox = K::AddImage(box, "home_gift");
    ui->lblPrizeName = K::Label(prize, "", {0, 222, 300, 44}, {.size = 32, .color = K::kGold, .outline = 3});
    Ref<PopupWinBossHunterUI> ref(ui);
    engine::ui::Button* claim = K::MakeButton(prize, "orange", Tr("boss_claim"), {50, 266, 200, 54}, 30);
    claim->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->claimPrize();
    });
    prize->SetActive(false);
    // Holds the double-coins button and the two below it, so buttonObj shows or hides all three
    // with one call. The double-coins button also has its own pointer and can be hidden alone.
    GameObject* footer = K::Place(p, "Buttons", 0, 1020, 900, 300);
    ui->buttonObj = footer;
    engine::ui::Button* x2 = K::MakeButton(footer, "orange", Tr("boss_x2_coins"), {270, 0, 360, 100}, 38);
    x2->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->X2GoldAction();
    });
    ui->btnX2Coins = x2->gameObject();
    Buttons(footer, 130,
            {{{"blue", Tr("upgrade")},
              [ref] {
                  if (auto* u = ref.get()) u->UpgradeHEro();
              }},
             {{"green", Tr("home")}, [ref] {
                  if (auto* u = ref.get()) u->HomeAction();
              }}});
    footer->SetActive(false);
}

// Unlike the win popup, this one has no stars or prize, and its buttons sit directly on the panel,
// visible from the start.
void BuildLose(GameObject& root, bool&) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("boss_defeat"), 900, 1120, 360, false);
    K::AnimateFrame(f)->_destroy = false;
    GameObject* p = f.panel;
    auto* ui = root.AddComponent<PopupLoseBossController>();
    GameObject* face = K::Place(p, "Boss", 330, 100, 240, 240);
    K::AddImage(face, "glow", Color{255, 90, 60, 150});
    auto* bubble = K::Place(p, "Taunt", 60, 350, 780, 150);
    K::AddSliced(bubble, "panel_wood", K::kPanelBorder, 0.5f);
    ui->lblRank = K::Label(bubble, "", {24, 10, 732, 130}, {.size = 32, .display = false, .outline = 2});
    // The line can carry the chat's emoji, which the label draws from this sprite set.
    ui->lblRank->sprites = BossChatControl::Emoji();
    ui->lblTimePlay = kit::StatLine(p, Tr("boss_time"), 120, 530, 660);
    ui->itemCoins = kit::CurrencyCell(p, "icon_coin", 110, 620);
    ui->itemGems = kit::CurrencyCell(p, "icon_gem", 470, 620);
    GameObject* vip = K::Place(p, "Vip", 40, 630, 70, 70);
    K::AddImage(vip, "badge", Color{255, 200, 80, 255});
    K::AddText(K::Fill(vip, "Text"), "VIP", {.size = 24});
    vip->SetActive(false);
    ui->iconVip = vip;
    engine::ui::Button* x2 = K::MakeButton(p, "orange", Tr("boss_x2_coins"), {270, 760, 360, 100}, 38);
    ui->btnX2Coins = x2->gameObject();
    Ref<PopupLoseBossController> ref(ui);
    Buttons(p, 900,
            {{{"blue", Tr("upgrade")},
              [ref] {
                  if (auto* u = ref.get()) u->UpgradeHEro();
              }},
             {{"green", Tr("home")}, [ref] {
                  if (auto* u = ref.get()) u->HomeAction();
              }}});
}

// Shows both players side by side; BossPVPEventEndUI writes the numbers into the labels made here.
void BuildPvpResult(GameObject& root, bool&) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("pvp_result_title"), 900, 1180, 360, false);
    K::AnimateFrame(f)->_destroy = false;
    GameObject* p = f.panel;
    auto* ui = root.AddComponent<BossPVPEventEndUI>();
    ui->lblResult = K::Label(p, "", {0, 110, 900, 130}, {.size = 96, .color = K::kGold, .outline = 6});
    const float colW = 380;
    for (int side = 0; side < 2; ++side) {
        // Columns start at x = 50 and 470. With a width of 380 the second ends at 850, which
        // leaves the same margin of 50 on both sides.
        const float x = 50.0f + side * (colW + 40);
        GameObject* col = K::Place(p, side == 0 ? "You" : "Opponent", x, 260, colW, 420);
        K::AddSliced(col, "panel_dark", K::kPanelBorder, 0.5f);
        Caption(col, Tr(side == 0 ? "your_line_up" : "opponent_line_up"), 0, 16, colW, 56, 36);
        Caption(col, Tr("pvp_damage"), 0, 90, colW, 44, 30);
        Text* dmg = K::Label(col, "0", {0, 134, colW, 80}, {.size = 60, .outline = 4});
        Caption(col, Tr("pvp_fight_time"), 0, 226, colW, 44, 30);
        Text* time = K::Label(col, "", {0, 270, colW, 70}, {.size = 50, .outline = 4});
        // Side 0 is the local player. Only the opponent's column has a status line, so
        // lblOpponentStatus has no counterpart.
        if (side == 0) {
            ui->lblTotalDMG = dmg;
            ui->lblFightTime = time;
        } else {
            ui->lblOpponentTotalDMG = dmg;
            ui->lblOpponentFightTime = time;
            ui->lblOpponentStatus =
                K::Label(col, "", {0, 350, colW, 56}, {.size = 36, .color = K::kGold, .outline = 3});
        }
    }
    GameObject* gems = K::Place(p, "GemReward", 290, 720, 320, 110);
    K::AddSliced(gems, "panel_dark", K::kPanelBorder, 0.4f);
    K::AddImage(K::Place(gems, "Icon", 20, 10, 90, 90), "icon_gem");
    ui->lblGemReward = K::Label(gems, "", {120, 0, 180, 110},
                                {.size = 60, .align = TextAnchor::Left, .color = K::kGold, .outline = 4});
    // The label is still blank here, so the box stays hidden until there is an amount to show.
    gems->SetActive(false);
    ui->objGemReward = gems;
    Ref<BossPVPEventEndUI> ref(ui);
    engine::ui::Button* close = K::MakeButton(p, "green", Tr("close"), {300, 900, 300, 110}, 44);
    close->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->CloseAction();
    });
}

}  // namespace

// The Exists checks let a repeated call pass over the popups and the scene already registered.
// RegisterHunterTemplates has no such check here and runs on each call.
void RegisterBossHunterScene() {
    RegisterHunterTemplates();
    if (!Templates::Exists(kPopupWinBossHunter)) Templates::Register(kPopupWinBossHunter, BuildWin);
    if (!Templates::Exists(kPopupLoseBoss)) Templates::Register(kPopupLoseBoss, BuildLose);
    if (!Templates::Exists(kPopupBossPvpResult)) Templates::Register(kPopupBossPvpResult, BuildPvpResult);
    if (!SceneManager::Exists(kBossHunterSceneName)) SceneManager::Register(kBossHunterSceneName, BuildScene);
}

}  // namespace quorvel::bossmodes
