// The level popup and the raid result popup, as laid out on screen.
#include <array>

#include "battle/ItemEndGameRewardUI.h"
#include "engine/Templates.h"
#include "engine/motion/Animator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeNames.h"
#include "home/map/MapBuilders.h"
#include "home/map/MapCollectCell.h"
#include "home/map/MapCollectController.h"
#include "home/map/MapServices.h"
#include "home/map/PopupRaid.h"
#include "home/map/RaidLevelController.h"
#include "home/map/RaidRewardCell.h"
#include "home/map/RaidRewardShower.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::home::builders {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

// A tab whose lit face (the highlight) shows while its mode is chosen.
GameObject* ModeTab(GameObject* parent, float x, float y, Text*& caption, Button*& button) {
    GameObject* tab = K::Place(parent, "ModeTab", x, y, 260, 110);
    K::AddSliced(tab, "button_grey", K::kButtonBorder, 0.8f);
    button = tab->AddComponent<Button>();
    button->pressedScale = 0.95f;
    // The highlight covers the whole tab and is created before the caption, so the text is drawn
    // on top of it.
    GameObject* lit = K::Fill(tab, "Chosen");
    // Neither the highlight nor the caption takes raycasts, so taps reach the button on the tab
    // beneath.
    K::AddSliced(lit, "button_orange", K::kButtonBorder, 0.8f)->raycastTarget = false;
    caption = K::AddText(K::Fill(tab, "Label"), "", {.size = 44, .outline = 4});
    caption->raycastTarget = false;
    return lit;
}

}  // namespace

void RaidLevelPopup(GameObject& root) {
    root.name = "PopupRaidLevel";
    // The frame's close button sits where the zone popup's does, so the two
    // never show side by side.
    K::PopupFrameParts f = K::PopupFrameOn(&root, "", 1000, 1320, kStackedPopupTop);
    auto* popup = root.AddComponent<RaidLevelController>();
    // The frame's own title doubles as langStage, which is why the frame is created with empty
    // text.
    popup->langStage = Ref<Text>(f.title);
    GameObject* panel = f.panel;
    popup->_txtLevel = Ref<Text>(K::Label(panel, "", {60, 100, 880, 80}, {.size = 48, .outline = 4}));
    popup->_stars = StarRow(panel, 3, 320, 180, 110, 20);

    // Pointers to the named fields let the loop below fill them by mode index: 0 easy, 1 normal, 2
    // hard.
    const std::array<Ref<Text>*, 3> captions = {&popup->langEasy, &popup->langNormal, &popup->langHard};
    // Click handlers hold this Ref and look the popup up at each tap, so they do nothing once it
    // no longer resolves.
    Ref<RaidLevelController> ref(popup);
    for (int mode = 0; mode < 3; ++mode) {
        Text* caption = nullptr;
        Button* button = nullptr;
        // Tabs of width 260 start at 80, 370 and 660, leaving gaps of 30 and equal margins of 80
        // in the 1000-wide panel. The raid and play buttons below use the same columns.
        GameObject* lit = ModeTab(panel, 80.0f + mode * 290.0f, 320, caption, button);
        *captions[static_cast<size_t>(mode)] = Ref<Text>(caption);
        popup->listLevelModeSelect.emplace_back(lit);
        // mode is captured by value; a reference would leave the handlers pointing at a loop
        // variable that is gone.
        button->onClick.Connect([ref, mode] {
            if (auto* p = ref.get()) p->SelectGameMode(mode);
        });
    }

    GameObject* rewards = K::Place(panel, "Rewards", 60, 460, 880, 470);
    K::AddSliced(rewards, "panel_dark", K::kPanelBorder, 0.5f);
    popup->langReward =
        Ref<Text>(K::Label(rewards, "", {0, 14, 880, 56}, {.size = 40, .color = K::kGold, .outline = 4}));
    popup->itemCoins = RewardCell(rewards, 40, 80, 150, "ui/icon_coin");
    popup->itemCoins->lblName->text = Tr("coins");
    popup->itemGems = RewardCell(rewards, 210, 80, 150, "ui/icon_gem");
    popup->itemGems->lblName->text = Tr("gems");
    // Coins and gems take the first two columns; recipe cells follow at 380, 546 and 712, so the
    // last one ends at 862 inside the 880-wide box.
    for (int i = 0; i < 3; ++i)
        popup->listBonusRecipeUI.push_back(RewardCell(rewards, 380.0f + i * 166.0f, 80, 150, "ui/icon_star"));
    // Five cells at a step of 166 run from 40 to 854. This row starts 190 below the first, which
    // leaves 40 under each 150-high cell for the name.
    for (int i = 0; i < 5; ++i)
        popup->listMaterialsItemUI.push_back(RewardCell(rewards, 40.0f + i * 166.0f, 270, 150, "ui/icon_star"));

    GameObject* ticket = K::Place(panel, "Tickets", 80, 960, 300, 90);
    K::AddSliced(ticket, "panel_dark", K::kPanelBorder, 0.45f);
    K::AddImage(K::Place(ticket, "Icon", 10, 5, 80, 80), "icon_raid_ticket")->preserveAspect = true;
    popup->_txtTicket =
        Ref<Text>(K::Label(ticket, "0", {100, 0, 180, 90}, {.size = 48, .align = TextAnchor::Left, .outline = 4}));
    K::Label(panel, Tr("raid_needs_stars"), {400, 960, 540, 90},
             {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2})
        ->bold = true;

    Button* x1 = K::MakeButton(panel, "blue", Tr("raid_x1"), {80, 1090, 260, 130}, 44);
    Button* x10 = K::MakeButton(panel, "orange", Tr("raid_x10"), {370, 1090, 260, 130}, 44);
    Button* play = K::MakeButton(panel, "green", Tr("play"), {660, 1090, 260, 130}, 54);
    play->gameObject()->name = "BtnPlay";
    // A disabled raid button stays on screen with the grey sprite and still reports taps through
    // onClickDisabled.
    for (Button* raid : {x1, x10}) raid->disabledSprite = "ui/button_grey";
    popup->btnRaidX1 = Ref<Button>(x1);
    popup->btnRaidX10 = Ref<Button>(x10);
    x1->onClick.Connect([ref] {
        if (auto* p = ref.get()) p->RaidLevel(1);
    });
    x10->onClick.Connect([ref] {
        if (auto* p = ref.get()) p->RaidLevel(10);
    });
    // Without three stars the raid buttons say what unlocks them.
    for (Button* raid : {x1, x10}) raid->onClickDisabled.Connect([] { MapServices::Alert(Tr("raid_needs_stars")); });
    shell::PopupController* pc = K::AnimateFrame(f);
    pc->_destroy = false;
    if (f.close) popup->btnClose.emplace_back(f.close);
}

void RaidResultPopup(GameObject& root) {
    root.name = "PopupRaidResult";
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("raid_rewards"), 1000, 1060, kStackedPopupTop, true);
    auto* popup = root.AddComponent<PopupRaid>();
    GameObject* grid = K::Place(f.panel, "Grid", 100, 110, 800, 800);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // Four columns of 180 with three gaps of 26 take 798 of the grid's 800 width, and three rows
    // with their gaps take 700 of its height.
    layout->cellSize = {180, 220};
    layout->spacing = {26, 20};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 4;
    popup->_rewardGrid = Ref<GameObject>(grid);
    // A factory rather than a ready object: each call builds a new cell under the given parent. It
    // captures nothing, so it holds no reference to this popup.
    popup->_raidRewardPrefab = [](GameObject* parent) -> RaidRewardCell* {
        GameObject* slot = GameObject::Create("RaidRewardCell", parent);
        // Same size as the grid's cellSize; change the two together.
        slot->AddComponent<RectTransform>()->sizeDelta = {180, 220};
        auto* cell = slot->AddComponent<RaidRewardCell>();
        GameObject* back = K::Place(slot, "Back", 15, 0, 150, 150);
        K::AddImage(back, "slot_common", Color{255, 255, 255, 90})->raycastTarget = false;
        K::Label(back, "?", {0, 0, 150, 150}, {.size = 80, .color = Color{255, 255, 255, 120}});
        // Content holds only the reward face and lies over the question mark at the same position,
        // so hiding it uncovers the empty slot behind.
        GameObject* content = K::Fill(slot, "Content");
        cell->face = RewardCell(content, 15, 0, 150, "ui/icon_coin");
        cell->_content = Ref<GameObject>(content);
        // A new cell starts hidden, like one that a layout left unused.
        slot->SetActive(false);
        return cell;
    };
    // The presenter flies over everything from the middle of the screen.
    GameObject* shower = K::Place(&root, "Presenter", 465, 885, 150, 150);
    auto* presenter = shower->AddComponent<RaidRewardShower>();
    // The glow is twice the presenter's size, and the offset of -75 centres it. It is a sibling of
    // Body, so the two can be hidden separately.
    GameObject* glow = K::Place(shower, "Glow", -75, -75, 300, 300);
    K::AddImage(glow, "glow")->raycastTarget = false;
    GameObject* body = K::Fill(shower, "Body");
    Image* bg = K::AddImage(K::Fill(body, "Frame"), "slot_common");
    Image* icon = K::AddImage(K::Fill(body, "Icon", 22), "icon_coin");
    icon->preserveAspect = true;
    Text* amount = K::Label(body, "", {4, 92, 138, 54}, {.size = 36, .align = TextAnchor::Right, .outline = 4});
    presenter->_container = Ref<GameObject>(body);
    presenter->_particle = Ref<GameObject>(glow);
    presenter->_imgBg = Ref<Image>(bg);
    presenter->_imgItemIcon = Ref<Image>(icon);
    presenter->_txtAmount = Ref<Text>(amount);
    popup->_raidRewardPresenter = Ref<RaidRewardShower>(presenter);
    Ref<PopupRaid> ref(popup);
    if (f.close)
        f.close->onClick.Connect([ref] {
            if (auto* p = ref.get()) p->Show(false);
        });
}

void MaterialSources(GameObject& root) {
    root.name = "PopupMaterialSources";
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("material_sources"), 920, 1240);
    auto* list = root.AddComponent<MapCollectController>();
    // The material the list is for.
    GameObject* head = K::Place(f.panel, "Material", 50, 100, 820, 150);
    list->itemCell = RewardCell(head, 0, 0, 130, "ui/icon_star");
    list->lblItemName = Ref<Text>(K::Label(head, "", {160, 10, 660, 110},
                                           {.size = 50, .align = TextAnchor::Left, .color = K::kGold, .outline = 4}));
    // Six rows of 130 at a step of 150 end at 1150 in the 1240-high frame; a seventh would need a
    // taller one.
    for (int i = 0; i < 6; ++i) {
        GameObject* row = K::Place(f.panel, "Source", 50, 270.0f + i * 150.0f, 820, 130);
        K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.45f);
        auto* cell = row->AddComponent<MapCollectCell>();
        cell->lblMapName =
            Ref<Text>(K::Label(row, "", {30, 0, 420, 130}, {.size = 40, .align = TextAnchor::Left, .outline = 3}));
        Button* play = K::MakeButton(row, "green", Tr("play"), {460, 20, 160, 90}, 38);
        Button* raid = K::MakeButton(row, "orange", Tr("raid_x1"), {640, 20, 160, 90}, 34);
        // The two buttons can be disabled separately, since MapCollectCell asks more of a stage
        // before raiding than before playing.
        for (Button* b : {play, raid}) b->disabledSprite = "ui/button_grey";
        cell->btnPlay = Ref<Button>(play);
        cell->btnRaid = Ref<Button>(raid);
        // Declared inside the loop, so each row's handlers refer to their own cell.
        Ref<MapCollectCell> ref(cell);
        play->onClick.Connect([ref] {
            if (auto* c = ref.get()) c->PlayAction();
        });
        raid->onClick.Connect([ref] {
            if (auto* c = ref.get()) c->RaidAction();
        });
        // Rows start hidden, so one that is not filled does not appear as an empty strip.
        row->SetActive(false);
        list->listCollectCell.push_back(cell);
    }
    K::AnimateFrame(f)->_destroy = false;
}

}  // namespace quorvel::home::builders
