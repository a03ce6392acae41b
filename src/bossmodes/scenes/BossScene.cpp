/*
 * Builds the boss-hunter lobby as a tree of widgets and registers it as a scene. BossSceneControl
 * sits on the canvas and is the hub: the builder hands it the boss icons, stage figures, line-up,
 * star row, information panel and two popups, and button presses come back to it through
 * Ref-guarded handlers. Boss icons, stage figures and kHunterIds share one index, so their order
 * must stay the same. The static text data is ensured before any widget is made, and the popups
 * are built hidden.
 */
#include "bossmodes/scenes/BossScene.h"

#include "battle/GamePlayScene.h"
#include "bossmodes/fight/BossHunterAsset.h"
#include "bossmodes/lobby/BossChatControl.h"
#include "bossmodes/lobby/BossInfoUI.h"
#include "bossmodes/lobby/BossSceneControl.h"
#include "bossmodes/lobby/BossUI.h"
#include "bossmodes/lobby/ListBossSkillUI.h"
#include "bossmodes/lobby/PopupBossHunterMaxDailyUI.h"
#include "bossmodes/scenes/HunterTemplates.h"
#include "bossmodes/ui/BossKit.h"
#include "bossmodes/ui/BossSkillCellUI.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shell/PopupController.h"
#include "shell/SkeletonFigureUI.h"

namespace quorvel::bossmodes {

using namespace engine;
using engine::ui::Button;
using engine::ui::Text;
using kit::K;
using kit::Tr;

namespace {

// Connects a click to a call on the lobby and returns the same button, so a caller can build, wire
// and store it in one expression. The Ref and f are kept by value in the handler, because both
// outlive this call; a null Ref turns the click into a no-op.
template <class F>
Button* Action(Button* b, Ref<BossSceneControl> lobby, F f) {
    b->onClick.Connect([lobby = std::move(lobby), f] {
        if (auto* c = lobby.get()) f(*c);
    });
    return b;
}

// Hands back two things: the bubble object as the result, and its text through label, a reference
// to the caller's pointer. The text is inset by 20 at the sides and 8 at top and bottom, so a 600
// by 150 bubble leaves it 560 by 134. The bubble starts hidden.
GameObject* Bubble(GameObject* parent, const char* name, float x, float y, float w, float h, Text*& label) {
    GameObject* b = K::Place(parent, name, x, y, w, h);
    K::AddSliced(b, "panel_wood", K::kPanelBorder, 0.5f);
    label = K::Label(b, "", {20, 8, w - 40, h - 16}, {.size = 30, .display = false, .outline = 2});
    label->sprites = BossChatControl::Emoji();
    b->SetActive(false);
    return b;
}

// Builds the popup's frame and an empty list, but no skill cells. ListBossSkillUI receives a
// factory instead and can ask for cells by index. The returned root is inactive, and the lobby
// keeps it as popupSkills.
GameObject* BuildSkillList(GameObject* canvas) {
    K::PopupFrameParts f = K::PopupFrame(canvas, "PopupBossSkills", kit::Tr("boss_skill"), 920, 1500, 220, true);
    f.root->SetActive(false);
    shell::PopupController* pc = K::AnimateFrame(f);
    pc->_destroy = false;
    GameObject* p = f.panel;
    K::Label(p, Tr("boss_select_skill"), {40, 110, 840, 60},
             {.size = 30, .color = K::kParchment, .display = false, .outline = 2});
    GameObject* view = K::Place(p, "List", 40, 180, 840, 1280);
    auto* list = view->AddComponent<ListBossSkillUI>();
    list->contentList = view;
    // The closure holds view as a bare pointer, which works because the list that stores it is a
    // component of that same object. Index counts from 0; cells are 96 high with a gap of 8, so
    // index 3 starts at y 312. Indexes 0 to 11 fit into the 1280 high view.
    list->makeCell = [view](int index) {
        GameObject* cell = K::Place(view, "SkillCell", 0, 104.0f * index, 840, 96);
        K::AddSliced(cell, "panel_dark", K::kPanelBorder, 0.4f);
        auto* c = cell->AddComponent<BossSkillCellUI>();
        c->imgSkill = K::AddImage(K::Place(cell, "Icon", 10, 8, 80, 80), "");
        c->imgSkill->preserveAspect = true;
        // The icon starts switched off, so the code that gives the cell its picture must also
        // enable this image.
        c->imgSkill->SetEnabled(false);
        c->lblName = K::Label(cell, "", {104, 4, 720, 44},
                              {.size = 34, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
        c->lblDes = K::Label(cell, "", {104, 46, 720, 44},
                             {.size = 26, .align = TextAnchor::Left, .color = K::kParchment, .display = false});
        return c;
    };
    f.root->SetActive(false);
    return f.root;
}

// Offers three ways on when the day's fights are used up: becoming VIP, resetting the count or
// watching an ad. Each button calls PopupBossHunterMaxDailyUI on the popup's root, which gets the
// lobby as a pointer to work with.
GameObject* BuildDailyLimit(GameObject* canvas, const Ref<BossSceneControl>& lobby) {
    K::PopupFrameParts f = K::PopupFrame(canvas, "PopupBossHunterMaxDaily", Tr("boss_daily_limit"), 860, 900, -1, true);
    f.root->SetActive(false);
    shell::PopupController* pc = K::AnimateFrame(f);
    pc->_destroy = false;
    GameObject* p = f.panel;
    auto* ui = f.root->AddComponent<PopupBossHunterMaxDailyUI>();
    ui->lobby = lobby.get();
    K::Label(p, Tr("boss_daily_limit_text"), {50, 120, 760, 150},
             {.size = 34, .color = K::kParchment, .display = false, .outline = 2});
    Ref<PopupBossHunterMaxDailyUI> ref(ui);
    Button* vip = K::MakeButton(p, "orange", Tr("boss_become_vip"), {180, 300, 500, 120}, 42);
    vip->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->BeComeVip();
    });
    Button* reset = K::MakeButton(p, "blue", Tr("boss_reset_daily"), {180, 450, 500, 120}, 42);
    reset->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->ResetDailyPlay();
    });
    // The price tag is a child of the reset button and hangs over its corner: it starts 20 above
    // the top edge and ends at 520, 20 past the button's width of 500.
    GameObject* price = K::Place(reset->gameObject(), "Price", 360, -20, 160, 56);
    K::AddSliced(price, "panel_dark", K::kPanelBorder, 0.3f);
    K::AddImage(K::Place(price, "Gem", 6, 6, 44, 44), "icon_gem");
    ui->lblResetPrice =
        K::Label(price, "", {54, 0, 100, 56}, {.size = 32, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
    Button* ad = K::MakeButton(p, "green", "", {180, 600, 500, 120}, 42);
    ui->btnAds = ad;
    K::AddImage(K::Place(ad->gameObject(), "Video", 30, 25, 70, 70), "icon_video");
    // MakeButton creates the caption itself and returns just the button, so the label is searched
    // for among the children. The "Video" child added before has an image and no text, so it
    // cannot be picked up by mistake.
    ui->lblAdsNotes = ad->gameObject()->GetComponentInChildren<Text>(true);
    ad->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->ShowAdsPlay();
    });
    f.root->SetActive(false);
    return f.root;
}

void BuildScene(Scene&) {
    // Must stay ahead of the widgets: the text data has to be in place before the lobby's
    // components are added.
    kit::EnsureStaticData();
    GameObject* canvas = K::SceneCanvas("BossScene Canvas", Color{20, 14, 24});
    GameObject* back = K::Fill(canvas, "Backdrop");
    K::AddImage(back, battle::BattlefieldFile(7));
    K::AddImage(K::Fill(canvas, "Shade"), "", Color{10, 6, 16, 120});
    // The lobby sits on the canvas, the parent of nearly all that follows. Its fields are filled
    // step by step through the rest of this function, so during the build they are incomplete.
    auto* lobby = canvas->AddComponent<BossSceneControl>();
    Ref<BossSceneControl> ref(lobby);

    // The top bar: back, title, today's fights and the skill list.
    GameObject* top = K::Place(canvas, "TopBar", 0, 0, 1080, 170);
    K::AddImage(top, "", Color{20, 14, 24, 170});
    Action(K::MakeButton(top, "grey", "<", {24, 36, 120, 100}, 56), ref, [](BossSceneControl& c) { c.BackAtion(); });
    K::Ribbon(top, Tr("boss_hunter_title"), {190, 20, 700, 130}, 56);
    lobby->popupSkills = BuildSkillList(canvas);
    Action(K::MakeButton(top, "blue", "?", {930, 36, 120, 100}, 56), ref,
           [](BossSceneControl& c) { c.ShowSkillList(); });
    GameObject* daily = K::Place(canvas, "Daily", 700, 180, 356, 70);
    K::AddSliced(daily, "panel_dark", K::kPanelBorder, 0.35f);
    K::Label(daily, Tr("boss_daily"), {14, 0, 190, 70},
             {.size = 28, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    lobby->lblDaiLyPlay = K::Label(daily, "", {200, 0, 142, 70},
                                   {.size = 36, .align = TextAnchor::Right, .color = K::kGold, .outline = 3});

    // The boss icons.
    auto* group = canvas->AddComponent<ui::ToggleGroup>();
    const auto& portraits = BossHunterAsset::Shared();
    for (int i = 0; i < 4; ++i) {
        GameObject* icon = K::Place(canvas, "BossIcon", 40.0f + 160 * i, 180, 140, 140);
        K::AddImage(icon, "slot_common");
        auto* toggle = icon->AddComponent<ui::Toggle>();
        GameObject* lit = K::Fill(icon, "Chosen", -8);
        ui::Image* glow = K::AddImage(lit, "frame_gold");
        // The gold frame lies over the icon but takes no pointer hits, so presses reach the slot
        // image beneath it.
        glow->raycastTarget = false;
        toggle->graphic = Ref<ui::Graphic>(glow);
        // The first icon is switched on silently, before it joins the group and before the handler
        // below is connected. OnChangeBoss therefore does not run while the scene is half built.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        auto* mini = K::Place(icon, "Figure", 10, 10, 120, 120)->AddComponent<shell::SkeletonFigureUI>();
        mini->SetSkeleton(portraits.GetSkeleton(kHunterIds[i]), "idle");
        // A change from boss 0 to boss 2 reports off for one toggle and on for the other; testing
        // on lets just the second through, as OnChangeBoss(2). The argument is the list index, not
        // the boss id, which would be kHunterIds[2] = 23.
        toggle->onValueChanged.Connect([ref, i](bool on) {
            if (auto* c = ref.get(); c && on) c->OnChangeBoss(i);
        });
        lobby->listBossIcon.push_back(toggle);
    }

    // The boss on its stage, with the stars and the bubbles.
    GameObject* stage = K::Place(canvas, "BossStage", 140, 330, 800, 700);
    GameObject* glow = K::Place(stage, "Appear", 100, 100, 600, 600);
    K::AddImage(glow, "glow", Color{255, 150, 90, 150});
    lobby->showBossParticle = glow;
    auto* chat = canvas->AddComponent<BossChatControl>();
    chat->bossChatObj = Bubble(canvas, "BossBubble", 440, 330, 600, 150, chat->lblBossChat);
    chat->heroChatObj = Bubble(canvas, "HeroBubble", 60, 1090, 560, 130, chat->lblHeroChat);
    // The four bosses stand on the same spot of the stage with one active at a time. The first is
    // shown at the start, which has to agree with the icon preselected above. They share one chat
    // control, so there is one pair of bubbles for all.
    for (int i = 0; i < 4; ++i) {
        GameObject* holder = K::Place(stage, "Boss", 100, 60, 600, 620);
        auto* boss = holder->AddComponent<BossUI>();
        boss->bossID = kHunterIds[i];
        boss->skeletonAnimation = K::Place(holder, "Figure", 0, 0, 600, 620)->AddComponent<shell::SkeletonFigureUI>();
        boss->skeletonAnimation->SetSkeleton(portraits.GetSkeleton(kHunterIds[i]), "idle");
        boss->_bossChatControl = chat;
        holder->SetActive(i == 0);
        lobby->listBoss.push_back(boss);
    }
    lobby->btnPrev = Action(K::MakeButton(canvas, "orange", "<", {24, 620, 110, 130}, 60), ref,
                            [](BossSceneControl& c) { c.PrevAction(); });
    lobby->btnNext = Action(K::MakeButton(canvas, "orange", ">", {946, 620, 110, 130}, 60), ref,
                            [](BossSceneControl& c) { c.NextAction(); });
    // Nine stars of 58 with eight gaps of 10 are 602 wide, so the row runs from 235 to 837. That
    // fits between the minus button, which ends at 220, and the plus button, which starts at 860.
    lobby->starObj = kit::StarRow(canvas, 9, 235, 1040, 58, 10);
    lobby->btnPrevStar = Action(K::MakeButton(canvas, "grey", "-", {130, 1034, 90, 72}, 52), ref,
                                [](BossSceneControl& c) { c.PreviewStarBoss(); });
    lobby->btnNextStar = Action(K::MakeButton(canvas, "grey", "+", {860, 1034, 90, 72}, 52), ref,
                                [](BossSceneControl& c) { c.NextStarBoss(); });

    // The player's line-up in front of the boss: slot 1 and 3 on the left, 2 and 4 on the right.
    const float xs[5] = {440, 240, 640, 60, 820};
    const float ys[5] = {1140, 1170, 1170, 1200, 1200};
    lobby->mainHero = K::Place(canvas, "MainHero", xs[0], ys[0], 200, 210)->AddComponent<shell::SkeletonFigureUI>();
    // Maps the figure's index, from 0, to its entry in the tables above, from 1. Figure 2 reads
    // entry 3 and stands at x 60, y 1200.
    const int slotAt[4] = {1, 2, 3, 4};
    for (int s = 0; s < 4; ++s) {
        const size_t k = static_cast<size_t>(slotAt[s]);
        lobby->allyFigures[static_cast<size_t>(s)] =
            K::Place(canvas, "Ally", xs[k], ys[k], 200, 180)->AddComponent<shell::SkeletonFigureUI>();
    }

    // The information panel.
    GameObject* info = K::Panel(canvas, "panel_stone", {30, 1400, 1020, 500}, nullptr);
    auto* infoUI = info->AddComponent<BossInfoUI>();
    lobby->bossInfoUI = infoUI;
    infoUI->lblName =
        K::Label(info, "", {40, 24, 600, 70}, {.size = 52, .align = TextAnchor::Left, .color = K::kGold, .outline = 5});
    infoUI->lblWinLose =
        K::Label(info, "", {600, 30, 380, 60},
                 {.size = 30, .align = TextAnchor::Right, .color = K::kParchment, .display = false, .outline = 2});
    const char* statKeys[3] = {"boss_hp", "boss_dmg", "boss_armor"};
    // Holds the addresses of the label fields, so the loop can store each new label straight into
    // BossInfoUI. The order must match statKeys: i = 1 pairs "boss_dmg" with lblDMG in the chip at
    // x 360.
    Text** stats[3] = {&infoUI->lblHp, &infoUI->lblDMG, &infoUI->lblArmor};
    for (int i = 0; i < 3; ++i) {
        GameObject* chip = K::Place(info, "Stat", 40.0f + 320 * i, 110, 300, 96);
        K::AddSliced(chip, "panel_dark", K::kPanelBorder, 0.4f);
        K::Label(chip, Tr(statKeys[i]), {16, 0, 120, 96},
                 {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
        *stats[i] = K::Label(chip, "", {120, 0, 166, 96}, {.size = 40, .align = TextAnchor::Right, .outline = 3});
    }
    K::Label(info, Tr("skills"), {40, 224, 200, 60},
             {.size = 32, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    // Slots of 72 at a step of 84; the last one ends at 544, clear of the prize caption at 580.
    // BossInfoUI gets the slot objects, not the question marks inside them.
    for (int i = 0; i < 4; ++i) {
        GameObject* slot = K::Place(info, "SkillSlot", 220.0f + 84 * i, 220, 72, 72);
        K::AddImage(slot, "slot_epic");
        K::Label(slot, "?", {0, 0, 72, 72}, {.size = 44, .outline = 3});
        infoUI->listSkill.push_back(slot);
    }
    K::Label(info, Tr("prize"), {580, 224, 140, 60},
             {.size = 32, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    K::AddImage(K::Place(info, "Coin", 700, 228, 52, 52), "icon_coin");
    infoUI->lblCoinsBonus = K::Label(info, "", {756, 224, 110, 60},
                                     {.size = 34, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
    K::AddImage(K::Place(info, "Gem", 870, 228, 52, 52), "icon_gem");
    infoUI->lblGemBonus = K::Label(info, "", {926, 224, 80, 60},
                                   {.size = 34, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
    infoUI->btnPlay = Action(K::MakeButton(info, "green", Tr("boss_fight"), {330, 320, 360, 130}, 56), ref,
                             [](BossSceneControl& c) { c.PlayHunterBossAction(); });
    // Spans 40 to 980 by 316 to 456 and so covers the whole fight button, which lies within 330 to
    // 690 by 320 to 450. It is made after the button and stays hidden until requestLevel is
    // activated.
    GameObject* lock = K::Place(info, "RequestLevel", 40, 316, 940, 140);
    K::AddImage(lock, "", Color{20, 10, 20, 200});
    infoUI->lblRequestLevel = K::Label(lock, "", {0, 0, 940, 140}, {.size = 40, .color = K::kGold, .outline = 4});
    lock->SetActive(false);
    infoUI->requestLevel = lock;

    lobby->popupAlertPlay = BuildDailyLimit(canvas, ref);
}

}  // namespace

// The hunter templates are registered first, so they are known by the time the scene can be opened
// by name.
void RegisterBossScene() {
    RegisterHunterTemplates();
    if (!SceneManager::Exists(kBossSceneName)) SceneManager::Register(kBossSceneName, BuildScene);
}

}  // namespace quorvel::bossmodes
