// The loot-box popup (the home hub's and the popup host's) and the loot-box
// cells of the shop tab.
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "shell/PopupController.h"
#include "store/LootBoxItemUI.h"
#include "store/PopupLootBoxInfo.h"
#include "store/StoreKit.h"
#include "store/StoreTemplates.h"
#include "store/StoreTemplatesParts.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using kit::Tr;

namespace parts {

// One of a price button's two groups: a coin or a gem with the price.
GameObject* PriceGroup(GameObject* button, const char* icon, Ref<Text>& label, float w, float h) {
    // Icon and price both scale with the button. For a 400 x 110 button the icon is 66 square at x
    // 40, and the price starts at 112 and is 248 wide, ending at 360, which leaves the same 40
    // margin on the right as on the left.
    GameObject* group = K::Fill(button, icon);
    const float size = h * 0.6f;
    GameObject* ic = K::Place(group, "Icon", w * 0.1f, (h - size) / 2 - 4, size, size);
    Image* img = K::AddImage(ic, icon);
    img->preserveAspect = true;
    img->raycastTarget = false;
    // The label goes back through the reference, so the caller's field is filled as the group is
    // made; the text stays empty until a price is written to it.
    label = Ref<Text>(kit::FitLabel(group, "", {w * 0.1f + size + 6, 6, w - w * 0.2f - size - 6, h - 20},
                                    {.size = h * 0.42f, .outline = 4}));
    return group;
}

// A chest cell: the name, the chest (a tap shows its details), the free
// line and button, and the one-box and ten-box buttons with their prices.
// `popup` builds the loot-box popup's large cell, whose buttons the popup wires.
LootBoxItemUI* ChestCell(GameObject* parent, float x, float y, float w, bool popup, Button** open1, Button** open10,
                         Button** free) {
    // Sizes come in pairs, the popup's first and the shop's second. The height is fixed rather
    // than measured from the contents, so a taller chest or button needs `h` changed with it.
    const float chest = popup ? 380 : 230;
    const float h = popup ? 780 : 720;
    GameObject* cell = K::Place(parent, "LootBox", x, y, w, h);
    if (!popup) K::AddSliced(cell, "panel_wood", K::kPanelBorder, 0.5f);
    auto* ui = cell->AddComponent<LootBoxItemUI>();
    ui->lblName = Ref<Text>(parts::Caption(cell, "", 16, 16, w - 32, 64, popup ? 52 : 38, K::kGold));
    GameObject* glow = K::Place(cell, "Glow", w / 2 - chest * 0.65f, 70, chest * 1.3f, chest * 1.1f);
    // The glow is wider than the chest and is made before it, so it lies behind; with raycasts off
    // it takes no taps around the chest.
    K::AddImage(glow, "glow", Color{255, 220, 140, 120})->raycastTarget = false;
    GameObject* img = K::Place(cell, "Chest", w / 2 - chest / 2, 80, chest, chest);
    Image* chestImg = K::AddImage(img, "");
    chestImg->preserveAspect = true;
    ui->imgLootBox = Ref<Image>(chestImg);
    auto* info = img->AddComponent<Button>();
    info->pressedScale = 0.95f;
    kit::OnClick(info, ui, &LootBoxItemUI::LootBoxInfo);
    // `by` is the running top edge of what comes below the chest. In the shop it is 320 for the
    // time line, 376 for the free button and 486 for the one-box button; the ten-box button then
    // stands at 594 and ends at 690, inside the cell's 720.
    float by = 90 + chest;
    ui->lblTime = Ref<Text>(kit::FitLabel(cell, "", {16, by, w - 32, 50},
                                          {.size = popup ? 38.0f : 30.0f, .color = K::kParchment, .outline = 3}));
    by += 56;
    const float fw = popup ? 400 : w - 60, fh = popup ? 110 : 90;
    Button* f = K::MakeButton(cell, "orange", "", {w / 2 - fw / 2, by, fw, fh}, 40);
    ui->txtFree = Ref<Text>(f->gameObject()->GetComponentInChildren<Text>(true));
    ui->btnFree = Ref<GameObject>(f->gameObject());
    // The popup connects its own handler to the free button, so connecting the cell's here as well
    // would make one tap run both.
    if (!popup) kit::OnClick(f, ui, &LootBoxItemUI::OpenFreeLootBox);
    if (free) *free = f;
    by += fh + 20;
    // The popup puts the two buttons side by side, at x 80 and 500 for a 980 wide cell, and leaves
    // 40 above them for the box-count labels. The shop stacks them with a gap of 12.
    const float bw = popup ? 400 : w - 40, bh = popup ? 110 : 96;
    const float b1x = popup ? w / 2 - bw - 10 : 20, b10x = popup ? w / 2 + 10 : 20;
    const float b1y = by + (popup ? 40 : 0), b10y = popup ? b1y : by + bh + 12;
    Button* one = K::MakeButton(cell, "green", "", {b1x, b1y, bw, bh}, 40);
    Button* ten = K::MakeButton(cell, "blue", "", {b10x, b10y, bw, bh}, 40);
    // The price groups bring their own labels, so the button's built-in one is hidden. This comes
    // before the groups are added, while the search can't yet find a price label instead.
    for (Button* b : {one, ten})
        if (Text* t = b->gameObject()->GetComponentInChildren<Text>(true)) t->gameObject()->SetActive(false);
    // The coin and gem groups of a button cover the same area, so showing both at once would print
    // one price over the other.
    ui->CoinsObj = Ref<GameObject>(PriceGroup(one->gameObject(), "icon_coin", ui->_txtCoinCost, bw, bh));
    ui->gemObj = Ref<GameObject>(PriceGroup(one->gameObject(), "icon_gem", ui->_txtGemCost, bw, bh));
    ui->coinX10Obj = Ref<GameObject>(PriceGroup(ten->gameObject(), "icon_coin", ui->_txtCoinCostx10, bw, bh));
    ui->gemX10Obj = Ref<GameObject>(PriceGroup(ten->gameObject(), "icon_gem", ui->_txtGemCostx10, bw, bh));
    if (popup) {
        ui->lblOpenBoxesX1 = Ref<Text>(kit::FitLabel(
            cell, "", {b1x, b1y - 40, bw, 40}, {.size = 30, .color = K::kParchment, .display = false, .outline = 2}));
        ui->lblOpenBoxesX10 = Ref<Text>(kit::FitLabel(
            cell, "", {b10x, b10y - 40, bw, 40}, {.size = 30, .color = K::kParchment, .display = false, .outline = 2}));
    } else {
        // In the shop the ten-box button says so in a corner badge.
        GameObject* x10 = K::Place(ten->gameObject(), "X10", bw - 70, -14, 80, 44);
        K::AddSliced(x10, "badge", K::kBadgeBorder, 0.5f)->raycastTarget = false;
        kit::FitLabel(x10, "x10", {4, 2, 72, 40}, {.size = 28, .outline = 3});
        // The handlers hold a Ref and test it on each click, so a click does nothing once the Ref
        // yields null.
        Ref<LootBoxItemUI> ref(ui);
        one->onClick.Connect([ref] {
            if (auto* c = ref.get()) c->OpenLootBox(1);
        });
        ten->onClick.Connect([ref] {
            if (auto* c = ref.get()) c->OpenLootBox(10);
        });
    }
    // The three out pointers are optional: a caller that doesn't wire the buttons itself may pass
    // null.
    if (open1) *open1 = one;
    if (open10) *open10 = ten;
    return ui;
}

// Builds one reward card: a square frame of `size` with the icon and count inside, and a 50 high
// strip below for the name. The tap button sits on the frame, and the icon ignores raycasts so
// that it doesn't take the frame's taps. Icon, count and name start empty and are reached through
// the returned component.
ItemBonusUI* RevealCell(GameObject* parent, float x, float y, float size) {
    GameObject* root = K::Place(parent, "Reward", x, y, size, size + 50);
    GameObject* frame = K::Place(root, "Frame", 0, 0, size, size);
    Image* border = K::AddImage(frame, "slot_common");
    auto* ui = root->AddComponent<ItemBonusUI>();
    ui->imgBoder = Ref<Image>(border);
    GameObject* ic = K::Place(frame, "Icon", size * 0.16f, size * 0.13f, size * 0.68f, size * 0.68f);
    Image* icon = K::AddImage(ic, "");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    ui->imgItem = Ref<Image>(icon);
    ui->lblNumb = Ref<Text>(kit::FitLabel(frame, "", {size * 0.06f, size * 0.64f, size * 0.86f, size * 0.32f},
                                          {.size = size * 0.24f, .align = TextAnchor::Right, .outline = 4}));
    ui->lblName = Ref<Text>(kit::FitLabel(root, "", {-16, size + 2, size + 32, 46},
                                          {.size = 24, .color = K::kParchment, .display = false, .outline = 2}));
    auto* tap = frame->AddComponent<Button>();
    kit::OnClick(tap, ui, &ItemBonusUI::SelectItemInfo);
    return ui;
}

}  // namespace parts

namespace {

using namespace parts;

// Builds the popup in two layers under `root`: the framed panel with the large chest cell and the
// possible rewards, then the opening layer. The opening layer is made last so that it draws over
// the panel, and it starts hidden.
void BuildLootBoxPopup(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, Tr("treasure_boxes"), 980, 1240);
    auto* popup = root.AddComponent<PopupLootBoxInfo>();
    Button *one = nullptr, *ten = nullptr, *free = nullptr;
    LootBoxItemUI* cell = ChestCell(f.panel, 0, 70, 980, true, &one, &ten, &free);
    popup->lootBoxItemUI = Ref<LootBoxItemUI>(cell);
    // The popup's own cell shows the box; its buttons are the popup's.
    cell->lblName->gameObject()->SetActive(false);
    // The slots of `btnOpen` are fixed by meaning: 0 is one box, 1 is ten boxes, 2 is the free
    // box.
    popup->btnOpen[0] = Ref<GameObject>(one->gameObject());
    popup->btnOpen[1] = Ref<GameObject>(ten->gameObject());
    popup->btnOpen[2] = Ref<GameObject>(free->gameObject());
    Ref<PopupLootBoxInfo> ref(popup);
    one->onClick.Connect([ref] {
        if (auto* p = ref.get()) p->OpenLootBox(1);
    });
    ten->onClick.Connect([ref] {
        if (auto* p = ref.get()) p->OpenLootBox(10);
    });
    kit::OnClick(free, popup, &PopupLootBoxInfo::OpenFreeLootBox);
    popup->lblFreeInfo = Ref<Text>(kit::FitLabel(f.panel, "", {60, 860, 860, 56},
                                                 {.size = 34, .color = K::kParchment, .display = false, .outline = 2}));
    // What the box may hold.
    Caption(f.panel, Tr("store_possible_rewards"), 60, 930, 860, 56, 36, K::kGold);
    GameObject* list = K::Place(f.panel, "Possible", 46, 1000, 900, 200);
    popup->listParent = Ref<GameObject>(list);
    // Cells are 100 wide and 112 apart, so eight fit the 900 wide list: the eighth, index 7, ends
    // at 884.
    popup->makeListCell = [](GameObject* at, int index) {
        return RevealCell(at, static_cast<float>(index) * 112, 0, 100);
    };
    // The opening: over the whole screen.
    GameObject* layer = K::Fill(&root, "Opening");
    K::AddImage(layer, "", Color{6, 4, 12, 250});
    GameObject* burst = K::Place(layer, "Burst", 240, 300, 600, 600);
    K::AddImage(burst, "store_burst")->raycastTarget = false;
    // The burst starts fully transparent, though its object is active. It shares its centre with
    // the chest below, at (540, 600), so resizing either means moving it too.
    burst->AddComponent<CanvasGroup>()->alpha = 0;
    popup->burst = Ref<GameObject>(burst);
    GameObject* chest = K::Place(layer, "Chest", 330, 390, 420, 420);
    Image* chestImg = K::AddImage(chest, "");
    chestImg->preserveAspect = true;
    chestImg->raycastTarget = false;
    popup->imgLootBoxOpen = Ref<Image>(chestImg);
    GameObject* row = K::Place(layer, "Reveal", 70, 880, 940, 720);
    popup->listItemLootBoxRevice = Ref<GameObject>(row);
    // Index 7 falls in column 2 of row 1, so it is placed at (382, 236). The fifth card of a row
    // ends at 914, within the row's 940.
    auto reveal = [](GameObject* at, int index) {
        // Five to a row, the rows three deep; more scroll into the fourth.
        return RevealCell(at, 10 + static_cast<float>(index % 5) * 186, static_cast<float>(index / 5) * 236, 160);
    };
    popup->makeRevealCell = reveal;
    // A row that is not full stands in the middle (one box: one card in the centre).
    popup->arrangeReveal = [ref](int count) {
        PopupLootBoxInfo* p = ref.get();
        if (!p) return;
        // The loop stops at the shorter of `count` and the card list, so a count larger than the
        // list is harmless. Only x is changed; each card keeps the y of its row.
        for (int i = 0; i < count && i < static_cast<int>(p->listItemRevice.size()); ++i) {
            ItemBonusUI* card = p->listItemRevice[static_cast<size_t>(i)].get();
            auto* rt = card ? card->gameObject()->GetComponent<RectTransform>() : nullptr;
            if (!rt) continue;
            // `i / 5 * 5` is the index of the first card in this row, so `inRow` is 5 for a full
            // row and the remainder for the last. With 7 cards, i = 5 gives 2.
            const int inRow = std::min(5, count - i / 5 * 5);
            // Each missing card shifts the row by half a step, 93. One card gets 10 + 4 * 93 =
            // 382, the middle column; for seven cards the last two stand at 289 and 475.
            const float x = 10 + static_cast<float>(5 - inRow) * 93 + static_cast<float>(i % 5) * 186;
            // The 80 is half of the 160 wide card: the sum above is a left edge, while the
            // position set here is the card's centre.
            rt->anchoredPosition.x = x + 80;
        }
    };
    // Ten hidden cards are made ahead, enough for one card per box of a ten-box opening. They are
    // added in index order because `arrangeReveal` takes the list index as the grid position.
    for (int i = 0; i < 10; ++i) {
        ItemBonusUI* c = reveal(row, i);
        c->gameObject()->SetActive(false);
        popup->listItemRevice.emplace_back(c);
    }
    Button* close = K::MakeButton(layer, "green", Tr("claim"), {340, 1660, 400, 130}, 54);
    popup->btnClose = Ref<Button>(close);
    popup->langClaim = Ref<Text>(close->gameObject()->GetComponentInChildren<Text>(true));
    kit::OnClick(close, popup, &PopupLootBoxInfo::ClosePopupReward);
    // The claim button is hidden separately from its layer, so showing the layer doesn't bring the
    // button up with it.
    close->gameObject()->SetActive(false);
    layer->SetActive(false);
    popup->openLootBoxObj = Ref<GameObject>(layer);
    // These refer to the root's own image and the frame's panel, which both lie under the opening
    // layer.
    popup->coveredDim = Ref<Image>(root.GetComponent<Image>());
    popup->coveredPanel = Ref<GameObject>(f.panel);
}

}  // namespace

void parts::RegisterLootBoxTemplates() {
    // The check makes a repeated call harmless and keeps a template already registered under this
    // name.
    if (!Templates::Exists(templates::kPopupLootBoxInfo))
        Templates::Register(templates::kPopupLootBoxInfo, [](GameObject& root, bool&) { BuildLootBoxPopup(root); });
}

}  // namespace quorvel::store
