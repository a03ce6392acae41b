/*
 * Builds the castle tab's page in code and wires its parts together. Each slot and list cell
 * reports taps and drags to the one CastleSlotUI, which also receives references to the slots,
 * lists and buttons it works on. Line-up changes come back through onLineUpChanged and refresh the
 * visible list and the action button. Handlers hold Ref handles and test them before use, because
 * a signal may fire when an object is gone. Whether the ally list's object is active serves as the
 * page's mode: the button's label and its click both read it.
 */
#include "home/lineup/LineupPage.h"

#include <array>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DragListener.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "home/HomeNames.h"
#include "home/ScreenStack.h"
#include "home/lineup/CastleSlotUI.h"
#include "home/lineup/HeroCellTabCastleUI.h"
#include "home/lineup/HeroFigureUI.h"
#include "home/lineup/HeroInCastleUI.h"
#include "home/lineup/ListMainHeroTabCastleUI.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"

namespace quorvel::home {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

// A slot's rectangle inside the castle area. The slot number is stored with it because the array
// runs left to right on screen, not in slot order.
struct SlotSpot {
    int slot;
    float x, y, w, h;
};
// Left 2, left 1, main, right 1, right 2 across the wall.
constexpr std::array<SlotSpot, 5> kSpots = {{{3, 8, 470, 200, 330},
                                             {1, 212, 440, 200, 330},
                                             {0, 432, 400, 216, 350},
                                             {2, 668, 440, 200, 330},
                                             {4, 872, 470, 200, 330}}};

// Lays out a row of equal squares, so three stars of size 36 sit at 0, 36 and 72 in a row 108
// wide. They are appended to out from left to right, and the slot and cell code relies on that
// order to light the first ones by index.
GameObject* Stars(GameObject* parent, float x, float y, int count, float size, std::vector<Ref<GameObject>>& out) {
    GameObject* row = K::Place(parent, "stars", x, y, size * count, size);
    for (int i = 0; i < count; ++i) {
        GameObject* s = K::Place(row, "star", size * i, 0, size, size);
        K::AddImage(s, "icon_star")->raycastTarget = false;
        out.emplace_back(s);
    }
    return row;
}

// Builds one slot and registers it with the line-up. Children are created from back to front:
// highlight, ground spot, figure, icons, info panel, stars, then the drop marker on top.
HeroInCastleUI* BuildSlot(GameObject* castleArea, CastleSlotUI* lineup, const SlotSpot& spot) {
    GameObject* g = K::Place(castleArea, "Slot", spot.x, spot.y, spot.w, spot.h);
    auto* slot = g->AddComponent<HeroInCastleUI>();
    slot->slotID = spot.slot;
    slot->owner = Ref<CastleSlotUI>(lineup);
    // An invisible image spans the whole slot for the button. The pictures added above it switch
    // raycastTarget off so they do not take the tap themselves.
    K::AddImage(g, "", Color::Clear());
    auto* button = g->AddComponent<Button>();
    button->pressedScale = 0.97f;
    slot->button = Ref<Button>(button);
    const int id = spot.slot;
    // The click handler outlives this function, so it keeps a checked reference to the line-up and
    // its own copy of the slot number.
    Ref<CastleSlotUI> ref(lineup);
    button->onClick.Connect([ref, id] {
        if (CastleSlotUI* l = ref.get()) l->SelectHeroInLineUp(id);
    });

    const float w = spot.w, h = spot.h;
    // The highlight of the chosen slot, under everything else.
    GameObject* select = K::Place(g, "Select", -4, 30, w + 8, h - 26);
    K::AddImage(select, "glow", Color{255, 226, 120, 255})->raycastTarget = false;
    GameObject* frame = K::Fill(select, "Frame");
    K::AddSliced(frame, "frame_gold", K::kPanelBorder, 0.5f)->raycastTarget = false;
    // Stored under the slot number rather than the build order, so the entry at index 0 belongs to
    // the main hero although that slot is built third.
    lineup->heroSelectObjs[static_cast<size_t>(id)] = Ref<GameObject>(select);
    GameObject* spotImg = K::Place(g, "Spot", 10, h - 120, w - 20, 70);
    auto* spotPic = K::AddImage(spotImg, "battle/hero_spot");
    spotPic->raycastTarget = false;

    GameObject* fig = K::Place(g, "Figure", 0, 10, w, h - 80);
    slot->_heroUI = Ref<HeroFigureUI>(fig->AddComponent<HeroFigureUI>());

    GameObject* plus = K::Place(g, "Plus", w / 2 - 50, h / 2 - 90, 100, 100);
    K::AddImage(plus, "home_plus")->raycastTarget = false;
    slot->iconPlus = Ref<GameObject>(plus);
    GameObject* lock = K::Place(g, "Lock", w / 2 - 48, h / 2 - 90, 96, 96);
    K::AddImage(lock, "home_lock")->raycastTarget = false;
    slot->lockObj = Ref<GameObject>(lock);

    GameObject* info = K::Place(g, "Info", 0, h - 74, w, 74);
    K::AddSliced(info, "panel_dark", K::kPanelBorder, 0.35f)->raycastTarget = false;
    slot->lblHeroName =
        Ref<Text>(K::Label(info, "", {6, 2, w - 12, 40}, {.size = 26, .color = K::kParchment, .outline = 3}));
    slot->lvlLevel = Ref<Text>(K::Label(info, "", {6, 38, w - 12, 34}, {.size = 26, .color = K::kGold, .outline = 3}));
    slot->heroInfoObj = Ref<GameObject>(info);
    // Half of the 108 wide star row is 54, which centres it: in a slot 200 wide it starts at 46
    // and ends at 154.
    Stars(g, w / 2 - 54, 0, 3, 36, slot->heroStar);

    GameObject* check = K::Place(g, "Check", w - 56, h - 130, 52, 52);
    K::AddImage(check, "toggle_check")->raycastTarget = false;
    slot->imgCheckMark = Ref<GameObject>(check);
    GameObject* choose = K::Place(g, "Choose", 0, 0, w, h);
    K::AddImage(choose, "glow", Color{120, 255, 140, 220})->raycastTarget = false;
    // The marker stays hidden until ShowChoose turns it on. It covers the full slot, and
    // ContainsDrop tests drops against this same rectangle.
    choose->SetActive(false);
    slot->iconChoose = Ref<GameObject>(choose);
    lineup->slots[static_cast<size_t>(id)] = Ref<HeroInCastleUI>(slot);
    return slot;
}

// Builds one list cell. The component, button and drag listener sit on the outer object and the
// graphics on the card inside it, so it is the outer object that the list switches on and off.
HeroCellTabCastleUI* BuildCell(GameObject* container, CastleSlotUI* lineup) {
    GameObject* card = K::ListCell(container, 190, 250, "panel_stone", 0.4f);
    GameObject* cellObj = card->parent();
    auto* cell = cellObj->AddComponent<HeroCellTabCastleUI>();
    GameObject* select = K::Fill(card, "Select", -6);
    K::AddSliced(select, "frame_gold", K::kPanelBorder, 0.4f)->raycastTarget = false;
    cell->selectHero = Ref<GameObject>(select);
    GameObject* fig = K::Place(card, "Figure", 15, 14, 160, 130);
    cell->imgHero = Ref<HeroFigureUI>(fig->AddComponent<HeroFigureUI>());
    cell->lblName =
        Ref<Text>(K::Label(card, "", {6, 146, 178, 34}, {.size = 24, .color = K::kParchment, .outline = 3}));
    cell->_txtCP = Ref<Text>(K::Label(card, "", {6, 180, 178, 30}, {.size = 22, .color = K::kGold, .outline = 3}));
    GameObject* lvl = K::Place(card, "Level", 8, 8, 56, 40);
    K::AddSliced(lvl, "panel_dark", K::kPanelBorder, 0.25f)->raycastTarget = false;
    cell->lblLevel = Ref<Text>(K::AddText(lvl, "", {.size = 24, .outline = 2}));
    Stars(card, 41, 212, 3, 30, cell->heroStar);
    GameObject* check = K::Place(card, "Check", 140, 8, 44, 44);
    K::AddImage(check, "toggle_check")->raycastTarget = false;
    cell->checkMarkObj = Ref<GameObject>(check);
    GameObject* news = K::Badge(card, "NEW", 186, 44);
    cell->imgNews = Ref<GameObject>(news);
    // The badge starts hidden, and filling the cell decides whether it shows.
    news->SetActive(false);

    K::AddImage(cellObj, "", Color::Clear());
    auto* button = cellObj->AddComponent<Button>();
    button->pressedScale = 0.96f;
    Ref<HeroCellTabCastleUI> ref(cell);
    button->onClick.Connect([ref] {
        if (HeroCellTabCastleUI* c = ref.get()) c->SelectHero();
    });
    auto* drag = cellObj->AddComponent<DragListener>();
    Ref<CastleSlotUI> lineRef(lineup);
    // The hero is read from the cell when the drag begins, not when the cell is built, because a
    // reload can put another hero into the same cell.
    drag->onBeginDrag.Connect([ref, lineRef](const PointerEventData&) {
        if (HeroCellTabCastleUI* c = ref.get())
            if (CastleSlotUI* l = lineRef.get()) l->OnSelectHero(c->curHero);
    });
    // The end of a drag passes only the pointer's position; the line-up already received the hero
    // at the start.
    drag->onEndDrag.Connect([lineRef](const PointerEventData& d) {
        if (CastleSlotUI* l = lineRef.get()) l->EndSelectHero(d.position);
    });
    return cell;
}

// Builds a masked, vertically scrolling grid. The two lists differ only in their name and in the
// allies flag, which tells the list component which roster to read.
ListMainHeroTabCastleUI* BuildList(GameObject* panel, CastleSlotUI* lineup, bool allies) {
    GameObject* view = K::Place(panel, allies ? "Allies" : "Heroes", 20, 20, 1000, 440);
    K::AddImage(view, "", Color::Clear());
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::Create("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    // The content stretches across the view and hangs from its top edge, so added rows extend it
    // downward and the first row stays at the top.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 520};
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // Five columns fit the 1000 wide view: 5 x 190 plus 4 gaps of 12 make 998.
    grid->cellSize = {190, 250};
    grid->spacing = {12, 12};
    // The fitter takes the height from the grid, so the scroll range follows the number of active
    // cells instead of the starting height of 520.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = Ref<RectTransform>(crt);
    scroll->horizontal = false;
    auto* list = view->AddComponent<ListMainHeroTabCastleUI>();
    list->allies = allies;
    list->listHero = Ref<GameObject>(content);
    // The list makes cells on demand through this function, which keeps it free of any knowledge
    // of the line-up or the cell's layout.
    list->cellTemplate = [lineup](GameObject* container) { return BuildCell(container, lineup); };
    return list;
}

}  // namespace

CastleSlotUI* BuildLineupPage(GameObject* page, GameObject* screenParent) {
    GameObject* content = K::Fill(page, "Lineup");
    auto* lineup = content->AddComponent<CastleSlotUI>();
    K::Ribbon(content, Tr("castle"), {190, 176, 700, 130}, 56);
    GameObject* cpBar = K::Place(content, "TeamCP", 300, 300, 480, 80);
    K::AddSliced(cpBar, "panel_dark", K::kPanelBorder, 0.45f)->raycastTarget = false;
    lineup->txtTotalCP = Ref<Text>(K::AddText(cpBar, "Team CP 0", {.size = 44, .color = K::kGold, .outline = 4}));

    GameObject* castleArea = K::Place(content, "Castle", 0, 0, 1080, 1000);
    GameObject* wall = K::Place(castleArea, "Wall", -20, 690, 1120, 300);
    auto* wallImg = K::AddImage(wall, "battle/castle_wall_0");
    wallImg->raycastTarget = false;
    for (const SlotSpot& spot : kSpots) BuildSlot(castleArea, lineup, spot);

    auto* upgrade = K::MakeButton(content, "orange", Tr("home_upgrade_castle"), {310, 960, 460, 104}, 40);
    // The upgrade screen opens under the parent handed in by the caller, not under this page.
    Ref<GameObject> parentRef(screenParent);
    upgrade->onClick.Connect([parentRef] { ScreenStack::Open(templates::kCastleScreen, parentRef.get()); });

    GameObject* listPanel = K::Panel(content, "panel_wood", {10, 1150, 1060, 540}, nullptr);
    auto* heroTab = K::Tab(content, Tr("heroes"), {40, 1080, 300, 90}, true);
    auto* allyTab = K::Tab(content, Tr("allies"), {350, 1080, 300, 90}, false);
    ListMainHeroTabCastleUI* heroes = BuildList(listPanel, lineup, false);
    ListMainHeroTabCastleUI* allies = BuildList(listPanel, lineup, true);
    // Both lists occupy the same rectangle, so one must be off. The page starts with the heroes,
    // matching the tab that is created switched on.
    allies->gameObject()->SetActive(false);
    lineup->lisHeroUI = Ref<ListMainHeroTabCastleUI>(heroes);
    lineup->listAllies = Ref<ListMainHeroTabCastleUI>(allies);
    lineup->tabAllies = Ref<Toggle>(allyTab);
    lineup->btnUpgradeCastle = Ref<Button>(upgrade);

    auto* action = K::MakeButton(content, "green", Tr("home_use"), {720, 1080, 320, 90}, 38);
    // Keeps the button's text component, since its wording changes with the list and the
    // selection.
    Text* actionText = action->gameObject()->GetComponentInChildren<Text>(true);
    lineup->btnUse = Ref<Button>(action);
    K::Label(listPanel, Tr("home_drag_hint"), {40, 464, 980, 40},
             {.size = 26, .color = K::kParchment, .display = false, .outline = 2});

    Ref<ListMainHeroTabCastleUI> heroRef(heroes), allyRef(allies);
    Ref<CastleSlotUI> lineRef(lineup);
    Ref<Text> actionRef(actionText);
    // Rewrites the action button's label. The hero list has one fixed wording; the ally list
    // offers removal when the selected ally is equipped and equipping otherwise, including when
    // nothing is selected.
    auto refreshAction = [allyRef, actionRef] {
        ListMainHeroTabCastleUI* a = allyRef.get();
        Text* t = actionRef.get();
        if (!a || !t) return;
        if (!a->gameObject()->activeSelf()) {
            t->text = Tr("home_use");
            return;
        }
        auto hero = a->SelectedHero();
        t->text = hero && hero->equip ? Tr("home_remove") : Tr("equip");
    };
    heroes->onSelectionChanged.Connect(refreshAction);
    allies->onSelectionChanged.Connect(refreshAction);
    // Only a list that is really visible reloads now. A hidden one reloads from its OnEnable when
    // it is shown again, so it does not stay out of date. The closing refresh updates the label
    // even when neither list was reloaded.
    lineup->onLineUpChanged.Connect([heroRef, allyRef, refreshAction] {
        if (auto* h = heroRef.get(); h && h->gameObject()->activeInHierarchy()) h->ReloadListHero();
        if (auto* a = allyRef.get(); a && a->gameObject()->activeInHierarchy()) a->ReloadListHero();
        refreshAction();
    });
    Ref<Toggle> heroTabRef(heroTab), allyTabRef(allyTab);
    // Switches the lists before refreshing the label, because the label reads which list is
    // active.
    auto showList = [heroRef, allyRef, heroTabRef, allyTabRef, refreshAction](bool showAllies) {
        if (auto* h = heroRef.get()) h->gameObject()->SetActive(!showAllies);
        if (auto* a = allyRef.get()) a->gameObject()->SetActive(showAllies);
        // Setting the tabs without notification keeps this function from calling itself through
        // their onValueChanged handlers.
        if (auto* t = heroTabRef.get()) t->SetIsOnWithoutNotify(!showAllies);
        if (auto* t = allyTabRef.get()) t->SetIsOnWithoutNotify(showAllies);
        refreshAction();
    };
    // The new toggle value is ignored on purpose of the tab itself: a tap that would switch the
    // current tab off just shows its list again and sets the tab back on.
    heroTab->onValueChanged.Connect([showList](bool) { showList(false); });
    allyTab->onValueChanged.Connect([showList](bool) { showList(true); });
    action->onClick.Connect([lineRef, heroRef, allyRef] {
        CastleSlotUI* l = lineRef.get();
        if (!l) return;
        if (auto* a = allyRef.get(); a && a->gameObject()->activeSelf()) {
            // Slot 0 cannot take an ally, so an unequipped one is steered to an ally slot first.
            // With slot 1 filled, slot 2 locked and slot 3 open and empty, slot 3 becomes the
            // selection. If none qualifies, the selection stays on 0. An ally already equipped
            // skips this search.
            if (l->selectSlot == 0 && !(a->SelectedHero() && a->SelectedHero()->equip)) {
                // An ally goes to the first open empty slot when the main slot is chosen.
                for (int k = 1; k <= 4; ++k)
                    if (HeroInCastleUI* s = l->Slot(k); s && !s->_isLock && !s->curHero) {
                        l->SelectHeroInLineUp(k);
                        break;
                    }
            }
            // Runs for equipped allies as well, the case in which the button offers removal.
            l->EquipAlliesHero(a->SelectedHero());
            return;
        }
        if (auto* h = heroRef.get()) l->EquipMainHero(h->SelectedHero());
    });
    return lineup;
}

}  // namespace quorvel::home
