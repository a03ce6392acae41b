/*
 * Builds the store's popups and shop cells in code: objects, pictures, labels and buttons go to
 * computed positions, then are handed to the store components through Ref fields and click
 * handlers. RegisterStoreScenes is the way in; it files builder functions under template names,
 * and a builder runs later, on the root object it is given. The components fill in texts and
 * prices afterwards, so many labels start empty. Where cells can be hidden, the builder also
 * leaves a relayout callback on the component, to be run once visibility has changed. Callbacks
 * that outlive the builder capture Refs and test them before use instead of holding raw pointers.
 */
#include "store/StoreTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "shell/PopupController.h"
#include "store/AlliesPackControl.h"
#include "store/BonusPackManager.h"
#include "store/DetailSubscribeControl.h"
#include "store/ExchangeGame.h"
#include "store/HeroPackUI.h"
#include "store/ListBonusPackUI.h"
#include "store/LuckySpinWheel.h"
#include "store/MoneyController.h"
#include "store/PopupBonusPackUI.h"
#include "store/PurchaseGrants.h"
#include "store/StoreKit.h"
#include "store/StoreTemplatesParts.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using kit::Tr;

namespace parts {

// Returns the frame's parts so that callers can hang content on f.panel, bind f.title to a
// component, or rewire f.close, which may be null.
K::PopupFrameParts Frame(GameObject* root, const std::string& title, float w, float h) {
    K::PopupFrameParts f = K::PopupFrameOn(root, title, w, h);
    K::AnimateFrame(f);
    return f;
}

Text* Caption(GameObject* parent, const std::string& text, float x, float y, float w, float h, float size, Color color,
              TextAnchor align) {
    // Designated initialisers have to follow the order in which the struct declares its fields:
    // size, align, color, display, outline. Fields left out, such as display here, keep their
    // defaults.
    return kit::FitLabel(parent, text, {x, y, w, h}, {.size = size, .align = align, .color = color, .outline = 3});
}

// Lays out one bonus pack and wires it to a new PopupBonusPackUI. Content is stacked from the top
// through `top`, while the price block is measured up from the bottom edge, so the reward grid
// gets whatever height remains. With embedded set, the card draws its own wooden panel, uses
// smaller sizes and has no description, which leaves lblDes unset.
PopupBonusPackUI* PackCard(GameObject* parent, float x, float y, float w, float h, bool embedded) {
    GameObject* card = K::Place(parent, "PackCard", x, y, w, h);
    if (embedded) K::AddSliced(card, "panel_wood", K::kPanelBorder, 0.55f);
    auto* ui = card->AddComponent<PopupBonusPackUI>();
    ui->embedded = embedded;
    // The same padding sets the grid's left edge and, taken twice, its width. A 980 wide popup
    // card gets a grid of 880, a 900 wide embedded card one of 852.
    const float pad = embedded ? 24 : 50;
    // The name keeps clear of the sale flag in the corner.
    const float nameInset = embedded ? 136 : pad + 60;
    ui->lblName = Ref<Text>(Caption(card, "", nameInset, 18, w - 2 * nameInset, 70, embedded ? 40 : 52, K::kGold));
    float top = 92;
    // The pack's picture: a gift in a glow.
    const float art = embedded ? 150 : 230;
    GameObject* glow = K::Place(card, "Glow", w / 2 - art * 0.9f, top - 10, art * 1.8f, art * 1.2f);
    // Decoration does not take part in hit testing, so it cannot swallow clicks meant for the
    // controls.
    K::AddImage(glow, "glow", Color{255, 220, 140, 150})->raycastTarget = false;
    GameObject* gift = K::Place(card, "Gift", w / 2 - art / 2, top, art, art);
    K::AddImage(gift, "home_gift")->preserveAspect = true;
    ui->lblSale =
        Ref<Text>(kit::SaleFlag(card, embedded ? 8 : 30, embedded ? 8 : 100, embedded ? 120 : 170, embedded ? 60 : 80));
    // From here on positions depend on the running `top`: 92 + 230 + 10 = 332 in the popup, and 92
    // + 150 + 10 = 252 when embedded. Moving a block above this line shifts the description, the
    // grid, the coin pile and the arrows together.
    top += art + 10;
    if (!embedded) {
        ui->lblDes = Ref<Text>(kit::FitLabel(card, "", {pad, top, w - 2 * pad, 64},
                                             {.size = 34, .color = K::kParchment, .display = false, .outline = 2}));
        top += 74;
    }
    // Coins, gems and the items, one grid.
    const float cell = embedded ? 96 : 160;
    const float gap = embedded ? 12 : 24;
    const float gridW = w - 2 * pad;
    // The last column needs no gap after it, hence the one gap added to the width. Popup: (880 +
    // 24) / 184 = 4.9, cut to 4 columns. Embedded: (852 + 12) / 108 = 8 columns exactly. The
    // minimum of 1 keeps the division and modulo in `at` valid on a very narrow card.
    const int cols = std::max(1, static_cast<int>((gridW + gap) / (cell + gap)));
    // The amount subtracted at the end keeps room for the price block. For the 1160 high popup
    // card that leaves 1160 - 406 - 250 = 504 for rewards.
    GameObject* list = K::Place(card, "Rewards", pad, top, gridW, h - top - (embedded ? 220 : 250));
    ui->listItem = Ref<GameObject>(list);
    ui->itemParent = Ref<GameObject>(list);
    // Turns a running slot number into the top-left corner of a cell, with y growing downwards. In
    // the popup 4 columns use 4 * 184 - 24 = 712 of 880, so rows start at 84; slot 5 is row 1,
    // column 1, at (268, 184). The margin comes from the full column count, so a part-filled last
    // row stays aligned with the columns above it.
    auto at = [cell, gap, cols, gridW](int index) {
        const int row = index / cols, col = index % cols;
        // Rows are centred; a cell is `cell` square with no name under it.
        const float used = static_cast<float>(cols) * (cell + gap) - gap;
        return Vector2{(gridW - used) / 2 + static_cast<float>(col) * (cell + gap),
                       static_cast<float>(row) * (cell + gap)};
    };
    // Both fixed cells start at the grid's origin, as do those from makeCell below. They lie on
    // top of one another until relayout spreads them out.
    ui->itemBonusCoins = Ref<ItemBonusPackUI>(kit::RewardCell(list, 0, 0, cell));
    ui->itemBonusGem = Ref<ItemBonusPackUI>(kit::RewardCell(list, 0, 0, cell));
    data::BonusItems coins, gems;
    coins.bonusItemTypes = data::BonusItems::BonusItemType::Coins;
    gems.bonusItemTypes = data::BonusItems::BonusItemType::Gem;
    // Gives the two fixed cells their reward type up front, with an amount of 0, before a pack has
    // been set on the card.
    ui->itemBonusCoins->SetItemBonus(coins, 0);
    ui->itemBonusGem->SetItemBonus(gems, 0);
    // The index is ignored on purpose, because the slot depends on which cells are visible and is
    // worked out in relayout.
    ui->makeCell = [cell](GameObject* where, int) { return kit::RewardCell(where, 0, 0, cell); };
    // After each pack the visible cells close up: coins, gems, then the items.
    Ref<PopupBonusPackUI> self(ui);
    // Has to run after cells have been created, shown or hidden, since nothing else here moves
    // them. It is stored on the very component it works on, so it goes through a Ref and quits if
    // that no longer resolves.
    ui->relayout = [self, at] {
        PopupBonusPackUI* p = self.get();
        if (!p) return;
        int index = 0;
        auto place = [&](ItemBonusPackUI* c) {
            // A hidden or missing cell returns before the counter moves, so it uses up no slot.
            // With the coins hidden, the gems take slot 0 and the first item slot 1.
            if (!c || !c->gameObject()->activeSelf()) return;
            if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) {
                const Vector2 v = at(index++);
                // anchoredPosition addresses the cell's centre with y pointing up, while `at`
                // gives a top-left corner with y pointing down; hence the half size added and the
                // sign flipped. A 160 square cell in popup slot 5 ends up at (348, -264).
                rt->anchoredPosition = {v.x + rt->sizeDelta.x / 2, -(v.y + rt->sizeDelta.y / 2)};
            }
        };
        place(p->itemBonusCoins.get());
        place(p->itemBonusGem.get());
        for (auto& c : p->listItemBonus) place(c.get());
    };
    // A pack of coins only: one big pile.
    GameObject* alone = K::Place(card, "CoinsAlone", pad, top, gridW, 300);
    GameObject* pile = K::Place(alone, "Pile", gridW / 2 - 100, 0, 200, 200);
    K::AddImage(pile, "icon_coin")->preserveAspect = true;
    ui->lblCoinsAlone = Ref<Text>(Caption(alone, "", 0, 210, gridW, 90, 64, K::kGold));
    alone->SetActive(false);
    ui->itemCoinsAlone = Ref<GameObject>(alone);
    // The price: the crossed-out one and the buy button.
    const float priceY = h - (embedded ? 196 : 230);
    ui->lblRealPrice =
        Ref<Text>(kit::FitLabel(card, "", {pad, priceY, gridW, 50},
                                {.size = embedded ? 32.0f : 40.0f, .color = Color{190, 180, 170, 255}, .outline = 2}));
    // The bar crosses the middle of the 50 high price line: it starts 22 down and is 5 thick. Its
    // width is fixed at 160 and does not follow the length of the price text.
    GameObject* strike = K::Place(card, "Strike", w / 2 - 80, priceY + 22, 160, 5);
    K::AddImage(strike, "", Color{220, 60, 50, 230})->raycastTarget = false;
    kit::PriceButton buy = kit::MakePriceButton(card, "green", "", w / 2 - (embedded ? 130 : 180), priceY + 60,
                                                embedded ? 260 : 360, embedded ? 110 : 130, embedded ? 44 : 54);
    ui->btnBuy = Ref<Button>(buy.button);
    // On this card lblPrice is the text on the buy button and lblRealPrice the crossed-out line
    // above it. StarterCell binds its price fields differently.
    ui->lblPrice = Ref<Text>(buy.label);
    kit::OnClick(buy.button, ui, &PopupBonusPackUI::BuyPackBonus);
    // Browse arrows.
    Button* prev = K::MakeButton(card, "blue", "<", {4, top + 40, 70, 110}, 56);
    Button* next = K::MakeButton(card, "blue", ">", {w - 74, top + 40, 70, 110}, 56);
    kit::OnClick(prev, ui, &PopupBonusPackUI::PrevPackAction);
    kit::OnClick(next, ui, &PopupBonusPackUI::NextPackAction);
    ui->btnPrev = Ref<GameObject>(prev->gameObject());
    ui->btnNext = Ref<GameObject>(next->gameObject());
    // The arrows start hidden; the component holds their objects rather than the buttons, so it
    // can switch them on when there is something to browse.
    prev->gameObject()->SetActive(false);
    next->gameObject()->SetActive(false);
    return ui;
}

// Adds the view of received rewards, covering the whole root and hidden at first. Callers run it
// after the rest of the popup, which makes it the root's last child. It can be attached to any
// PopupBonusPackUI, whichever layout that component drives.
void ClaimView(PopupBonusPackUI* ui, GameObject* root) {
    GameObject* claim = K::Fill(root, "Claim");
    K::AddImage(claim, "", Color{8, 4, 14, 215});
    GameObject* panel = K::Panel(claim, "panel_stone", {90, 560, 900, 800}, nullptr);
    K::Ribbon(panel, Tr("claim"), {130, -60, 640, 140}, 56);
    GameObject* cells = K::Place(panel, "Cells", 60, 120, 780, 480);
    ui->claimParent = Ref<GameObject>(cells);
    ui->makeClaimCell = [](GameObject* at, int index) {
        // Four cells to a row: index 5 lands at (195, 230). The last column ends at 3 * 195 + 160
        // = 745, inside the 780 wide holder. These cells are never hidden by a layout step here,
        // so the index alone fixes the place.
        return kit::RewardCell(at, static_cast<float>(index % 4) * 195, static_cast<float>(index / 4) * 230, 160, 50);
    };
    Button* ok = K::MakeButton(panel, "green", Tr("claim"), {270, 640, 360, 120}, 52);
    kit::OnClick(ok, ui, &PopupBonusPackUI::CloseClaim);
    claim->SetActive(false);
    ui->popupClaim = Ref<GameObject>(claim);
}

}  // namespace parts

namespace {

using namespace parts;

// ---- the pack popups (2, 4, 9) and the subscription offer (11) ------------------------------

void BuildPackPopup(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, Tr("bonus_pack"), 980, 1200);
    // An offset of 40 plus a height of 1160 fills the 1200 high frame to its bottom edge, with the
    // top strip left for the title.
    PopupBonusPackUI* ui = PackCard(f.panel, 0, 40, 980, 1160, false);
    // The popup's own card has no panel of its own: the frame is its panel.
    ui->lblName = Ref<Text>(f.title);
    ClaimView(ui, &root);
}

// Drives a wholly different layout with the same PopupBonusPackUI as the pack cards, told apart by
// isPackSubscribe. It skips PackCard, so the grid, the arrows and the relayout and makeCell
// callbacks stay unset on this component. A second component, PopupSubscribeUI, holds the
// captions.
void BuildSubscribePopup(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, "VIP", 940, 1400);
    auto* captions = root.AddComponent<PopupSubscribeUI>();
    GameObject* crown = K::Place(f.panel, "Vip", 370, 90, 200, 200);
    K::AddImage(crown, "store_vip")->preserveAspect = true;
    // Pairs with the icons by index: entry i of both arrays belongs to row i, so the two must be
    // reordered together. The pointers let the loop fill six separate fields.
    Ref<Text>* gifts[] = {&captions->langGift1, &captions->langGift2, &captions->langGift3,
                          &captions->langGift4, &captions->langGift5, &captions->langGift6};
    // Gems at once, gems a day, coins a day; the perks under a star.
    const char* icons[] = {"icon_gem", "icon_gem", "icon_coin", "icon_star", "icon_star", "icon_star"};
    for (int i = 0; i < 6; ++i) {
        // Rows are 80 high at a pitch of 92. The sixth starts at 310 + 5 * 92 = 770 and ends at
        // 850, above the detail line at 880; a seventh would run into it.
        GameObject* row = K::Place(f.panel, "Gift", 80, 310 + 92.0f * static_cast<float>(i), 780, 80);
        K::AddSliced(row, "panel_dark", K::kPanelBorder, 0.3f)->raycastTarget = false;
        GameObject* tick = K::Place(row, "Tick", 14, 12, 56, 56);
        K::AddImage(tick, icons[i])->preserveAspect = true;
        *gifts[i] =
            Ref<Text>(kit::FitLabel(row, "", {86, 6, 680, 68}, {.size = 36, .align = TextAnchor::Left, .outline = 3}));
    }
    PopupBonusPackUI* ui = root.AddComponent<PopupBonusPackUI>();
    ui->isPackSubscribe = true;
    ui->iconVip = Ref<GameObject>(crown);
    ui->lblDetail = Ref<Text>(kit::FitLabel(f.panel, "", {60, 880, 820, 60},
                                            {.size = 30, .color = K::kParchment, .display = false, .outline = 2}));
    ui->langPrice = Ref<Text>(Caption(f.panel, "", 60, 950, 820, 70, 48, K::kGold));
    kit::PriceButton buy = kit::MakePriceButton(f.panel, "green", "", 250, 1040, 440, 130, 52);
    ui->btnBuy = Ref<Button>(buy.button);
    ui->lblPrice = Ref<Text>(buy.label);
    // The buy button has a single label and that one shows the price, so there is no separate
    // caption to bind here.
    ui->langBuy = Ref<Text>(nullptr);
    kit::OnClick(buy.button, ui, &PopupBonusPackUI::BuyPackBonus);
    Button* terms = K::MakeButton(f.panel, "grey", "", {300, 1200, 340, 90}, 34);
    // MakeButton returns just the Button, so its label is looked up among the children in order to
    // be filled through langTerm.
    captions->langTerm = Ref<Text>(terms->gameObject()->GetComponentInChildren<Text>(true));
    kit::OnClick(terms, ui, &PopupBonusPackUI::TermOfUseAction);
    captions->langAppleBuyInfo = Ref<Text>(kit::FitLabel(
        f.panel, "", {60, 1300, 820, 70}, {.size = 26, .color = K::kParchment, .display = false, .outline = 2}));
    ClaimView(ui, &root);
}

// ---- the starter packs (3) -------------------------------------------------------------------

BonusPackUI* StarterCell(GameObject* parent, float x, float y) {
    GameObject* cell = K::Place(parent, "Starter", x, y, 420, 760);
    K::AddSliced(cell, "panel_wood", K::kPanelBorder, 0.55f);
    auto* ui = cell->AddComponent<BonusPackUI>();
    ui->lblName = Ref<Text>(Caption(cell, "", 30, 24, 360, 70, 40, K::kGold));
    GameObject* gift = K::Place(cell, "Gift", 130, 100, 160, 160);
    K::AddImage(gift, "home_gift")->preserveAspect = true;
    ui->lblSales = Ref<Text>(kit::SaleFlag(cell, 8, 8, 130, 64));
    ui->lblDes = Ref<Text>(kit::FitLabel(cell, "", {30, 280, 360, 200}, {.size = 34, .outline = 3}));
    ui->lblPrice = Ref<Text>(
        kit::FitLabel(cell, "", {30, 500, 360, 50}, {.size = 34, .color = Color{190, 180, 170, 255}, .outline = 2}));
    kit::PriceButton buy = kit::MakePriceButton(cell, "green", "", 60, 560, 300, 110, 48);
    // Here the button shows lblPriceSale and the plain line above it is lblPrice, the reverse of
    // what the names on PackCard's component might suggest.
    ui->lblPriceSale = Ref<Text>(buy.label);
    kit::OnClick(buy.button, ui, &BonusPackUI::BuyPackBonus);
    Button* more = K::MakeButton(cell, "blue", "", {90, 682, 240, 64}, 28);
    ui->langMoreDetail = Ref<Text>(more->gameObject()->GetComponentInChildren<Text>(true));
    kit::OnClick(more, ui, &BonusPackUI::ShowPackInfo);
    return ui;
}

void BuildStarterPopup(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, Tr("popup_starter_pack"), 980, 1180);
    auto* list = root.AddComponent<ListBonusPackUI>();
    list->bonusType = ListBonusPackUI::BonusPackType::StartPack;
    list->langNoteStarterPack = Ref<Text>(kit::FitLabel(
        f.panel, "", {60, 100, 860, 60}, {.size = 34, .color = K::kParchment, .display = false, .outline = 2}));
    list->langEndIn = Ref<Text>(Caption(f.panel, "", 200, 170, 300, 60, 36, K::kParchment, TextAnchor::Right));
    list->lblTime = Ref<Text>(Caption(f.panel, "", 510, 170, 300, 60, 40, K::kGold, TextAnchor::Left));
    // Two cards of 420 start at 50 and 510, leaving 40 between them and 50 at either side of the
    // 980 wide frame. Their order in listItemBonus is their order from left to right.
    for (int i = 0; i < 2; ++i) list->listItemBonus.emplace_back(StarterCell(f.panel, 50 + 460.0f * i, 250));
    if (f.close) {
        // The frame's own close handlers are dropped first, so that closing goes through the
        // list's ClosePopup alone. Clearing after the connect would remove the new handler as
        // well. A frame without a close button is left as it is.
        f.close->onClick.Clear();
        kit::OnClick(f.close, list, &ListBonusPackUI::ClosePopup);
    }
}

// ---- the VIP detail (12) ------------------------------------------------------------------

void BuildVipDetail(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, "VIP", 900, 1100);
    auto* vip = root.AddComponent<DetailSubscribeControl>();
    GameObject* crown = K::Place(f.panel, "Vip", 340, 100, 220, 220);
    K::AddImage(crown, "store_vip")->preserveAspect = true;
    vip->iconVip = Ref<GameObject>(crown);
    Caption(f.panel, Tr("store_vip_daily"), 60, 350, 780, 80, 44, Color::White());
    GameObject* gem = K::Place(f.panel, "Gem", 300, 450, 140, 140);
    K::AddImage(gem, "icon_gem")->preserveAspect = true;
    // The amount is a literal in the layout and is not read from the component, so it has to be
    // kept in step with the grant by hand.
    Caption(f.panel, "+100", 450, 470, 200, 100, 64, K::kGold, TextAnchor::Left);
    Button* claim = K::MakeButton(f.panel, "green", Tr("claim"), {250, 640, 400, 130}, 54);
    vip->btnClaim = Ref<Button>(claim);
    kit::OnClick(claim, vip, &DetailSubscribeControl::ClaimGem);
    // Placed over the upper right corner of the claim button, which spans x 250 to 650 from y 640.
    // Its visibility is not set here; the component gets it as checkBoxClaim.
    GameObject* check = K::Place(f.panel, "Claimed", 560, 620, 110, 110);
    K::AddImage(check, "toggle_check")->preserveAspect = true;
    vip->checkBoxClaim = Ref<GameObject>(check);
    vip->lblTime = Ref<Text>(Caption(f.panel, "", 200, 790, 500, 70, 44, K::kGold));
    vip->lblDetail = Ref<Text>(kit::FitLabel(f.panel, "", {60, 870, 780, 100},
                                             {.size = 30, .color = K::kParchment, .display = false, .outline = 2}));
    Button* terms = K::MakeButton(f.panel, "grey", Tr("sub_term"), {280, 980, 340, 80}, 32);
    kit::OnClick(terms, vip, &DetailSubscribeControl::TermOfUseAction);
}

// ---- the ally packs (13) -----------------------------------------------------------------

void BuildAllyPacks(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, Tr("allies_pack"), 1020, 1560);
    auto* control = root.AddComponent<AlliesPackControl>();
    control->langTitle = Ref<Text>(f.title);
    for (int i = 0; i < 9; ++i) {
        // For i = 5 the cell sits at x = 30 + 2 * 325 = 680 and y = 100 + 470 = 570. The last
        // column ends at 990 of 1020 and the last row at 1490 of 1560.
        const float x = 30 + 325.0f * static_cast<float>(i % 3), y = 100 + 470.0f * static_cast<float>(i / 3);
        GameObject* cell = K::Place(f.panel, "AllyPack", x, y, 310, 450);
        K::AddSliced(cell, "panel_wood", K::kPanelBorder, 0.5f);
        auto* ui = cell->AddComponent<PackAlliesUI>();
        // The ids run from 201 to 209, one per cell, with no gaps.
        ui->packID = 201 + i;
        GameObject* face = K::Place(cell, "Portrait", 75, 20, 160, 160);
        // The plate follows the index: packs 201 to 203 are common, 204 and 205 rare, 206 to 208
        // epic and 209 legendary. The std::string around the conditional is what allows + to join
        // it to the literal.
        K::AddImage(face, "slot_" + std::string(i < 3 ? "common" : i < 5 ? "rare" : i < 8 ? "epic" : "legendary"));
        GameObject* bust = K::Place(face, "Bust", 12, 10, 136, 136);
        Image* img = K::AddImage(bust, "Sprites/heroes/ally_" + std::to_string(i + 1));
        img->preserveAspect = true;
        // The Button is added to the plate itself, so the portrait area opens the details while
        // the price button below buys.
        auto* detail = face->AddComponent<Button>();
        kit::OnClick(detail, ui, &PackAlliesUI::ShowAlliesDetail);
        ui->lblName = Ref<Text>(Caption(cell, "", 14, 190, 282, 56, 32, K::kGold));
        ui->langDes = Ref<Text>(kit::FitLabel(cell, "", {14, 250, 282, 80}, {.size = 28, .outline = 3}));
        kit::PriceButton buy = kit::MakePriceButton(cell, "green", "", 35, 340, 240, 90, 40);
        ui->lblPriceSale = Ref<Text>(buy.label);
        kit::OnClick(buy.button, ui, &PackAlliesUI::BuyPackBonus);
    }
}

// ---- the gem exchange (fixed) --------------------------------------------------------------

ExchangeItemUI* ExchangeRow(GameObject* parent, float y, const char* icon, Text** title, ExchangeGame* game,
                            int index) {
    GameObject* row = K::Place(parent, "Exchange", 50, y, 860, 170);
    K::AddSliced(row, "panel_wood", K::kPanelBorder, 0.45f);
    GameObject* ic = K::Place(row, "Icon", 24, 20, 130, 130);
    K::AddImage(ic, icon)->preserveAspect = true;
    *title =
        kit::FitLabel(row, "", {170, 20, 360, 60},
                      {.size = 36, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    auto* ui = row->AddComponent<ExchangeItemUI>();
    ui->lblAmount = Ref<Text>(Caption(row, "", 170, 80, 360, 70, 48, K::kGold, TextAnchor::Left));
    kit::PriceButton buy = kit::MakePriceButton(row, "green", "gem", 560, 32, 270, 106, 46);
    ui->lblGem = Ref<Text>(buy.label);
    // Captured by value together with the index, as the handler runs long after this function's
    // parameters are gone.
    Ref<ExchangeGame> ref(game);
    buy.button->onClick.Connect([ref, index] {
        ExchangeGame* g = ref.get();
        if (!g) return;
        // Index -2 means stamina and -3 raid tickets; any other value is passed on as a coin
        // bundle, which is 0, 1 or 2 for the rows built below.
        if (index == -2)
            g->ExchangeStamina();
        else if (index == -3)
            g->ExchangeRaidTicket();
        else
            g->ExchangeCoins(index);
    });
    return ui;
}

void BuildExchange(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, Tr("popup_exchange_gem"), 960, 1140);
    auto* game = root.AddComponent<ExchangeGame>();
    Text* staminaTitle = nullptr;
    Text* raidTitle = nullptr;
    Text* coinTitles[3] = {nullptr, nullptr, nullptr};
    game->staminaUI = Ref<ExchangeItemUI>(ExchangeRow(f.panel, 100, "icon_stamina", &staminaTitle, game, -2));
    staminaTitle->text = Tr("stamina");
    // Shares one Text between the row and the game component, so either can write it. The row has
    // to be assigned first, because the label is fetched through it.
    game->lblStamina = game->staminaUI->lblAmount;
    game->raidTicketUI = Ref<ExchangeItemUI>(ExchangeRow(f.panel, 290, "icon_raid_ticket", &raidTitle, game, -3));
    game->langRaidTicket = Ref<Text>(raidTitle);
    for (int i = 0; i < 3; ++i) {
        // Coin rows continue the pitch of 190 at 480, 670 and 860. With a height of 170 the last
        // one ends at 1030, inside the 1140 high frame.
        game->coinsUI[static_cast<size_t>(i)] =
            Ref<ExchangeItemUI>(ExchangeRow(f.panel, 480 + 190.0f * i, "icon_coin", &coinTitles[i], game, i));
        game->lblCoins[static_cast<size_t>(i)] = game->coinsUI[static_cast<size_t>(i)]->lblAmount;
    }
    // The titles exist only once the loop has filled coinTitles, so binding them has to wait until
    // here.
    game->langSmallCoins = Ref<Text>(coinTitles[0]);
    game->langMediumCoins = Ref<Text>(coinTitles[1]);
    game->langBigCoins = Ref<Text>(coinTitles[2]);
}

// ---- the gem shop page (fixed) -------------------------------------------------------------

// The host's money popup: the gems, the bonus pack of the rotation and the
// special packs, one tab each.
void BuildMoneyPopup(GameObject& root) {
    K::PopupFrameParts f = Frame(&root, Tr("popup_shop"), 1020, 1640);
    // The three pages occupy the same rectangle under the tabs, and their visibility decides which
    // one is seen.
    GameObject* gems = K::Place(f.panel, "Gems", 0, 210, 1020, 1400);
    BuildGemPage(gems, 10, 0, 1000);
    GameObject* bonus = K::Place(f.panel, "Bonus", 0, 210, 1020, 1400);
    PopupBonusPackUI* bonusCard = PackCard(bonus, 60, 20, 900, 1300, true);
    GameObject* special = K::Place(f.panel, "Special", 0, 210, 1020, 1400);
    PopupBonusPackUI* specialCard = PackCard(special, 60, 20, 900, 1300, true);
    // Page, caption key and tab share an index, and the handler below also tests for 1 and 2. A
    // new tab in the middle has to be reflected in all of these places.
    GameObject* pages[] = {gems, bonus, special};
    const char* keys[] = {"gem", "bonus_pack", "special_pack"};
    auto* group = f.panel->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        Toggle* tab = K::Tab(f.panel, Tr(keys[i]), {60 + 300.0f * i, 90, 290, 100}, i == 0, 38);
        tab->SetGroup(group);
        Ref<GameObject> page(pages[i]);
        Ref<PopupBonusPackUI> bonusRef(bonusCard), specialRef(specialCard);
        // Runs for the tab being left as well as for the one being opened: the first hides its
        // page and stops, the second shows its page and then refreshes the pack on it. numbOpen is
        // read at the moment of opening, so the card follows the pack that is current then, not
        // the one at build time.
        tab->onValueChanged.Connect([page, i, bonusRef, specialRef](bool on) {
            GameObject* g = page.get();
            if (!g) return;
            g->SetActive(on);
            if (!on) return;
            if (i == 1)
                if (auto* card = bonusRef.get())
                    card->SetBonusPack(BonusPackManager::GetInstance()->bonusPack->numbOpen);
            if (i == 2)
                if (auto* card = specialRef.get()) card->SetSpecialPack();
        });
    }
    // The handlers were connected after the tabs had received their starting state, so the two
    // pages behind unselected tabs are hidden by hand to match tab 0 being on.
    bonus->SetActive(false);
    special->SetActive(false);
}

// A name that is already registered keeps its builder, so an earlier registration wins and
// repeating the call changes nothing. The lambda adapts the plain builder to the template
// signature and leaves the bool untouched.
void RegisterIfMissing(const char* name, void (*build)(GameObject&)) {
    if (Templates::Exists(name)) return;
    Templates::Register(name, [build](GameObject& root, bool&) { build(root); });
}

}  // namespace

// Builds the gem bundles as a page that can be placed in any parent; the money popup uses it for
// its first tab. Height is fixed at 1380, and the columns adapt to the width passed in.
MoneyController* parts::BuildGemPage(GameObject* parent, float x, float y, float w) {
    GameObject* page = K::Place(parent, "GemShop", x, y, w, 1380);
    auto* money = page->AddComponent<MoneyController>();
    GameObject* badge = K::Place(page, "X2", w / 2 - 300, 0, 600, 90);
    K::AddSliced(badge, "ribbon", K::kRibbonBorder, 0.6f)->raycastTarget = false;
    money->langX2Gem = Ref<Text>(Caption(badge, "", 90, 8, 420, 70, 40, Color::White()));
    // Despite its prefix, lblX2Gem is the whole ribbon object, while langX2Gem is the text on it.
    // Hiding the former takes both away.
    money->lblX2Gem = Ref<GameObject>(badge);
    // Three columns, three rows; the remove-ads bundle's cell stays hidden.
    const float cw = (w - 40) / 3, ch = 400;
    for (int i = 0; i < 9; ++i) {
        const float cx = 20 + cw * static_cast<float>(i % 3), cy = 110 + (ch + 16) * static_cast<float>(i / 3);
        GameObject* cell = K::Place(page, "Bundle", cx + 6, cy, cw - 12, ch);
        K::AddSliced(cell, "panel_wood", K::kPanelBorder, 0.45f);
        auto* item = cell->AddComponent<ItemIAPController>();
        GameObject* glow = K::Place(cell, "Glow", (cw - 12) / 2 - 90, 30, 180, 180);
        K::AddImage(glow, "glow", Color{255, 120, 220, 120})->raycastTarget = false;
        GameObject* gem = K::Place(cell, "Gem", (cw - 12) / 2 - 70, 50, 140, 140);
        K::AddImage(gem, "icon_gem")->preserveAspect = true;
        item->lblAmount = Ref<Text>(kit::FitLabel(cell, "", {10, 200, cw - 32, 90}, {.size = 38, .outline = 3}));
        kit::PriceButton buy = kit::MakePriceButton(cell, "green", "", 20, 296, cw - 52, 90, 40);
        item->lblMoney = Ref<Text>(buy.label);
        Ref<MoneyController> ref(money);
        // The captured i is the cell's place in listITemIap, not its place on screen. The two
        // differ once relayout has closed a gap, and the purchase must still go to the same
        // bundle.
        buy.button->onClick.Connect([ref, i] {
            if (auto* m = ref.get()) m->BuyITem(i);
        });
        GameObject* flag = K::Place(cell, "Badge", -6, -6, 150, 80);
        K::AddSliced(flag, "badge", K::kBadgeBorder, 0.6f)->raycastTarget = false;
        item->lblSale = Ref<Text>(kit::FitLabel(flag, "", {8, 6, 134, 68}, {.size = 28, .outline = 3}));
        // Refers to the badge with its picture and text, so an item without a sale can drop both
        // at once.
        item->saleParent = Ref<GameObject>(flag);
        // Has to be appended in loop order, since the buy handler's index counts on it.
        money->listITemIap.emplace_back(item);
    }
    // The cells on show fill the grid in order, so a hidden cell leaves no gap.
    Ref<MoneyController> ref(money);
    // Repeats the grid arithmetic of the loop above with `slot` in place of i, so a change to
    // margins or row height must be made in both. cw and ch are copied because the locals are gone
    // by the time it runs.
    money->relayout = [ref, cw, ch] {
        MoneyController* m = ref.get();
        if (!m) return;
        int slot = 0;
        for (const auto& cell : m->listITemIap) {
            GameObject* g = cell ? cell->gameObject() : nullptr;
            auto* rt = g ? g->GetComponent<RectTransform>() : nullptr;
            // Hidden cells are passed over without advancing slot. If cell 0 is hidden, cell 1
            // moves into the first column of the first row.
            if (!rt || !g->activeSelf()) continue;
            const float cx = 20 + cw * static_cast<float>(slot % 3),
                        cy = 110 + (ch + 16) * static_cast<float>(slot / 3);
            // Converts the corner into a centre with y pointing up. For slot 1 at width 1000 that
            // is x = 340 + 6 + 154 = 500 and y = -(110 + 200) = -310.
            rt->anchoredPosition = {cx + 6 + (cw - 12) * 0.5f, -(cy + ch * 0.5f)};
            ++slot;
        }
    };
    return money;
}

// Builds a hero's buy and trial buttons, plus a claim view that lives outside the cell. The view
// is created along with the cell, so each call makes another hidden layer.
HeroPackUI* BuildHeroPackCell(GameObject* parent, float x, float y) {
    GameObject* cell = K::Place(parent, "HeroPack", x, y, 420, 260);
    K::AddSliced(cell, "panel_wood", K::kPanelBorder, 0.45f);
    auto* ui = cell->AddComponent<HeroPackUI>();
    kit::PriceButton buy = kit::MakePriceButton(cell, "green", "coin", 30, 30, 360, 110, 44);
    ui->lblPrice = Ref<Text>(buy.label);
    // The price can be shown with a coin or a gem picture. Without an icon from MakePriceButton
    // neither field is set, so coin and gem are either both bound or both empty.
    if (buy.icon) {
        ui->coin = Ref<GameObject>(buy.icon->gameObject());
        const float size = 110 * 0.62f;
        // Sized in proportion to the 360 by 110 button: 62% of its height gives 68.2, placed at x
        // = 28.8 and y = 20.9 - 4.4 = 16.5. A change to the button's size has to be repeated in
        // these numbers.
        GameObject* gem = K::Place(buy.button->gameObject(), "Gem", 360 * 0.08f, (110 - size) / 2 - 4.4f, size, size);
        Image* img = K::AddImage(gem, "icon_gem");
        img->preserveAspect = true;
        img->raycastTarget = false;
        gem->SetActive(false);
        ui->gem = Ref<GameObject>(gem);
    }
    kit::OnClick(buy.button, ui, &HeroPackUI::BuyHeroPack);
    Button* trial = K::MakeButton(cell, "blue", Tr("store_trial"), {90, 160, 240, 80}, 34);
    kit::OnClick(trial, ui, &HeroPackUI::TrialAction);
    // The claim view: a layer of its own over the whole screen.
    GameObject* layer = GameObject::Create("HeroPackClaim");
    layer->AddComponent<RectTransform>();
    layer->AddComponent<Canvas>()->sortingOrder = 120;
    GameObject* claim = K::Fill(layer, "Claim");
    K::AddImage(claim, "", Color{8, 4, 14, 215});
    auto* view = layer->AddComponent<PopupClaimIAPUI>();
    view->langClaim = Ref<Text>(K::Ribbon(claim, Tr("claim"), {220, 560, 640, 140}, 56));
    GameObject* cells = K::Place(claim, "Cells", 150, 740, 780, 420);
    view->cellParent = Ref<GameObject>(cells);
    view->makeCell = [](GameObject* at, int index) {
        return kit::RewardCell(at, static_cast<float>(index % 4) * 195, static_cast<float>(index / 4) * 220, 160, 50);
    };
    Button* ok = K::MakeButton(claim, "green", Tr("claim"), {360, 1200, 360, 120}, 52);
    Ref<GameObject> layerRef(layer);
    // Closing merely deactivates the layer, so the same view can be shown again for a later
    // purchase.
    ok->onClick.Connect([layerRef] {
        if (GameObject* c = layerRef.get()) c->SetActive(false);
    });
    layer->SetActive(false);
    ui->popupClaim = Ref<PopupClaimIAPUI>(view);
    return ui;
}

// Makes the store's templates known by name and has to run before they are requested. No popup is
// built at this point. Three names share BuildPackPopup and so get the same layout, each with its
// own component instance.
void RegisterStoreScenes() {
    RegisterIfMissing(templates::kPopupBonusPack, BuildPackPopup);
    RegisterIfMissing(templates::kPopupBonusSpecialPack, BuildPackPopup);
    RegisterIfMissing(templates::kPopupBonusIAPPack, BuildPackPopup);
    RegisterIfMissing(templates::kPopupIAPSubscribe, BuildSubscribePopup);
    RegisterIfMissing(templates::kPopupBonusStartPack, BuildStarterPopup);
    RegisterIfMissing(templates::kPopupDetailSubscribe, BuildVipDetail);
    RegisterIfMissing(templates::kPopupPackAllies, BuildAllyPacks);
    RegisterIfMissing(templates::kPopupExchangeGem, BuildExchange);
    RegisterIfMissing(templates::kPopupMoney, BuildMoneyPopup);
    parts::RegisterLootBoxTemplates();
    parts::RegisterSpinTemplates();
    // One golden spin per purchase of its pack.
    PurchaseGrants::Register(LuckySpinWheel::kGoldenPack, LuckyspinGoldController::GrantGoldenSpin);
}

}  // namespace quorvel::store
