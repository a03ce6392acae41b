#include "battle/BattlePopups.h"

#include <string>

#include "battle/AllyUnlockDetailUI.h"
#include "battle/BattleNames.h"
#include "battle/BattleUiKit.h"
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

namespace quorvel::battle {

using namespace engine;
using namespace kit;

namespace {

const Color kDim{70, 60, 70, 200};

std::string Tr(const char* key) { return Lang::GetInstance()->getString(key); }

// A reward cell: a rarity frame, the icon, the count below and the name.
ItemEndGameRewardUI* Cell(GameObject* parent, float x, float y, float size, const std::string& icon) {
    GameObject* g = Box(parent, "RewardCell", x, y, size, size + 40);
    auto* cell = g->AddComponent<ItemEndGameRewardUI>();
    GameObject* frame = Box(g, "Frame", 0, 0, size, size);
    cell->imgCenter = Picture(frame, "ui/slot_common");
    GameObject* pic = Box(g, "Icon", size * 0.15f, size * 0.12f, size * 0.7f, size * 0.7f);
    cell->imgItem = Picture(pic, icon);
    cell->imgItem->preserveAspect = true;
    GameObject* count = Box(g, "Count", 0, size * 0.62f, size - 8, size * 0.4f);
    cell->lblNumb = Label(count, "", size * 0.26f, TextAnchor::Right, Color::White(), true, 4);
    GameObject* name = Box(g, "Name", -20, size + 2, size + 40, 36);
    cell->lblName = Label(name, "", 22, TextAnchor::Center, kParchment, false, 0);
    // A tap shows what the cell holds.
    Picture(g, "", Color::Clear());
    auto* tap = g->AddComponent<ui::Button>();
    tap->pressedScale = 0.95f;
    Ref<ItemEndGameRewardUI> ref(cell);
    tap->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ShowItemsDetail();
    });
    return cell;
}

// A currency cell: icon and amount side by side.
ItemEndGameRewardUI* Currency(GameObject* parent, float x, float y, const std::string& icon) {
    GameObject* g = Box(parent, "Currency", x, y, 300, 96);
    auto* cell = g->AddComponent<ItemEndGameRewardUI>();
    Panel(Box(g, "Back", 0, 0, 300, 96), "ui/panel_dark", 40, 0.5f);
    cell->imgItem = Picture(Box(g, "Icon", 8, 8, 80, 80), icon);
    cell->lblNumb = Label(Box(g, "Amount", 96, 0, 196, 96), "0", 46, TextAnchor::Left, kGold, true, 4);
    return cell;
}

// The reward area's header: caption, coin and gem cells and the VIP badge.
struct RewardHeader {
    ItemEndGameRewardUI* coins;
    ItemEndGameRewardUI* gems;
    GameObject* vip;
};

RewardHeader Rewards(GameObject* reward) {
    Label(Box(reward, "Caption", 0, 0, 900, 60), Tr("rewards"), 46, TextAnchor::Center, kParchment, true, 4);
    RewardHeader h{Currency(reward, 130, 70, "ui/icon_coin"), Currency(reward, 470, 70, "ui/icon_gem"), nullptr};
    h.vip = Box(reward, "Vip", 60, 80, 70, 70);
    Picture(h.vip, "ui/badge", Color{255, 200, 80, 255});
    Label(Cover(h.vip, "Text"), "VIP", 24);
    return h;
}

// The title ribbon, centred over the top edge of a panel `panelWidth` wide.
GameObject* Ribbon(GameObject* parent, const std::string& text, Color color, float width = 680,
                   float panelWidth = 900) {
    GameObject* r = Box(parent, "Ribbon", (panelWidth - width) / 2, -70, width, 170);
    Picture(r, "ui/ribbon", color);
    Label(Cover(r, "Title", 20), text, 76, TextAnchor::Center, Color::White(), true, 6)->shadowOffset = {0, 6};
    return r;
}

// The three statistics under the title.
void StatRow(GameObject* parent, float y, ui::Text*& time, ui::Text*& kills, ui::Text*& third,
             const std::string& thirdCaption) {
    const std::string captions[3] = {Tr("battle_time"), Tr("battle_kills"), ""};
    ui::Text** targets[3] = {&time, &kills, &third};
    for (int i = 0; i < 3; ++i) {
        GameObject* box = Box(parent, "Stat", 60.0f + i * 270.0f, y, 240, 120);
        Panel(box, "ui/panel_dark", 40, 0.5f);
        Label(Box(box, "Caption", 0, 8, 240, 40), i < 2 ? captions[i] : thirdCaption, 30, TextAnchor::Center,
              kParchment, false, 0);
        *targets[i] = Label(Box(box, "Value", 0, 46, 240, 66), "", 50, TextAnchor::Center, kGold, true, 4);
    }
}

// The buff choice of a zone run: three cards side by side, the chosen one lit.
SelectBuffUI* BuffChoice(GameObject* panel) {
    GameObject* area = Box(panel, "BuffChoice", 0, 500, 900, 560);
    auto* choice = area->AddComponent<SelectBuffUI>();
    Label(Box(area, "Caption", 0, 0, 900, 60), Lang::GetInstance()->getString("zone_choose_buff"), 46,
          TextAnchor::Center, kParchment, true, 4);
    auto* group = area->AddComponent<ui::ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        GameObject* card = Box(area, "BuffCard", 45.0f + i * 280.0f, 80, 250, 460);
        auto* item = card->AddComponent<SelectBuffItem>();
        Picture(card, "battle/buff_card");
        auto* toggle = card->AddComponent<ui::Toggle>();
        GameObject* lit = Cover(card, "Chosen", -10);
        ui::Image* glow = Picture(lit, "battle/buff_card_chosen");
        glow->raycastTarget = false;
        toggle->graphic = Ref<ui::Graphic>(glow);
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(group);
        GameObject* icon = Box(card, "Icon", 45, 40, 160, 160);
        item->icon = Ref<ui::Image>(Picture(icon, "battle/buff_damage"));
        item->icon->preserveAspect = true;
        item->icon->raycastTarget = false;
        item->tmpName =
            Ref<ui::Text>(Label(Box(card, "Name", 10, 215, 230, 60), "", 36, TextAnchor::Center, kGold, true, 4));
        item->tmpDes = Ref<ui::Text>(
            Label(Box(card, "Description", 22, 280, 206, 150), "", 28, TextAnchor::Center, kParchment, false, 0));
        item->btnSelect = Ref<ui::Toggle>(toggle);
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
    GameObject* panel = Box(&root, "Panel", 90, 280, 900, 1420);
    Panel(panel, "ui/panel_stone");
    Ribbon(panel, Tr("battle_victory"), Color{255, 214, 90, 255});
    const float starX[3] = {150, 340, 570}, starY[3] = {150, 110, 150}, starS[3] = {180, 220, 180};
    for (size_t i = 0; i < 3; ++i) {
        GameObject* back = Box(panel, "StarSlot", starX[i], starY[i], starS[i], starS[i]);
        Picture(back, "ui/icon_star", kDim);
        GameObject* glow = Box(panel, "StarGlow", starX[i] - 40, starY[i] - 40, starS[i] + 80, starS[i] + 80);
        Picture(glow, "ui/glow", Color{255, 230, 120, 200});
        glow->SetActive(false);
        win->listStarParticle[i] = glow;
        GameObject* star = Box(panel, "Star", starX[i], starY[i], starS[i], starS[i]);
        Picture(star, "ui/icon_star");
        star->SetActive(false);
        win->listStar[i] = star;
    }
    StatRow(panel, 360, win->lblTimePlay, win->txtKills, win->txtLife, Tr("castle"));

    GameObject* reward = Box(panel, "Rewards", 0, 500, 900, 560);
    win->rewardObj = reward;
    win->selectBuffUI = BuffChoice(panel);
    const RewardHeader head = Rewards(reward);
    win->itemCoins = head.coins;
    win->itemGems = head.gems;
    win->iconVip = head.vip;
    for (int i = 0; i < 4; ++i)
        win->listBonusRecipeUI.push_back(Cell(reward, 70.0f + i * 200.0f, 190, 150, "ui/icon_star"));
    for (int i = 0; i < 4; ++i)
        win->listMaterialsItemUI.push_back(Cell(reward, 70.0f + i * 200.0f, 380, 150, "ui/icon_star"));
    GameObject* rank = Box(panel, "Rank", 40, 1060, 820, 50);
    Label(rank, "Well fought, commander!", 34, TextAnchor::Center, kParchment, false, 0);
    win->lblRank = rank;

    GameObject* footer = Box(panel, "Footer", 0, 1210, 900, 200);
    win->buttonObj = footer;
    win->btnHome = Button(footer, "grey", Tr("home"), 50, 40, 250, 120, [win] { win->HomeAction(); })->gameObject();
    win->btnX2Coins = Button(footer, "orange", Tr("battle_x2_coins"), 325, 40, 250, 120, [win] {
                          win->X2GoldAction();
                      })->gameObject();
    win->btnNextLevel =
        Button(footer, "green", Tr("battle_next"), 600, 40, 250, 120, [win] { win->NextStageAction(); })->gameObject();
    win->btnContinue =
        Button(footer, "green", Tr("continue"), 600, 40, 250, 120, [win] { win->ContinueZoneAction(); })->gameObject();
    win->btnContinue->SetActive(false);
    // The mode-unlock badge has a row of its own over the footer, so it never
    // lies over a button of the footer.
    win->btnUnlockMode = Button(
                             panel, "blue", "Harder", 250, 1130, 400, 96, [win] { win->PlayNewMode(); }, 36)
                             ->gameObject();
    win->lblUnlockMode = win->btnUnlockMode->FindInChildren("Label")->GetComponent<ui::Text>();
    // Shortcuts home: the heroes, craft, castle and shop tabs, and the upgrade popup.
    GameObject* shortcuts = Box(&root, "HomeTabs", 90, 1670, 900, 110);
    Lang* lang = Lang::GetInstance();
    const std::pair<const char*, void (PopupWinController::*)()> tabs[] = {
        {"heroes", &PopupWinController::ShowTabHero},
        {"craft", &PopupWinController::ShowTabCraft},
        {"castle", &PopupWinController::ShowTabCastle},
        {"shop", &PopupWinController::ShowTabShop},
        {"upgrade", &PopupWinController::UpgradeHEro}};
    for (int i = 0; i < 5; ++i) {
        auto action = tabs[i].second;
        Button(
            shortcuts, i == 4 ? "orange" : "blue", lang->getString(tabs[i].first), 184.0f * i, 0, 168, 100,
            [win, action] { (win->*action)(); }, 32);
    }
    activate = false;
}

void BuildLose(GameObject& root, bool& activate) {
    root.name = "PopupLose";
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    auto* lose = root.AddComponent<PopupLoseController>();
    GameObject* panel = Box(&root, "Panel", 90, 420, 900, 1120);
    Panel(panel, "ui/panel_stone");
    Ribbon(panel, Tr("battle_defeat"), Color{200, 90, 80, 255});
    GameObject* broken = Box(panel, "Broken", 330, 120, 240, 200);
    Picture(broken, "battle/castle_wall_2");
    broken->GetComponent<ui::Image>()->preserveAspect = true;
    StatRow(panel, 330, lose->lblTimePlay, lose->txtKills, lose->lblMode, Tr("battle_mode"));
    GameObject* rank = Box(panel, "Rank", 40, 470, 820, 50);
    lose->lblRank = Label(rank, "Upgrade your heroes and try again!", 34, TextAnchor::Center, kParchment, false, 0);
    GameObject* reward = Box(panel, "Rewards", 0, 530, 900, 400);
    const RewardHeader head = Rewards(reward);
    lose->itemCoins = head.coins;
    lose->itemGems = head.gems;
    lose->iconVip = head.vip;
    for (int i = 0; i < 2; ++i)
        lose->listBonusRecipeUI.push_back(Cell(reward, 70.0f + i * 200.0f, 190, 150, "ui/icon_star"));
    for (int i = 0; i < 2; ++i)
        lose->listMaterialsItemUI.push_back(Cell(reward, 470.0f + i * 200.0f, 190, 150, "ui/icon_star"));
    GameObject* footer = Box(panel, "Footer", 0, 930, 900, 180);
    Button(footer, "grey", Tr("home"), 80, 30, 340, 120, [lose] { lose->HomeAction(); });
    lose->btnReplay =
        Button(footer, "green", Tr("replay"), 480, 30, 340, 120, [lose] { lose->ReplayAction(); })->gameObject();
    lose->btnX2Coins = Button(footer, "orange", Tr("battle_x2_coins"), 280, -60, 340, 90, nullptr, 34)->gameObject();
    activate = false;
}

// The ally a first clear unlocks: its portrait, name and skill under a title,
// and a button that closes the popup (the back key leaves the battle, as on
// the win popup beneath it: the ally is already the player's).
void BuildUnlockSupport(GameObject& root, bool& activate) {
    root.name = "PopupUnlockSupport";
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->Stretch();
    Picture(&root, "", Color{8, 6, 12, 170})->raycastTarget = true;
    auto* detail = root.AddComponent<AllyUnlockDetailUI>();
    const Lang* lang = Lang::GetInstance();
    GameObject* panel = Box(&root, "Panel", 140, 600, 800, 980);
    Panel(panel, "ui/panel_stone");
    GameObject* ribbon = Ribbon(panel, lang->getString("ally_unlocked_title"), Color{255, 214, 90, 255});
    ribbon->GetComponent<ui::RectTransform>()->anchoredPosition.x = 400;  // centred on the panel
    GameObject* frame = Box(panel, "Portrait", 220, 150, 360, 360);
    Picture(frame, "ui/slot_epic");
    GameObject* picture = Box(frame, "Picture", 30, 30, 300, 300);
    detail->imgPortrait = Ref<ui::Image>(Picture(picture, ""));
    detail->imgPortrait->preserveAspect = true;
    detail->lblInitial = Ref<ui::Text>(Label(picture, "", 160, TextAnchor::Center, kParchment, true, 6));
    detail->lblName =
        Ref<ui::Text>(Label(Box(panel, "Name", 40, 540, 720, 80), "", 60, TextAnchor::Center, kGold, true, 5));
    detail->lblDescription = Ref<ui::Text>(
        Label(Box(panel, "Description", 60, 630, 680, 110), "", 34, TextAnchor::Center, kParchment, false, 0));
    Label(Box(panel, "Note", 60, 740, 680, 90), lang->getString("ally_unlocked_note"), 30, TextAnchor::Center,
          Color::White(), false, 0);
    Ref<AllyUnlockDetailUI> ref(detail);
    Button(panel, "green", lang->getString("close"), 250, 850, 300, 110, [ref] {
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
    label->sortingOrder = 500;
    root.AddComponent<DamageText>()->label = label;
}

}  // namespace

void RegisterBattlePopups() {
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
    GameObject* area = Box(panel, "ZoneBuffs", 40, 560, 620, 330);
    Panel(area, "ui/panel_dark", 40, 0.5f);
    auto* info = area->AddComponent<ZoneBuffInfoUI>();
    Label(Box(area, "Caption", 0, 12, 620, 50), Lang::GetInstance()->getString("zone_held_buffs"), 36,
          TextAnchor::Center, kGold, true, 4);
    info->buffItemParent = Box(area, "Held", 30, 70, 560, 110);
    info->buffItemUIPrefab = [](GameObject* parent) -> BuffItemUI* {
        const float x = static_cast<float>(parent->childCount()) * 140.0f;
        GameObject* row = Box(parent, "Buff", x, 0, 120, 110);
        auto* ui = row->AddComponent<BuffItemUI>();
        ui->imgIcon = Ref<ui::Image>(Picture(Box(row, "Icon", 10, 0, 90, 90), "battle/buff_damage"));
        ui->imgIcon->preserveAspect = true;
        ui->tmpNumber =
            Ref<ui::Text>(Label(Box(row, "Count", 50, 60, 70, 50), "", 32, TextAnchor::Right, Color::White(), true, 4));
        return ui;
    };
    const char* icons[4] = {"battle/buff_atk_speed", "battle/buff_damage", "battle/buff_regen", "battle/buff_max_hp"};
    for (int i = 0; i < 4; ++i) {
        GameObject* cell = Box(area, "Total", 30.0f + i * 142.0f, 200, 132, 110);
        Picture(Box(cell, "Icon", 36, 0, 60, 60), icons[i])->preserveAspect = true;
        auto* stat = cell->AddComponent<StatItemUI>();
        stat->buffType = static_cast<ZoneModeBuffType>(i);
        stat->tmpValue = Ref<ui::Text>(
            Label(Box(cell, "Value", 0, 60, 132, 48), "+0%", 32, TextAnchor::Center, kParchment, true, 4));
        info->statItemList.push_back(stat);
    }
    area->SetActive(false);
    return info;
}

GameObject* BuildPausePopup(GamePopupInGameController& host) {
    GameObject* root = Cover(host.gameObject(), "PopupPause");
    GameObject* panel = Box(root, "Panel", 190, 520, 700, 920);
    Panel(panel, "ui/panel_wood");
    Ribbon(panel, Tr("battle_paused"), Color{120, 190, 255, 255}, 560, 700);
    Button(panel, "green", Tr("continue"), 150, 200, 400, 130, [&host] {
        host.ClosePopup();
        if (auto* play = GamePlayController::GetInstance()) play->ContinueGame();
    });
    Button(panel, "grey", Tr("home"), 150, 380, 400, 130, [] {
        if (auto* play = GamePlayController::GetInstance()) play->HomeScene();
    });
    HeldBuffs(panel);
    root->SetActive(false);
    return root;
}

}  // namespace quorvel::battle
