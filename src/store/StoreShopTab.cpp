// The shop tab's page.
#include "engine/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "shell/PopupController.h"
#include "store/BlackMarketUI.h"
#include "store/LootBoxItemUI.h"
#include "store/MoneyController.h"
#include "store/PopupBonusPackUI.h"
#include "store/PopupLootBoxInfo.h"
#include "store/RemoteAdsPackUI.h"
#include "store/ShopFeatureBoxUI.h"
#include "store/SpecialOfferManager.h"
#include "store/StoreKit.h"
#include "store/StoreTemplates.h"
#include "store/StoreTemplatesParts.h"
#include "store/TabShopController.h"

namespace quorvel::store {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using kit::Tr;

namespace {

using namespace parts;

// Vertical limits on the page: the section buttons begin 14 below kTop, and the scrolling view
// ends 8 above kBar.
constexpr float kTop = 176, kBar = 1712;

// A section's heading: a ribbon with its title and an icon.
Text* Heading(GameObject* content, const std::string& title, float y, const char* icon) {
    // The ribbon takes 110 from y; callers move on by 120 or 130, which leaves a gap of 10 or 20
    // before their content. The returned label lets the caller change the title later, as
    // LootBoxes does by storing it in the tab.
    GameObject* band = K::Place(content, "Heading", 120, y, 840, 110);
    K::AddSliced(band, "ribbon", K::kRibbonBorder, 0.75f)->raycastTarget = false;
    GameObject* ic = K::Place(band, "Icon", 110, 10, 90, 90);
    K::AddImage(ic, icon)->preserveAspect = true;
    return kit::FitLabel(band, title, {210, 14, 520, 80}, {.size = 50, .outline = 5});
}

// Like the other section builders, takes the y where it starts and returns the y where the next
// section may start. The step is a fixed number, here 820 for the box and 20 for the gap, so a
// change in a section's height must be made in its return value too.
float FeatureBox(GameObject* content, float y) {
    GameObject* box = K::Place(content, "FeatureBox", 0, y, 1080, 820);
    auto* feature = box->AddComponent<ShopFeatureBoxUI>();
    for (int k = 0; k < 2; ++k) {
        // The columns start at 30 and 550. With cards 500 wide that leaves 20 between them and 30
        // at the right edge of the 1080 page.
        const float x = 30 + 520.0f * static_cast<float>(k);
        PopupBonusPackUI* card = PackCard(box, x, 0, 500, 700, true);
        (k == 0 ? feature->iapPack1 : feature->iapPack2) = Ref<PopupBonusPackUI>(card);
        // The timer bar starts 12 below the 700-high card and ends at 802, inside the box's 820.
        GameObject* timerObj = K::Place(box, "Timer", x, 712, 500, 90);
        K::AddSliced(timerObj, "panel_dark", K::kPanelBorder, 0.35f);
        auto* timer = timerObj->AddComponent<StartPackUI>();
        timer->lblTime = Ref<Text>(kit::FitLabel(
            timerObj, "", {20, 10, 300, 70}, {.size = 38, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
        Button* more = K::MakeButton(timerObj, "blue", Tr("more_detail"), {300, 10, 190, 70}, 28);
        kit::OnClick(more, timer, &StartPackUI::ShowStartPack);
        (k == 0 ? feature->startPackUI1 : feature->startPackUI2) = Ref<StartPackUI>(timer);
    }
    return y + 840;
}

// Builds a row of chests that scrolls sideways inside the page, which itself scrolls only up and
// down. The view, not the row inside it, is what the tab keeps as its loot-box section.
float LootBoxes(GameObject* content, float y, TabShopController* tab) {
    tab->langLblTreasureBoxes = Ref<Text>(Heading(content, Tr("treasure_boxes"), y, "store_chest_icon"));
    y += 130;
    GameObject* view = K::Place(content, "LootBoxRow", 0, y, 1080, 740);
    K::AddImage(view, "", Color::Clear());
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* row = GameObject::Create("Cells", view);
    auto* rt = row->AddComponent<RectTransform>();
    // The row is pinned to the view's left edge and stretched to its height, so sizeDelta needs
    // only a width; its 0 means no taller than the view.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    const int count = 5;
    const float cw = 330;
    // Five cells give 30 + 350 * 5 = 1780 against a view of 1080, so 700 is left to scroll. The
    // last cell ends at 1760, which keeps 20 free at its right.
    rt->sizeDelta = {30 + (cw + 20) * count, 0};
    scroll->content = Ref<RectTransform>(rt);
    auto* shop = view->AddComponent<ShopLootBoxController>();
    for (int i = 0; i < count; ++i) {
        LootBoxItemUI* cell =
            ChestCell(row, 30 + (cw + 20) * static_cast<float>(i), 10, cw, false, nullptr, nullptr, nullptr);
        // The wooden chest hands out the free coin boxes, the gold one the free gem box.
        cell->curLootboxType = i == 0   ? LootBoxItemUI::LootBoxType::Coins
                               : i == 2 ? LootBoxItemUI::LootBoxType::Gem
                                        : LootBoxItemUI::LootBoxType::Other;
        // Added from left to right, so a position in the list is also the cell's column.
        shop->listLootboxItemUI.emplace_back(cell);
    }
    tab->lootBoxObj = Ref<GameObject>(view);
    return y + 770;
}

// Makes a card with blank texts and hands its parts to SpecialOfferItemUI, so the component can
// fill them without searching the tree.
SpecialOfferItemUI* OfferCell(GameObject* parent, int index) {
    // Cards fill two columns row by row: index 3 lands at x 550, y 430 and ends at 760. Four cards
    // fit the 800 that Offers sets aside; a fifth would start at 780 and run past it.
    const float x = 30 + 520.0f * static_cast<float>(index % 2), y = 80 + 350.0f * static_cast<float>(index / 2);
    GameObject* cell = K::Place(parent, "Offer", x, y, 500, 330);
    K::AddSliced(cell, "panel_wood", K::kPanelBorder, 0.45f);
    auto* ui = cell->AddComponent<SpecialOfferItemUI>();
    GameObject* frame = K::Place(cell, "Frame", 24, 60, 170, 170);
    Image* border = K::AddImage(frame, "slot_common");
    ui->imgBoder = Ref<Image>(border);
    GameObject* ic = K::Place(frame, "Icon", 26, 22, 118, 118);
    Image* icon = K::AddImage(ic, "");
    icon->preserveAspect = true;
    // The icon covers much of the frame, so it lets touches through to the frame's button, which
    // opens the details.
    icon->raycastTarget = false;
    ui->imgItem = Ref<Image>(icon);
    ui->lblNumb =
        Ref<Text>(kit::FitLabel(frame, "", {10, 116, 150, 50}, {.size = 36, .align = TextAnchor::Right, .outline = 4}));
    auto* tap = frame->AddComponent<Button>();
    kit::OnClick(tap, ui, &SpecialOfferItemUI::ShowItemInfo);
    ui->lblName = Ref<Text>(kit::FitLabel(cell, "", {20, 14, 460, 44},
                                          {.size = 32, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    GameObject* flag = K::Place(cell, "Sale", 360, 60, 120, 60);
    K::AddSliced(flag, "badge", K::kBadgeBorder, 0.6f)->raycastTarget = false;
    ui->lblSale = Ref<Text>(kit::FitLabel(flag, "", {6, 4, 108, 52}, {.size = 32, .outline = 3}));
    ui->saleObj = Ref<GameObject>(flag);
    // The price after the sale on the button, the plain price just above it
    // (in the same group, so it shows and hides with its currency).
    Button* buy = K::MakeButton(cell, "green", "", {210, 196, 270, 100}, 40);
    // Each price group brings its own text, so the button's built-in label is switched off. This
    // must come before the groups are added, or the search could find a price label instead.
    if (Text* t = buy->gameObject()->GetComponentInChildren<Text>(true)) t->gameObject()->SetActive(false);
    // PriceGroup writes the label it makes into the reference passed to it. Both groups get the
    // same 270 by 100 area, so they would overlap if both were shown.
    GameObject* gem = PriceGroup(buy->gameObject(), "icon_gem", ui->lblSafeGems, 270, 100);
    GameObject* coin = PriceGroup(buy->gameObject(), "icon_coin", ui->lblSaleCoins, 270, 100);
    // At y -56 with a height of 44 the plain price ends 12 above the group's top edge, clear of
    // the button.
    ui->lblGems = Ref<Text>(
        kit::FitLabel(gem, "", {0, -56, 270, 44}, {.size = 32, .color = Color{190, 180, 170, 255}, .outline = 2}));
    ui->lblCoins = Ref<Text>(
        kit::FitLabel(coin, "", {0, -56, 270, 44}, {.size = 32, .color = Color{190, 180, 170, 255}, .outline = 2}));
    ui->gemObj = Ref<GameObject>(gem);
    ui->coinObj = Ref<GameObject>(coin);
    Ref<SpecialOfferItemUI> ref(ui);
    // Calls the BuyItem that takes no argument. The weak reference makes a tap after the cell is
    // gone do nothing.
    buy->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->BuyItem();
    });
    return ui;
}

// Sets up the section but makes no cards: the controller gets the panel and a function that builds
// the card for an index. The height set aside is 800 however many cards there are, so the sections
// below do not move when the set changes.
float Offers(GameObject* content, float y, TabShopController* tab) {
    Heading(content, Tr("special_pack"), y, "store_offer_icon");
    y += 120;
    GameObject* panel = K::Place(content, "SpecialOffers", 0, y, 1080, 800);
    auto* offers = panel->AddComponent<SpecialOfferController>();
    offers->lblResetTime = Ref<Text>(Caption(panel, "", 240, 10, 600, 60, 40, K::kGold));
    offers->cellParent = Ref<GameObject>(panel);
    offers->makeCell = [](GameObject* parent, int index) { return OfferCell(parent, index); };
    tab->offersObj = Ref<GameObject>(panel);
    return y + 800;
}

float Gems(GameObject* content, float y, TabShopController* tab) {
    Heading(content, Tr("gems"), y, "icon_gem");
    y += 130;
    MoneyController* page = BuildGemPage(content, 30, y, 1020);
    tab->gemObj = Ref<GameObject>(page->gameObject());
    // The height kept for the gem page is a plain number, not measured from the page; if the page
    // grows, this has to grow with it or the remove-ads card will cover its end.
    y += 1400;
    // The remove-ads offer, for players who still see ads.
    GameObject* offer = K::Place(content, "RemoveAds", 60, y, 960, 220);
    K::AddSliced(offer, "panel_wood", K::kPanelBorder, 0.5f);
    auto* ads = offer->AddComponent<RemoteAdsPackUI>();
    GameObject* ic = K::Place(offer, "Icon", 30, 40, 140, 140);
    K::AddImage(ic, "icon_video")->preserveAspect = true;
    // Laid over the same square as the video icon and slightly transparent, so the icon still
    // shows behind the cross.
    GameObject* cross = K::Place(offer, "No", 30, 40, 140, 140);
    K::AddImage(cross, "button_close", Color{255, 255, 255, 210})->preserveAspect = true;
    kit::FitLabel(offer, Tr("store_remove_ads"), {190, 30, 420, 90},
                  {.size = 44, .align = TextAnchor::Left, .color = K::kGold, .outline = 3});
    kit::FitLabel(offer, Tr("store_remove_ads_note"), {190, 120, 420, 70},
                  {.size = 30, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    // The empty currency leaves the icon out, as this price is in money; the label stays blank
    // until it is given a price.
    kit::PriceButton buy = kit::MakePriceButton(offer, "green", "", 640, 56, 290, 110, 46);
    ads->lblMoney = Ref<Text>(buy.label);
    kit::OnClick(buy.button, ads, &RemoteAdsPackUI::BuyITem);
    return y + 250;
}

// Stacks three views of the same size in one cell: the offer, the purchase of the slot and the
// sold-out stamp. Only the offer starts active. The other two are built hidden and handed to the
// component, so changing a slot's state needs no rebuilding.
ItemBlackMarketUI* MarketCell(GameObject* parent, int index, DetailBlackMarketItem* detail) {
    // Three columns start at 30, 375 and 720. Index 7 is column 1 of row 2: x 375, y 200 + 940 =
    // 1140. The first 200 leave room for the bar, which ends at 170.
    const float x = 30 + 345.0f * static_cast<float>(index % 3), y = 200 + 470.0f * static_cast<float>(index / 3);
    GameObject* cell = K::Place(parent, "Slot", x, y, 330, 450);
    K::AddSliced(cell, "panel_stone", K::kPanelBorder, 0.45f);
    auto* ui = cell->AddComponent<ItemBlackMarketUI>();
    // Slots count from 1 and cells from 0, so the first cell is slot 1.
    ui->slotID = index + 1;
    // The cells share a single detail popup instead of each having one.
    ui->popupItemDetail = Ref<DetailBlackMarketItem>(detail);
    // The offer view.
    GameObject* info = K::Fill(cell, "Info");
    ui->infoObj = Ref<GameObject>(info);
    GameObject* frame = K::Place(info, "Frame", 65, 30, 200, 200);
    ui->imgBoder = Ref<Image>(K::AddImage(frame, "slot_common"));
    GameObject* ic = K::Place(frame, "Icon", 32, 26, 136, 136);
    Image* icon = K::AddImage(ic, "");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    ui->imgItem = Ref<Image>(icon);
    ui->lblNumb =
        Ref<Text>(kit::FitLabel(frame, "", {10, 138, 180, 56}, {.size = 38, .align = TextAnchor::Right, .outline = 4}));
    auto* tap = frame->AddComponent<Button>();
    kit::OnClick(tap, ui, &ItemBlackMarketUI::ShowItemInfo);
    ui->lblName =
        Ref<Text>(kit::FitLabel(info, "", {16, 240, 298, 60}, {.size = 30, .color = K::kParchment, .outline = 3}));
    Button* buy = K::MakeButton(info, "green", "", {30, 320, 270, 100}, 40);
    // Done before the price groups exist, for the same reason as in OfferCell; the unlock button
    // below follows the same order.
    if (Text* t = buy->gameObject()->GetComponentInChildren<Text>(true)) t->gameObject()->SetActive(false);
    ui->gemObj = Ref<GameObject>(PriceGroup(buy->gameObject(), "icon_gem", ui->lblGems, 270, 100));
    ui->coinObj = Ref<GameObject>(PriceGroup(buy->gameObject(), "icon_coin", ui->lblCoins, 270, 100));
    kit::OnClick(buy, ui, &ItemBlackMarketUI::BuyItem);
    GameObject* flag = K::Place(info, "Sale", 0, 0, 120, 60);
    K::AddSliced(flag, "badge", K::kBadgeBorder, 0.6f)->raycastTarget = false;
    ui->lblSale = Ref<Text>(kit::FitLabel(flag, "", {6, 4, 108, 52}, {.size = 30, .outline = 3}));
    ui->saleObj = Ref<GameObject>(flag);
    GameObject* vip = K::Place(info, "Vip", 230, 0, 100, 100);
    K::AddImage(vip, "store_vip")->preserveAspect = true;
    ui->vipSale = Ref<GameObject>(vip);
    // The slot-purchase view.
    GameObject* expand = K::Fill(cell, "Expand");
    GameObject* plus = K::Place(expand, "Plus", 85, 50, 160, 160);
    K::AddImage(plus, "home_plus")->preserveAspect = true;
    kit::FitLabel(expand, Tr("store_unlock_slot"), {16, 230, 298, 70}, {.size = 36, .color = K::kGold, .outline = 3});
    Button* unlock = K::MakeButton(expand, "orange", "", {30, 320, 270, 100}, 40);
    if (Text* t = unlock->gameObject()->GetComponentInChildren<Text>(true)) t->gameObject()->SetActive(false);
    ui->gemExpand = Ref<GameObject>(PriceGroup(unlock->gameObject(), "icon_gem", ui->lblGemsExpand, 270, 100));
    ui->coinExpand = Ref<GameObject>(PriceGroup(unlock->gameObject(), "icon_coin", ui->lblCoinsExpand, 270, 100));
    kit::OnClick(unlock, ui, &ItemBlackMarketUI::UnlockSlot);
    expand->SetActive(false);
    ui->exPandObj = Ref<GameObject>(expand);
    // Sold out: nothing is left to draw until the next redraw.
    GameObject* sold = K::Fill(cell, "SoldOut");
    GameObject* stamp = K::Place(sold, "Stamp", 25, 150, 280, 112);
    K::AddImage(stamp, "store_sold_out")->preserveAspect = true;
    sold->SetActive(false);
    ui->soldOutObj = Ref<GameObject>(sold);
    return ui;
}

// Builds the detail popup once, directly on the page and outside the scrolling content, so it
// stays in place however far the shop is scrolled. It is hidden only after its parts are wired,
// and waits for a cell to use it.
DetailBlackMarketItem* MarketDetail(GameObject* page) {
    GameObject* root = K::Fill(page, "BlackMarketDetail");
    K::PopupFrameParts f = K::PopupFrameOn(root, Tr("black_market"), 860, 980);
    auto* pc = K::AnimateFrame(f);
    // The cells keep pointing at this popup and open it again and again, so closing it must not
    // destroy it.
    pc->_destroy = false;
    auto* detail = root->AddComponent<DetailBlackMarketItem>();
    GameObject* frame = K::Place(f.panel, "Frame", 300, 100, 260, 260);
    detail->imgBoder = Ref<Image>(K::AddImage(frame, "slot_common"));
    GameObject* ic = K::Place(frame, "Icon", 42, 34, 176, 176);
    Image* icon = K::AddImage(ic, "");
    icon->preserveAspect = true;
    detail->imgItem = Ref<Image>(icon);
    detail->lblName = Ref<Text>(Caption(f.panel, "", 60, 380, 740, 70, 46, K::kGold));
    detail->lblDescription = Ref<Text>(kit::FitLabel(
        f.panel, "", {60, 460, 740, 200}, {.size = 34, .color = K::kParchment, .display = false, .outline = 2}));
    Button* buy = K::MakeButton(f.panel, "green", "", {250, 720, 360, 120}, 46);
    if (Text* t = buy->gameObject()->GetComponentInChildren<Text>(true)) t->gameObject()->SetActive(false);
    // PriceGroup fills these two locals. The popup keeps its parts in lists where a cell has
    // single references, so each result is pushed afterwards, and the gem and coin entries share
    // index 0.
    Ref<Text> gems, coins;
    detail->gemObj.emplace_back(PriceGroup(buy->gameObject(), "icon_gem", gems, 360, 120));
    detail->coinObj.emplace_back(PriceGroup(buy->gameObject(), "icon_coin", coins, 360, 120));
    detail->lblGems.push_back(gems);
    detail->lblCoins.push_back(coins);
    GameObject* flag = K::Place(f.panel, "Sale", 40, 100, 140, 70);
    K::AddSliced(flag, "badge", K::kBadgeBorder, 0.6f)->raycastTarget = false;
    detail->lblSale.emplace_back(kit::FitLabel(flag, "", {6, 4, 128, 62}, {.size = 34, .outline = 3}));
    detail->saleObj.emplace_back(flag);
    kit::OnClick(buy, detail, &DetailBlackMarketItem::BuyItem);
    root->SetActive(false);
    return detail;
}

// Needs both parents: the section goes into the scrolling content, its detail popup onto the page.
float Market(GameObject* content, GameObject* page, float y, TabShopController* tab) {
    Heading(content, Tr("black_market"), y, "store_lantern");
    y += 120;
    // This height does not set how far the page scrolls; the value returned at the end does. The
    // 2590 added there covers five rows, the last of which ends at 2530.
    GameObject* section = K::Place(content, "BlackMarket", 0, y, 1080, 3000);
    auto* market = section->AddComponent<BlackMarket>();
    // The heading above already shows the title, so the controller is given no label for it.
    market->lblTitle = Ref<Text>(nullptr);
    GameObject* bar = K::Place(section, "Bar", 30, 20, 1020, 150);
    K::AddSliced(bar, "panel_dark", K::kPanelBorder, 0.4f);
    market->lblResetTime = Ref<Text>(kit::FitLabel(
        bar, "", {30, 30, 520, 90}, {.size = 40, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    // The redraw's caption over its price button, both inside the bar.
    kit::PriceButton reset = kit::MakePriceButton(bar, "orange", "gem", 600, 44, 390, 96, 40);
    market->lblResetCost = Ref<Text>(reset.label);
    GameObject* resetLabel = K::Place(bar, "ResetLabel", 600, 6, 390, 38);
    market->lblReset = Ref<Text>(kit::FitLabel(resetLabel, "", {0, 0, 390, 38},
                                               {.size = 28, .color = K::kParchment, .display = false, .outline = 2}));
    kit::OnClick(reset.button, market, &BlackMarket::ResetBlackMarketAction);
    // Comes before makeCell, because the function copies this pointer and hands it to each cell it
    // makes. Popup and section both sit under the page.
    DetailBlackMarketItem* detail = MarketDetail(page);
    market->listItemUI = Ref<GameObject>(section);
    market->makeCell = [detail](GameObject* parent, int index) { return MarketCell(parent, index, detail); };
    tab->blackMarketObj = Ref<GameObject>(section);
    // 14 slots and the slot-purchase cell: five rows.
    return y + 200 + 470 * 5 + 40;
}

}  // namespace

// Lays the sections out from top to bottom with a running y. Each section's start is stored in the
// tab just before the section is built, for the jump buttons to scroll to, and the final y gives
// the content its height. A new section needs the same steps: store y, build, take the returned y.
void BuildShopTab(GameObject* page) {
    auto* tab = page->AddComponent<TabShopController>();
    // The section buttons.
    struct Jump {
        const char* key;
        const char* icon;
        void (TabShopController::*go)();
    };
    const Jump jumps[] = {{"treasure_boxes", "store_chest_icon", &TabShopController::ScrollToLootBox},
                          {"special_pack", "store_offer_icon", &TabShopController::ScrollToOffers},
                          {"gems", "icon_gem", &TabShopController::ScrollToGem},
                          {"black_market", "store_lantern", &TabShopController::ScrollToBlackMarket}};
    for (int i = 0; i < 4; ++i) {
        // Buttons are 252 wide in steps of 262, starting at 20, 282, 544 and 806; the last ends at
        // 1058 of 1080. The two colours alternate.
        Button* b = K::MakeButton(page, i % 2 ? "blue" : "orange", "", {20 + 262.0f * i, kTop + 14, 252, 100}, 30);
        GameObject* ic = K::Place(b->gameObject(), "Icon", 12, 14, 66, 66);
        Image* img = K::AddImage(ic, jumps[i].icon);
        img->preserveAspect = true;
        img->raycastTarget = false;
        if (Text* t = b->gameObject()->GetComponentInChildren<Text>(true)) {
            t->text = Tr(jumps[i].key);
            t->bestFit = true;
            t->maxSize = 30;
            t->minSize = 16;
            // The icon ends at 12 + 66 = 78, so the text starts at 80 to stay clear of it.
            if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) rt->SetOffsetMin({80, rt->offsetMin().y});
        }
        kit::OnClick(b, tab, jumps[i].go);
    }
    // The page scrolls between the section buttons and the tab bar.
    const float viewTop = kTop + 130;
    // viewTop is 306, which is 16 below the buttons' lower edge at 290, and the height comes to
    // 1712 - 306 - 8 = 1398.
    GameObject* view = K::Place(page, "Scroll", 0, viewTop, 1080, kBar - viewTop - 8);
    K::AddImage(view, "", Color::Clear());
    view->AddComponent<Mask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = GameObject::Create("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    // As wide as the view and pinned to its top, with the pivot on the top edge as well: a greater
    // height extends downwards, and section offsets keep counting from the top.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    scroll->content = Ref<RectTransform>(crt);
    tab->scrollRect = Ref<ScrollRect>(scroll);
    tab->contentPanel = Ref<RectTransform>(crt);

    // With the present heights the sections start at 10, 850 (loot boxes), 1750 (offers), 2670
    // (gems) and 4450 (black market), and the last one returns 7160. Changing one section's height
    // moves the later ones and their stored offsets along with it.
    float y = 10;
    y = FeatureBox(content, y);
    tab->lootBoxY = y;
    y = LootBoxes(content, y, tab);
    tab->offersY = y;
    y = Offers(content, y, tab);
    tab->gemY = y;
    y = Gems(content, y, tab);
    tab->blackMarketY = y;
    y = Market(content, page, y, tab);
    // Comes last, as the height is known only once every section is placed: 7160 + 40 = 7200. The
    // width of 0 adds nothing to the view's own width.
    crt->sizeDelta = {0, y + 40};
}

}  // namespace quorvel::store
