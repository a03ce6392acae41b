// The craft tab page: the crafting panel over the recipe list, and the
// material grid beside an item detail; and the crafted-item reward popup.
#include <array>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "home/craft/CraftTabController.h"
#include "home/craft/DetailCraftUI.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/craft/ListMaterialCraftUI.h"
#include "home/craft/MaterialRecipeItemUI.h"
#include "home/craft/PopupCraftReward.h"
#include "home/heroes/HeroOutGameUI.h"
#include "home/items/GameItemDetail.h"
#include "home/items/ItemDetailUIController.h"
#include "home/items/ListItemUIController.h"
#include "home/popups/GamePopupController.h"
#include "home/sell/SellItemUI.h"
#include "home/templates/HeroScreens.h"
#include "home/templates/HomeBuilders.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::home {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using widgets::R;
using widgets::Tr;

namespace {

// The vertical layout of the page: the 80 high tab row ends at 266, the panel runs from 276 to 966
// and the list from 976 to 1706, with gaps of 10. A change to one value has to be carried into
// those below it.
constexpr float kTop = 186, kPanelY = 276, kPanelH = 690, kListY = 976, kListH = 730;
constexpr float kSlotW = 160, kSlotH = 196;

// Shows its object while a watched button is hidden (the crafting panel's hint).
class ShowWhileHidden : public Component {
public:
    // While this is empty the text keeps its present state.
    Ref<Button> watched;

protected:
    // Switches the Text component instead of the object, because an inactive object would get no
    // further updates and the hint could not come back. Checking late in the frame picks up
    // changes the normal updates made to the button.
    void LateUpdate() override {
        auto* b = watched.get();
        auto* text = GetComponent<Text>();
        if (b && text) text->SetEnabled(!b->gameObject()->activeSelf());
    }
};

// Makes a crafting slot for a material or, with recipe set, for the recipe itself. The recipe slot
// differs in its frame and takes no taps.
MaterialRecipeItemUI* Slot(GameObject* parent, const char* name, bool recipe) {
    GameObject* g = K::Place(parent, name, 0, 0, kSlotW, kSlotH);
    auto* rt = g->GetComponent<RectTransform>();
    // Anchored to the parent's top left corner with the pivot in its own middle, exactly as Anchor
    // does, so an anchor's anchoredPosition can be copied to a slot unchanged. A different corner
    // or pivot here would shift the slots away from their anchors.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0.5f};
    auto* slot = g->AddComponent<MaterialRecipeItemUI>();
    GameObject* frame = K::Place(g, "Frame", 20, 0, 120, 120);
    K::AddImage(frame, recipe ? "slot_rare" : "slot_common")->raycastTarget = false;
    GameObject* icon = K::Place(frame, "Icon", 18, 16, 84, 84);
    slot->imgMaterial = R(K::AddImage(icon, ""));
    slot->imgMaterial->preserveAspect = true;
    slot->imgMaterial->raycastTarget = false;
    // Off until there is a picture, since an image without a sprite would draw as a plain block.
    slot->imgMaterial->SetEnabled(false);
    slot->lblName = R(K::Label(g, "", {0, 120, kSlotW, 36}, {.size = 22, .color = K::kParchment, .outline = 2}));
    slot->lblName->bestFit = true;
    slot->lblName->minSize = 14;
    slot->lblName->maxSize = 22;
    slot->lblNumb = R(K::Label(g, "", {0, 154, kSlotW, 40}, {.size = 30, .outline = 3}));
    if (!recipe) {
        // The frame and the icon ignore taps, so this invisible image is what the button is hit
        // through.
        K::AddImage(g, "", Color::Clear());
        auto* b = g->AddComponent<Button>();
        b->pressedScale = 0.95f;
        Ref<MaterialRecipeItemUI> ref(slot);
        b->onClick.Connect([ref] {
            if (auto* s = ref.get()) s->ShowItemDetail();
        });
    }
    return slot;
}

// Marks a spot by its centre, with cy counted downwards from the top. The position is stored with
// y turned round, as the interface axis points up: 230, 190 becomes 230, -190.
GameObject* Anchor(GameObject* parent, const char* name, float cx, float cy) {
    GameObject* g = K::Place(parent, name, cx - 70, cy - 70, 140, 140);
    auto* rt = g->GetComponent<RectTransform>();
    // Anchors and slots share the same corner, so a slot goes where an anchor sits.
    rt->anchoredPosition = {cx, -cy};
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0.5f, 0.5f};
    K::AddImage(g, "glow", Color{255, 220, 140, 70})->raycastTarget = false;
    // An inactive anchor still holds its position, so it can guide the layout without its glow
    // being seen.
    g->SetActive(false);
    return g;
}

// Builds the panel around two components that need each other: DetailCraftUI for the chosen recipe
// and its buttons, ListMaterialCraftUI for the slots and the animation. The order matters near the
// end, where the tap lock must lie over the buttons and the empty state is set after the wiring.
DetailCraftUI* CraftingPanel(GameObject* parent) {
    GameObject* panel = K::Panel(parent, "panel_stone", {20, kPanelY, 1040, kPanelH}, nullptr);
    panel->name = "Crafting";
    auto* craft = panel->AddComponent<DetailCraftUI>();
    craft->lblName = R(K::Label(panel, "", {200, 20, 640, 56}, {.size = 42, .color = K::kGold, .outline = 4}));
    craft->lblName->bestFit = true;
    craft->lblName->minSize = 24;
    craft->lblName->maxSize = 42;
    craft->lblType = R(K::Label(panel, "", {200, 74, 640, 40}, {.size = 30, .color = K::kParchment, .outline = 3}));
    // The product in the middle, in its rarity frame.
    GameObject* frame = K::Place(panel, "Product", 420, 170, 200, 200);
    auto* rarity = frame->AddComponent<GameItemTypeUI>();
    rarity->imgCenter = R(K::AddImage(frame, "slot_common"));
    // A margin of 36 around 128 fills the 200 frame evenly. The frame's own centre is 520, 270,
    // the same point as posCenter below.
    GameObject* icon = K::Place(frame, "Icon", 36, 36, 128, 128);
    craft->imgItem = R(K::AddImage(icon, "home_tab_craft"));
    craft->imgItem->preserveAspect = true;
    craft->defaultSpriteItem = "ui/home_tab_craft";
    craft->rarityFrame = R(rarity);

    // The layout: anchors around the product and the seven slots.
    GameObject* layoutObj = K::Fill(panel, "Layout");
    auto* layout = layoutObj->AddComponent<ListMaterialCraftUI>();
    // Two fields of the panel take the same layout, and the layout points back at the panel, so
    // either can call the other.
    craft->materialCraftUI = R(layout);
    craft->_materialList = R(layout);
    layout->detailCraft = R(craft);
    // The side anchors lie 290 to the left and right of the centre line at 520: x 230 and x 810.
    // The top and bottom ones sit on that line.
    layout->posUpLeft = R(Anchor(layoutObj, "posUpLeft", 230, 190));
    layout->posUp = R(Anchor(layoutObj, "posUp", 520, 100));
    layout->posUpRight = R(Anchor(layoutObj, "posUpRight", 810, 190));
    layout->posBottomLeft = R(Anchor(layoutObj, "posBottomLeft", 230, 420));
    layout->posBottomRight = R(Anchor(layoutObj, "posBottomRight", 810, 420));
    layout->posBottom = R(Anchor(layoutObj, "posBottom", 520, 500));
    layout->posCenter = R(Anchor(layoutObj, "posCenter", 520, 270));
    // The one anchor that is shown, as a glow around the product.
    layout->posCenter->SetActive(true);
    // The loop takes its bound from the layout class, so the array is filled whole if the count
    // changes. The recipe slot is kept apart in recipeUI.
    for (size_t i = 0; i < ListMaterialCraftUI::kSlots; ++i)
        layout->materials[i] = R(Slot(layoutObj, "Material", false));
    layout->recipeUI = R(Slot(layoutObj, "RecipeSlot", true));
    layout->recipeUI->defaultMaterialImg = "ui/home_scroll";
    GameObject* sparkle = K::Place(layoutObj, "Sparkle", 420, 170, 200, 200);
    K::AddImage(sparkle, "glow", Color{255, 200, 90, 220})->raycastTarget = false;
    sparkle->SetActive(false);
    layout->particleCraft = R(sparkle);
    // Larger than the sparkle but with the same centre: 360 + 160 = 520 and 110 + 160 = 270. Both
    // effects start hidden.
    GameObject* flash = K::Place(layoutObj, "Flash", 360, 110, 320, 320);
    K::AddImage(flash, "glow", Color{255, 255, 220, 255})->raycastTarget = false;
    flash->SetActive(false);
    layout->particleEnd = R(flash);

    // The price, the fill and craft buttons.
    GameObject* price = widgets::CostBox(panel, "icon_coin", 790, 24, 230, 70);
    craft->lblPrice = R(price->GetComponentInChildren<Text>(true));
    Button* fill = K::MakeButton(panel, "blue", "", {40, 580, 360, 96}, 34);
    // Looked up before the gem count is added to the same button, so the search cannot return that
    // text instead.
    GameObject* fillLabel = fill->gameObject()->GetComponentInChildren<Text>(true)->gameObject();
    fillLabel->GetComponent<Text>()->text = Tr("fill_materials");
    // Moved left by 40 to leave room for the gem icon and the count at the right end.
    fillLabel->GetComponent<RectTransform>()->anchoredPosition = {-40, 4};
    GameObject* gem = K::Place(fill->gameObject(), "Gems", 250, 18, 100, 60);
    K::AddImage(gem, "icon_gem")->preserveAspect = true;
    layout->lblNumbFillgems = R(K::Label(fill->gameObject(), "", {230, 50, 120, 40}, {.size = 26, .outline = 3}));
    // The same button goes to both components, to the layout as an object and to the panel as a
    // Button.
    layout->btnFillMaterial = R(fill->gameObject());
    craft->btnFillMaterial = R(fill);
    Ref<ListMaterialCraftUI> lref(layout);
    fill->onClick.Connect([lref] {
        if (auto* l = lref.get()) l->FillAllMaterial();
    });
    Button* go = K::MakeButton(panel, "green", Tr("craft"), {640, 580, 360, 96}, 42);
    craft->btnCraft = R(go);
    craft->lblCraft = R(go->gameObject()->GetComponentInChildren<Text>(true));
    Ref<DetailCraftUI> cref(craft);
    go->onClick.Connect([cref] {
        if (auto* c = cref.get()) c->CraftItemAction();
    });
    // While the animation runs nothing on the panel takes a tap.
    GameObject* lock = K::Fill(panel, "Lock");
    // An invisible image over the whole panel, made after the buttons so that it lies above them
    // and catches the taps while it is active. Made any earlier, it would leave the later buttons
    // reachable.
    K::AddImage(lock, "", Color::Clear());
    lock->SetActive(false);
    layout->bgLockAction = R(lock);
    craft->lblName->text.clear();
    // Puts the panel into its state without a recipe. It comes after the labels, layout and
    // buttons are assigned, so the call finds them in place.
    craft->SetRecipeData(nullptr);
    // The empty panel says what to do.
    GameObject* hint = K::Label(panel, Tr("pick_recipe"), {40, 590, 960, 80},
                                {.size = 34, .color = K::kParchment, .display = false, .outline = 3})
                           ->gameObject();
    Ref<GameObject> hintRef(hint);
    Ref<Button> craftRef(go);
    // The hint stands on the row of the fill and craft buttons, y 590 against 580, so it may
    // appear just while the craft button is gone.
    hint->AddComponent<ShowWhileHidden>()->watched = craftRef;
    return craft;
}

// Makes one cell of a recipe list. With sell set, it carries a sell mark in place of the strip
// that says the recipe can be crafted.
ItemRecipeUI* RecipeCell(GameObject* container, bool sell) {
    GameObject* card = K::ListCell(container, 190, 236, "panel_dark", 0.32f);
    // The component and the button go on the outer object, and the card inside holds what is seen.
    GameObject* cellObj = card->parent();
    auto* cell = cellObj->AddComponent<ItemRecipeUI>();
    GameObject* bg = K::Place(card, "Rarity", 25, 10, 140, 140);
    cell->imgCenter = R(K::AddImage(bg, "slot_common"));
    cell->imgCenter->raycastTarget = false;
    GameObject* icon = K::Place(bg, "Icon", 20, 18, 100, 100);
    cell->imgRecipe = R(K::AddImage(icon, ""));
    cell->imgRecipe->preserveAspect = true;
    cell->imgRecipe->raycastTarget = false;
    GameObject* kind = K::Place(card, "Kind", 140, 6, 44, 44);
    cell->imgRecipeType = R(K::AddImage(kind, ""));
    cell->imgRecipeType->preserveAspect = true;
    cell->imgRecipeType->raycastTarget = false;
    cell->sprWeapon = {"ui/slot_bow", "ui/slot_sword", "ui/slot_staff"};
    // Three equal entries keep this list as long as sprWeapon, so an index that fits one fits the
    // other.
    cell->sprArmor = {"ui/slot_armor", "ui/slot_armor", "ui/slot_armor"};
    cell->sprArtifact = "ui/slot_artifact";
    cell->sprMaterial = "ui/icon_material";
    // Overlaps the lower part of the rarity frame, which ends at y 150, and is made after it so
    // the number stays readable on top.
    cell->lblNumb = R(K::Label(card, "", {30, 116, 130, 30}, {.size = 26, .align = TextAnchor::Right, .outline = 3}));
    cell->lblName = R(K::Label(card, "", {6, 152, 178, 40}, {.size = 24, .color = K::kParchment, .outline = 3}));
    cell->lblName->bestFit = true;
    cell->lblName->minSize = 14;
    cell->lblName->maxSize = 24;
    GameObject* can = K::Place(card, "CanCraft", 6, 192, 178, 36);
    K::AddSliced(can, "panel_wood", K::kPanelBorder, 0.2f)->raycastTarget = false;
    K::AddText(can, Tr("can_craft"), {.size = 22, .color = Color{120, 230, 110, 255}, .outline = 2})->raycastTarget =
        false;
    can->SetActive(false);
    cell->canCraftObj = R(can);
    GameObject* news = K::Badge(card, "NEW", 186, 40);
    news->SetActive(false);
    cell->imgNews = R(news);
    if (sell) {
        can->SetActive(false);
        // Dropping the reference keeps the cell from showing the strip again later; the object
        // itself stays, hidden.
        cell->canCraftObj.reset();
        cell->_sellItemUI = R(widgets::SellMark(card));
    }
    K::AddImage(cellObj, "", Color::Clear());
    auto* b = cellObj->AddComponent<Button>();
    b->pressedScale = 0.95f;
    Ref<ItemRecipeUI> ref(cell);
    b->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->SelectRecipe();
    });
    return cell;
}

}  // namespace

// Builds a scrolling recipe list that other pages can use too, as it stands outside the unnamed
// namespace. The cell size given to the grid matches the 190 by 236 in RecipeCell.
ListItemRecipeUI* RecipeList(GameObject* parent, float x, float y, float w, float h, bool sell) {
    widgets::GridParts g = widgets::ScrollGrid(parent, "Recipes", x, y, w, h, {190, 236}, {11, 12});
    auto* list = g.view->AddComponent<ListItemRecipeUI>();
    list->listItemUI = R(g.content);
    // Copies sell into the factory, so cells made later are of the same kind as the first one.
    list->cellTemplate = [sell](GameObject* container) { return RecipeCell(container, sell); };
    // One cell is made at once and entered in the list; further ones come from cellTemplate.
    list->listItemRecipeUI.emplace_back(RecipeCell(g.content, sell));
    GameObject* empty = K::Label(g.view, Tr("no_recipes_yet"), {0, 40, w, 160},
                                 {.size = 34, .color = K::kParchment, .display = false, .outline = 3})
                            ->gameObject();
    // Hidden until the list component finds that there is nothing to show.
    empty->SetActive(false);
    list->emptyNote = R(empty);
    return list;
}

// Lays two full-size sides over each other, recipes and materials, and lets a tab row choose
// between them. The recipe side is built first, and the link from its layout to the material grid
// is made at the end, when both exist.
CraftTabController* BuildCraftPage(GameObject* page) {
    auto* tab = page->AddComponent<CraftTabController>();
    GameObject* recipes = K::Fill(page, "RecipeSide");
    GameObject* materials = K::Fill(page, "MaterialSide");
    Ref<GameObject> rref(recipes), mref(materials);
    auto sides = widgets::TabRow(page, {Tr("recipe"), Tr("material")}, 20, kTop, 1040, 80, 36, [rref, mref](int side) {
        // Both sides are set on each tap, so one is shown and the other hidden whichever was open
        // before: 0 for recipes, 1 for materials.
        if (auto* r = rref.get()) r->SetActive(side == 0);
        if (auto* m = mref.get()) m->SetActive(side == 1);
    });
    tab->btnRecipe = R(sides[0]);
    tab->lblRecipe.emplace_back(sides[0]->gameObject()->GetComponentInChildren<Text>(true));
    tab->lblMaterial.emplace_back(sides[1]->gameObject()->GetComponentInChildren<Text>(true));

    // Recipes: the crafting panel over the list, with its kind and class filters.
    CraftingPanel(recipes);
    GameObject* listPanel = K::Panel(recipes, "panel_wood", {20, kListY, 1040, kListH}, nullptr);
    // Starts below the two filter rows and takes 730 - 198 = 532, so it ends at 710 and leaves 20
    // at the bottom of the panel.
    ListItemRecipeUI* list = RecipeList(listPanel, 20, 178, 1000, kListH - 198, false);
    Ref<ListItemRecipeUI> lref(list);
    // Kinds on the first row, classes on the second; the list starts with every recipe.
    widgets::TabRow(
        listPanel,
        {Tr("weapon"), Tr("armor"), Tr("artifact"), Tr("material"), Tr("Knight"), Tr("Archer"), Tr("Magic"),
         Tr("all_items")},
        24, 14, 992, 70, 30,
        [lref](int t) {
            // One row of numbers covers both filters. Tabs 0 to 3 become kinds 1 to 4, so armor,
            // tab 1, asks for kind 2. Tabs 4 to 7 become classes 0 to 3, so Magic, tab 6, asks for
            // class 2 and the last tab for class 3.
            auto* l = lref.get();
            if (!l) return;
            // A filter of the other row is forgotten, so pressing it again draws it.
            if (t < 4) {
                // Reset before the call, so the selection already runs with the class filter
                // cleared.
                l->characterType = -1;
                l->SelectRecipeType(t + 1);
            } else {
                l->curTabType = 0;
                l->SelectRecipeCharacterType(t - 4);
            }
        },
        -1, 4);

    // Materials: the detail of the one picked over the grid.
    tab->itemDetailUIController = R(widgets::ItemDetailPanel(materials, 20, kPanelY, 1040, kPanelH, false));
    GameObject* gridPanel = K::Panel(materials, "panel_wood", {20, kListY, 1040, kListH}, nullptr);
    ListItemUIController* grid =
        widgets::ItemGrid(gridPanel, "Materials", 20, 24, 1000, kListH - 44, data::CharacterType::Material,
                          data::ItemType::All, widgets::CellKind::Craft);
    grid->showFistItem = true;
    // Hidden after it is built, to agree with the recipe side being open at the start.
    materials->SetActive(false);
    // The crafting layout reloads the materials it used.
    if (auto* layout = recipes->GetComponentInChildren<ListMaterialCraftUI>(true)) layout->listMaterialUI = R(grid);
    return tab;
}

namespace {

// One builder serves both rewards, with the ally flag changing just the name and the title. Item
// picture and ally figure are both built, so PopupCraftReward can show either.
void CraftRewardPopup(GameObject& root, bool ally) {
    root.name = ally ? "PopupAlliesReward" : "PopupCraftReward";
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr(ally ? "new_ally" : "new_item"), 820, 1000, -1, false);
    auto* pc = K::AnimateFrame(f);
    pc->_destroy = false;
    auto* reward = root.AddComponent<PopupCraftReward>();
    reward->lblTitle = R(f.title);
    GameObject* glow = K::Place(f.panel, "Glow", 160, 100, 500, 500);
    reward->_imgGlow = R(K::AddImage(glow, "glow"));
    reward->_imgGlow->raycastTarget = false;
    // Shares its centre with the glow: 260 + 150 and 160 + 250 both give 410, half of the 820
    // panel, and both lie at y 350.
    GameObject* frame = K::Place(f.panel, "Frame", 260, 200, 300, 300);
    reward->_imgItemBG = R(K::AddImage(frame, "slot_common"));
    GameObject* icon = K::Place(frame, "Icon", 50, 46, 200, 200);
    reward->_imgItemIcon = R(K::AddImage(icon, ""));
    reward->_imgItemIcon->preserveAspect = true;
    reward->_alliesUI = R(widgets::Figure(f.panel, 210, 120, 400, 420));
    // The holder stays active while the figure itself is off, so switching on the figure alone is
    // enough to show it.
    reward->_alliesUI->gameObject()->parent()->SetActive(true);
    reward->_alliesUI->gameObject()->SetActive(false);
    reward->_txtRarity = R(K::Label(f.panel, "", {60, 540, 700, 56}, {.size = 40, .outline = 4}));
    reward->_txtItemName = R(K::Label(f.panel, "", {60, 600, 700, 70}, {.size = 50, .color = K::kGold, .outline = 4}));
    reward->_txtItemName->bestFit = true;
    reward->_txtItemName->minSize = 28;
    reward->_txtItemName->maxSize = 50;
    GameObject* stat = K::Place(f.panel, "Stat", 210, 690, 400, 70);
    K::AddSliced(stat, "panel_dark", K::kPanelBorder, 0.3f)->raycastTarget = false;
    GameObject* statIcon = K::Place(stat, "Icon", 10, 6, 58, 58);
    reward->_imgStatIcon = R(K::AddImage(statIcon, ""));
    reward->_imgStatIcon->preserveAspect = true;
    reward->_txtStatName =
        R(K::Label(stat, "", {80, 0, 170, 70},
                   {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
    reward->_txtStatValue =
        R(K::Label(stat, "", {250, 0, 136, 70}, {.size = 34, .align = TextAnchor::Right, .outline = 3}));
    // The whole row as one object, so the icon, name and value can be hidden together.
    reward->statLine = R(stat);
    // The first strings are keys, not captions, so they are not translated like the texts on
    // screen.
    reward->_statIcons = {{"Damage", "ui/stat_damage"},
                          {"Armor", "ui/stat_armor"},
                          {"Blood", "ui/stat_blood"},
                          {"Rate", "ui/stat_rate"},
                          {"Crit", "ui/stat_crit"}};
    Button* claim = K::MakeButton(f.panel, "green", Tr("claim"), {250, 820, 320, 110}, 46);
    // No click handler is connected here, unlike the buttons of the craft page; the component just
    // receives the button.
    reward->_btnClaim = R(claim);
    reward->langClaim = R(claim->gameObject()->GetComponentInChildren<Text>(true));
    root.SetActive(false);
}

}  // namespace

// Two template names share one builder, and the flag fixed in each lambda decides which reward it
// makes. Nothing is built until a template is used.
void RegisterCraftScreens() {
    Templates::Register(GamePopupController::kPopupCraftReward,
                        [](GameObject& root, bool&) { CraftRewardPopup(root, false); });
    Templates::Register(GamePopupController::kPopupAlliesReward,
                        [](GameObject& root, bool&) { CraftRewardPopup(root, true); });
}

}  // namespace quorvel::home
