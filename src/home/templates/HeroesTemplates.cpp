// The heroes tab page and the hero popups (evolution, skill detail).
#include <memory>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "home/ScreenStack.h"
#include "home/allies/AlliesDetailControl.h"
#include "home/allies/AlliesEvolutionControl.h"
#include "home/heroes/EvolutionHeroUI.h"
#include "home/heroes/HeroHomeTab.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/ListHeroesController.h"
#include "home/heroes/SmallHeroUI.h"
#include "home/items/ItemLook.h"
#include "home/items/ListItemTabController.h"
#include "home/items/ListItemUIController.h"
#include "home/popups/GamePopupController.h"
#include "home/templates/HeroScreens.h"
#include "home/templates/HomeBuilders.h"
#include "shell/GameSession.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::home {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using widgets::R;
using widgets::Tr;

namespace {

// The page's layout, in the page's own pixels (the top bar ends at 176, the
// tab bar starts at 1712).
constexpr float kTop = 186, kIconsY = 278, kPanelY = 420, kPanelH = 720, kListY = 1150, kListH = 556;

// Builds one main-hero icon: a Toggle whose selected look is a gold frame, plus a SmallHeroUI that
// receives the face, name, level and lock. Inner sizes derive from the height: at h = 128 the
// portrait is 112, the face 96, and the texts start at x = 128. Name and level are created empty
// and show nothing until they are filled.
Toggle* HeroIcon(GameObject* parent, ToggleGroup* group, float x, float y, float w, float h, ListHeroesController* list,
                 int heroID) {
    GameObject* g = K::Place(parent, "HeroIcon", x, y, w, h);
    K::AddSliced(g, "panel_dark", K::kPanelBorder, 0.3f);
    auto* t = g->AddComponent<Toggle>();
    GameObject* on = K::Fill(g, "On", -4);
    Image* onImg = K::AddSliced(on, "frame_gold", K::kPanelBorder, 0.35f);
    // The frame is decoration only; taps have to reach the toggle under it.
    onImg->raycastTarget = false;
    t->graphic = Ref<Graphic>(onImg);
    t->SetGroup(group);
    auto* small = g->AddComponent<SmallHeroUI>();
    GameObject* portrait = K::Place(g, "Portrait", 8, 8, h - 16, h - 16);
    K::AddImage(portrait, "slot_common")->raycastTarget = false;
    GameObject* face = K::Place(portrait, "Face", 8, 8, h - 32, h - 32);
    small->imgHero = R(K::AddImage(face, ""));
    small->imgHero->preserveAspect = true;
    small->imgHero->raycastTarget = false;
    small->lblName = R(K::Label(g, "", {h, 10, w - h - 8, 50},
                                {.size = 30, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    small->lblName->bestFit = true;
    small->lblName->minSize = 18;
    small->lblName->maxSize = 30;
    small->lblLevel = R(K::Label(g, "", {h, 60, w - h - 8, 44}, {.size = 26, .align = TextAnchor::Left, .outline = 3}));
    GameObject* lock = K::Place(g, "Lock", h, 62, 44, 44);
    K::AddImage(lock, "home_lock")->raycastTarget = false;
    // Hidden at first because the lock takes the same spot as the level label, so showing both
    // would overlap them.
    lock->SetActive(false);
    small->lockObj = R(lock);
    Ref<ListHeroesController> lref(list);
    // The Ref is checked on each event, so one that comes after the list is gone does nothing.
    // Choosing another icon of the group also switches this one off; that half of the change is
    // ignored, which leaves one OnSelectHero per selection.
    t->onValueChanged.Connect([lref, heroID](bool isOn) {
        if (!isOn) return;
        if (auto* l = lref.get()) l->OnSelectHero(heroID);
    });
    return t;
}

// Builds one cell of the ally row and ties it to the ally panel through heroUIDetail, so that
// every cell works on the same panel. BuildHeroesPage wraps this function in
// AlliesDetailControl::cellTemplate.
AlliesItemUI* AllyCell(GameObject* container, HeroUIController* panel, ToggleGroup* group) {
    GameObject* cell = GameObject::Create("AllyCell", container);
    cell->AddComponent<RectTransform>()->sizeDelta = {132, 132};
    K::AddSliced(cell, "panel_dark", K::kPanelBorder, 0.3f);
    auto* t = cell->AddComponent<Toggle>();
    GameObject* on = K::Fill(cell, "On", -4);
    Image* onImg = K::AddSliced(on, "frame_gold", K::kPanelBorder, 0.35f);
    onImg->raycastTarget = false;
    t->graphic = Ref<Graphic>(onImg);
    // Set off without notifying before the cell joins the group, so building a cell does not count
    // as selecting its ally.
    t->SetIsOnWithoutNotify(false);
    t->SetGroup(group);
    auto* item = cell->AddComponent<AlliesItemUI>();
    item->heroUIDetail = R(panel);
    GameObject* frame = K::Place(cell, "Frame", 16, 6, 100, 100);
    item->rarityFrame = R(K::AddImage(frame, "slot_common"));
    item->rarityFrame->raycastTarget = false;
    GameObject* face = K::Place(frame, "Face", 12, 12, 76, 76);
    item->imgHero = R(K::AddImage(face, ""));
    item->imgHero->preserveAspect = true;
    item->imgHero->raycastTarget = false;
    // Four stars of 22 take 88 of the cell's 132 pixels, so x = 22 centres them.
    item->stars = widgets::Stars(cell, 22, 104, 4, 22);
    GameObject* lvl = K::Place(cell, "Level", 4, 4, 44, 32);
    K::AddSliced(lvl, "panel_dark", K::kPanelBorder, 0.2f)->raycastTarget = false;
    item->lblLevel = R(K::AddText(lvl, "", {.size = 22, .outline = 2}));
    GameObject* news = K::Badge(cell, "NEW", 130, 2);
    news->SetActive(false);
    item->imgNews = R(news);
    Ref<AlliesItemUI> ref(item);
    t->onValueChanged.Connect([ref](bool isOn) {
        if (!isOn) return;
        if (auto* c = ref.get()) c->OnSelectHero();
    });
    return item;
}

// Builds the item list that both sides share: four grids stacked in the same place, one per tab,
// all created up front so that changing the tab only changes which one is active. `heroes` may be
// null; the weapon tab button is then not handed over.
ListItemTabController* ItemListPanel(GameObject* page, ListHeroesController* heroes) {
    GameObject* panel = K::Panel(page, "panel_wood", {20, kListY, 1040, kListH}, nullptr);
    panel->name = "ItemList";
    auto* tabs = panel->AddComponent<ListItemTabController>();
    using C = data::CharacterType;
    using T = data::ItemType;
    // The room left under the tab row: 556 - 96 - 20 = 440 pixels.
    const float gridY = 96, gridH = kListH - gridY - 20;
    tabs->listItemAll =
        R(widgets::ItemGrid(panel, "All", 20, gridY, 1000, gridH, C::All, T::All, widgets::CellKind::Plain));
    tabs->listItemWeapon =
        R(widgets::ItemGrid(panel, "Weapons", 20, gridY, 1000, gridH, C::All, T::Weapon, widgets::CellKind::Plain));
    tabs->listItemArmor =
        R(widgets::ItemGrid(panel, "Armors", 20, gridY, 1000, gridH, C::All, T::Armor, widgets::CellKind::Plain));
    tabs->listItemArtifact =
        R(widgets::ItemGrid(panel, "Artifacts", 20, gridY, 1000, gridH, C::All, T::Artifact, widgets::CellKind::Plain));
    // The order must match the labels given to TabRow, because the callback compares the tab index
    // with the position in this list. Index 2, for example, is armor in both.
    std::vector<Ref<ListItemUIController>> grids = {tabs->listItemAll, tabs->listItemWeapon, tabs->listItemArmor,
                                                    tabs->listItemArtifact};
    // Grid 0 stays active, so the list opens on all items.
    for (size_t i = 1; i < grids.size(); ++i) grids[i]->gameObject()->SetActive(false);
    Ref<ListItemTabController> tref(tabs);
    // The callback keeps its own copy of the vector, since the local one ends with this function.
    // The grids are switched first, so SetCurTab runs when the chosen grid is already active.
    auto buttons = widgets::TabRow(panel, {Tr("all_items"), Tr("weapon"), Tr("armor"), Tr("artifact")}, 24, 14, 720, 72,
                                   30, [grids, tref](int tab) {
                                       for (size_t k = 0; k < grids.size(); ++k)
                                           if (auto* g = grids[k].get())
                                               g->gameObject()->SetActive(static_cast<int>(k) == tab);
                                       if (auto* t = tref.get()) t->SetCurTab(tab);
                                   });
    // Index 1 is the weapon tab, the second label above.
    if (heroes && buttons.size() > 1) heroes->_btnWeapon = R(buttons[1]);
    Button* sell = K::MakeButton(panel, "red", Tr("sell_all"), {760, 14, 256, 72}, 30);
    sell->onClick.Connect([tref] {
        if (auto* t = tref.get()) t->SellAllItem();
    });
    return tabs;
}

}  // namespace

// Builds the page in the order its parts need each other: both sides, the skill popup that the
// hero panels pass on to their skill icons, the panels, and then the item list that both side
// controllers refer to. The returned HeroHomeTab has its references set, with the heroes side
// visible and the ally side hidden.
HeroHomeTab* BuildHeroesPage(GameObject* page, GameObject* screens) {
    auto* tab = page->AddComponent<HeroHomeTab>();
    GameObject* skillPopup = nullptr;
    // The two sides.
    GameObject* heroSide = K::Fill(page, "HeroSide");
    GameObject* allySide = K::Fill(page, "AllySide");
    tab->heroSide = R(heroSide);
    tab->allySide = R(allySide);

    // Main heroes: the icons and the panel.
    auto* heroes = heroSide->AddComponent<ListHeroesController>();
    tab->heroesList = R(heroes);
    auto* group = heroSide->AddComponent<ToggleGroup>();
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    // Without a data manager the page still gets four icons.
    const int count = dm ? static_cast<int>(dm->GetListMainCharacter().listCharacters.size()) : 4;
    // Shares 1040 pixels among the icons with gaps of 12. Four icons get (1040 - 36) / 4 = 251
    // each and stand at x = 20, 283, 546 and 809, so the last ends at 1060. The max avoids a
    // division by zero for an empty list, for which the loop then makes no icon.
    const float iw = (1040 - 12.0f * (count - 1)) / static_cast<float>(std::max(1, count));
    // Hero ids count from 1, so the icon at index 0 selects hero 1.
    for (int i = 0; i < count; ++i)
        heroes->heroSmallIcons.emplace_back(
            HeroIcon(heroSide, group, 20 + (iw + 12) * i, kIconsY, iw, 128, heroes, i + 1));

    // The skill detail popup sits over the whole page, above both sides.
    skillPopup = widgets::SkillDetailPopup(page);
    // The hero panel and the ally panel get the same popup, so the page has a single skill window.
    HeroUIController* panel = widgets::HeroPanel(heroSide, 20, kPanelY, 1040, kPanelH, true, skillPopup);
    heroes->_heroUISelect = R(panel);
    tab->heroesController = R(panel);
    heroes->listHero.emplace_back(panel);

    // Allies: the row of owned allies and the selected ally's panel.
    auto* allies = allySide->AddComponent<AlliesDetailControl>();
    tab->alliesDetailControl = R(allies);
    HeroUIController* allyPanel = widgets::HeroPanel(allySide, 20, kPanelY, 1040, kPanelH, true, skillPopup);
    allies->heroDetailUI = R(allyPanel);
    // A height of 136 holds one row of 132 pixel cells. The width of 760 shows five whole ones (5
    // * 132 + 4 * 10 = 700); further allies have to be scrolled to.
    widgets::GridParts row =
        widgets::ScrollGrid(allySide, "Allies", 20, kIconsY - 4, 760, 136, {132, 132}, {10, 0}, true);
    auto* allyGroup = allySide->AddComponent<ToggleGroup>();
    allies->_listAllies = R(row.content);
    Ref<HeroUIController> allyRef(allyPanel);
    Ref<ToggleGroup> groupRef(allyGroup);
    // The template is stored here and not run, so it captures Refs by value and does not depend on
    // this function's locals.
    allies->cellTemplate = [allyRef, groupRef](GameObject* container) {
        return AllyCell(container, allyRef.get(), groupRef.get());
    };
    GameObject* empty = K::Label(allySide, Tr("no_allies_yet"), {40, kPanelY + 200, 1000, 200},
                                 {.size = 40, .color = K::kParchment, .display = false, .outline = 3})
                            ->gameObject();
    empty->SetActive(false);
    allies->emptyNote = R(empty);
    Ref<GameObject> screensRef(screens);
    Button* evolve = K::MakeButton(allySide, "blue", Tr("allies_evolution"), {790, kIconsY, 270, 128}, 32);
    // One callable serves two entries, the button on the ally side and the ally panel's own
    // evolution action. The main-hero panel is not given openAllyEvolution, which tells the two
    // panels apart.
    auto openEvolution = [screensRef] { ScreenStack::Open(templates::kAlliesEvolution, screensRef.get()); };
    evolve->onClick.Connect(openEvolution);
    allyPanel->openAllyEvolution = openEvolution;
    // The page starts on the heroes side, which matches the first label of the switch below.
    allySide->SetActive(false);

    // The side switch and auto-equip.
    Ref<HeroHomeTab> tref(tab);
    // Index 0 is the heroes side and 1 the allies, by the order of the labels, so ChangeHeroTab
    // depends on that order.
    auto sides = widgets::TabRow(page, {Tr("HEROES"), Tr("ALLIES")}, 20, kTop, 660, 80, 36, [tref](int side) {
        if (auto* t = tref.get()) t->ChangeHeroTab(side);
    });
    (void)sides;
    Button* autoEquip = K::MakeButton(page, "green", Tr("auto_equip"), {700, kTop, 360, 80}, 34);
    autoEquip->onClick.Connect([tref] {
        if (auto* t = tref.get()) t->AutoEquipItem();
    });

    // The item grid under both sides.
    ListItemTabController* list = ItemListPanel(page, heroes);
    // Both controllers share the one list, so a change to its tab or contents is seen from either
    // side.
    heroes->listItemTab = R(list);
    allies->listItemTab = R(list);
    // The list controller gets the button's caption rather than the button, which lets it change
    // the text. The true argument extends the search to inactive children.
    list->autoEquip = R(autoEquip->gameObject()->GetComponentInChildren<Text>(true));
    // The skill popup draws over everything else of the page.
    skillPopup->SetAsLastSibling();
    return tab;
}

namespace {

// Fills `root` with the hero before and after evolution as two compact panels, the five stat gains
// beneath them, then the notes, the price and the button. EvolutionHeroUI holds the references and
// runs the evolution on a click. The root is left inactive, so it has to be activated by whoever
// opens it.
void EvolutionPopup(GameObject& root) {
    root.name = "PopupEvolutionHero";
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("evolution"), 1040, 1340);
    auto* pc = K::AnimateFrame(f);
    pc->_destroy = true;
    auto* evo = root.AddComponent<EvolutionHeroUI>();
    // Compact panels have no skill icons, hence no skill popup. Two panels of 470 at x = 20 and
    // 550 leave a gap of 60 between them, which the 80 pixel arrow bridges.
    evo->curEvolutionHero = R(widgets::HeroPanel(f.panel, 20, 100, 470, 760, false, nullptr));
    evo->nextEvolutionHero = R(widgets::HeroPanel(f.panel, 550, 100, 470, 760, false, nullptr));
    GameObject* arrow = K::Place(f.panel, "Arrow", 480, 380, 80, 80);
    K::AddImage(arrow, "icon_arrow")->raycastTarget = false;
    // Each icon is paired with a pointer to the member that keeps its label, so one loop can
    // create and store all five. The loop bound has to follow the length of this table.
    const std::pair<const char*, Ref<Text> EvolutionHeroUI::*> gains[] = {
        {"stat_damage", &EvolutionHeroUI::lblIncreaseDamage},
        {"stat_rate", &EvolutionHeroUI::lblIncreaseRate},
        {"stat_crit", &EvolutionHeroUI::lblIncreaseCrit},
        {"stat_armor", &EvolutionHeroUI::lblIncreaseArmor},
        {"stat_blood", &EvolutionHeroUI::lblIncreaseBlood}};
    // Labels 190 wide at a step of 196 leave gaps of 6. The last starts at 40 + 4 * 196 = 824 and
    // ends at 1014, inside the 1040 frame.
    for (int i = 0; i < 5; ++i)
        evo->*(gains[i].second) = R(
            widgets::IconLabel(f.panel, gains[i].first, 40 + 196.0f * i, 880, 190, 56, 30, Color{120, 230, 110, 255}));
    evo->langNotes = R(K::Label(f.panel, "", {40, 950, 960, 60},
                                {.size = 30, .color = K::kParchment, .display = false, .outline = 2}));
    evo->langWarning = R(K::Label(f.panel, "", {40, 1010, 960, 60},
                                  {.size = 30, .color = Color{255, 140, 110, 255}, .display = false, .outline = 2}));
    evo->goldUpgrade = R(widgets::CostBox(f.panel, "icon_coin", 200, 1090, 300, 70));
    evo->gemUpgrade = R(widgets::CostBox(f.panel, "icon_gem", 540, 1090, 300, 70));
    Button* go = K::MakeButton(f.panel, "blue", "Evolution", {320, 1190, 400, 110}, 44);
    go->disabledSprite = "ui/button_grey";
    evo->btnEvolution = R(go);
    Ref<EvolutionHeroUI> ref(evo);
    go->onClick.Connect([ref] {
        if (auto* e = ref.get()) e->EvolutionHero();
    });
    // Handlers already on the close button are dropped, so closing goes through
    // GamePopupController alone. While it has no instance, the button does nothing.
    if (f.close) {
        f.close->onClick.Clear();
        f.close->onClick.Connect([] {
            if (auto* popups = GamePopupController::GetInstance()) popups->ClosePopup();
        });
    }
    root.SetActive(false);
}

}  // namespace

void RegisterHeroPopups() {
    // A name that is already registered is left as it is, so a repeated call keeps the first
    // template.
    if (!Templates::Exists(templates::kPopupEvolutionHero))
        Templates::Register(templates::kPopupEvolutionHero, [](GameObject& root, bool&) { EvolutionPopup(root); });
}

}  // namespace quorvel::home
