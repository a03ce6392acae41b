/*
 * Builds the battle's popups in code: win, defeat, ally unlock and pause, with the held-buff panel
 * and the floating damage text. RegisterBattlePopups stores builder functions under template
 * names; a builder adds components to the root it is given and hands the controller pointers to
 * the parts it will fill or switch. Builders set layout, captions and first visibility, while the
 * results of a battle are written in later. The pause popup is no template: it is built directly
 * under its host.
 */
#include "battle/BattlePopups.h"

#include <string>
#include <utility>

#include "battle/AllyUnlockDetailUI.h"
#include "battle/BattleNames.h"
#include "battle/BuffItemUI.h"
#include "battle/DamageText.h"
#include "battle/GamePlayController.h"
#include "battle/GamePopupInGameController.h"
#include "battle/ItemEndGameRewardUI.h"
#include "battle/PopupLoseController.h"
#include "battle/PopupSelectBuff.h"
#include "battle/PopupWinController.h"
#include "battle/SelectBuffItem.h"
#include "battle/SelectBuffUI.h"
#include "battle/StatItemUI.h"
#include "battle/ZoneBuffInfoUI.h"
#include "battle/ZoneModeController.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"

namespace quorvel::battle {

using namespace engine;
using K = shell::ScreenKit;

namespace {

const Color kDim{70, 60, 70, 200};

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

// Connects a button's press; the button's object, for the controller's handle.
template <class Fn>
GameObject* Tap(ui::Button* button, Fn fn) {
    // The handler is moved into the button's signal, so whatever it captures has to stay usable
    // for as long as the button can be pressed.
    button->onClick.Connect(std::move(fn));
    return button->gameObject();
}

// A reward cell: a rarity frame, the icon, the count below and the name.
ItemEndGameRewardUI* Cell(GameObject* parent, float x, float y, float size, const std::string& icon) {
    // The cell is 40 taller than its square frame to make room for the name. At size 150 it is 190
    // high, and the name runs from 152 to 188.
    GameObject* g = K::Place(parent, "RewardCell", x, y, size, size + 40);
    auto* cell = g->AddComponent<ItemEndGameRewardUI>();
    GameObject* frame = K::Place(g, "Frame", 0, 0, size, size);
    cell->imgCenter = K::Picture(frame, "slot_common");
    GameObject* pic = K::Place(g, "Icon", size * 0.15f, size * 0.12f, size * 0.7f, size * 0.7f);
    cell->imgItem = K::Picture(pic, icon);
    cell->imgItem->preserveAspect = true;
    GameObject* count = K::Place(g, "Count", 0, size * 0.62f, size - 8, size * 0.4f);
    cell->lblNumb = K::AddText(count, "", {.size = size * 0.26f, .align = TextAnchor::Right, .outline = 4});
    // The name reaches 20 past the frame on both sides. At size 150 it is 190 wide, so cells
    // placed 200 apart keep a gap of 10 between their names.
    GameObject* name = K::Place(g, "Name", -20, size + 2, size + 40, 36);
    cell->lblName = K::AddText(name, "", {.size = 22, .color = K::kParchment, .display = false});
    // A tap shows what the cell holds.
    K::Picture(g, "", Color::Clear());
    auto* tap = g->AddComponent<ui::Button>();
    tap->pressedScale = 0.95f;
    // The handler holds a Ref and asks it at the time of the tap, so a cell that is gone by then
    // is passed over.
    Ref<ItemEndGameRewardUI> ref(cell);
    tap->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ShowItemsDetail();
    });
    return cell;
}

// A currency cell: icon and amount side by side.
ItemEndGameRewardUI* Currency(GameObject* parent, float x, float y, const std::string& icon) {
    GameObject* g = K::Place(parent, "Currency", x, y, 300, 96);
    // A currency cell leaves imgCenter and lblName unset, so code that handles both kinds of cell
    // must allow for that.
    auto* cell = g->AddComponent<ItemEndGameRewardUI>();
    K::AddSliced(K::Place(g, "Back", 0, 0, 300, 96), "panel_dark", ui::Border{40, 40, 40, 40}, 0.5f);
    cell->imgItem = K::Picture(K::Place(g, "Icon", 8, 8, 80, 80), icon);
    cell->lblNumb = K::AddText(K::Place(g, "Amount", 96, 0, 196, 96), "0",
                               {.size = 46, .align = TextAnchor::Left, .color = K::kGold, .outline = 4});
    return cell;
}

// The reward area's header: caption, coin and gem cells and the VIP badge.
struct RewardHeader {
    // These pointers own nothing. The objects belong to the tree under the reward area, and
    // BuildWin and BuildLose copy the pointers into their controllers.
    ItemEndGameRewardUI* coins;
    ItemEndGameRewardUI* gems;
    GameObject* vip;
};

RewardHeader Rewards(GameObject* reward) {
    K::AddText(K::Place(reward, "Caption", 0, 0, 900, 60), Tr("rewards"),
               {.size = 46, .color = K::kParchment, .outline = 4});
    // Two cells 300 wide at 130 and 470 end at 770, which leaves 130 free on both sides of a 900
    // panel. The badge is null only until the next statement.
    RewardHeader h{Currency(reward, 130, 70, "icon_coin"), Currency(reward, 470, 70, "icon_gem"), nullptr};
    h.vip = K::Place(reward, "Vip", 60, 80, 70, 70);
    K::Picture(h.vip, "badge", Color{255, 200, 80, 255});
    K::AddText(K::Fill(h.vip, "Text"), "VIP", {.size = 24, .outline = 4});
    return h;
}

// The title ribbon, centred over the top edge of a panel `panelWidth` wide.
GameObject* Ribbon(GameObject* parent, const std::string& text, Color color, float width = 680,
                   float panelWidth = 900) {
    // The default sizes give x = (900 - 680) / 2 = 110. A panel of another width must pass its
    // own, or the ribbon sits off centre; the negative y lifts it over the top edge.
    GameObject* r = K::Place(parent, "Ribbon", (panelWidth - width) / 2, -70, width, 170);
    K::Picture(r, "ribbon", color);
    K::AddText(K::Fill(r, "Title", 20), text, {.size = 76, .outline = 6})->shadowOffset = {0, 6};
    return r;
}

// The three statistics under the title.
void StatRow(GameObject* parent, float y, ui::Text*& time, ui::Text*& kills, ui::Text*& third,
             const std::string& thirdCaption) {
    const std::string captions[3] = {Tr("battle_time"), Tr("battle_kills"), ""};
    // Addresses of the caller's pointers, so the loop can write each new text straight into the
    // controller's fields.
    ui::Text** targets[3] = {&time, &kills, &third};
    for (int i = 0; i < 3; ++i) {
        // The boxes start at 60, 330 and 600. The last ends at 840, leaving the same margin of 60
        // on the right of a 900 panel.
        GameObject* box = K::Place(parent, "Stat", 60.0f + i * 270.0f, y, 240, 120);
        K::AddSliced(box, "panel_dark", ui::Border{40, 40, 40, 40}, 0.5f);
        // The third caption comes from the caller, the castle for a win and the battle mode for a
        // defeat, so the last entry of captions is only a filler.
        K::AddText(K::Place(box, "Caption", 0, 8, 240, 40), i < 2 ? captions[i] : thirdCaption,
                   {.size = 30, .color = K::kParchment, .display = false});
        *targets[i] =
            K::AddText(K::Place(box, "Value", 0, 46, 240, 66), "", {.size = 50, .color = K::kGold, .outline = 4});
    }
}

// The buff choice of a zone run: three cards side by side, the chosen one lit.
SelectBuffUI* BuffChoice(GameObject* panel) {
    // This is the same rectangle as the win popup's reward area, so only one of the two should be
    // visible at a time. The choice therefore starts hidden.
    GameObject* area = K::Place(panel, "BuffChoice", 0, 500, 900, 560);
    auto* choice = area->AddComponent<SelectBuffUI>();
    K::AddText(K::Place(area, "Caption", 0, 0, 900, 60), shell::Lang::GetInstance()->getString("zone_choose_buff"),
               {.size = 46, .color = K::kParchment, .outline = 4});
    auto* group = area->AddComponent<ui::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        // Cards start at 45, 325 and 605; the last ends at 855, so both margins are 45.
        GameObject* card = K::Place(area, "BuffCard", 45.0f + i * 280.0f, 80, 250, 460);
        auto* item = card->AddComponent<SelectBuffItem>();
        K::Picture(card, "battle/buff_card");
        auto* toggle = card->AddComponent<ui::Toggle>();
        GameObject* lit = K::Fill(card, "Chosen", -10);
        ui::Image* glow = K::Picture(lit, "battle/buff_card_chosen");
        // The glow lies on the card and would otherwise catch the taps meant for the card's
        // toggle.
        glow->raycastTarget = false;
        toggle->graphic = Ref<ui::Graphic>(glow);
        // The first card starts chosen. It is set without notification because the card is not yet
        // joined to its group or its controller.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        GameObject* icon = K::Place(card, "Icon", 45, 40, 160, 160);
        item->icon = Ref<ui::Image>(K::Picture(icon, "battle/buff_damage"));
        item->icon->preserveAspect = true;
        item->icon->raycastTarget = false;
        item->tmpName = Ref<ui::Text>(
            K::AddText(K::Place(card, "Name", 10, 215, 230, 60), "", {.size = 36, .color = K::kGold, .outline = 4}));
        item->tmpDes = Ref<ui::Text>(K::AddText(K::Place(card, "Description", 22, 280, 206, 150), "",
                                                {.size = 28, .color = K::kParchment, .display = false}));
        item->btnSelect = Ref<ui::Toggle>(toggle);
        // Card and controller are linked both ways: the card can report to the choice, and
        // buffItemList keeps the cards from left to right.
        item->controller = Ref<SelectBuffUI>(choice);
        choice->buffItemList.push_back(item);
    }
    area->SetActive(false);
    return choice;
}

void BuildWin(GameObject& root, bool& activate) {
    root.name = "PopupWin";
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    auto* win = root.AddComponent<PopupWinController>();
    GameObject* panel = K::Place(&root, "Panel", 90, 280, 900, 1420);
    K::AddSliced(panel, "panel_stone", K::kPanelBorder, 0.75f);
    Ribbon(panel, Tr("battle_victory"), Color{255, 214, 90, 255});
    // The middle star is larger and higher. Its centre is 340 + 110 = 450, the middle of the
    // panel, and the outer centres at 240 and 660 are both 210 away from it.
    const float starX[3] = {150, 340, 570}, starY[3] = {150, 110, 150}, starS[3] = {180, 220, 180};
    for (size_t i = 0; i < 3; ++i) {
        // Each place gets a dim slot, then a glow, then the bright star, all built in that order.
        // The slot stays visible, while glow and star start inactive and are kept under the same
        // index for the controller to switch on.
        GameObject* back = K::Place(panel, "StarSlot", starX[i], starY[i], starS[i], starS[i]);
        K::Picture(back, "icon_star", kDim);
        GameObject* glow = K::Place(panel, "StarGlow", starX[i] - 40, starY[i] - 40, starS[i] + 80, starS[i] + 80);
        K::Picture(glow, "glow", Color{255, 230, 120, 200});
        glow->SetActive(false);
        win->listStarParticle[i] = glow;
        GameObject* star = K::Place(panel, "Star", starX[i], starY[i], starS[i], starS[i]);
        K::Picture(star, "icon_star");
        star->SetActive(false);
        win->listStar[i] = star;
    }
    StatRow(panel, 360, win->lblTimePlay, win->txtKills, win->txtLife, Tr("castle"));

    GameObject* reward = K::Place(panel, "Rewards", 0, 500, 900, 560);
    win->rewardObj = reward;
    win->selectBuffUI = BuffChoice(panel);
    const RewardHeader head = Rewards(reward);
    win->itemCoins = head.coins;
    win->itemGems = head.gems;
    win->iconVip = head.vip;
    // Cells start at 70, 270, 470 and 670. They are 190 high from y 190, so they end at 380,
    // exactly where the row of materials begins; a larger size would make the rows overlap.
    for (int i = 0; i < 4; ++i)
        win->listBonusRecipeUI.push_back(Cell(reward, 70.0f + i * 200.0f, 190, 150, "icon_star"));
    for (int i = 0; i < 4; ++i)
        win->listMaterialsItemUI.push_back(Cell(reward, 70.0f + i * 200.0f, 380, 150, "icon_star"));
    GameObject* rank = K::Place(panel, "Rank", 40, 1060, 820, 50);
    K::AddText(rank, "Well fought, commander!", {.size = 34, .color = K::kParchment, .display = false});
    win->lblRank = rank;

    GameObject* footer = K::Place(panel, "Footer", 0, 1210, 900, 200);
    win->buttonObj = footer;
    // The handlers capture win directly because it sits on the root of the popup that contains
    // these buttons.
    win->btnHome = Tap(K::MakeButton(footer, "grey", Tr("home"), {50, 40, 250, 120}), [win] { win->HomeAction(); });
    win->btnX2Coins = Tap(K::MakeButton(footer, "orange", Tr("battle_x2_coins"), {325, 40, 250, 120}),
                          [win] { win->X2GoldAction(); });
    win->btnNextLevel =
        Tap(K::MakeButton(footer, "green", Tr("battle_next"), {600, 40, 250, 120}), [win] { win->NextStageAction(); });
    // Continue takes the same place as the next-stage button, so the two must not be active
    // together; it starts hidden.
    win->btnContinue =
        Tap(K::MakeButton(footer, "green", Tr("continue"), {600, 40, 250, 120}), [win] { win->ContinueZoneAction(); });
    win->btnContinue->SetActive(false);
    // The mode-unlock badge has a row of its own over the footer, so it never
    // lies over a button of the footer.
    ui::Button* unlock = K::MakeButton(panel, "blue", "Harder", {250, 1130, 400, 96}, 36);
    win->btnUnlockMode = Tap(unlock, [win] { win->PlayNewMode(); });
    // Kept so that the controller can replace the caption given above.
    win->lblUnlockMode = unlock->gameObject()->GetComponentInChildren<ui::Text>(true);
    // Shortcuts home: the heroes, craft, castle and shop tabs, and the upgrade popup.
    GameObject* shortcuts = K::Place(&root, "HomeTabs", 90, 1670, 900, 110);
    shell::Lang* lang = shell::Lang::GetInstance();
    // Pairs a language key with the method its button runs. The loop below counts to 5, so it has
    // to change along with this table.
    const std::pair<const char*, void (PopupWinController::*)()> tabs[] = {
        {"heroes", &PopupWinController::ShowTabHero},
        {"craft", &PopupWinController::ShowTabCraft},
        {"castle", &PopupWinController::ShowTabCastle},
        {"shop", &PopupWinController::ShowTabShop},
        {"upgrade", &PopupWinController::UpgradeHEro}};
    for (int i = 0; i < 5; ++i) {
        // Copied to a local so that the handler captures the method pointer by value; the table no
        // longer exists when the button is pressed.
        auto action = tabs[i].second;
        Tap(K::MakeButton(shortcuts, i == 4 ? "orange" : "blue", lang->getString(tabs[i].first),
                          {184.0f * i, 0, 168, 100}, 32),
            [win, action] { (win->*action)(); });
    }
    // Asks for the finished object not to be activated, so the popup stays hidden until it is
    // shown. BuildTextDamage leaves this flag as it got it.
    activate = false;
}

void BuildLose(GameObject& root, bool& activate) {
    root.name = "PopupLose";
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    auto* lose = root.AddComponent<PopupLoseController>();
    GameObject* panel = K::Place(&root, "Panel", 90, 420, 900, 1120);
    K::AddSliced(panel, "panel_stone", K::kPanelBorder, 0.75f);
    Ribbon(panel, Tr("battle_defeat"), Color{200, 90, 80, 255});
    GameObject* broken = K::Place(panel, "Broken", 330, 120, 240, 200);
    K::Picture(broken, "battle/castle_wall_2");
    broken->GetComponent<ui::Image>()->preserveAspect = true;
    // The third statistic is the battle mode here, where the win popup shows the castle.
    StatRow(panel, 330, lose->lblTimePlay, lose->txtKills, lose->lblMode, Tr("battle_mode"));
    GameObject* rank = K::Place(panel, "Rank", 40, 470, 820, 50);
    lose->lblRank =
        K::AddText(rank, "Upgrade your heroes and try again!", {.size = 34, .color = K::kParchment, .display = false});
    GameObject* reward = K::Place(panel, "Rewards", 0, 530, 900, 400);
    const RewardHeader head = Rewards(reward);
    lose->itemCoins = head.coins;
    lose->itemGems = head.gems;
    lose->iconVip = head.vip;
    // Recipes at 70 and 270 and materials at 470 and 670 share one row, two of each, where the win
    // popup has two rows of four.
    for (int i = 0; i < 2; ++i)
        lose->listBonusRecipeUI.push_back(Cell(reward, 70.0f + i * 200.0f, 190, 150, "icon_star"));
    for (int i = 0; i < 2; ++i)
        lose->listMaterialsItemUI.push_back(Cell(reward, 470.0f + i * 200.0f, 190, 150, "icon_star"));
    GameObject* footer = K::Place(panel, "Footer", 0, 930, 900, 180);
    Tap(K::MakeButton(footer, "grey", Tr("home"), {80, 30, 340, 120}), [lose] { lose->HomeAction(); });
    lose->btnReplay =
        Tap(K::MakeButton(footer, "green", Tr("replay"), {480, 30, 340, 120}), [lose] { lose->ReplayAction(); });
    // Sits over the two footer buttons: from -60 with a height of 90 it ends at 30, where they
    // begin.
    lose->btnX2Coins = K::MakeButton(footer, "orange", Tr("battle_x2_coins"), {280, -60, 340, 90}, 34)->gameObject();
    activate = false;
}

// The ally a first clear unlocks: its portrait, name and skill under a title,
// and a button that closes the popup (the back key leaves the battle, as on
// the win popup beneath it: the ally is already the player's).
void BuildUnlockSupport(GameObject& root, bool& activate) {
    root.name = "PopupUnlockSupport";
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    // The dark picture covers the whole root and takes touches, so they do not reach the popup
    // beneath.
    K::Picture(&root, "", Color{8, 6, 12, 170})->raycastTarget = true;
    auto* detail = root.AddComponent<AllyUnlockDetailUI>();
    const shell::Lang* lang = shell::Lang::GetInstance();
    GameObject* panel = K::Place(&root, "Panel", 140, 600, 800, 980);
    K::AddSliced(panel, "panel_stone", K::kPanelBorder, 0.75f);
    GameObject* ribbon = Ribbon(panel, lang->getString("ally_unlocked_title"), Color{255, 214, 90, 255});
    // Ribbon placed itself for its default panel width of 900, but this panel is 800 wide, so x is
    // set again to half of 800.
    ribbon->GetComponent<ui::RectTransform>()->anchoredPosition.x = 400;  // centred on the panel
    GameObject* frame = K::Place(panel, "Portrait", 220, 150, 360, 360);
    K::Picture(frame, "slot_epic");
    GameObject* picture = K::Place(frame, "Picture", 30, 30, 300, 300);
    detail->imgPortrait = Ref<ui::Image>(K::Picture(picture, ""));
    detail->imgPortrait->preserveAspect = true;
    // The letter shares the picture's object. SetHeroData fills at most one of the two.
    detail->lblInitial = Ref<ui::Text>(K::AddText(picture, "", {.size = 160, .color = K::kParchment, .outline = 6}));
    detail->lblName = Ref<ui::Text>(
        K::AddText(K::Place(panel, "Name", 40, 540, 720, 80), "", {.size = 60, .color = K::kGold, .outline = 5}));
    detail->lblDescription = Ref<ui::Text>(K::AddText(K::Place(panel, "Description", 60, 630, 680, 110), "",
                                                      {.size = 34, .color = K::kParchment, .display = false}));
    K::AddText(K::Place(panel, "Note", 60, 740, 680, 90), lang->getString("ally_unlocked_note"),
               {.size = 30, .display = false});
    Ref<AllyUnlockDetailUI> ref(detail);
    Tap(K::MakeButton(panel, "green", lang->getString("close"), {250, 850, 300, 110}), [ref] {
        if (auto* d = ref.get()) d->Close();
    });
    activate = false;
}

void BuildTextDamage(GameObject& root, bool& /*activate*/) {
    auto* label = root.AddComponent<TextRenderer>();
    label->font.size = 34;
    label->font.bold = true;
    label->outlineWidth = 5;
    label->sortingLayer = "Default";
    // A high order within the layer draws the number over whatever has a lower one there.
    label->sortingOrder = 500;
    root.AddComponent<DamageText>()->label = label;
}

}  // namespace

void RegisterBattlePopups() {
    // The win template stands for the whole set: once it exists, a second call returns without
    // registering again.
    if (Templates::Exists(templates::kPopupWin)) return;
    Templates::Register(templates::kPopupWin, BuildWin);
    Templates::Register(templates::kPopupLose, BuildLose);
    Templates::Register(templates::kTextDamage, BuildTextDamage);
    // A screen of its own may have taken the name first.
    if (!Templates::Exists(templates::kPopupUnlockSupport))
        Templates::Register(templates::kPopupUnlockSupport, BuildUnlockSupport);
    RegisterPopupSelectBuff();
}

// The held buffs of a zone run under the pause buttons: a row of icons with
// their counts and the four totals.
ZoneBuffInfoUI* HeldBuffs(GameObject* panel) {
    // Used by the pause popup's builder and by the screens wiring, which calls it for a panel that
    // has no ZoneBuffInfoUI. The area starts hidden, so the caller or the component has to switch
    // it on.
    GameObject* area = K::Place(panel, "ZoneBuffs", 40, 560, 620, 330);
    K::AddSliced(area, "panel_dark", ui::Border{40, 40, 40, 40}, 0.5f);
    auto* info = area->AddComponent<ZoneBuffInfoUI>();
    K::AddText(K::Place(area, "Caption", 0, 12, 620, 50), shell::Lang::GetInstance()->getString("zone_held_buffs"),
               {.size = 36, .color = K::kGold, .outline = 4});
    info->buffItemParent = K::Place(area, "Held", 30, 70, 560, 110);
    info->buffItemUIPrefab = [](GameObject* parent) -> BuffItemUI* {
        // The place follows from the number of children already there: the first cell is at 0, the
        // fourth at 420, ending at 540 of 560. Old cells still counted as children push the new
        // ones to the right.
        const float x = static_cast<float>(parent->childCount()) * 140.0f;
        GameObject* row = K::Place(parent, "Buff", x, 0, 120, 110);
        auto* ui = row->AddComponent<BuffItemUI>();
        ui->imgIcon = Ref<ui::Image>(K::Picture(K::Place(row, "Icon", 10, 0, 90, 90), "battle/buff_damage"));
        ui->imgIcon->preserveAspect = true;
        ui->tmpNumber = Ref<ui::Text>(K::AddText(K::Place(row, "Count", 50, 60, 70, 50), "",
                                                 {.size = 32, .align = TextAnchor::Right, .outline = 4}));
        return ui;
    };
    const char* icons[4] = {"battle/buff_atk_speed", "battle/buff_damage", "battle/buff_regen", "battle/buff_max_hp"};
    for (int i = 0; i < 4; ++i) {
        GameObject* cell = K::Place(area, "Total", 30.0f + i * 142.0f, 200, 132, 110);
        K::Picture(K::Place(cell, "Icon", 36, 0, 60, 60), icons[i])->preserveAspect = true;
        auto* stat = cell->AddComponent<StatItemUI>();
        // The index is cast straight to the buff type, so the icons above must stand in the order
        // of the enum's values; index 1 pairs buff_damage with type 1.
        stat->buffType = static_cast<ZoneModeBuffType>(i);
        stat->tmpValue = Ref<ui::Text>(K::AddText(K::Place(cell, "Value", 0, 60, 132, 48), "+0%",
                                                  {.size = 32, .color = K::kParchment, .outline = 4}));
        info->statItemList.push_back(stat);
    }
    area->SetActive(false);
    return info;
}

GameObject* BuildPausePopup(GamePopupInGameController& host) {
    GameObject* root = K::Fill(host.gameObject(), "PopupPause");
    GameObject* panel = K::Place(root, "Panel", 190, 520, 700, 920);
    K::AddSliced(panel, "panel_wood", K::kPanelBorder, 0.75f);
    // This panel is 700 wide, so both widths are passed and the ribbon lands at (700 - 560) / 2 =
    // 70.
    Ribbon(panel, Tr("battle_paused"), Color{120, 190, 255, 255}, 560, 700);
    // The capture refers to the host itself, not to the parameter, so it outlives this function.
    // The popup sits under the host's object. It is closed before the game goes on, and closes
    // even when there is no GamePlayController.
    Tap(K::MakeButton(panel, "green", Tr("continue"), {150, 200, 400, 130}), [&host] {
        host.ClosePopup();
        if (auto* play = GamePlayController::GetInstance()) play->ContinueGame();
    });
    Tap(K::MakeButton(panel, "grey", Tr("home"), {150, 380, 400, 130}), [] {
        if (auto* play = GamePlayController::GetInstance()) play->HomeScene();
    });
    // The home button ends at 510, so the buff area from 560 to 890 fits below it inside the
    // panel's 920.
    HeldBuffs(panel);
    root->SetActive(false);
    return root;
}

}  // namespace quorvel::battle
