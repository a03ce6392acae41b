// The sale scene "ShopScene" and the popup host's single-sale popup.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "home/craft/ItemRecipeUI.h"
#include "home/hub/HomeCanvasBackground.h"
#include "home/items/ListItemTabController.h"
#include "home/items/ListItemUIController.h"
#include "home/sell/PopupSellItem.h"
#include "home/sell/SellItemController.h"
#include "home/settings/PlayerController.h"
#include "home/templates/HeroScreens.h"
#include "home/templates/HomeBuilders.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace quorvel::home {

// Declared by hand because the definition lives elsewhere in this namespace. It must stay outside
// the unnamed namespace below, where it would name a different function local to this file, and
// its signature must match the definition or linking fails.
ListItemRecipeUI* RecipeList(engine::GameObject* parent, float x, float y, float w, float h, bool sell);

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using widgets::R;
using widgets::Tr;

namespace {

// Builds the sale screen from back to front: background and shade, title and coins, the tabbed
// lists, then the footer with the total and the buttons. The SellItemController is added early,
// and its fields are filled as the widgets are made.
void BuildShopScene(Scene&) {
    GameObject* root = K::SceneCanvas("SellCanvas", Color{20, 14, 30, 255});
    GameObject* bg = K::Fill(root, "Background");
    K::AddImage(bg, HomeCanvasBackground::ZoneBackground(4));
    // The shade darkens the background with an alpha of 120 out of 255 and takes no taps itself.
    K::AddImage(K::Fill(root, "Shade"), "", Color{10, 6, 20, 120})->raycastTarget = false;
    auto* screen = root->AddComponent<SellItemController>();
    screen->langTitle = R(K::Ribbon(root, Tr("sell_title"), {190, 30, 700, 140}, 56));
    // The coins held.
    GameObject* bar = K::Place(root, "Coins", 760, 180, 300, 90);
    auto* panel = bar->AddComponent<PlayerController>();
    auto coins = K::CurrencyChip(bar, "icon_coin", "", 0, 0);
    // The currency chip comes with a plus button; switching it off leaves a plain display of the
    // coins.
    coins.plus->gameObject()->SetActive(false);
    panel->lblMoney = R(coins.value);
    // This call comes after lblMoney is assigned, so the refresh has a label to write the amount
    // to.
    panel->UpdatePlayerData();

    // One tab per kind: equipment, materials, recipes.
    GameObject* lists = K::Panel(root, "panel_wood", {20, 290, 1040, 1300}, nullptr);
    using C = data::CharacterType;
    // The three lists use the same rectangle, since one shows at a time. Inside the panel of 1040
    // by 1300 it ends at 1020 and 1280, which leaves 20 on the right and at the bottom.
    ListItemUIController* gear = widgets::ItemGrid(lists, "Equipment", 20, 100, 1000, 1180, C::All, data::ItemType::All,
                                                   widgets::CellKind::Sell);
    ListItemUIController* mats = widgets::ItemGrid(lists, "Materials", 20, 100, 1000, 1180, C::Material,
                                                   data::ItemType::All, widgets::CellKind::Sell);
    ListItemRecipeUI* recipes = RecipeList(lists, 20, 100, 1000, 1180, true);
    screen->_listItemUI = R(gear);
    screen->_listItemMaterial = R(mats);
    screen->_listItemRecipe = R(recipes);
    // The grids of the sale screen are the ones the granter and the seller reload.
    auto* tabs = lists->AddComponent<ListItemTabController>();
    tabs->listItemAll = R(gear);
    tabs->listItemMetarial = R(mats);
    // The tab handler runs long after this function returns, so it captures these references by
    // value and tests each before use.
    Ref<GameObject> g(gear->gameObject()), m(mats->gameObject()), r(recipes->gameObject());
    // Equipment stays active to match tab 0; the other two lists start hidden.
    mats->gameObject()->SetActive(false);
    recipes->gameObject()->SetActive(false);
    // The order of the captions fixes the tab numbers: 0 equipment, 1 materials, 2 recipes. The
    // handler's comparisons and the caption fields filled from buttons[0] to buttons[2] rely on
    // it, so reorder them together.
    auto buttons = widgets::TabRow(lists, {Tr("equipment"), Tr("material"), Tr("recipe")}, 24, 14, 992, 72, 32,
                                   [g, m, r](int tab) {
                                       // Every press sets all three lists, so no record of the
                                       // previous tab is needed: tab 1 gives off, on, off.
                                       if (auto* o = g.get()) o->SetActive(tab == 0);
                                       if (auto* o = m.get()) o->SetActive(tab == 1);
                                       if (auto* o = r.get()) o->SetActive(tab == 2);
                                   });
    // The caption texts are handed to the controller by tab index. The true argument lets the
    // search find a text on an inactive object too.
    screen->langEquipment.emplace_back(buttons[0]->gameObject()->GetComponentInChildren<Text>(true));
    screen->langMaterial.emplace_back(buttons[1]->gameObject()->GetComponentInChildren<Text>(true));
    screen->langRecipe.emplace_back(buttons[2]->gameObject()->GetComponentInChildren<Text>(true));

    // The total and the two buttons.
    GameObject* foot = K::Panel(root, "panel_stone", {20, 1610, 1040, 290}, nullptr);
    K::Label(foot, Tr("total"), {40, 30, 300, 70},
             {.size = 40, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3});
    GameObject* total = widgets::CostBox(foot, "icon_coin", 320, 24, 420, 84, 44);
    // The total is the text already inside the cost box, so the controller writes the number next
    // to the coin without a label of its own.
    screen->lblTotalCoins = R(total->GetComponentInChildren<Text>(true));
    // Both footer buttons share this reference and pass the click on to the controller; no selling
    // logic lives in the builder.
    Ref<SellItemController> sref(screen);
    Button* back = K::MakeButton(foot, "grey", Tr("back"), {40, 140, 380, 110}, 44);
    screen->langBack = R(back->gameObject()->GetComponentInChildren<Text>(true));
    back->onClick.Connect([sref] {
        if (auto* s = sref.get()) s->BackAction();
    });
    Button* sell = K::MakeButton(foot, "red", Tr("sell"), {620, 140, 380, 110}, 44);
    screen->langSell = R(sell->gameObject()->GetComponentInChildren<Text>(true));
    sell->onClick.Connect([sref] {
        if (auto* s = sref.get()) s->SellItemAction();
    });
}

// Builds the popup for selling one kind of item in a chosen amount: item summary, amount row,
// price, note and confirm button. The builder lays out the widgets and fills the controller's
// fields; the button handlers just forward to PopupSellItem through a tested Ref.
void SellPopup(GameObject& root) {
    root.name = PopupSellItem::kTemplate;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("sell"), 860, 980);
    K::AnimateFrame(f)->_destroy = false;
    auto* sell = root.AddComponent<PopupSellItem>();
    // The frame's own title doubles as lblSell, so the controller can change the heading without a
    // second label.
    sell->lblSell = R(f.title);
    GameObject* frame = K::Place(f.panel, "Frame", 60, 110, 220, 220);
    sell->imgCenter = R(K::AddImage(frame, "slot_common"));
    GameObject* icon = K::Place(frame, "Icon", 34, 30, 152, 152);
    sell->imgItems = R(K::AddImage(icon, ""));
    sell->imgItems->preserveAspect = true;
    sell->lblName =
        R(K::Label(f.panel, "", {310, 110, 500, 60}, {.size = 42, .align = TextAnchor::Left, .outline = 4}));
    // Long names shrink to fit the box of 500 by 60, from size 42 down to 24 at the least.
    sell->lblName->bestFit = true;
    sell->lblName->minSize = 24;
    sell->lblName->maxSize = 42;
    sell->lblRare =
        R(K::Label(f.panel, "", {310, 174, 500, 46}, {.size = 32, .align = TextAnchor::Left, .outline = 3}));
    sell->lvlLevel = R(K::Label(f.panel, "", {310, 222, 240, 46},
                                {.size = 32, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    sell->lblHeroType =
        R(K::Label(f.panel, "", {310, 270, 500, 46},
                   {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2}));
    // The amount.
    sell->langAmount = R(K::Label(f.panel, "", {60, 370, 740, 50}, {.size = 34, .color = K::kGold, .outline = 3}));
    Ref<PopupSellItem> ref(sell);
    // The row is spaced by 20: minus 100 to 210, amount 230 to 490, plus 510 to 620, Max 640 to
    // 780. The handlers pass a step of -1 or 1 and check no range here.
    Button* minus = K::MakeButton(f.panel, "blue", "-", {100, 430, 110, 100}, 60);
    minus->onClick.Connect([ref] {
        if (auto* s = ref.get()) s->ChangeAmount(-1);
    });
    GameObject* amount = K::Place(f.panel, "Amount", 230, 430, 260, 100);
    K::AddSliced(amount, "panel_dark", K::kPanelBorder, 0.35f)->raycastTarget = false;
    // The 1 is just the text shown at first; setting it does not set an amount in the controller.
    sell->lblAmount = R(K::AddText(amount, "1", {.size = 52, .outline = 3}));
    Button* plus = K::MakeButton(f.panel, "blue", "+", {510, 430, 110, 100}, 60);
    plus->onClick.Connect([ref] {
        if (auto* s = ref.get()) s->ChangeAmount(1);
    });
    Button* max = K::MakeButton(f.panel, "orange", "Max", {640, 430, 140, 100}, 40);
    max->onClick.Connect([ref] {
        if (auto* s = ref.get()) s->MaxItemSellAction();
    });
    // This label has the same left edge and width as the amount box, and starts 6 below its end at
    // 530, so it reads as a caption to it.
    sell->lblMaxAmount =
        R(K::Label(f.panel, "", {230, 536, 260, 40}, {.size = 28, .color = K::kParchment, .outline = 2}));
    // The price.
    GameObject* price = K::Place(f.panel, "Price", 160, 600, 540, 96);
    K::AddSliced(price, "panel_dark", K::kPanelBorder, 0.35f)->raycastTarget = false;
    sell->titleMoney = R(K::Label(price, "", {20, 0, 170, 96},
                                  {.size = 34, .align = TextAnchor::Left, .color = K::kParchment, .outline = 3}));
    GameObject* coin = K::Place(price, "Icon", 190, 14, 68, 68);
    // The coin is the starting picture; the controller holds the image and can swap it for another
    // currency.
    sell->imgCoinsGems = R(K::AddImage(coin, "icon_coin"));
    sell->imgCoinsGems->preserveAspect = true;
    sell->lblMoney = R(K::Label(price, "", {270, 0, 250, 96},
                                {.size = 44, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    sell->lblNotes = R(K::Label(f.panel, "", {60, 710, 740, 60},
                                {.size = 28, .color = K::kParchment, .display = false, .outline = 2}));
    // The confirm button is centred in the panel: 250 on the left, 360 wide, and 860 - 610 = 250
    // on the right.
    Button* go = K::MakeButton(f.panel, "red", Tr("sell"), {250, 800, 360, 120}, 48);
    go->onClick.Connect([ref] {
        if (auto* s = ref.get()) s->SellItem();
    });
    root.SetActive(false);
}

}  // namespace

// The scene is registered only if its name is still free, so a second call leaves it alone. The
// sale popup is registered on each call, with no such test.
void RegisterSellScreens() {
    if (!SceneManager::Exists(SellItemController::kSceneName))
        SceneManager::Register(SellItemController::kSceneName, BuildShopScene);
    // The host's sale popup (popup 1) replaces its stand-in.
    Templates::Register(PopupSellItem::kTemplate, [](GameObject& root, bool&) { SellPopup(root); });
}

}  // namespace quorvel::home
