// The item popup of the home hub and the popup host's item detail.
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "home/allies/HeroSupportDetailUI.h"
#include "home/craft/RecipeDetailUI.h"
#include "home/heroes/HeroOutGameUI.h"
#include "home/heroes/HeroUIController.h"
#include "home/items/DetailGameItemController.h"
#include "home/items/ItemDetailUIController.h"
#include "home/items/ItemUpgradeController.h"
#include "home/items/PopupItemsController.h"
#include "home/popups/GamePopupController.h"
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

// Gives a panel's close button one handler that picks the closing path at click time. If the hub's
// current popup is this one, the hub closes it through its own ClosePopup; in other cases,
// including when there is no hub instance, the popup closes itself. A null button is skipped
// without error.
void CloseThroughHub(Button* close, shell::PopupController* pc) {
    if (!close) return;
    // Handlers already on the button go first, otherwise a click could run both an earlier close
    // and this one.
    close->onClick.Clear();
    // The handler outlives this call, so it keeps a Ref and tests it on click instead of holding
    // the raw pointer. If the popup is gone by then, the click does nothing.
    Ref<shell::PopupController> ref(pc);
    close->onClick.Connect([ref] {
        shell::PopupController* p = ref.get();
        if (!p) return;
        // Comparing game objects matters when the hub has a different popup current: calling the
        // hub then would close that other popup instead of this one.
        if (auto* popups = GamePopupController::GetInstance(); popups && popups->curPopup.get() == p->gameObject())
            popups->ClosePopup();
        else
            p->ClosePopup();
    });
}

// Builds the upgrade window as a child filling the given parent and returns its controller with
// the window hidden. ItemPopup calls it once and hands the same controller to its three detail
// panels, so they share one window.
ItemUpgradeController* UpgradePanel(GameObject* parent) {
    GameObject* root = K::Fill(parent, "Upgrade");
    K::PopupFrameParts f = K::PopupFrameOn(root, Tr("upgrade"), 800, 620);
    auto* pc = K::AnimateFrame(f);
    pc->_destroy = false;
    auto* up = root->AddComponent<ItemUpgradeController>();
    // The two cost boxes span the same width as the buttons below: 80 to 380 and 420 to 720,
    // against a button from 80 to 720.
    up->goldUpgrade = R(widgets::CostBox(f.panel, "icon_coin", 80, 120, 300, 76));
    up->gemUpgrade = R(widgets::CostBox(f.panel, "icon_gem", 420, 120, 300, 76));
    Button* one = K::MakeButton(f.panel, "green", Tr("upgrade"), {80, 240, 640, 110}, 44);
    up->btnUpgrade = R(one->gameObject());
    Ref<ItemUpgradeController> ref(up);
    one->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->UpgradeAction();
    });
    Button* many = K::MakeButton(f.panel, "orange", Tr("upgrade_max"), {80, 380, 640, 130}, 40);
    // The caption moves off the button's centre to leave room for the price, which takes 76 to 120
    // of the button's 130 height.
    many->gameObject()->GetComponentInChildren<Text>(true)->GetComponent<RectTransform>()->anchoredPosition = {0, 22};
    up->lblUpgradeMaxPrice =
        R(K::Label(many->gameObject(), "", {20, 76, 600, 44}, {.size = 30, .color = K::kGold, .outline = 3}));
    up->btnUpgradeMax = R(many->gameObject());
    many->onClick.Connect([ref] {
        if (auto* u = ref.get()) u->UpgradeMaxLevel();
    });
    up->upgradeParticle = R(f.panel);
    root->SetActive(false);
    return up;
}

// Builds one wide panel for a single item and two narrow ones for comparing, then the upgrade
// window, all under one root. The wide panel runs from 100 to 980; the narrow ones run from 10 to
// 535 and from 545 to 1070, leaving a gap of 10 between them.
void ItemPopup(GameObject& root) {
    root.name = "PopupItemDetail";
    root.AddComponent<RectTransform>()->Stretch();
    K::AddImage(&root, "", Color::Clear());
    // There is no popup frame on this root, so the popup controller is added by hand rather than
    // obtained from AnimateFrame as in the other popups here.
    auto* pc = root.AddComponent<shell::PopupController>();
    pc->curPopupType = shell::PopupController::PoopupType::NoAnim;
    pc->_destroy = false;
    auto* popup = root.AddComponent<PopupItemsController>();
    popup->itemDetail = R(widgets::ItemDetailPanel(&root, 100, 430, 880, 1060, true));
    popup->itemDetailEquip = R(widgets::ItemDetailPanel(&root, 545, 430, 525, 1060, true));
    popup->itemDetailSelect = R(widgets::ItemDetailPanel(&root, 10, 430, 525, 1060, true));
    // The compared pair stands side by side; the worn piece keeps the right half.
    ItemUpgradeController* upgrade = UpgradePanel(&root);
    popup->itemUpgradeController = R(upgrade);
    // This loop dereferences the three panel fields unchecked, so it has to come after they are
    // assigned.
    for (auto* d : {popup->itemDetail.get(), popup->itemDetailEquip.get(), popup->itemDetailSelect.get()}) {
        d->_itemUpgrade = R(upgrade);
        // The button's place follows from the panel's own width, so its right edge meets the
        // panel's: width 880 gives x 790, width 525 gives x 435, each plus the button's 90.
        const float w = d->GetComponent<RectTransform>()->sizeDelta.x;
        Button* close = K::CloseButton(d->gameObject(), w - 90, -20, 90);
        CloseThroughHub(close, pc);
    }
    root.SetActive(false);
}

// Places the worn piece's panel for the compare look or alone, by which panels show.
class ComparePlacer : public Component {
public:
    // Both are filled in by RegisterItemScreens after the popup is built; while either is null,
    // LateUpdate does nothing.
    Ref<ItemDetailUIController> equip, select;

protected:
    void LateUpdate() override {
        auto* e = equip.get();
        auto* s = select.get();
        if (!e || !s) return;
        const bool pair = s->gameObject()->activeSelf();
        if (pair == pair_) return;
        pair_ = pair;
        // The x set here is the panel's centre, not its left edge. Left edge 545 plus half of the
        // width 525 gives 807.5 for the pair; 540 is also the centre of the wide panel, 100 plus
        // 440. A change to the rectangles in ItemPopup needs the same change here.
        auto* rt = e->GetComponent<RectTransform>();
        // Alone, the worn piece's panel stands in the middle.
        rt->anchoredPosition.x = pair ? 545 + 262.5f : 540.0f;
    }

private:
    bool pair_ = false;
};

// Builds four alternative views, for an item, a hero, an ally and a recipe, inside one frame and
// gives the detail controller a field for each. They share the origin 20, 90 and overlap, so all
// four start hidden.
void HostItemDetail(GameObject& root) {
    root.name = DetailGameItemController::kTemplate;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("popup_item"), 980, 1160);
    K::AnimateFrame(f)->_destroy = false;
    auto* detail = root.AddComponent<DetailGameItemController>();
    detail->itemDetailObj = R(widgets::ItemDetailPanel(f.panel, 20, 90, 940, 800, false));
    detail->heroDetailObj = R(widgets::HeroPanel(f.panel, 20, 90, 940, 800, false, nullptr));
    // The ally's detail, read-only.
    GameObject* allyObj = K::Place(f.panel, "Ally", 20, 90, 940, 1040);
    auto* ally = allyObj->AddComponent<HeroSupportDetailUI>();
    ally->readOnly = true;
    ally->_evolutionStars = widgets::Stars(allyObj, 560, 20, 4, 50);
    ally->_heroUI = R(widgets::Figure(allyObj, 20, 90, 420, 520));
    ally->lblHeroName = R(K::Label(allyObj, "", {460, 90, 460, 60},
                                   {.size = 44, .align = TextAnchor::Left, .color = K::kGold, .outline = 4}));
    ally->lvlLevel = R(widgets::IconLabel(allyObj, "icon_star", 460, 160, 300, 50, 34, Color::White()));
    ally->lblDamage = R(widgets::IconLabel(allyObj, "stat_damage", 460, 230, 460, 54, 34, Color::White()));
    ally->lblAttachSpeed = R(widgets::IconLabel(allyObj, "stat_rate", 460, 294, 460, 54, 34, Color::White()));
    ally->lblCrit = R(widgets::IconLabel(allyObj, "stat_crit", 460, 358, 460, 54, 34, Color::White()));
    ally->lblBlood = R(widgets::IconLabel(allyObj, "stat_blood", 460, 422, 460, 54, 34, Color::White()));
    ally->lblDes =
        R(K::Label(allyObj, "", {20, 640, 900, 200},
                   {.size = 32, .align = TextAnchor::TopLeft, .color = K::kParchment, .display = false, .outline = 2}));
    detail->alliesDetailObj = R(ally);
    // The recipe.
    GameObject* recipeObj = K::Place(f.panel, "Recipe", 20, 90, 940, 900);
    auto* recipe = recipeObj->AddComponent<RecipeDetailUI>();
    GameObject* frame = K::Place(recipeObj, "Frame", 330, 40, 280, 280);
    recipe->imgCenter = R(K::AddImage(frame, "slot_common"));
    GameObject* icon = K::Place(frame, "Icon", 40, 40, 200, 200);
    recipe->imgItems = R(K::AddImage(icon, ""));
    // The icon starts without a picture, and keeping the aspect stops one set later from being
    // stretched to the square of 200 by 200.
    recipe->imgItems->preserveAspect = true;
    recipe->_txtRarity = R(K::Label(recipeObj, "", {20, 340, 900, 56}, {.size = 42, .outline = 4}));
    recipe->lblItemName = R(K::Label(recipeObj, "", {20, 400, 900, 64}, {.size = 48, .color = K::kGold, .outline = 4}));
    recipe->lblHeroType =
        R(K::Label(recipeObj, "", {20, 470, 900, 50}, {.size = 34, .color = K::kParchment, .outline = 3}));
    recipe->lblItemDes =
        R(K::Label(recipeObj, "", {60, 540, 820, 200},
                   {.size = 32, .align = TextAnchor::Top, .color = K::kParchment, .display = false, .outline = 2}));
    detail->recipeDetail = R(recipe);
    // The item and hero panels are reached through the controller's fields, so those must be set
    // before this loop.
    for (GameObject* g : {detail->itemDetailObj->gameObject(), detail->heroDetailObj->gameObject(), allyObj, recipeObj})
        g->SetActive(false);
    root.SetActive(false);
}

}  // namespace

// The two registrations behave differently. The item popup is added only if its key is still free,
// so an earlier registration stays in force; the host's detail is registered without that test.
void RegisterItemScreens() {
    if (!Templates::Exists(templates::kPopupItemDetail))
        Templates::Register(templates::kPopupItemDetail, [](GameObject& root, bool&) {
            // ItemPopup has to run first: the next lines fetch the component it adds, without a
            // null check, and copy its panel references into the placer.
            ItemPopup(root);
            auto* popup = root.GetComponent<PopupItemsController>();
            auto* placer = root.AddComponent<ComparePlacer>();
            placer->equip = popup->itemDetailEquip;
            placer->select = popup->itemDetailSelect;
        });
    // The host's item detail replaces its stand-in.
    Templates::Register(DetailGameItemController::kTemplate, [](GameObject& root, bool&) { HostItemDetail(root); });
}

}  // namespace quorvel::home
