// The older level list as laid out on screen.
#include "battle/ItemEndGameRewardUI.h"
#include "engine/Templates.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ToggleGroup.h"
#include "home/HomeNames.h"
#include "home/ScreenStack.h"
#include "home/hub/HideWhileOpen.h"
#include "home/map/LevelCell.h"
#include "home/map/LevelController.h"
#include "home/map/LevelMapController.h"
#include "home/map/MapBuilders.h"
#include "home/map/MapServices.h"
#include "home/map/RaidLevelController.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"

namespace quorvel::home::builders {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

// Builds one row and returns its LevelCell with the widget references filled in. It does not set
// the cell's controller: the header and raid handlers look that up at each tap and do nothing
// while it is null, so whoever makes a cell must link it to its list. The handlers hold a Ref and
// test it for null, so a tap does not rely on a raw cell pointer.
LevelCell* Cell(GameObject* list) {
    GameObject* slot = GameObject::Create("LevelCell", list);
    slot->AddComponent<RectTransform>()->sizeDelta = {1000, LevelCell::kHiddenHeight};
    K::AddImage(slot, "", Color::Clear());
    // The slot starts at the header's height while the reward title and info are placed further
    // down, so the mask clips whatever lies below the current height. Its own graphic stays hidden
    // because the card draws the background.
    slot->AddComponent<Mask>()->showMaskGraphic = false;
    auto* cell = slot->AddComponent<LevelCell>();
    GameObject* card = K::Fill(slot, "Card");
    K::AddSliced(card, "panel_stone", K::kPanelBorder, 0.6f);
    // The header: a tap expands or collapses the cell.
    GameObject* head = K::Place(slot, "Head", 0, 0, 1000, LevelCell::kHiddenHeight);
    K::AddImage(head, "", Color::Clear());
    Ref<LevelCell> ref(cell);
    head->AddComponent<Button>()->onClick.Connect([ref] {
        if (auto* c = ref.get())
            if (auto* owner = c->controller.get()) owner->SelectCell(c);
    });
    cell->lblLevel = Ref<Text>(K::Label(slot, "", {50, 34, 400, 80},
                                        {.size = 56, .align = TextAnchor::Left, .color = K::kGold, .outline = 5}));
    cell->listStar = StarRow(slot, 3, 50, 118, 60, 8);
    K::Label(slot, Tr("turn"), {560, 34, 160, 70},
             {.size = 36, .align = TextAnchor::Right, .color = K::kParchment, .outline = 3});
    cell->lblDailyPlay =
        Ref<Text>(K::Label(slot, "", {730, 34, 200, 70}, {.size = 46, .align = TextAnchor::Left, .outline = 4}));
    K::AddImage(K::Place(slot, "StaminaIcon", 640, 112, 70, 70), "icon_stamina")->preserveAspect = true;
    cell->lblStamina =
        Ref<Text>(K::Label(slot, "", {730, 112, 200, 70}, {.size = 46, .align = TextAnchor::Left, .outline = 4}));

    GameObject* title = K::Place(slot, "Title", 50, 196, 500, 40);
    K::AddText(title, Tr("three_star_rewards"),
               {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3});
    cell->titleObj = Ref<GameObject>(title);
    GameObject* info = K::Place(slot, "Info", 0, 236, 1000, 164);
    cell->infoPlayObj = Ref<GameObject>(info);
    cell->itemCoins = RewardCell(info, 50, 0, 100, "ui/icon_coin");
    cell->itemGems = RewardCell(info, 160, 0, 100, "ui/icon_gem");
    // Placeholder icons for the two recipe cells at x 270 and 380; the material cells follow at
    // 490 and 600. The last one ends at 700, clear of the raid buttons that begin at 720.
    for (int i = 0; i < 2; ++i)
        cell->listRecipeItemUI.push_back(RewardCell(info, 270.0f + i * 110.0f, 0, 100, "ui/icon_star"));
    for (int i = 0; i < 2; ++i)
        cell->listMaterialsItemUI.push_back(RewardCell(info, 490.0f + i * 110.0f, 0, 100, "ui/icon_star"));
    Button* x1 = K::MakeButton(info, "blue", Tr("raid_x1"), {720, -10, 120, 76}, 30);
    Button* x10 = K::MakeButton(info, "orange", Tr("raid_x10"), {850, -10, 120, 76}, 30);
    // A disabled raid button turns grey but still answers a tap, with an alert that says stars are
    // missing.
    for (Button* raid : {x1, x10}) {
        raid->disabledSprite = "ui/button_grey";
        raid->onClickDisabled.Connect([] { MapServices::Alert(Tr("raid_needs_stars")); });
    }
    cell->btnRaidX1 = Ref<Button>(x1);
    cell->btnRaidX10 = Ref<Button>(x10);
    GameObject* tickets = K::Place(info, "Tickets", 720, 76, 90, 70);
    K::AddImage(tickets, "icon_raid_ticket")->preserveAspect = true;
    cell->lblRaidTicket =
        Ref<Text>(K::Label(info, "", {700, 110, 110, 44}, {.size = 28, .align = TextAnchor::Right, .outline = 3}));
    Button* play = K::MakeButton(info, "green", Tr("play"), {820, 76, 150, 80}, 38);
    // Both raid buttons go through the list's controller and differ only in the run count, while
    // Play below is handled by the cell itself.
    x1->onClick.Connect([ref] {
        if (auto* c = ref.get())
            if (auto* owner = c->controller.get()) owner->RaidLevel(1);
    });
    x10->onClick.Connect([ref] {
        if (auto* c = ref.get())
            if (auto* owner = c->controller.get()) owner->RaidLevel(10);
    });
    play->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->SelectLevel();
    });
    // Added last so that it lies over the whole card. It starts inactive, so a new cell looks
    // unlocked until the lock is switched on.
    GameObject* lock = K::Fill(slot, "Lock");
    K::AddImage(lock, "", Color{14, 10, 24, 170});
    K::AddImage(K::Place(lock, "Padlock", 450, 50, 100, 110), "map/icon_lock");
    cell->lockObj = Ref<GameObject>(lock);
    lock->SetActive(false);
    return cell;
}

// Makes one chest button with its star count as text. The text sits 190 below the chest's top:
// with the chest at y 325 it starts at 515, just under the star bar, which ends at 506. The
// disabled colour dims the chest.
Button* Chest(GameObject* parent, const char* sprite, const std::string& stars, float x, float y) {
    GameObject* g = K::Place(parent, "Chest", x, y, 120, 120);
    Image* img = K::AddImage(g, sprite);
    img->preserveAspect = true;
    auto* b = g->AddComponent<Button>();
    b->pressedScale = 0.9f;
    b->colors.disabled = Color{150, 150, 150, 255};
    K::Label(g, stars, {0, 190, 120, 46}, {.size = 34, .outline = 4});
    return b;
}

}  // namespace

// Lays the screen out on the given root and wires its two controllers, both components of that
// root. LevelMapController takes the zone tabs and points to LevelController, which holds the
// rows, the star bar, the chests and the level popup. Children are added back to front: the
// background image is on the root, and the popup comes last so that it covers the list.
void OldLevelList(GameObject& root) {
    root.name = templates::kOldLevelList;
    root.AddComponent<RectTransform>()->Stretch();
    K::AddImage(&root, "map/world_background");
    // The title and the close button step aside while the level popup is open.
    GameObject* chrome = K::Fill(&root, "Chrome");
    K::Ribbon(chrome, Tr("stages"), {150, 60, 780, 150}, 60);
    Button* close = K::CloseButton(chrome, 950, 40, 110);
    Ref<GameObject> self(&root);
    close->onClick.Connect([self] { ScreenStack::Close(self.get()); });
    auto* list = root.AddComponent<LevelController>();
    auto* tabs = root.AddComponent<LevelMapController>();
    tabs->levelMapController = Ref<LevelController>(list);
    Ref<LevelMapController> tabsRef(tabs);
    auto* group = root.AddComponent<ToggleGroup>();
    for (int zone = 1; zone <= 10; ++zone) {
        Toggle* tab = K::Tab(&root, std::to_string(zone), {40.0f + (zone - 1) * 101.0f, 230, 96, 90}, zone == 1, 40);
        tab->SetGroup(group);
        // In a toggle group a switch reports both the tab going off and the tab coming on. Testing
        // `on` makes the zone load once, for the new tab.
        tab->onValueChanged.Connect([tabsRef, zone](bool on) {
            if (auto* t = tabsRef.get(); t && on) t->OnSelectZone(zone);
        });
    }
    // The zone's stars: a bar with the chests standing over their thresholds.
    GameObject* bar = K::Place(&root, "StarBar", 60, 450, 760, 56);
    K::AddSliced(bar, "bar_frame", Border{28, 0, 28, 0}, 1);
    Image* fill = K::AddImage(K::Fill(bar, "Fill", 6), "map/bar_fill_gold");
    // A horizontally filled image shows a fraction of its width, so the controller can show star
    // progress through imgProgress without resizing the bar.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    list->imgProgress = Ref<Image>(fill);
    K::AddImage(K::Place(&root, "StarIcon", 836, 426, 96, 96), "icon_star")->preserveAspect = true;
    list->lblZoneStar =
        Ref<Text>(K::Label(&root, "", {930, 436, 140, 76}, {.size = 44, .align = TextAnchor::Left, .outline = 4}));
    // The bar starts at x 60, is 760 wide and stands for 30 stars, so 15 falls at 440, 20 at about
    // 567 and 30 at 820. Chests are 120 wide, so taking off 60 centres the first two. The last one
    // takes off 110 and ends at 830, just before the star icon at 836.
    const float x15 = 60 + 760 * 0.5f, x20 = 60 + 760 * (20.0f / 30.0f), x30 = 60 + 760.0f;
    // Each chest stands over its threshold, clear of its neighbours.
    list->btnTreasureSilver = Ref<Button>(Chest(&root, "map/chest_silver", "15", x15 - 60, 325));
    list->btnTreasureGold = Ref<Button>(Chest(&root, "map/chest_gold", "20", x20 - 60, 325));
    list->btnTreasureDiamond = Ref<Button>(Chest(&root, "map/chest_diamond", "30", x30 - 110, 325));
    Ref<LevelController> listRef(list);
    // Index of the chest, 0 silver, 1 gold, 2 diamond, captured by value so each handler keeps its
    // own number. It is passed on for a locked tap; the claim call takes no index.
    int chest = 0;
    for (auto* b : {list->btnTreasureSilver.get(), list->btnTreasureGold.get(), list->btnTreasureDiamond.get()}) {
        b->onClick.Connect([listRef] {
            if (auto* l = listRef.get()) l->ClaimTreasureBonusStar();
        });
        b->onClickDisabled.Connect([listRef, chest] {
            if (auto* l = listRef.get()) l->LockedChestTapped(chest);
        });
        ++chest;
    }

    // The column begins below the star bar and its numbers at y 570 and leaves 24 units free at
    // the bottom of the screen area.
    const K::ScrollColumnParts rows =
        K::ScrollColumn(&root, "Levels", {40, 570, 1000, kScreenAreaHeight - 570 - 24}, 16);
    GameObject* content = rows.content;
    list->contentPanel = Ref<RectTransform>(rows.contentRect);
    list->listLevelUI = content;
    // The controller gets the builder function rather than finished rows, so it can make as many
    // cells as a zone needs under the content object.
    list->levelCell = Cell;

    // If the template yields nothing, the list keeps an empty popup reference. Otherwise
    // HideWhileOpen is given the chrome object, which is why the title and close button share one
    // parent.
    GameObject* popup = Templates::Instantiate(templates::kRaidLevelPopup, &root);
    if (popup) {
        list->popupRaidLevel = Ref<RaidLevelController>(popup->GetComponent<RaidLevelController>());
        popup->AddComponent<HideWhileOpen>()->target = Ref<GameObject>(chrome);
    }
}

}  // namespace quorvel::home::builders
