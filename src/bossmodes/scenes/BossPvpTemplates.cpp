/*
 * Builds the boss PvP selection popup in code and registers the builder under the popup's name.
 * Build lays out two sibling screens in one frame, a waiting screen and a draft, and stores
 * pointers to their parts in PopupBossPVPSelect, which works on those parts afterwards. The draft
 * reuses two helpers: one makes the cards to pick from, the other the squad slots that show the
 * picks. Clicks go back through null-checked Refs to the popup or to the card that was pressed.
 */
#include "bossmodes/scenes/BossPvpTemplates.h"

#include "bossmodes/pvp/PopupBossPVPSelect.h"
#include "bossmodes/scenes/HunterTemplates.h"
#include "bossmodes/ui/BossKit.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/PopupController.h"
#include "shell/SkeletonFigureUI.h"

namespace quorvel::bossmodes {

using namespace engine;
using engine::ui::Text;
using kit::K;
using kit::Tr;

namespace {

// The step is size + 2, so size 34 puts the stars 36 apart. The result runs from left to right,
// which lets a caller light the first n by index.
std::vector<GameObject*> Stars(GameObject* parent, float x, float y, float size) {
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) {
        GameObject* s = K::Place(parent, "Star", x + i * (size + 2), y, size, size);
        K::AddImage(s, "icon_star");
        out.push_back(s);
    }
    return out;
}

// Serves both the ally and the hero cards. A Card type must have the fields filled below and an
// OnBtnSelectClick method, otherwise the instantiation fails to compile.
template <class Card>
Card* BuildCard(GameObject* parent, float x, float y, float w, float h) {
    GameObject* g = K::Place(parent, "Card", x, y, w, h);
    K::AddSliced(g, "panel_wood", K::kPanelBorder, 0.4f);
    auto* card = g->AddComponent<Card>();
    card->btnSelect = g->AddComponent<engine::ui::Button>();
    Ref<Card> ref(card);
    // The handler keeps a Ref instead of the bare pointer and tests it at click time, so a click
    // does nothing once the Ref yields null.
    card->btnSelect->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->OnBtnSelectClick();
    });
    GameObject* pic = K::Place(g, "Portrait", (w - 150) / 2, 14, 150, 150);
    card->imgHero = K::AddImage(pic, "");
    card->imgHero->preserveAspect = true;
    card->starList = Stars(g, (w - 3 * 36) / 2, 160, 34);
    card->tmpName = K::Label(g, "", {6, 196, w - 12, 40}, {.size = 26, .outline = 3});
    GameObject* lv = K::Place(g, "Level", 8, 10, 56, 44);
    K::AddImage(lv, "badge", Color{90, 160, 255, 255});
    card->tmpLevel = K::Label(lv, "", {0, 0, 56, 44}, {.size = 26, .outline = 2});
    // The 24 covers a margin of 8 on both sides and two gaps of 4. With w = 230 a slot is about
    // 68.7 wide, and the third one ends at 222.
    const float slot = (w - 24) / 3;
    for (int k = 0; k < 3; ++k) {
        GameObject* it = K::Place(g, "Item", 8 + k * (slot + 4), 240, slot, slot);
        auto* item = it->AddComponent<BossPVPItem>();
        item->_imgBg = K::AddImage(it, "slot_common");
        item->imgItem = K::AddImage(K::Fill(it, "Icon", 8), "");
        item->imgItem->preserveAspect = true;
        item->imgBoder = K::AddImage(K::Fill(it, "Border", 0), "frame_gold");
        item->imgBoder->raycastTarget = false;
        item->tmpLevel = K::Label(it, "", {0, slot - 28, slot, 28}, {.size = 20, .outline = 2});
        card->itemList.push_back(item);
    }
    // The dark cover spans the whole card and is added after the other parts. It starts hidden;
    // objSelect is the handle for showing it once the card is taken.
    GameObject* taken = K::Fill(g, "Taken");
    K::AddImage(taken, "", Color{10, 6, 16, 190});
    K::AddImage(K::Place(taken, "Check", (w - 120) / 2, (h - 120) / 2, 120, 120), "toggle_check");
    taken->SetActive(false);
    card->objSelect = taken;
    return card;
}

// The frame stays visible while the "Hero" child starts hidden, so an empty slot still shows its
// place. Switching heroObj brings in the figure and the stars together.
BossPVPAlliesSquadUI* SquadSlot(GameObject* parent, float x, float y) {
    GameObject* g = K::Place(parent, "Squad", x, y, 200, 210);
    K::AddSliced(g, "panel_dark", K::kPanelBorder, 0.35f);
    auto* slot = g->AddComponent<BossPVPAlliesSquadUI>();
    GameObject* hero = K::Place(g, "Hero", 10, 6, 180, 200);
    slot->_heroSkeleton = K::Place(hero, "Figure", 10, 0, 160, 160)->AddComponent<shell::SkeletonFigureUI>();
    slot->starList = Stars(hero, 36, 164, 34);
    hero->SetActive(false);
    slot->heroObj = hero;
    return slot;
}

// Fills the root in place and leaves the popup in its first state: waiting screen on, draft off.
// Inside the draft the ally cards are on and the main heroes off.
void Build(GameObject& root, bool&) {
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("pvp_title"), 1020, 1760, 100, false);
    shell::PopupController* pc = K::AnimateFrame(f);
    pc->_destroy = true;
    GameObject* p = f.panel;
    auto* ui = root.AddComponent<PopupBossPVPSelect>();
    ui->btnBack = K::MakeButton(p, "grey", "<", {24, 24, 110, 96}, 52);
    Ref<PopupBossPVPSelect> ref(ui);
    ui->btnBack->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->OnExitBossPVP();
    });

    // The waiting screen.
    GameObject* wait = K::Place(p, "Wait", 0, 140, 1020, 1580);
    GameObject* ring = K::Place(wait, "Spinner", 360, 420, 300, 300);
    K::AddImage(ring, HunterFx("channel_glow"))->preserveAspect = true;
    Tweens::Rotate(ring, -360, 3)->SetLoops(-1)->SetTarget(ring)->SetLink(ring);
    K::Label(wait, Tr("pvp_searching"), {60, 780, 900, 90}, {.size = 48, .color = K::kGold, .outline = 4});
    K::Label(wait, Tr("pvp_searching_hint"), {80, 880, 860, 160},
             {.size = 32, .color = K::kParchment, .display = false, .outline = 2});
    ui->objWait = wait;

    // The draft.
    GameObject* select = K::Place(p, "Select", 0, 140, 1020, 1580);
    ui->objSelect = select;
    GameObject* glow = K::Place(select, "HighLight", 20, -10, 980, 170);
    K::AddImage(glow, "glow", Color{120, 255, 140, 160});
    glow->SetActive(false);
    ui->objHightLight = glow;
    ui->tmpTurn = K::Label(select, "", {40, 10, 760, 120}, {.size = 50, .outline = 5});
    GameObject* clock = K::Place(select, "Clock", 820, 10, 150, 120);
    K::AddSliced(clock, "panel_dark", K::kPanelBorder, 0.4f);
    ui->tmpCountDown = K::Label(clock, "", {0, 0, 150, 120}, {.size = 70, .outline = 5});
    ui->tmpPlayer1 = K::Label(select, "", {40, 140, 940, 50},
                              {.size = 34, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
    // Slots are 200 wide at a step of 240, so the fourth spans 760 to 960 of the 1020 wide screen.
    // The bottom squad uses the same columns.
    for (int i = 0; i < 4; ++i) ui->topSquadList.push_back(SquadSlot(select, 40.0f + 240 * i, 190));
    ui->tmpPlayer2 = K::Label(select, "", {40, 1270, 940, 50},
                              {.size = 34, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
    for (int i = 0; i < 4; ++i) ui->botSquadList.push_back(SquadSlot(select, 40.0f + 240 * i, 1320));
    GameObject* allies = K::Place(select, "Allies", 0, 420, 1020, 840);
    ui->objAlly = allies;
    // Four columns by two rows: i % 4 picks the column and the integer division i / 4 the row.
    // Card 5 lands at x 275, y 410.
    for (int i = 0; i < 8; ++i)
        ui->allyItemList.push_back(
            BuildCard<BossPVPAllyItem>(allies, 30.0f + 245 * (i % 4), 410.0f * (i / 4), 230, 400));
    // Takes the same rectangle as the ally cards, so the two groups are meant to be shown one at a
    // time.
    GameObject* heroes = K::Place(select, "MainHeroes", 0, 420, 1020, 840);
    ui->objMainhero = heroes;
    for (int i = 0; i < 4; ++i)
        ui->heroItemList.push_back(BuildCard<BossPVPHeroItem>(heroes, 30.0f + 245 * i, 200, 230, 400));
    heroes->SetActive(false);
    select->SetActive(false);
}

}  // namespace

void RegisterBossPvpTemplates() {
    // The check makes a repeated call harmless: an existing registration is kept.
    if (!Templates::Exists(kPopupBossPVPSelect)) Templates::Register(kPopupBossPVPSelect, Build);
}

}  // namespace quorvel::bossmodes
