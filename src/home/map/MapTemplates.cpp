/*
 * Builds the world map in code and registers the map and castle templates by name.
 * RegisterMapTemplates hands each builder to Define; when a template is instantiated, its builder
 * adds the objects and components and wires their references. WorldMap makes the ten zone cards
 * and one zone popup that they share, and ZonePopup makes that popup's ten nodes and nine
 * connecting lines. OpenRaidLevelPopup is the way from a tapped level to the level popup, through
 * the hub if there is one, else on a canvas found by CanvasRoot.
 */
#include "home/map/MapTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/ItemEndGameRewardUI.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "home/HomeNames.h"
#include "home/ScreenStack.h"
#include "home/hub/HideWhileOpen.h"
#include "home/map/MapBuilders.h"
#include "home/map/MapLevel.h"
#include "home/map/MapLineUI.h"
#include "home/map/MapListUI.h"
#include "home/map/MapSelectorCell.h"
#include "home/map/MapZoneUI.h"
#include "home/map/RaidLevelController.h"
#include "home/popups/GamePopupController.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::home {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace builders {

// The root is 40 taller than the square frame to leave room for the name below it. Inner parts are
// placed as fractions of size, so at size 100 the icon starts at (15, 12) and is 70 wide. The
// number and name start empty, for the caller to fill.
battle::ItemEndGameRewardUI* RewardCell(GameObject* parent, float x, float y, float size, const std::string& icon) {
    GameObject* g = K::Place(parent, "RewardCell", x, y, size, size + 40);
    auto* cell = g->AddComponent<battle::ItemEndGameRewardUI>();
    GameObject* frame = K::Place(g, "Frame", 0, 0, size, size);
    cell->imgCenter = K::AddImage(frame, "slot_common");
    GameObject* pic = K::Place(g, "Icon", size * 0.15f, size * 0.12f, size * 0.7f, size * 0.7f);
    cell->imgItem = K::AddImage(pic, icon);
    cell->imgItem->preserveAspect = true;
    cell->lblNumb = K::Label(g, "", {4, size * 0.62f, size - 12, size * 0.36f},
                             {.size = size * 0.24f, .align = TextAnchor::Right, .outline = 4});
    cell->lblName =
        K::Label(g, "", {-20, size + 2, size + 40, 36}, {.size = 22, .color = K::kParchment, .display = false});
    for (auto* img : {cell->imgCenter, cell->imgItem}) img->raycastTarget = false;
    return cell;
}

// Stars step by size + gap from x: with size 46 and gap 6 they start at x, x + 52 and x + 104.
// They start dim, and a count of zero or less gives an empty list.
std::vector<Ref<Image>> StarRow(GameObject* parent, int count, float x, float y, float size, float gap) {
    std::vector<Ref<Image>> stars;
    for (int i = 0; i < count; ++i) {
        GameObject* s = K::Place(parent, "Star", x + static_cast<float>(i) * (size + gap), y, size, size);
        Image* img = K::AddImage(s, "icon_star_off");
        img->preserveAspect = true;
        img->raycastTarget = false;
        stars.emplace_back(img);
    }
    return stars;
}

namespace {

// Where the ten level nodes sit on the zone map (centres in the panel),
// winding up from the gate at the bottom to the boss at the top.
constexpr std::array<Vector2, 10> kNodeCentres = {{{230, 1290},
                                                   {500, 1232},
                                                   {770, 1154},
                                                   {610, 1023},
                                                   {330, 955},
                                                   {200, 805},
                                                   {470, 713},
                                                   {770, 620},
                                                   {620, 466},
                                                   {380, 320}}};

// Both dot sets are built on the same points under one full-panel object, so SetLineState can swap
// them without moving anything. The line starts closed, with its highlighted set off.
MapLineUI* PathLine(GameObject* panel, Vector2 from, Vector2 to) {
    GameObject* line = K::Place(panel, "Line", 0, 0, 1000, 1480);
    auto* ui = line->AddComponent<MapLineUI>();
    GameObject* pass = K::Fill(line, "Pass");
    GameObject* off = K::Fill(line, "Off");
    // Dots from the rim of one node to the rim of the next.
    constexpr int kDots = 4;
    constexpr float kRim = 88;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // From node 1 to node 2 the length is about 276, so the dots run from 88 to about 188 along
    // it, some 33 apart. Under 264 the start moves in to a third of the length, and the end is
    // never allowed before the start.
    const float start = std::min(kRim, length / 3), end = std::max(length - kRim, start);
    for (int i = 0; i < kDots; ++i) {
        const float along = start + (end - start) * static_cast<float>(i) / (kDots - 1);
        // The guard keeps two equal centres from dividing by zero.
        const float t = length > 0 ? along / length : 0;
        const float cx = from.x + dx * t, cy = from.y + dy * t;
        // Each dot is shifted by half its own size, 17 of 34 and 13 of 26, which puts both kinds
        // on the same centre.
        K::AddImage(K::Place(pass, "Dot", cx - 17, cy - 17, 34, 34), "map/path_dot_on");
        K::AddImage(K::Place(off, "Dot", cx - 13, cy - 13, 26, 26), "map/path_dot_off");
    }
    // The line's root covers the whole panel, so its dots are kept out of hit testing and leave
    // taps to the nodes.
    for (auto* img : line->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
    ui->linePass = Ref<GameObject>(pass);
    ui->lineImage = Ref<GameObject>(off);
    pass->SetActive(false);
    return ui;
}

// The centre is turned into a top-left corner: level 1 at (230, 1290) with size 150 is placed at
// (155, 1215). The extra 60 of height holds the stars below the base. The texts and pictures set
// here are placeholders until UpdateData runs, but _level is final and must be right.
MapLevel* LevelNode(GameObject* panel, int level, Vector2 centre) {
    const bool boss = level == 10;
    const float size = boss ? 200.0f : 150.0f;
    GameObject* g = K::Place(panel, "Level", centre.x - size / 2, centre.y - size / 2, size, size + 60);
    auto* node = g->AddComponent<MapLevel>();
    node->_level = level;
    GameObject* bg = K::Place(g, "Base", 0, 0, size, size);
    Image* bgImg = K::AddImage(bg, node->_spriteMapOff);
    node->_imgBG = Ref<Image>(bgImg);
    node->_button = Ref<Button>(bg->AddComponent<Button>());
    node->_button->pressedScale = 0.92f;
    GameObject* icon = K::Place(g, "Icon", size * 0.2f, size * 0.14f, size * 0.6f, size * 0.6f);
    Image* iconImg = K::AddImage(icon, node->_spriteMapNormal);
    iconImg->preserveAspect = true;
    iconImg->raycastTarget = false;
    node->_imgIcon = Ref<Image>(iconImg);
    Text* label = K::Label(g, "", {0, size * 0.66f, size, 48}, {.size = boss ? 40.0f : 34.0f, .outline = 4});
    label->raycastTarget = false;
    node->_txtLevel = Ref<Text>(label);
    // Three stars of 46 with two gaps of 6 are 150 wide, so starting 75 left of the middle centres
    // the row.
    node->_imgStars = StarRow(g, 3, size / 2 - 75, size - 4, 46, 6);
    return node;
}

// Lines are made before nodes so that the nodes lie over them. The finished popup is left
// inactive, and its MapZoneUI goes back through zoneOut for the cards to use.
void ZonePopup(GameObject* root, MapZoneUI*& zoneOut) {
    // The frame ends above the tab bar.
    K::PopupFrameParts f = K::PopupFrame(root, "ZonePopup", "", 1000, 1480, kStackedPopupTop);
    auto* zone = f.root->AddComponent<MapZoneUI>();
    zone->lblMapName = Ref<Text>(f.title);
    GameObject* map = K::Place(f.panel, "Map", 36, 36, 928, 1408);
    Image* mapImg = K::AddImage(map, MapZoneUI::ZoneMapSprite(1));
    mapImg->raycastTarget = false;
    zone->imgMap = Ref<Image>(mapImg);
    std::array<MapLineUI*, 9> lines{};
    // Ten centres give nine lines; the bound i + 1 keeps the second centre inside the array.
    for (size_t i = 0; i + 1 < kNodeCentres.size(); ++i)
        lines[i] = PathLine(f.panel, kNodeCentres[i], kNodeCentres[i + 1]);
    for (int i = 0; i < 10; ++i) {
        MapLevel* node = LevelNode(f.panel, i + 1, kNodeCentres[static_cast<size_t>(i)]);
        // A node owns the line that leads on from it, so a star on level 4 lights the path to
        // level 5. Level 10 has no line.
        if (i < 9) node->levelLine = Ref<MapLineUI>(lines[static_cast<size_t>(i)]);
        zone->listMapLevel.push_back(node);
    }
    // The close button stays on top of the map.
    if (f.close) f.close->gameObject()->SetAsLastSibling();
    shell::PopupController* pc = K::AnimateFrame(f);
    // Every zone card refers to this one popup, and a card's tap does nothing once that reference
    // is empty, so the popup has to outlive being closed.
    pc->_destroy = false;
    f.root->SetActive(false);
    zoneOut = zone;
}

}  // namespace

// Builds the background, the title with its close button, the scrolling row of cards and, last,
// the zone popup. The cards are made before the popup exists, so their link to it is filled in at
// the end.
void WorldMap(GameObject& root) {
    root.name = templates::kWorldMap;
    root.AddComponent<RectTransform>()->Stretch();
    K::AddImage(&root, "map/world_background");
    // The title and the close button step aside while the zone popup is open.
    GameObject* chrome = K::Fill(&root, "Chrome");
    K::Ribbon(chrome, shell::Lang::GetInstance()->getString("world_map"), {150, 70, 780, 150}, 60);
    Button* close = K::CloseButton(chrome, 950, 40, 110);
    Ref<GameObject> self(&root);
    close->onClick.Connect([self] { ScreenStack::Close(self.get()); });

    GameObject* view = K::Place(&root, "Zones", 0, 300, 1080, 1180);
    K::AddImage(view, "", Color::Clear());
    view->AddComponent<Mask>()->showMaskGraphic = false;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->snapToChildren = true;
    GameObject* content = GameObject::Create("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0, 0.5f};
    crt->pivot = {0, 0.5f};
    // The width starts at 0 and comes from the fitter: ten cards of 680, nine gaps of 40 and 200
    // of padding at each end make 7560.
    crt->sizeDelta = {0, 1120};
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 40;
    // The view is 1080 wide and a card 680, so 200 on each side lets the first and last cards rest
    // in the middle.
    row->padding.left = row->padding.right = 200;
    row->childAlignment = TextAnchor::Left;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = Ref<RectTransform>(crt);

    MapZoneUI* zonePopup = nullptr;
    auto* list = root.AddComponent<MapListUI>();
    list->_worldScroll = Ref<ScrollRect>(scroll);
    std::vector<MapSelectorCell*> cells;
    // Cards are added in zone order because MapListUI turns a card's index into its zone by adding
    // 1.
    for (int zone = 1; zone <= 10; ++zone) {
        GameObject* slot = GameObject::Create("ZoneCard", content);
        slot->AddComponent<RectTransform>()->sizeDelta = {680, 1100};
        auto* cell = slot->AddComponent<MapSelectorCell>();
        // Set during the build, since the card's Start reads it to choose the name, progress and
        // lock.
        cell->zoneID = zone;
        GameObject* card = K::Fill(slot, "Card");
        cell->_imgBG = Ref<GameObject>(card);
        Image* art = K::AddImage(card, MapSelectorCell::CardSprite(zone));
        cell->imgMap = Ref<Image>(art);
        cell->btnSelect = Ref<Button>(card->AddComponent<Button>());
        GameObject* plate = K::Place(card, "Plate", 60, 800, 560, 250);
        K::AddSliced(plate, "panel_wood", K::kPanelBorder, 0.6f)->raycastTarget = false;
        Text* name = K::Label(plate, "", {20, 24, 520, 80}, {.size = 54, .color = K::kGold, .outline = 5});
        cell->lblName = Ref<Text>(name);
        GameObject* flag = K::Place(plate, "StageIcon", 40, 126, 80, 80);
        K::AddImage(flag, "map/icon_flag");
        cell->lblStage =
            Ref<Text>(K::Label(plate, "", {128, 126, 150, 80}, {.size = 46, .align = TextAnchor::Left, .outline = 4}));
        GameObject* star = K::Place(plate, "StarIcon", 300, 126, 80, 80);
        K::AddImage(star, "icon_star")->preserveAspect = true;
        cell->lblTotalStar =
            Ref<Text>(K::Label(plate, "", {388, 126, 150, 80}, {.size = 46, .align = TextAnchor::Left, .outline = 4}));
        GameObject* zoneNo = K::Place(card, "ZoneNo", 40, 36, 220, 90);
        K::AddSliced(zoneNo, "badge", K::kBadgeBorder, 1.4f);
        K::AddText(K::Fill(zoneNo, "Text"), shell::Lang::GetInstance()->getString("zone") + " " + std::to_string(zone),
                   {.size = 44, .outline = 4});
        // The shade of a locked card: the card's own picture darkened, so it
        // keeps the card's rounded outline.
        GameObject* lock = K::Fill(card, "Lock");
        Image* shade = K::AddImage(lock, MapSelectorCell::CardSprite(zone), Color{14, 10, 24, 190});
        shade->raycastTarget = false;
        GameObject* padlock = K::Place(lock, "Padlock", 230, 330, 220, 260);
        K::AddImage(padlock, "map/icon_lock");
        cell->lockObj = Ref<GameObject>(lock);
        for (auto* img : plate->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
        for (auto* t : card->GetComponentsInChildren<Text>(true)) t->raycastTarget = false;
        cells.push_back(cell);
    }
    list->mapCell = cells;
    K::Label(&root, shell::Lang::GetInstance()->getString("map_swipe_hint"), {90, 1520, 900, 70},
             {.size = 38, .color = K::kParchment, .display = false, .outline = 3})
        ->bold = true;
    // The popup is built after the cards and the hint so that it lies over them; the call also
    // fills zonePopup, which the next lines need.
    ZonePopup(&root, zonePopup);
    zonePopup->gameObject()->AddComponent<HideWhileOpen>()->target = Ref<GameObject>(chrome);
    for (auto* cell : cells) cell->mapZoneUI = Ref<MapZoneUI>(zonePopup);
}

}  // namespace builders

namespace {

// Looks up the parents for a canvas at the very top first, then for the nearest canvas, and then
// takes whichever one the engine finds. A null start skips straight to that last search, and the
// result is null when there is no canvas at all.
GameObject* CanvasRoot(GameObject* near) {
    for (GameObject* g = near; g; g = g->parent())
        if (g->GetComponent<Canvas>() && !g->parent()) return g;
    for (GameObject* g = near; g; g = g->parent())
        if (g->GetComponent<Canvas>()) return g;
    if (auto* engine = Engine::Current())
        if (auto* canvas = engine->FindObjectOfType<Canvas>()) return canvas->gameObject();
    return nullptr;
}

// Nothing is built here: the lambda keeps the builder and the flag, and reports the flag to
// Templates after each build.
void Define(const char* name, void (*build)(GameObject&), bool active) {
    Templates::Register(name, [build, active](GameObject& root, bool& activate) {
        build(root);
        activate = active;
    });
}

}  // namespace

// Shows the level popup for a level and its save; if either is null nothing happens. Without a
// hub, an existing popup is reused before a new one is made, so repeated taps don't pile up
// copies.
void OpenRaidLevelPopup(std::shared_ptr<data::LevelModel> level, std::shared_ptr<data::LevelSaveModel> save,
                        GameObject* near) {
    if (!level || !save) return;
    // On the home scene the hub shows it, behind its filter and guard.
    if (auto* hub = GamePopupController::GetInstance()) {
        // The hub takes the models by dereference, which is why the null test comes first.
        hub->ShowPopupRaidLevel(*level, *save);
        return;
    }
    RaidLevelController* popup = nullptr;
    if (auto* engine = Engine::Current()) popup = engine->FindObjectOfType<RaidLevelController>(true);
    if (!popup) {
        GameObject* parent = CanvasRoot(near);
        GameObject* made = Templates::Instantiate(templates::kRaidLevelPopup, parent);
        // A failed instantiation and a template without the controller end the same way, with a
        // log entry and no popup.
        popup = made ? made->GetComponent<RaidLevelController>() : nullptr;
        if (!popup) {
            Log::Error("The level popup could not be made");
            return;
        }
    }
    GameObject* g = popup->gameObject();
    g->SetAsLastSibling();
    g->SetActive(true);
    if (auto* pc = g->GetComponent<shell::PopupController>()) pc->ShowPopup();
    // Both pointers are moved away here, so they can't be used after this call.
    popup->SetLevelData(std::move(level), std::move(save));
}

void RegisterMapTemplates() {
    // The world map's name stands for the whole set: once it is registered, a second call returns
    // without defining anything again.
    if (Templates::Exists(templates::kWorldMap)) return;
    Define(templates::kWorldMap, builders::WorldMap, true);
    Define(templates::kRaidLevelPopup, builders::RaidLevelPopup, false);
    Define(templates::kRaidResultPopup, builders::RaidResultPopup, false);
    Define(templates::kCastleScreen, builders::CastleScreen, true);
    Define(templates::kOldLevelList, builders::OldLevelList, true);
    Define(templates::kMaterialSources, builders::MaterialSources, false);
}

}  // namespace quorvel::home
