/*
 * Builds in code the widgets that the home's pages and popups share. A builder typically creates
 * the objects, adds a controller component, stores the children in its fields and returns it, with
 * texts and icons left blank for later filling. Control comes back through button callbacks, which
 * mostly hold a Ref to the controller and do nothing once it is gone. The larger builders use the
 * smaller ones: a grid makes cells through a stored factory, and a hero panel is put together from
 * a figure, equip slots, stat rows and skill icons.
 */
#include "home/templates/HomeBuilders.h"

#include <functional>

#include "engine/Templates.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "home/HomeNames.h"
#include "home/heroes/HeroOutGameUI.h"
#include "home/heroes/HeroPackUI.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/SkillUIController.h"
#include "home/heroes/UpgradeHeroController.h"
#include "home/items/GameItemDetail.h"
#include "home/items/ItemDetailUIController.h"
#include "home/items/ItemEquipController.h"
#include "home/items/ItemUI.h"
#include "home/items/ListItemUIController.h"
#include "home/lineup/HeroFigureUI.h"
#include "home/popups/GamePopupController.h"
#include "home/sell/SellItemUI.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::home::widgets {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;

namespace {

// Used for values that are gains or good news, such as stat growth and the equip hint.
const Color kGreen{120, 230, 110, 255};

// Adds a handler to those already connected and does not replace them, which is why the skill
// popup clears its close button before calling this.
void Click(Button* b, std::function<void()> fn) { b->onClick.Connect(std::move(fn)); }

}  // namespace

// --- Cells and grids -------------------------------------------------------

ItemUI* ItemCell(GameObject* container, CellKind kind) {
    // ListCell returns the inner card, and the card's parent is the cell object itself. The
    // controller and the button go on the parent, the visible parts on the card.
    GameObject* card = K::ListCell(container, 190, 236, "panel_dark", 0.32f);
    GameObject* cellObj = card->parent();
    // The component type has to be settled before any field is set. The static_cast further down
    // is valid only because it repeats this same test on `kind`.
    ItemUI* cell =
        kind == CellKind::Craft ? cellObj->AddComponent<ItemInTabCraftUI>() : cellObj->AddComponent<ItemUI>();
    cell->_imgBg = R(Pic(card, "Rarity", "ui/slot_common", 25, 10, 140, 140, false));
    cell->imgItem = R(Pic(card, "Icon", "", 45, 28, 100, 100));
    cell->lblLevel = R(K::Label(card, "", {30, 116, 130, 30}, {.size = 24, .align = TextAnchor::Right, .outline = 3}));
    cell->lblNumb = R(K::Label(card, "", {6, 152, 178, 40}, {.size = 24, .color = K::kParchment, .outline = 3}));
    // Longer texts shrink from 24 down to 16 to stay within the 178 pixels.
    cell->lblNumb->bestFit = true;
    cell->lblNumb->minSize = 16;
    cell->lblNumb->maxSize = 24;
    cell->lblCP = R(K::Label(card, "", {6, 190, 178, 34}, {.size = 22, .color = K::kGold, .outline = 3}));
    GameObject* news = K::Badge(card, "NEW", 186, 2);
    news->SetActive(false);
    cell->imgNews = R(news);
    // Only craft cells have the check and the highlight frame. Both start hidden, so a new cell
    // looks neither used nor chosen.
    if (kind == CellKind::Craft) {
        auto* craft = static_cast<ItemInTabCraftUI*>(cell);
        GameObject* use = K::Place(card, "InUse", 22, 12, 44, 44);
        K::AddImage(use, "toggle_check")->raycastTarget = false;
        use->SetActive(false);
        craft->objUse = R(use);
        GameObject* light = K::Fill(card, "Highlight", -6);
        K::AddSliced(light, "frame_gold", K::kPanelBorder, 0.4f)->raycastTarget = false;
        light->SetActive(false);
        craft->objHightLight = R(light);
    }
    // The price pill of SellMark covers y = 190 to 230, where the combat power label sits (190 to
    // 224), so the label is switched off. It still exists, so lblCP stays set for every kind of
    // cell.
    if (kind == CellKind::Sell) {
        cell->_sellItemUI = R(SellMark(card));
        cell->lblCP->gameObject()->SetActive(false);
    }
    // The cell's own picture is fully transparent. It gives the button a surface over the whole
    // cell, since the visible pictures belong to the child card.
    K::AddImage(cellObj, "", Color::Clear());
    auto* button = cellObj->AddComponent<Button>();
    button->pressedScale = 0.95f;
    Ref<ItemUI> ref(cell);
    Click(button, [ref] {
        if (ItemUI* c = ref.get()) c->SelectItem();
    });
    return cell;
}

// Lays the sale overlay over a card, which must have the 190 by 236 size that ItemCell uses. The
// price pill shows whenever the overlay does. The gold frame and the check share one parent,
// stored as imgSelect and hidden at first, so a single SetActive marks or unmarks the card.
SellItemUI* SellMark(GameObject* card) {
    GameObject* sellObj = K::Place(card, "Sell", 0, 0, 190, 236);
    auto* sell = sellObj->AddComponent<SellItemUI>();
    GameObject* pill = K::Place(sellObj, "Price", 10, 190, 170, 40);
    K::AddSliced(pill, "panel_dark", K::kPanelBorder, 0.25f)->raycastTarget = false;
    Pic(pill, "Coin", "ui/icon_coin", 6, 4, 32, 32);
    sell->lblMoneySell = R(K::Label(pill, "", {40, 0, 126, 40}, {.size = 24, .color = K::kGold, .outline = 2}));
    GameObject* mark = K::Place(sellObj, "Selected", 0, 0, 190, 236);
    K::AddSliced(mark, "frame_gold", K::kPanelBorder, 0.4f)->raycastTarget = false;
    GameObject* check = K::Place(mark, "Check", 130, 6, 54, 54);
    K::AddImage(check, "toggle_check")->raycastTarget = false;
    mark->SetActive(false);
    sell->imgSelect = R(mark);
    return sell;
}

// Makes a scrolling grid whose ListItemUIController keeps the filter (heroType and itemType) and a
// factory for its cells; no cell is made here. The cell size given to ScrollGrid must match the
// card size in ItemCell. At a width of 1000 five columns fit: 5 * 190 + 4 * 11 = 994.
ListItemUIController* ItemGrid(GameObject* parent, const char* name, float x, float y, float w, float h,
                               data::CharacterType heroType, data::ItemType itemType, CellKind kind) {
    GridParts g = ScrollGrid(parent, name, x, y, w, h, {190, 236}, {11, 12});
    auto* list = g.view->AddComponent<ListItemUIController>();
    list->listItemUI = Ref<GameObject>(g.content);
    list->heroType = heroType;
    list->itemType = itemType;
    // Captures just `kind`, by value, so the factory can run at any time after this function has
    // returned.
    list->itemPrefabs = [kind](GameObject* container) { return ItemCell(container, kind); };
    // The note is a child of the view and not of the content, so the grid does not lay it out as a
    // cell. Material lists get a wording of their own.
    GameObject* empty =
        K::Label(g.view, Tr(heroType == data::CharacterType::Material ? "no_materials_yet" : "no_items_yet"),
                 {20, 60, w - 40, 200}, {.size = 34, .color = K::kParchment, .display = false, .outline = 3})
            ->gameObject();
    empty->SetActive(false);
    list->emptyNote = Ref<GameObject>(empty);
    return list;
}

// Builds an equip slot in which the inner positions and sizes are fractions of `size`, so one
// builder serves both forms of the hero panel: the icon is about 87 pixels in a slot of 128 and
// about 65 in one of 96. gameItemsType tells the controller which type of item the slot is for.
ItemEquipController* EquipSlot(GameObject* parent, data::ItemType type, float x, float y, float size) {
    GameObject* g = K::Place(parent, "Slot", x, y, size, size);
    auto* slot = g->AddComponent<ItemEquipController>();
    slot->gameItemsType = type;
    slot->_imgBg = R(Pic(g, "Rarity", "ui/slot_common", 0, 0, size, size, false));
    slot->imgItem = R(Pic(g, "Icon", "", size * 0.16f, size * 0.14f, size * 0.68f, size * 0.68f));
    slot->lblLevel = R(K::Label(g, "", {size * 0.1f, size * 0.7f, size * 0.8f, size * 0.28f},
                                {.size = size * 0.2f, .align = TextAnchor::Right, .outline = 3}));
    // Transparent surface that makes the full square of the slot respond to taps, even when no
    // item is shown.
    K::AddImage(g, "", Color::Clear());
    auto* b = g->AddComponent<Button>();
    b->pressedScale = 0.94f;
    Ref<ItemEquipController> ref(slot);
    Click(b, [ref] {
        if (auto* s = ref.get()) s->SelectItem();
    });
    return slot;
}

// Places a hero over a ground spot and returns the component on the inner "Hero" object, not on
// the outer "Figure"; HeroPanel relies on that parent link. The spot is created first so that it
// lies behind the hero. With h = 380 the hero reaches down to 364.8 and the spot starts at 334.4,
// so the feet stand on it.
HeroOutGameUI* Figure(GameObject* parent, float x, float y, float w, float h) {
    GameObject* g = K::Place(parent, "Figure", x, y, w, h);
    GameObject* spot = K::Place(g, "Spot", w * 0.12f, h - h * 0.12f, w * 0.76f, h * 0.14f);
    auto* spotImg = K::AddImage(spot, "battle/hero_spot");
    spotImg->raycastTarget = false;
    GameObject* f = K::Place(g, "Hero", 0, 0, w, h - h * 0.04f);
    // Added before HeroOutGameUI, so both components exist by the time UpdateReferences runs.
    f->AddComponent<HeroFigureUI>();
    auto* out = f->AddComponent<HeroOutGameUI>();
    out->UpdateReferences();
    return out;
}

// --- The hero panel -----------------------------------------------------------

namespace {

// Carries the five value labels from StatRows to HeroPanel, which stores them as Refs; the plain
// pointers are not kept beyond that.
struct StatLabels {
    Text *damage, *rate, *crit, *armor, *blood;
};

// Makes five rows with a caption on the left and an empty value on the right, and returns the
// values. `rowH` is the step and includes a gap of 6: at 46 a row is 40 high and its icon 32, and
// the caption starts at x = 46, clear of the icon.
StatLabels StatRows(GameObject* parent, float x, float y, float w, float rowH, float size) {
    StatLabels s{};
    // The order is fixed by the assignment at the end, which fills StatLabels by index. Moving a
    // row here without moving its field would show a value under the wrong caption.
    const std::pair<const char*, const char*> rows[] = {{"stat_damage", "damage"},
                                                        {"stat_rate", "rate"},
                                                        {"stat_crit", "crit"},
                                                        {"stat_armor", "armor"},
                                                        {"stat_blood", "blood"}};
    Text* values[5] = {};
    for (int i = 0; i < 5; ++i) {
        GameObject* row = K::Place(parent, "Stat", x, y + rowH * i, w, rowH - 6);
        K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.22f)->raycastTarget = false;
        Pic(row, "Icon", std::string("ui/") + rows[i].first, 6, 4, rowH - 14, rowH - 14);
        K::Label(row, Tr(rows[i].second), {rowH, 0, w * 0.5f, rowH - 6},
                 {.size = size, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
        values[i] = K::Label(row, "", {w * 0.5f, 0, w * 0.5f - 12, rowH - 6},
                             {.size = size, .align = TextAnchor::Right, .outline = 3});
    }
    s = {values[0], values[1], values[2], values[3], values[4]};
    return s;
}

}  // namespace

// Builds the popup under `parent` and returns its hidden root, which the caller hands to the skill
// icons. SkillDetailUI receives the references and runs the upgrade when the button is clicked.
engine::GameObject* SkillDetailPopup(GameObject* parent) {
    GameObject* root = K::Fill(parent, "PopupSkillDetail");
    K::PopupFrameParts f = K::PopupFrameOn(root, Tr("skills"), 900, 1080);
    auto* pc = K::AnimateFrame(f);
    // The icons keep references to this one instance and open it again for other skills, so
    // closing it must not destroy it.
    pc->_destroy = false;
    auto* d = root->AddComponent<SkillDetailUI>();
    GameObject* iconBox = K::Place(f.panel, "IconBox", 60, 110, 200, 200);
    K::AddImage(iconBox, "slot_epic")->raycastTarget = false;
    d->imgSkill = R(Pic(iconBox, "Icon", "", 24, 24, 152, 152));
    d->lblName = R(K::Label(f.panel, "", {290, 110, 560, 70},
                            {.size = 46, .align = TextAnchor::Left, .color = K::kGold, .outline = 4}));
    d->lblName->bestFit = true;
    d->lblName->minSize = 28;
    d->lblName->maxSize = 46;
    d->lblLevel = R(K::Label(f.panel, "", {290, 180, 300, 50}, {.size = 38, .align = TextAnchor::Left, .outline = 3}));
    d->lblDes =
        R(K::Label(f.panel, "", {290, 230, 560, 110},
                   {.size = 28, .align = TextAnchor::TopLeft, .color = K::kParchment, .display = false, .outline = 2}));
    d->lblDes->bestFit = true;
    d->lblDes->minSize = 18;
    d->lblDes->maxSize = 28;
    // The effect rows, stacked; only the rows with a value show.
    GameObject* rows = K::Place(f.panel, "Effects", 60, 350, 780, 440);
    rows->AddComponent<VerticalLayoutGroup>()->spacing = 6;
    // Each entry joins a Row member of SkillDetailUI to the key of its caption. Rows are created
    // in this order under the vertical layout, so the table also sets their order on screen.
    const std::pair<SkillDetailUI::Row SkillDetailUI::*, const char*> list[] = {
        {&SkillDetailUI::damageObj, "damage"},
        {&SkillDetailUI::slowObj, "slow"},
        {&SkillDetailUI::slowDurationObj, "slow_duration"},
        {&SkillDetailUI::stunObj, "stun"},
        {&SkillDetailUI::repelObj, "knockback"},
        {&SkillDetailUI::rangeObj, "range"},
        {&SkillDetailUI::coolDownObj, "cooldown"},
        {&SkillDetailUI::damageBulfObj, "damage_crease"},
        {&SkillDetailUI::rateBulfObj, "attack_speed"},
        {&SkillDetailUI::armorBulfObj, "armor"},
        {&SkillDetailUI::bloodBulfObj, "blood"},
        {&SkillDetailUI::regainBulfObj, "regain"},
        {&SkillDetailUI::regainBulfPercentObj, "regain_percent"},
        {&SkillDetailUI::critBulfObj, "crit"},
        {&SkillDetailUI::duarationBulfObj, "duaration"},
        {&SkillDetailUI::bonusKillObj, "bonus_damage_kill"},
        {&SkillDetailUI::castleRegainPercent, "castle_regain_pecent"},
    };
    // Rows are later reached through their member's obj and value, and start hidden. The caption
    // is stored together with its key, so its text can be looked up again without rebuilding the
    // popup. Eight visible rows take 8 * 50 + 7 * 6 = 442 pixels and end at 350 + 442 = 792, just
    // above the block at 800.
    for (const auto& [field, key] : list) {
        GameObject* row = GameObject::Create("Effect", rows);
        row->AddComponent<RectTransform>()->sizeDelta = {780, 50};
        K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.2f)->raycastTarget = false;
        Text* name =
            K::Label(row, Tr(key), {20, 0, 460, 50},
                     {.size = 28, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
        Text* value = K::Label(row, "", {480, 0, 280, 50}, {.size = 30, .align = TextAnchor::Right, .outline = 3});
        (d->*field).obj = R(row);
        (d->*field).value = R(value);
        d->staticLabels.emplace_back(key, R(name));
        row->SetActive(false);
    }
    // This text and the upgrade block below start at the same point, (60, 800), so they are
    // alternatives; neither is hidden here, which leaves the choice to SkillDetailUI.
    d->lblRequest =
        R(K::Label(f.panel, "", {60, 800, 780, 80}, {.size = 32, .color = Color{255, 120, 100, 255}, .outline = 3}));
    GameObject* up = K::Place(f.panel, "Upgrade", 60, 800, 780, 240);
    d->upgradeObj = R(up);
    d->lblUpgradeDetail = R(K::Label(up, "", {0, 0, 780, 44}, {.size = 28, .color = K::kGold, .outline = 3}));
    d->goldUpgrade = R(CostBox(up, "icon_coin", 40, 50, 320, 70));
    d->gemUpgrade = R(CostBox(up, "icon_gem", 420, 50, 320, 70));
    Button* b = K::MakeButton(up, "green", Tr("upgrade"), {230, 136, 320, 96}, 42);
    b->disabledSprite = "ui/button_grey";
    d->btnUpgrade = R(b);
    Ref<SkillDetailUI> ref(d);
    Click(b, [ref] {
        if (auto* s = ref.get()) s->UpgradeSkill();
    });
    if (f.close) {
        // The popup's own controller is the fallback for closing: when there is no
        // GamePopupController instance, the popup can still close itself.
        Ref<shell::PopupController> pref(pc);
        // The hub's close keeps the back key and the filter in step.
        f.close->onClick.Clear();
        Click(f.close, [pref] {
            if (auto* popups = GamePopupController::GetInstance())
                popups->ClosePopup();
            else if (auto* p = pref.get())
                p->ClosePopup();
        });
    }
    root->SetActive(false);
    return root;
}

namespace {

// Builds one skill icon. `place` becomes its skillID: HeroPanel passes 1 to 3 for the listed
// skills and 4 for the passive one. The object is 30 pixels taller than the picture to make room
// for the level: at size 92 it is 122 high, and the label runs from 86 to 122.
SkillUIController* SkillIcon(GameObject* parent, float x, float y, float size, int place, GameObject* popup) {
    GameObject* g = K::Place(parent, "Skill", x, y, size, size + 30);
    auto* icon = g->AddComponent<SkillUIController>();
    icon->skillID = place;
    icon->popupSkillDetail = Ref<GameObject>(popup);
    Pic(g, "Frame", "ui/slot_epic", 0, 0, size, size, false);
    icon->imgSkill = R(Pic(g, "Icon", "", size * 0.14f, size * 0.14f, size * 0.72f, size * 0.72f));
    GameObject* lock = K::Place(g, "Lock", size * 0.28f, size * 0.26f, size * 0.44f, size * 0.44f);
    K::AddImage(lock, "home_lock")->raycastTarget = false;
    lock->SetActive(false);
    icon->lockObj = R(lock);
    icon->lblLevel = R(K::Label(g, "", {-10, size - 6, size + 20, 36}, {.size = 24, .outline = 3}));
    // Covers the picture and the level text below it, so a tap on either one counts.
    K::AddImage(g, "", Color::Clear());
    auto* b = g->AddComponent<Button>();
    b->pressedScale = 0.92f;
    Ref<SkillUIController> ref(icon);
    Click(b, [ref] {
        if (auto* s = ref.get()) s->SelectSkill();
    });
    return icon;
}

}  // namespace

// Builds a hero panel in one of two forms. The compact one returns early, so its references to
// skills, level-up, evolution and pack stay unset and `skillPopup` is not used; code that works on
// a HeroUIController has to allow for that. The full form adds those parts, with the owned-hero
// buttons and the purchase offer as two layers over the same area.
HeroUIController* HeroPanel(GameObject* parent, float x, float y, float w, float h, bool full, GameObject* skillPopup) {
    GameObject* panel = K::Panel(parent, "panel_stone", {x, y, w, h}, nullptr);
    panel->name = "HeroPanel";
    auto* hero = panel->AddComponent<HeroUIController>();
    GameObject* badge = K::Place(panel, "Class", 24, 20, 64, 64);
    hero->_imgClassBagde = R(K::AddImage(badge, ""));
    hero->_imgClassBagde->preserveAspect = true;
    hero->_imgClassBagde->raycastTarget = false;
    if (!full) {
        // The compact look: figure and slots over name, level, combat power and stats.
        const float slot = 96, figW = w - slot - 60;
        // Four stars of 44 span 176 pixels, so starting 88 left of the middle centres them. The
        // full form does the same over its figure column.
        hero->_evolutionStars = Stars(panel, w / 2 - 88, 24, 4, 44);
        hero->_heroUI = R(Figure(panel, 20, 76, figW, 290));
        // The slots step down by 96 + 8 = 104, to y = 84, 188 and 292. With w = 470 they stand at
        // x = 350, and the figure beside them is 314 wide.
        hero->_itemEquipWeapon = R(EquipSlot(panel, data::ItemType::Weapon, w - slot - 24, 84, slot));
        hero->_itemEquipArmor = R(EquipSlot(panel, data::ItemType::Armor, w - slot - 24, 84 + slot + 8, slot));
        hero->_itemEquipArtifact =
            R(EquipSlot(panel, data::ItemType::Artifact, w - slot - 24, 84 + 2 * (slot + 8), slot));
        hero->_txtHeroName =
            R(K::Label(panel, "", {20, 372, w - 40, 48}, {.size = 38, .color = K::kGold, .outline = 4}));
        hero->_txtHeroName->bestFit = true;
        hero->_txtHeroName->minSize = 22;
        hero->_txtHeroName->maxSize = 38;
        hero->_txtLevel = R(K::Label(panel, "", {20, 418, w - 40, 40}, {.size = 30, .outline = 3}));
        GameObject* cpPill = K::Place(panel, "CP", 40, 460, w - 80, 48);
        K::AddSliced(cpPill, "panel_dark", K::kPanelBorder, 0.3f)->raycastTarget = false;
        hero->_txtCP = R(K::AddText(cpPill, "", {.size = 30, .color = K::kGold, .outline = 3}));
        hero->_txtCP->raycastTarget = false;
        // Five rows share the space from y = 520 down to 10 pixels above the bottom, and are never
        // taller than 46. A height of 760 gives (760 - 530) / 5 = 46 exactly; a lower panel gets
        // thinner rows.
        const float rows = std::min(46.0f, (h - 530) / 5);
        StatLabels stats = StatRows(panel, 24, 520, w - 48, rows, 26);
        hero->lblDamage = R(stats.damage);
        hero->lblAttachSpeed = R(stats.rate);
        hero->lblCrit = R(stats.crit);
        hero->lblAmor = R(stats.armor);
        hero->lblBlood = R(stats.blood);
        return hero;
    }
    const float figW = 360;
    // The left column: stars, the figure, name and level.
    hero->_evolutionStars = Stars(panel, 20 + figW / 2 - 88, 24, 4, 44);
    hero->_heroUI = R(Figure(panel, 20, 70, figW, 380));
    const float nameY = 460;
    hero->_txtHeroName = R(K::Label(panel, "", {20, nameY, figW, 54}, {.size = 40, .color = K::kGold, .outline = 4}));
    hero->_txtHeroName->bestFit = true;
    hero->_txtHeroName->minSize = 24;
    hero->_txtHeroName->maxSize = 40;
    hero->_txtLevel = R(K::Label(panel, "", {20, nameY + 52, figW, 44}, {.size = 32, .outline = 3}));
    GameObject* cpPill = K::Place(panel, "CP", 20, nameY + 100, figW, 52);
    K::AddSliced(cpPill, "panel_dark", K::kPanelBorder, 0.3f)->raycastTarget = false;
    hero->_txtCP = R(K::AddText(cpPill, "", {.size = 32, .color = K::kGold, .outline = 3}));
    hero->_txtCP->raycastTarget = false;

    // The slots, a column beside the figure.
    const float slotX = 20 + figW + 16, slot = 128;
    hero->_itemEquipWeapon = R(EquipSlot(panel, data::ItemType::Weapon, slotX, 40, slot));
    hero->_itemEquipArmor = R(EquipSlot(panel, data::ItemType::Armor, slotX, 40 + slot + 16, slot));
    hero->_itemEquipArtifact = R(EquipSlot(panel, data::ItemType::Artifact, slotX, 40 + 2 * (slot + 16), slot));

    // The stats.
    const float colX = slotX + slot + 20, colW = w - colX - 24;
    StatLabels stats = StatRows(panel, colX, 30, colW, 46, 28);
    hero->lblDamage = R(stats.damage);
    hero->lblAttachSpeed = R(stats.rate);
    hero->lblCrit = R(stats.crit);
    hero->lblAmor = R(stats.armor);
    hero->lblBlood = R(stats.blood);

    // The skill row and the info button.
    auto* skills = panel->AddComponent<ListSkillUIController>();
    // The icons sit in a row; hidden ones leave no gap.
    GameObject* skillRow = K::Place(panel, "Skills", colX, 270, colW, 126);
    skillRow->AddComponent<HorizontalLayoutGroup>()->spacing = 20;
    // The position passed is 0, 0 because the layout group places the icons.
    for (int i = 0; i < 3; ++i) skills->listSkill.emplace_back(SkillIcon(skillRow, 0, 0, 92, i + 1, skillPopup));
    // The passive skill is kept out of listSkill, but it is added to the same row last and so
    // appears after the other three.
    skills->passiveSkill = R(SkillIcon(skillRow, 0, 0, 92, 4, skillPopup));
    hero->listSkillUI = R(skills);
    Ref<HeroUIController> ref(hero);

    // The owned hero's buttons: level-up panel, evolution, use, info.
    GameObject* owned = K::Place(panel, "Owned", 0, 0, w, h);
    hero->listBtnUpgrade = R(owned);
    Button* info = IconButton(owned, "icon_info", figW - 60, 14, 76);
    Click(info, [ref] {
        if (auto* p = ref.get()) p->HeroInfoAction();
    });
    // This group has its own origin, so its children are placed relative to it: the cost boxes at
    // y = 54 lie at 448 + 54 = 502 in the panel.
    GameObject* upgrade = K::Place(owned, "LevelUp", colX - 10, 448, w - colX, 250);
    auto* up = upgrade->AddComponent<UpgradeHeroController>();
    hero->upgradeHeroController = R(up);
    GameObject* growth = K::Place(upgrade, "Growth", 0, 0, w - colX, 44);
    up->lblIncreaseDamage = R(IconLabel(growth, "stat_damage", 0, 0, 150, 40, 26, kGreen));
    up->lblIncreaseRate = R(IconLabel(growth, "stat_rate", 156, 0, 150, 40, 26, kGreen));
    up->lblIncreaseBlood = R(IconLabel(growth, "stat_blood", 312, 0, 160, 40, 26, kGreen));
    up->goldUpgrade = R(CostBox(upgrade, "icon_coin", 0, 54, 230, 60));
    up->gemUpgrade = R(CostBox(upgrade, "icon_gem", 240, 54, 200, 60));
    Button* one = K::MakeButton(upgrade, "green", Tr("upgrade"), {0, 124, 230, 96}, 38);
    one->disabledSprite = "ui/button_grey";
    up->btnUpgrade = R(one);
    Ref<UpgradeHeroController> upref(up);
    Click(one, [upref] {
        if (auto* u = upref.get()) u->UpgradeHero();
    });
    Button* many = K::MakeButton(upgrade, "orange", "", {240, 124, w - colX - 250, 96}, 30);
    // The button is made with an empty caption and gets its text here, which relies on it having a
    // Text child even so. The lookup comes before the price label is added, so it can't pick up
    // that one. The caption is then shifted by 20 to leave room for the price at y = 52.
    GameObject* manyLabel = many->gameObject()->GetComponentInChildren<Text>(true)->gameObject();
    manyLabel->GetComponent<Text>()->text = Tr("upgrade_max");
    manyLabel->GetComponent<RectTransform>()->anchoredPosition = {0, 20};
    up->lblUpgradeMaxPrice = R(
        K::Label(many->gameObject(), "", {10, 52, w - colX - 270, 36}, {.size = 26, .color = K::kGold, .outline = 3}));
    up->btnUpgradeMax = R(many->gameObject());
    Click(many, [upref] {
        if (auto* u = upref.get()) u->UpgradeMaxLevel();
    });
    // Figure returns the component on the inner object, so its parent is the whole figure with the
    // ground spot. The evolution effect uses the same target further down.
    up->upgradeParticle = hero->_heroUI ? R(hero->_heroUI->gameObject()->parent()) : Ref<GameObject>();
    hero->lblUpgradeTitle = R(K::Label(owned, "", {colX - 10, 404, w - colX, 40},
                                       {.size = 30, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    // At the top level: the evolution with its price.
    hero->goldEvolution = R(CostBox(owned, "icon_coin", colX - 10, 494, 230, 60));
    hero->gemEvolution = R(CostBox(owned, "icon_gem", colX + 230, 494, 200, 60));
    Button* evo = K::MakeButton(owned, "blue", Tr("evolution"), {colX - 10, 564, 440, 96}, 40);
    hero->btnEvolution = R(evo->gameObject());
    Click(evo, [ref] {
        if (auto* p = ref.get()) p->EvolutionHero();
    });
    hero->evolutionParticle = up->upgradeParticle;
    Button* use = K::MakeButton(owned, "green", "Use", {20, h - 96, figW, 80}, 36);
    use->disabledSprite = "ui/button_grey";
    // btnUsed is the caption and _btnUseState the button, so the text and the pressable state can
    // be changed apart from each other.
    hero->btnUsed = R(use->gameObject()->GetComponentInChildren<Text>(true));
    hero->_btnUseState = R(use);
    Click(use, [ref] {
        if (auto* p = ref.get()) p->UsedHeroAction();
    });

    // A hero not owned: its pack.
    GameObject* buy = K::Place(panel, "Pack", 0, 0, w, h);
    hero->listBtnBuy = R(buy);
    auto* pack = buy->AddComponent<HeroPackUI>();
    hero->heroPack = R(pack);
    K::Label(buy, Tr("home_hero_pack"), {colX - 10, 440, w - colX, 44},
             {.size = 34, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
    GameObject* currency = K::Place(buy, "Currency", colX - 10, 492, 56, 56);
    pack->imgCurrency = R(K::AddImage(currency, "icon_gem"));
    pack->imgCurrency->preserveAspect = true;
    // Disables just the Image and leaves its object active, so the default gem is not drawn before
    // the component is enabled again.
    pack->imgCurrency->SetEnabled(false);
    pack->lblPrice = R(
        K::Label(buy, "", {colX + 56, 490, w - colX - 66, 60}, {.size = 40, .align = TextAnchor::Left, .outline = 3}));
    Ref<HeroPackUI> pref(pack);
    Button* buyButton = K::MakeButton(buy, "orange", Tr("buy"), {colX - 10, 564, 210, 96}, 38);
    Click(buyButton, [pref] {
        if (auto* p = pref.get()) p->BuyAction();
    });
    Button* trial = K::MakeButton(buy, "blue", Tr("trial"), {colX + 210, 564, 220, 96}, 38);
    Click(trial, [pref] {
        if (auto* p = pref.get()) p->TrialAction();
    });
    buy->SetActive(false);
    return hero;
}

// --- The item detail panel ----------------------------------------------------

void ShowMaterialSources(const data::ItemModel& material) {
    // Opens a new sources popup under the popup hub and passes it the material. Without a hub, a
    // registered template or an instance it returns and nothing opens.
    GameObject* parent = nullptr;
    if (auto* popups = GamePopupController::GetInstance()) parent = popups->gameObject();
    if (!parent || !Templates::Exists(templates::kMaterialSources)) return;
    GameObject* popup = Templates::Instantiate(templates::kMaterialSources, parent);
    if (!popup) return;
    popup->SetActive(true);
    if (auto* pc = popup->GetComponent<shell::PopupController>()) {
        // Each call instantiates another popup, so a closed one has to go; otherwise they would
        // pile up under the hub. The flag is set before the popup is shown.
        pc->_destroy = true;
        pc->ShowPopup();
    }
    // The receiver is found through its interface, so the concrete class need not be known here.
    // This runs after ShowPopup, and a popup with no such component opens without being told the
    // material.
    for (auto& c : popup->components())
        if (auto* sources = dynamic_cast<IMaterialSources*>(c.get())) sources->SetItemId(material);
}

// Builds the item panel. The stat lines and the material sources start at the same height and are
// alternatives, with the sources hidden at first. Without `buttons` the function returns before
// the last row, leaving btnObj, the three buttons and the price references unset, and the stats
// get 220 pixels more.
ItemDetailUIController* ItemDetailPanel(GameObject* parent, float x, float y, float w, float h, bool buttons) {
    GameObject* panel = K::Panel(parent, "panel_stone", {x, y, w, h}, nullptr);
    panel->name = "ItemDetail";
    auto* d = panel->AddComponent<ItemDetailUIController>();
    // Narrow panels get a smaller icon, which leaves more width for the text beside it.
    const float icon = w < 700 ? 170 : 210;
    d->imgCenter = R(Pic(panel, "Rarity", "ui/slot_common", 30, 34, icon, icon, false));
    d->imgItems = R(Pic(panel, "Icon", "", 30 + icon * 0.15f, 34 + icon * 0.13f, icon * 0.7f, icon * 0.7f));
    // The text column starts after a margin of 30, the icon and a gap of 20, and keeps 30 free on
    // the right. With w = 1000 the icon is 210, so tx = 260 and tw = 710.
    const float tx = 50 + icon, tw = w - tx - 30;
    d->lblItemName = R(K::Label(panel, "", {tx, 34, tw, 60}, {.size = 42, .align = TextAnchor::Left, .outline = 4}));
    d->lblItemName->bestFit = true;
    d->lblItemName->minSize = 24;
    d->lblItemName->maxSize = 42;
    d->lblRare = R(K::Label(panel, "", {tx, 94, tw, 44}, {.size = 32, .align = TextAnchor::Left, .outline = 3}));
    d->lvlLevel = R(K::Label(panel, "", {tx, 138, tw * 0.5f, 44},
                             {.size = 32, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    GameObject* cls = K::Place(panel, "Class", tx, 186, 52, 52);
    d->imgClassInfo = R(K::AddImage(cls, ""));
    d->imgClassInfo->preserveAspect = true;
    d->imgClassInfo->raycastTarget = false;
    d->lblHeroType =
        R(K::Label(panel, "", {tx + 60, 186, tw - 60, 52},
                   {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
    // Who wears it.
    GameObject* using_ = K::Place(panel, "Using", w - 150, 150, 120, 150);
    GameObject* portrait = K::Place(using_, "Portrait", 10, 0, 100, 100);
    K::AddImage(portrait, "slot_common")->raycastTarget = false;
    d->imgHeroUsing = R(Pic(portrait, "Hero", "", 8, 8, 84, 84));
    K::Label(using_, "Using", {0, 100, 120, 40}, {.size = 26, .color = kGreen, .outline = 3});
    // Hidden until an item is known to be worn by a hero.
    using_->SetActive(false);
    d->objUsing = R(using_);

    // The stats, or where a material is found.
    const float statsY = 270, statsH = h - statsY - (buttons ? 330 : 110);
    GameObject* stats = K::Place(panel, "Stats", 30, statsY, w - 60, statsH);
    d->detailObj = R(stats);
    auto* list = stats->AddComponent<GameItemDetail>();
    // As many whole lines of 60 as fit: 300 gives 5, and the cast drops any remainder. The max
    // keeps one line even when the panel is so low that statsH is small or negative.
    const int lines = std::max(1, static_cast<int>(statsH / 60));
    for (int i = 0; i < lines; ++i) {
        GameObject* row = K::Place(stats, "Line", 0, 60.0f * i, w - 60, 54);
        K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.22f)->raycastTarget = false;
        auto* line = row->AddComponent<ItemLineUI>();
        line->lblName = R(
            K::Label(row, "", {16, 0, (w - 60) * 0.48f, 54},
                     {.size = 28, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
        line->lblIndex = R(K::Label(row, "", {(w - 60) * 0.45f, 0, (w - 60) * 0.25f, 54},
                                    {.size = 30, .align = TextAnchor::Right, .outline = 3}));
        // Starts 6 pixels after 72% of the row and ends 10 before its right edge, so it stays
        // clear of the value, which ends at 70%.
        GameObject* up = K::Place(row, "Growth", (w - 60) * 0.72f + 6, 8, (w - 60) * 0.28f - 16, 38);
        K::AddSliced(up, "panel_wood", K::kPanelBorder, 0.2f)->raycastTarget = false;
        line->lblLvUp = R(K::AddText(up, "", {.size = 24, .color = kGreen, .outline = 2}));
        line->lblLvUp->raycastTarget = false;
        // The lines are made ahead and hidden, so showing an item means filling and activating
        // some of them rather than creating new ones.
        row->SetActive(false);
        list->listItemLineUI.emplace_back(line);
    }
    d->gameItemDetail = R(list);
    GameObject* sources = K::Place(panel, "Sources", 30, statsY, w - 60, 200);
    d->langMapCollect = R(K::Label(sources, "", {0, 0, w - 60, 60},
                                   {.size = 34, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    Button* where = K::MakeButton(sources, "blue", Tr("material_sources"), {0, 70, 420, 90}, 34);
    Ref<ItemDetailUIController> ref(d);
    Click(where, [ref] {
        // The current item is read at the moment of the tap, so one panel serves one item after
        // another. A tap before any item is set does nothing.
        if (auto* p = ref.get(); p && p->curItem) ShowMaterialSources(*p->curItem);
    });
    sources->SetActive(false);
    d->mapCollectOBj = R(sources);
    d->lblItemDes =
        R(K::Label(panel, "", {30, statsY + statsH + 6, w - 60, 90},
                   {.size = 26, .align = TextAnchor::TopLeft, .color = K::kParchment, .display = false, .outline = 2}));
    d->lblItemDes->bestFit = true;
    d->lblItemDes->minSize = 16;
    d->lblItemDes->maxSize = 26;
    if (!buttons) return d;

    // The buttons: equip (with the hint), upgrade, and sell with the price.
    GameObject* row = K::Place(panel, "Buttons", 0, h - 230, w, 230);
    d->btnObj = R(row);
    d->lblEquip = R(K::Label(row, "", {30, 0, w - 60, 40}, {.size = 26, .color = kGreen, .outline = 2}));
    // The 100 is two margins of 30 and two gaps of 20. With w = 1000 each button is 300 wide, and
    // they stand at x = 30, 350 and 670.
    const float bw = (w - 100) / 3;
    Button* equip = K::MakeButton(row, "green", Tr("equip"), {30, 50, bw, 96}, 36);
    equip->disabledSprite = "ui/button_grey";
    d->btnEquip = R(equip);
    Click(equip, [ref] {
        if (auto* p = ref.get()) p->EquipAction();
    });
    Button* upgrade = K::MakeButton(row, "orange", Tr("upgrade"), {50 + bw, 50, bw, 96}, 36);
    d->btnUpgrade = R(upgrade);
    // The caption is kept apart from the button so that its text can be changed; the sell button
    // below does the same.
    d->langUpgrade = R(upgrade->gameObject()->GetComponentInChildren<Text>(true));
    Click(upgrade, [ref] {
        if (auto* p = ref.get()) p->UpgradeAction();
    });
    Button* sell = K::MakeButton(row, "red", Tr("sell"), {70 + 2 * bw, 50, bw, 96}, 36);
    d->btnSell = R(sell);
    d->langSell = R(sell->gameObject()->GetComponentInChildren<Text>(true));
    Click(sell, [ref] {
        if (auto* p = ref.get()) p->SellItemAction();
    });
    // Uses the x and width of the sell button, so the price stands directly beneath it, 6 pixels
    // lower.
    GameObject* price = K::Place(row, "Price", 70 + 2 * bw, 152, bw, 56);
    K::AddSliced(price, "panel_dark", K::kPanelBorder, 0.3f)->raycastTarget = false;
    d->imgCoinsGem = R(Pic(price, "Coin", "ui/icon_coin", 8, 6, 44, 44));
    d->lblSellMoney = R(K::Label(price, "", {56, 0, bw - 66, 56}, {.size = 30, .color = K::kGold, .outline = 3}));
    return d;
}

}  // namespace quorvel::home::widgets
