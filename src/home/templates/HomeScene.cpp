/*
 * Builds the whole home scene in code: canvas, background, currency bar, five pages, tab bar and
 * popup hub. RegisterHomeScene hands BuildScene to the scene manager, and BuildScene creates the
 * layers from back to front and calls the part builders between them. The HomeController is made
 * early because the fight page stores its badges in it; the tab bar is made before the fight page,
 * which keeps a reference to it. Click handlers hold a Ref and test it at the tap, or fetch a
 * service then. Optional quest widgets appear just where their template is registered by the time
 * the scene is built.
 */
#include "home/templates/HomeScene.h"

#include <array>
#include <string>

#include "battle/SceneChange.h"
#include "data/GameDataManager.h"
#include "data/GameEnums.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "home/HomeNames.h"
#include "home/HomeServices.h"
#include "home/hub/FightTabController.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeCanvasBackground.h"
#include "home/hub/HomeController.h"
#include "home/lineup/HeroFigureUI.h"
#include "home/lineup/LineupPage.h"
#include "home/lineup/UpgradePopupControl.h"
#include "home/popups/GamePopupController.h"
#include "home/settings/PlayerController.h"
#include "home/settings/SettingsTemplates.h"
#include "home/settings/UserDetailUI.h"
#include "home/templates/HeroScreens.h"
#include "quests/QuestPanel.h"
#include "quests/QuestsScenes.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"
#include "shell/VqHelper.h"
#include "store/SaleOffManager.h"
#include "store/StoreTemplates.h"

namespace quorvel::home {

using namespace engine;
using namespace engine::ui;
using K = shell::ScreenKit;
using Tabbar = data::HomeTab;

namespace {

// The tab bar starts exactly where the screen area ends and takes the rest of the 1920 reference
// height, so opened screens and the bar meet without overlapping.
constexpr float kTopBar = 176, kBarTop = kScreenAreaHeight, kBarHeight = 1920 - kBarTop;

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

// Returns a borrowed pointer, null when the session has no player manager or no player data yet.
// Callers must test it; in this file they fall back to level 1 or zone 1.
data::PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

// A round icon button with a caption under it and an optional badge.
Button* IconButton(GameObject* parent, const char* name, const char* icon, const std::string& caption, float x, float y,
                   float size = 132) {
    // The cell is 40 taller than the disc to leave room for the caption. With the default size of
    // 132 it is 132 x 172, and the caption runs from y 118 to 168, overlapping the disc's lower
    // edge by 14 and reaching 20 past each side for longer words.
    GameObject* g = K::Place(parent, name, x, y, size, size + 40);
    GameObject* disc = K::Place(g, "Disc", 0, 0, size, size);
    K::AddImage(disc, "glow", Color{40, 24, 60, 150});
    GameObject* ic = K::Place(g, "Icon", size * 0.1f, size * 0.08f, size * 0.8f, size * 0.8f);
    K::AddImage(ic, icon)->preserveAspect = true;
    K::Label(g, caption, {-20, size - 14, size + 40, 50}, {.size = 28, .outline = 4});
    // A fully transparent image spans the cell, so the button has a tap surface that covers the
    // caption as well as the disc.
    K::AddImage(g, "", Color::Clear());
    auto* b = g->AddComponent<Button>();
    b->pressedScale = 0.92f;
    return b;
}

// Creates the badge and sets its first state. Callers in this file pass false and hand the object
// to the hub, so the text given here is just a placeholder until the badge is switched on.
GameObject* Badge(GameObject* parent, float right, const std::string& text, bool on) {
    GameObject* b = K::Badge(parent, text, right, 0);
    b->SetActive(on);
    return b;
}

// Builds the strip with avatar, currencies and settings. The PlayerController is added first, then
// its three labels are assigned, and only then is it asked to fill them.
void BuildTopBar(GameObject* root, HomeController* hub) {
    GameObject* bar = K::Place(root, "TopBar", 0, 0, 1080, kTopBar);
    K::AddImage(bar, "", Color{20, 12, 28, 170})->raycastTarget = false;
    auto* panel = bar->AddComponent<PlayerController>();
    data::PlayerDataModel* player = Profile();

    // The avatar opens the profile.
    GameObject* avatar = K::Place(bar, "Avatar", 14, 18, 140, 140);
    K::AddImage(avatar, "home_avatar");
    auto* avatarButton = avatar->AddComponent<Button>();
    avatarButton->pressedScale = 0.93f;
    avatarButton->onClick.Connect([] { HomeServices::Get().showHostPopup(HostPopup::Profile); });
    GameObject* lvl = K::Place(avatar, "Level", 70, 96, 86, 52);
    K::AddSliced(lvl, "panel_dark", K::kPanelBorder, 0.3f)->raycastTarget = false;
    // The level is worked out once, while the bar is built, and no reference to this label is
    // kept. Without a profile it reads 1.
    K::AddText(lvl, std::to_string(player ? UserDetailUI::PlayerLevel(*player) : 1),
               {.size = 30, .color = K::kGold, .outline = 3});

    // The chips start with empty text and stand 256 apart. Their labels get values from
    // UpdatePlayerData below.
    auto coins = K::CurrencyChip(bar, "icon_coin", "", 168, 40);
    auto gems = K::CurrencyChip(bar, "icon_gem", "", 424, 40);
    auto stamina = K::CurrencyChip(bar, "icon_stamina", "", 680, 40);
    panel->lblMoney = Ref<Text>(coins.value);
    panel->lblGem = Ref<Text>(gems.value);
    panel->lblStamina = Ref<Text>(stamina.value);
    // The handlers capture this Ref instead of the raw pointer, so a tap that arrives when the
    // panel no longer exists does nothing.
    Ref<PlayerController> pref(panel);
    coins.plus->onClick.Connect([pref] {
        if (auto* p = pref.get()) p->ExchangeAction();
    });
    gems.plus->onClick.Connect([pref] {
        if (auto* p = pref.get()) p->AddMoneyAction();
    });
    // Stamina has no purchase action here, so the plus that comes with the chip is hidden instead
    // of being left without a handler.
    stamina.plus->gameObject()->SetActive(false);
    // Has to come after the three label assignments, since those labels are what it writes to.
    panel->UpdatePlayerData();

    GameObject* gear = K::Place(bar, "Settings", 950, 34, 112, 112);
    K::AddImage(gear, "home_gear");
    auto* gearButton = gear->AddComponent<Button>();
    gearButton->pressedScale = 0.9f;
    // The popup hub is created after this bar, so it is looked up at the tap; fetching it while
    // building would be too early.
    gearButton->onClick.Connect([] {
        if (auto* popups = GamePopupController::GetInstance()) popups->ShowPopupSetting();
    });
    (void)hub;
}

// Fills the battle page and connects its controller. Hub, screen area and tab bar must already
// exist. Besides the page it sets the hub's free spin, quest, VIP and seven-day badges, and
// BuildScene later reads the quest badge back from the hub.
void BuildFightPage(GameObject* page, HomeController* hub, GameObject* screens, GameTabbar* tabbar) {
    auto* fight = page->AddComponent<FightTabController>();
    fight->bottomTabBar = Ref<GameTabbar>(tabbar);
    fight->screenParent = Ref<GameObject>(screens);
    data::PlayerDataModel* player = Profile();
    // Zones count from 1 here: a missing profile or a stored zone of 0 or less shows as zone 1.
    // The same value goes to the title and to the controller, so the two agree.
    const int zone = player ? std::max(1, player->zoneID) : 1;
    fight->zoneId = zone;
    Ref<FightTabController> fref(fight);

    K::Ribbon(page, Tr("zone") + " " + std::to_string(zone), {190, 196, 700, 140}, 60);

    // The main hero stands guard on the castle wall.
    GameObject* wall = K::Place(page, "Wall", -20, 1020, 1120, 330);
    Image* wallImg = K::AddImage(wall, "battle/castle_wall_0");
    wallImg->raycastTarget = false;
    GameObject* heroObj = K::Place(page, "MainHero", 390, 690, 300, 420);
    auto* hero = heroObj->AddComponent<HeroFigureUI>();
    auto* dm = shell::GameSession::Current().Find<data::GameDataManager>();
    // If there is no data manager or no main hero, SetHero is skipped and the figure object stays
    // on the page without a hero.
    if (auto main = dm ? dm->GetMainHero() : nullptr) hero->SetHero(main.get(), false);

    // The shortcut strip down the left side.
    GameObject* strip = K::Place(page, "Shortcuts", 16, 370, 170, 900);
    // One row of the shortcut strip. The member pointer names the FightTabController field that
    // receives the finished button, which lets a single loop fill five different fields.
    struct Shortcut {
        const char* name;
        const char* icon;
        const char* key;
        HostPopup popup;
        Ref<GameObject> FightTabController::*field;
    };
    // Table order is the order from top to bottom, one row every 180. Five rows use y 0 to 900,
    // and the boss hunter button is placed at 900, so a sixth entry would land on top of it unless
    // that button moves.
    const std::array<Shortcut, 5> shortcuts = {{
        {"StarterPack", "home_gift", "home_starter_pack", HostPopup::BonusStartPack, &FightTabController::startPack},
        {"BonusPack", "icon_gem", "bonus_pack", HostPopup::BonusPack, &FightTabController::bonusPack},
        {"LuckySpin", "home_wheel", "home_lucky_spin", HostPopup::LuckySpin, &FightTabController::luckySpin},
        {"HeroPack", "home_tab_heroes", "home_hero_pack", HostPopup::HeroPack, &FightTabController::heroPack},
        {"SaleOff", "icon_coin", "home_sale_off", HostPopup::SaleOff, &FightTabController::SaleOff},
    }};
    float y = 0;
    for (const Shortcut& s : shortcuts) {
        Button* b = IconButton(strip, s.name, s.icon, Tr(s.key), 10, y);
        // Copied out because the table is local to this function while the click handler lives on
        // with the button.
        const HostPopup popup = s.popup;
        // Lucky spin and sale open through their own components; for these two the popup value
        // serves only to pick the branch. The other three go straight to the host popup.
        if (popup == HostPopup::LuckySpin) {
            b->onClick.Connect([fref] {
                if (auto* f = fref.get()) f->LuckySpinAction();
            });
            hub->notifiFreeSpin = Ref<GameObject>(Badge(b->gameObject(), 150, "1", false));
        } else if (popup == HostPopup::SaleOff) {
            // Today's discount in the corner; a tap opens today's pack.
            auto* sale = b->gameObject()->AddComponent<store::SaleOffUI>();
            // Made with the kit directly and not with the helper above, so this badge is visible
            // from the start. Its label is passed to the sale component, which takes over from the
            // initial text.
            GameObject* off = K::Badge(b->gameObject(), "50%", 162, 0);
            sale->lblSaleOff = Ref<Text>(off->GetComponentInChildren<Text>(true));
            Ref<store::SaleOffUI> sref(sale);
            b->onClick.Connect([sref] {
                if (auto* button = sref.get()) button->ShowPopupSale();
            });
        } else {
            b->onClick.Connect([popup] { HomeServices::Get().showHostPopup(popup); });
        }
        // Stores the button in the field named by the table row, for example startPack for the
        // first row.
        fight->*(s.field) = Ref<GameObject>(b->gameObject());
        y += 180;
    }
    fight->buttonObj = Ref<GameObject>(strip);

    // The right side: quests, the star bonus and the top players.
    GameObject* right = K::Place(page, "Features", 894, 370, 170, 900);
    Button* quest = IconButton(right, "Quest", "home_scroll", Tr("home_quest"), 10, 0);
    hub->_btnQuest = Ref<Button>(quest);
    // BuildScene needs this badge later to connect the quest panel's counter; if it is not set,
    // that connection is skipped.
    hub->notifiQuest = Ref<GameObject>(Badge(quest->gameObject(), 150, "0", false));
    fight->btnQuest = Ref<GameObject>(quest->gameObject());
    // The star milestones: the stars against the next threshold and its box.
    if (Templates::Exists(quests::templates::kStarBonusWidget)) {
        GameObject* place = K::Place(right, "StarBonus", 10, 180, 150, 172);
        Templates::Instantiate(quests::templates::kStarBonusWidget, place);
        // Keeps the container and not the instantiated widget, so the controller addresses the
        // same 150 x 172 place whatever the template holds. The fallback button below fills the
        // same field from the same position.
        fight->starBonus = Ref<GameObject>(place);
    } else {
        Button* stars = IconButton(right, "StarBonus", "icon_star", Tr("home_star_bonus"), 10, 180);
        stars->onClick.Connect([] {
            if (auto* popups = GamePopupController::GetInstance()) popups->ShowPopupStarBonus();
        });
        fight->starBonus = Ref<GameObject>(stars->gameObject());
    }
    Button* top = IconButton(right, "TopUser", "home_flag", "Top", 10, 360);
    fight->btnTopuser = Ref<GameObject>(top->gameObject());
    // The day's events, locked below stage 10 (where the top players' button would stand).
    if (Templates::Exists(quests::templates::kEventButton)) {
        GameObject* place = K::Place(right, "DailyEvents", 10, 360, 150, 172);
        GameObject* events = Templates::Instantiate(quests::templates::kEventButton, place);
        Ref<HomeController> eventHub(hub);
        // The click is connected only if the template could be instantiated and its root object
        // itself carries a Button.
        if (auto* b = events ? events->GetComponent<Button>() : nullptr)
            b->onClick.Connect([eventHub] {
                if (auto* h = eventHub.get()) h->EventAction();
            });
    }
    Button* vip = IconButton(right, "Vip", "icon_gem", "VIP", 10, 540);
    Ref<HomeController> href(hub);
    vip->onClick.Connect([href] {
        if (auto* h = href.get()) h->ShowPopupVip();
    });
    hub->notifiVipUser = Ref<GameObject>(Badge(vip->gameObject(), 150, "!", false));
    Button* gift = IconButton(right, "SevenDay", "home_gift", Tr("home_seven_day"), 10, 720);
    gift->onClick.Connect([href] {
        if (auto* h = href.get()) h->ShowPopup7DayGift();
    });
    hub->notifi7dayBonus = Ref<GameObject>(Badge(gift->gameObject(), 150, "!", false));

    // The boss modes: the boss-hunter lobby (left) and a boss PvP search (right).
    Button* hunter = IconButton(strip, "BossHunter", "home_boss", Tr("home_boss_hunter"), 10, 900);
    // At y 900 the button hangs below the strip's own 900 high area. On the page it covers y 1270
    // to 1442 and x 26 to 158, which keeps it left of the battle button starting at x 250.
    hunter->onClick.Connect([] { battle::GoToScene("BossScene"); });
    Button* pvp = IconButton(right, "BossPvp", "home_pvp", Tr("home_boss_pvp"), 10, 900);
    pvp->onClick.Connect([href] {
        if (auto* h = href.get()) h->ShowBossPVP();
    });
    // The season under the zone's title, and the coins earned while away over the hero's head.
    if (Templates::Exists(quests::templates::kSeasonPanel))
        Templates::Instantiate(quests::templates::kSeasonPanel, K::Place(page, "Season", 200, 350, 680, 230));
    // Uses the same x and width as the hero figure and ends at y 700, 10 below the figure's top
    // edge at 690.
    if (Templates::Exists(quests::templates::kOfflineCoins))
        Templates::Instantiate(quests::templates::kOfflineCoins, K::Place(page, "OfflineCoins", 390, 590, 300, 110));

    // The way into battle.
    Button* play = K::MakeButton(page, "green", Tr("battle"), {250, 1360, 580, 150}, 64);
    GameObject* mapIcon = K::Place(play->gameObject(), "MapIcon", 24, 22, 100, 100);
    // The icon lies on the button, so it must not take taps, or pressing the map would miss the
    // button under it.
    K::AddImage(mapIcon, "home_map")->raycastTarget = false;
    fight->btnWorldMap = Ref<GameObject>(play->gameObject());
    play->onClick.Connect([fref] {
        if (auto* f = fref.get()) f->OpenWorldMap();
    });
    // The season's lanterns fly over the page.
    if (Templates::Exists(quests::templates::kEventCollect))
        Templates::Instantiate(quests::templates::kEventCollect, K::Fill(page, "Lanterns"));
    // This button and the next are created after the lantern layer and so stand above it. They
    // span x 120 to 520 and 560 to 960, leaving a gap of 40 and equal margins of 120.
    Button* zoneRun = K::MakeButton(page, "orange", Tr("home_zone_run"), {120, 1536, 400, 116}, 42);
    zoneRun->onClick.Connect([fref] {
        if (auto* f = fref.get()) f->OnClickZoneMode();
    });
    Button* levels = K::MakeButton(page, "blue", Tr("home_old_levels"), {560, 1536, 400, 116}, 42);
    levels->onClick.Connect([fref] {
        if (auto* f = fref.get()) f->OpenOldLevels();
    });
}

// Builds the five tabs and returns the bar, which BuildScene needs for the fight page, the hub,
// the background and the craft badge.
GameTabbar* BuildTabBar(GameObject* root, HomeCanvasBackground* background) {
    GameObject* bar = K::Place(root, "Tabbar", 0, kBarTop, 1080, kBarHeight);
    K::AddSliced(bar, "panel_wood", K::kPanelBorder, 0.6f);
    auto* tabbar = bar->AddComponent<GameTabbar>();
    tabbar->_rectTrans = Ref<RectTransform>(bar->GetComponent<RectTransform>());
    // Each tab opens from a stage: the battle tab always, the shop, the
    // heroes and the castle once the first stage is cleared, the craft tab
    // when the first recipes have come in.
    struct Tab {
        const char* icon;
        const char* key;
        int zoneID, stageID;
    };
    // The position in this table is the tab number used in the callbacks and lists. It is not the
    // order of the page array in BuildScene: shop is tab 0 but page 3, and heroes are tab 3 but
    // page 0. Craft must stay at 1, where BuildScene attaches its badge.
    const std::array<Tab, 5> tabs = {{{"home_tab_shop", "shop", 1, 1},
                                      {"home_tab_craft", "craft", 1, 3},
                                      {"home_tab_fight", "battle", 1, 0},
                                      {"home_tab_heroes", "heroes", 1, 1},
                                      {"home_tab_castle", "castle", 1, 1}}};
    const float start = GameTabbar::OtherWidth(1080, 5);
    Ref<GameTabbar> tref(tabbar);
    (void)background;
    for (size_t i = 0; i < tabs.size(); ++i) {
        GameObject* b = GameObject::Create("Tab", bar);
        auto* rt = b->AddComponent<RectTransform>();
        // The tab stretches with the bar's height, and the size of -16 leaves 8 free above and
        // below. With the pivot on the left edge, a change of width grows or shrinks the tab to
        // the right, so the x position remains its left side.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {start, -16};
        rt->anchoredPosition = {start * static_cast<float>(i), 0};
        K::AddImage(b, "", Color::Clear());
        auto* button = b->AddComponent<Button>();
        button->pressedScale = 0.94f;
        const int index = static_cast<int>(i);
        GameObject* padlock = GameObject::Create("Lock", b);
        auto* lrt = padlock->AddComponent<RectTransform>();
        lrt->SetAnchors({1, 1}, {1, 1});
        lrt->sizeDelta = {64, 64};
        lrt->anchoredPosition = {-36, -34};
        K::AddImage(padlock, "home_lock")->raycastTarget = false;
        padlock->SetActive(false);
        // No click handler is connected to the tab button in this function; the button goes to
        // lockTab together with its opening stage, its padlock and the action to run. The padlock
        // is therefore created first, and it starts hidden.
        HomeServices::Get().lockTab(b, index, tabs[i].zoneID, tabs[i].stageID, padlock, [tref](int tab) {
            if (auto* t = tref.get()) t->OnTabButtonClicked(tab);
        });
        GameObject* cursorObj = GameObject::Create("Cursor", b);
        auto* crt = cursorObj->AddComponent<RectTransform>();
        crt->SetAnchors({0, 0}, {1, 0});
        crt->pivot = {0.5f, 0};
        // Anchored to both lower corners, so the cursor follows the tab's width and stays 12 short
        // of it on each side.
        crt->sizeDelta = {-24, 40};
        crt->anchoredPosition = {0, 6};
        K::AddImage(cursorObj, "home_cursor")->raycastTarget = false;
        auto* cursor = cursorObj->AddComponent<TabbarCursor>();
        // Cursor and title start hidden on every tab, since nothing in this builder selects one.
        cursorObj->SetActive(false);
        GameObject* iconObj = GameObject::Create("Icon", b);
        auto* irt = iconObj->AddComponent<RectTransform>();
        irt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        irt->sizeDelta = {120, 120};
        irt->anchoredPosition = {0, 26};
        Image* icon = K::AddImage(iconObj, tabs[i].icon);
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        GameObject* title = GameObject::Create("Title", b);
        auto* trt = title->AddComponent<RectTransform>();
        trt->SetAnchors({0, 0}, {1, 0});
        trt->pivot = {0.5f, 0};
        trt->sizeDelta = {0, 56};
        trt->anchoredPosition = {0, 40};
        Text* text = K::AddText(title, Tr(tabs[i].key), {.size = 36, .outline = 4});
        title->SetActive(false);
        // The four lists are filled together, once per tab, so entry i in each belongs to the same
        // tab. A tab added to one list but not the others would shift the rest.
        tabbar->_buttonTrans.emplace_back(rt);
        tabbar->_Cursors.emplace_back(cursor);
        tabbar->_arrayIcons.emplace_back(icon);
        tabbar->_arrayTitleText.emplace_back(text);
    }
    return tabbar;
}

// Creation order decides what lies on top: background, shade, pages, cover, top bar, screens, tab
// bar, popups. Moving a block changes what it hides, and several blocks also use pointers made by
// earlier ones.
void BuildScene(Scene&) {
    GameObject* root = GameObject::Create("HomeCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();

    GameObject* bgObj = K::Fill(root, "Background");
    Image* bgImg = K::AddImage(bgObj, "");
    bgImg->raycastTarget = false;
    auto* background = bgObj->AddComponent<HomeCanvasBackground>();
    background->_imgBG = Ref<Image>(bgImg);
    data::PlayerDataModel* player = Profile();
    // The fight picture follows the player's zone, while craft, heroes and castle borrow the fixed
    // pictures of zones 4, 6 and 8.
    background->_fightBG = HomeCanvasBackground::ZoneBackground(player ? player->zoneID : 1);
    background->_shopBG = "ui/title_background";
    background->_craftBG = HomeCanvasBackground::ZoneBackground(4);
    background->_heroesBG = HomeCanvasBackground::ZoneBackground(6);
    background->_castleBG = HomeCanvasBackground::ZoneBackground(8);
    // Sets the first picture directly, because the background has no tab bar to follow until
    // further down.
    bgImg->sprite = background->_fightBG;
    GameObject* shade = K::Fill(root, "Shade");
    K::AddImage(shade, "", Color{10, 6, 20, 70})->raycastTarget = false;

    GameObject* hubObj = GameObject::Create("HomeController", root);
    hubObj->AddComponent<RectTransform>()->Stretch();
    auto* hub = hubObj->AddComponent<HomeController>();

    GameObject* pages = K::Fill(root, "Pages");
    std::array<GameObject*, 5> page{};
    // These positions are used as bare indices below, both for building the pages and for handing
    // them to the hub. The page for the castle tab is the last one, UpgradeTab.
    const std::array<const char*, 5> names = {"HeroesTab", "CraftTab", "FightTab", "ShopTab", "UpgradeTab"};
    for (size_t i = 0; i < page.size(); ++i) {
        page[i] = K::Fill(pages, names[i]);
        // Pages are hidden before their content is built, and none is opened in this function.
        page[i]->SetActive(false);
    }
    GameObject* coverObj = K::Fill(root, "Cover");
    // The colour is fully opaque and the group's alpha starts at 0, so a fade only has to change
    // that alpha. Made after the pages but before the bars, the cover can hide the pages while the
    // currency bar and tabs stay visible.
    K::AddImage(coverObj, "", Color{14, 8, 24, 255});
    auto* cover = coverObj->AddComponent<CanvasGroup>();
    cover->alpha = 0;
    coverObj->SetActive(false);

    BuildTopBar(root, hub);
    // The screens opened from the tabs (map, castle) cover the pages and the
    // currency bar, with their own title and close button; the tab bar stays.
    GameObject* screens = K::Place(root, "Screens", 0, 0, 1080, kScreenAreaHeight);
    GameTabbar* tabbar = BuildTabBar(root, background);

    BuildHeroesPage(page[0], screens);
    BuildCraftPage(page[1]);
    BuildFightPage(page[2], hub, screens, tabbar);
    store::BuildShopTab(page[3]);
    BuildLineupPage(page[4], screens);
    page[4]->AddComponent<UpgradeTabController>();

    hub->heroesTab = Ref<GameObject>(page[0]);
    hub->craftTab = Ref<GameObject>(page[1]);
    hub->fightTab = Ref<GameObject>(page[2]);
    hub->shopTab = Ref<GameObject>(page[3]);
    hub->upgradeTab = Ref<GameObject>(page[4]);
    hub->imgBg = Ref<CanvasGroup>(cover);
    hub->_tabbar = Ref<GameTabbar>(tabbar);
    hub->screenArea = Ref<GameObject>(screens);
    // Tab 1 is craft in the tab bar's table. The badge hangs on the tab button itself, so it moves
    // with the tab.
    GameObject* craftButtonBadge = Badge(tabbar->_buttonTrans[1]->gameObject(), 200, "0", false);
    hub->notifiCraftItem = Ref<GameObject>(craftButtonBadge);

    // The tab's picture follows the tab bar.
    background->tabbar = Ref<GameTabbar>(tabbar);

    // The home popup hub on top of everything.
    GameObject* popupsObj = K::Fill(root, "GamePopupController");
    auto* popups = popupsObj->AddComponent<GamePopupController>();
    // The first child of the popup hub, so whatever is added to the hub afterwards, such as the
    // quest panel, stands in front of the dimming.
    GameObject* filter = K::Fill(popupsObj, "BlackFilter");
    K::AddImage(filter, "", K::kDim);
    filter->SetActive(false);
    popups->blackFilter = Ref<GameObject>(filter);
    popups->screenArea = Ref<GameObject>(screens);

    // The quest panel waits hidden under the popup hub; it counts the quest
    // button's badge from the start.
    if (Templates::Exists(quests::templates::kQuestPanel)) {
        GameObject* questObj = Templates::Instantiate(quests::templates::kQuestPanel, popupsObj);
        if (auto* panel = questObj ? questObj->GetComponent<quests::QuestPanel>() : nullptr) {
            // The badge comes from BuildFightPage, so that page must be built before this step.
            // Badge and label are handed over ahead of Init, so the panel already has them when it
            // starts.
            if (GameObject* badge = hub->notifiQuest.get()) {
                panel->_btnDaily = hub->notifiQuest;
                panel->_txtDailyNotification.emplace_back(badge->GetComponentInChildren<Text>(true));
            }
            panel->Init();
            // The watcher sits on the hub's object and not on the panel, so it does not share the
            // panel's hidden state.
            popupsObj->AddComponent<quests::QuestBadgeWatcher>();
        }
    }
}

}  // namespace

// Must run before the home scene is loaded. It builds nothing itself: BuildScene runs when the
// scene manager calls it. Quest templates are not registered here, so they have to be in place by
// then for their widgets to appear.
void RegisterHomeScene() {
    RegisterSettingsTemplates();
    RegisterHeroScreens();
    SceneManager::Register(HomeController::kSceneName, BuildScene);
}

}  // namespace quorvel::home
