/*
 * Draws the daily tasks popup and the hub's event button, and builds both in code as templates.
 * Opening the popup has DailyEventManager check the day's tasks, after which the tabs copy their
 * lists and hand the models to a fixed set of rows. A row draws its model, polls the online
 * minutes while a time task is unfinished, and passes claims to the manager. Changes in claimable
 * tasks go up to the tab's badge, while the hub's button polls the manager's total. References
 * left empty by the builders are skipped without a message.
 */
#include "quests/DailyEventScreen.h"
#include "shell/GameSession.h"

#include <algorithm>

#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "quests/DailyEventManager.h"
#include "quests/QuestsServices.h"
#include "quests/QuestsUi.h"
#include "shell/ApplicationHelper.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::quests {

using engine::Color;
using engine::GameObject;
using engine::Ref;

namespace {

// Gives null when the session has no PlayerManager or that holds no data. Callers choose their own
// fallback: a coin factor of 1, a hidden VIP offer, a shown lock.
data::PlayerDataModel* Profile() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

// Indexed by the clamped rarity in SetEventData, so the number of pictures and the clamp's upper
// bound of 3 have to change together.
const char* const kBoxPictures[4] = {"quests/chest_wood", "map/chest_silver", "map/chest_gold", "map/chest_diamond"};

}  // namespace

// --- A task row ------------------------------------------------------------------------

std::string EventCell::BoxWord(const EventPrizeModel& prize) {
    switch (prize.prizeType) {
        case EventPrizeType::coins: return "Coins Box";
        case EventPrizeType::gem: return "Gem Box";
        case EventPrizeType::raidTicket: return "Raid Ticket Box";
        default: return prize.name;
    }
}

void EventCell::PrizeTexts(const EventPrizeModel& prize, int coinsMultiply, std::string& name, std::string& value,
                           std::string& description) {
    const std::string word = BoxWord(prize);
    // Zero marks a prize given as a range. A fixValue of 5 yields "X5" and leaves the minimum, the
    // maximum and the coin multiplier unused.
    if (prize.fixValue != 0) {
        name = prize.name;
        value = "X" + std::to_string(prize.fixValue);
        description = "1 Random <color=\"yellow\">" + word + " Box </color>";
        return;
    }
    // The multiplier applies to coin ranges alone. With a multiplier of 3, coins from 100 to 200
    // are formatted from 300 and 600, while gems from 2 to 5 stay 2 and 5. The product is taken in
    // double, so it is not bound by the range of int.
    const int factor = prize.prizeType == EventPrizeType::coins ? coinsMultiply : 1;
    const std::string lo = shell::VqHelper::FormatRandomNumber(static_cast<double>(prize.minValue) * factor);
    const std::string hi = shell::VqHelper::FormatRandomNumber(static_cast<double>(prize.maxValue) * factor);
    name = "Random";
    value = lo + " - " + hi;
    description = "1 Random <color=\"yellow\">" + word + "</color> ( " + lo + " - " + hi + " )";
}

void EventCell::SetEventData(std::shared_ptr<DailyEventModel> dailyEvent) {
    // Refill sets the tab beforehand; this lookup serves a cell filled some other way. It relies
    // on the nesting that Tab and Row build, with the cell inside the rows' holder and the holder
    // inside the tab, so an extra level between them would break it.
    if (!_eventTabUI)
        if (GameObject* parent = gameObject()->parent())
            if (GameObject* tab = parent->parent()) _eventTabUI = Ref<EventTabUI>(tab->GetComponent<EventTabUI>());
    // The model is stored even when the check below gives up, which is why the other methods test
    // it for null again.
    dailyEventModel = std::move(dailyEvent);
    DailyEventModel* task = dailyEventModel.get();
    if (!task || !task->eventDBModel) return;
    if (auto* t = lblName.get()) t->text = task->eventTypeModel ? task->eventTypeModel->name : task->name;
    ShowStatus();
    const bool time = task->Type() == DailyEventType::Time;
    Show(progressTime, time);
    Show(progressCounter, !time);
    // A time task can finish during this very call, in which case RefreshTime redraws the status
    // drawn above.
    if (time)
        UpdateProgressTime();
    else
        UpdateProgressCounter();

    const EventPrizeModel* prize = task->eventPrizeModel.get();
    // Without a prize the status and progress are already up to date, and the prize labels and
    // icons keep what they showed before.
    if (!prize) return;
    Show(coinsPrize, prize->prizeType == EventPrizeType::coins);
    Show(gamePrize, prize->prizeType == EventPrizeType::gem);
    Show(raidTicket, prize->prizeType == EventPrizeType::raidTicket);
    Show(otherPrize, prize->IsBoxPrize());
    data::PlayerDataModel* p = Profile();
    std::string name, value, description;
    PrizeTexts(*prize, p ? p->GetCoinsMultiply() : 1, name, value, description);
    if (auto* t = lblPrizeName.get()) t->text = name;
    if (auto* t = lblPrizeValue.get()) t->text = value;
    if (auto* t = lblPrizeDes.get()) t->text = description;
    // The clamp keeps the rarity a valid index: a value of 5 becomes 3 and shows the diamond
    // chest, a negative one becomes 0 and shows the wooden one.
    const int rare = std::clamp(static_cast<int>(prize->PrizeRare), 0, 3);
    if (auto* img = imgBgRare.get()) img->sprite = RarityFrame(rare);
    if (auto* img = imgCenterBox.get()) img->sprite = kBoxPictures[rare];
}

// The claim button appears for kEventFinished alone, so a claimed task cannot be claimed from the
// row again. A status that is neither claimed nor finished is drawn as still in progress.
void EventCell::ShowStatus() {
    DailyEventModel* task = dailyEventModel.get();
    if (!task) return;
    const int status = task->Status();
    if (auto* b = btnClaim.get()) b->gameObject()->SetActive(status == kEventFinished);
    if (auto* t = lblStatus.get()) {
        if (status == kEventClaimed) {
            t->text = "done";
            t->color = Color{255, 0, 0, 255};
        } else if (status == kEventFinished) {
            t->text = "Finish";
            t->color = Color{0, 255, 0, 255};
        } else {
            t->text = "On Progressing";
            t->color = Color{255, 235, 4, 255};
        }
    }
}

// Finishing moves the status off kEventInProgress, so later calls return false and do not count
// the task again. With an eventValue of 30, 29 minutes online updates the label and the value; 31
// minutes finishes the task and stores 30, the excess being cut off.
bool EventCell::RefreshTime() {
    DailyEventModel* task = dailyEventModel.get();
    if (!task || !task->eventDBModel) return false;
    const int online = QuestsServices::Get().timeOnline();
    if (auto* t = lblProgressTime.get()) t->text = shell::VqHelper::FormatMinutes(online);
    auto& row = *task->eventDBModel;
    row.currentValue = online;
    if (row.eventStatus != kEventInProgress || row.currentValue < row.eventValue) return false;
    row.eventStatus = kEventFinished;
    row.currentValue = row.eventValue;
    auto* manager = DailyEventManager::GetInstance();
    // The row is saved here when the task finishes. Polls before that change it in memory without
    // a save from this method.
    manager->SaveEventDBModel(row);
    ShowStatus();
    if (EventTabUI* tab = _eventTabUI.get()) tab->UpgradeNotifi(1);
    // This is the total that EventButtonUI::Update reads for the hub's badge; the tab keeps its
    // own count for the header.
    manager->totalNotifi += 1;
    return true;
}

// Stops the earlier routine first, because SetEventData comes here on each redraw of a time task
// and the loops would otherwise pile up. A new one starts when the task is still in progress after
// an immediate refresh; finished and claimed tasks need no polling.
void EventCell::UpdateProgressTime() {
    StopCoroutine(_counterCheckTimer);
    if (!RefreshTime() && dailyEventModel && dailyEventModel->Status() == kEventInProgress)
        _counterCheckTimer = StartCoroutine(TimeRoutine());
}

// Waits before the first check since UpdateProgressTime has just made one. A task can therefore
// show as finished up to kTimeRefresh, 20 seconds, after its minutes are reached. The loop ends
// itself once RefreshTime reports the finish.
engine::Routine EventCell::TimeRoutine() {
    for (;;) {
        co_await engine::WaitSeconds(kTimeRefresh);
        if (RefreshTime()) co_return;
    }
}

// A hidden row does not poll. Filling it again through SetEventData starts the routine anew if the
// task still needs it.
void EventCell::OnDisable() { StopCoroutine(_counterCheckTimer); }

void EventCell::UpdateProgressCounter() {
    DailyEventModel* task = dailyEventModel.get();
    if (!task || !task->eventDBModel) return;
    const auto& row = *task->eventDBModel;
    const bool levels = task->Type() == DailyEventType::LevelPass || task->Type() == DailyEventType::HardLevelPass;
    if (auto* t = lblProgressOther.get())
        t->text = std::string(levels ? "Level " : "kill ") + std::to_string(row.currentValue) + "/" +
                  std::to_string(row.eventValue);
    // The bar stops at full when the count passes the goal: 3 of 10 fills 0.3, and 12 of 10 fills
    // 1. A goal of zero or less shows a full bar and avoids the division.
    if (auto* img = imgProgress.get())
        img->fillAmount =
            row.eventValue > 0 ? std::min(1.0f, static_cast<float>(row.currentValue) / row.eventValue) : 1.0f;
}

// The status is checked again here in case a click arrives after the task has changed. When the
// manager refuses the claim, the row, the badge and the effect are all left alone.
void EventCell::ClaimEventAction() {
    DailyEventModel* task = dailyEventModel.get();
    if (!task || task->Status() != kEventFinished) return;
    if (!DailyEventManager::GetInstance()->ClaimEvent(*task)) return;
    // Handing the cell its own model redraws the whole row from the state after the claim. The
    // parameter is a shared_ptr taken by value, so the model stays alive while the field is
    // reassigned.
    SetEventData(dailyEventModel);
    if (EventTabUI* tab = _eventTabUI.get()) tab->UpgradeNotifi(-1);
    ClaimEffect(gameObject());
}

// --- A tab -----------------------------------------------------------------------------

void EventTabUI::UpgradeNotifi(int count) {
    // The argument is a change and not a new total: 2 with -1 becomes 1, and 0 with -1 stays 0.
    // Passing 0 just redraws the badge, which Refill uses after its own counting.
    numbNotifi = std::max(0, numbNotifi + count);
    if (auto* t = lblNotifi.get()) {
        t->text = std::to_string(numbNotifi);
        if (GameObject* badge = t->gameObject()->parent()) badge->SetActive(numbNotifi > 0);
    }
}

// Can run several times for one opening, from the tab's OnEnable and from the popup's, so it sets
// state afresh instead of adding to it.
void EventTabUI::Refill() {
    numbNotifi = 0;
    // Copies the pointers and not the tasks, so progress and claims reach the manager's own
    // models. If the manager has no list for this type, the previous one stays in use.
    if (auto* list = DailyEventManager::GetInstance()->ListOfType(eventType)) listDailyEventModel = *list;
    const bool empty = listDailyEventModel.empty();
    gameObject()->SetActive(!empty);
    if (GameObject* h = headerTab.get()) h->SetActive(!empty);
    if (empty) return;
    // Cells are built once and reused. With 4 cells, 2 tasks hide the last two cells, and 6 tasks
    // show the first four.
    for (size_t i = 0; i < listEventCell.size(); ++i) {
        EventCell* cell = listEventCell[i].get();
        if (!cell) continue;
        const bool shown = i < listDailyEventModel.size();
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        cell->_eventTabUI = Ref<EventTabUI>(this);
        cell->SetEventData(listDailyEventModel[i]);
        if (listDailyEventModel[i]->Status() == kEventFinished) ++numbNotifi;
    }
    UpgradeNotifi(0);
    // Sets the height at once, without a tween, and keeps the tab open or closed as the player
    // left it. Three shown rows at a height of 250 make 750.
    if (auto* rt = rows ? rows->GetComponent<engine::ui::RectTransform>() : nullptr)
        rt->sizeDelta = {rt->sizeDelta.x,
                         isShow ? static_cast<float>(height * static_cast<int>(std::min(listDailyEventModel.size(),
                                                                                        listEventCell.size())))
                                : 0.0f};
}

// The target height comes from the state before the flip: an open tab goes to 0, a closed one to
// the height of its shown rows.
void EventTabUI::ShowOrHideTab() {
    auto* rt = rows ? rows->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rt) return;
    const float shown =
        static_cast<float>(height * static_cast<int>(std::min(listDailyEventModel.size(), listEventCell.size())));
    const float to = isShow ? 0.0f : shown;
    isShow = !isShow;
    // Ends a running tween first, so quick taps do not leave two tweens pulling the height in
    // opposite directions.
    engine::Tweens::Kill(rt);
    engine::Tweens::Size(rt, {rt->sizeDelta.x, to}, 0.25f);
    shell::SoundManager::GetInstance()->PlayButtonClick();
}

// --- The popup and the hub's button -----------------------------------------------------------

void PopupEventUI::OnEnable() {
    data::PlayerDataModel* p = Profile();
    Show(btnBeComeVip, p && p->vipLevel < 2);
    // Has to come before the Refill calls, which read the manager's lists. The popup fills the
    // tabs itself because an empty tab is switched off and could not come back through its own
    // OnEnable.
    DailyEventManager::GetInstance()->CheckDailyEvent();
    for (auto& tab : tabs)
        if (EventTabUI* t = tab.get()) t->Refill();
}

void PopupEventUI::BeComeVipAction() {
    QuestsServices::Get().showPopupSubscribe();
    shell::ApplicationHelper::PostAnalyticsEvent("vip_pack_acvite");
}

// A popup shown without a PopupController on its object is simply switched off.
void PopupEventUI::ClosePopup() {
    if (auto* pc = GetComponent<shell::PopupController>())
        pc->ClosePopup();
    else
        gameObject()->SetActive(false);
}

// The lock is decided once, when the button wakes; Update refreshes the badge and not the lock.
// Stage 9 shows the lock, stage 10 hides it.
void EventButtonUI::Awake() {
    DailyEventManager::GetInstance()->CheckDailyEvent();
    data::PlayerDataModel* p = Profile();
    Show(iconLock, !p || p->GetUserStage() < 10);
}

void EventButtonUI::Update() {
    // Without a manager the count is taken as zero, which hides the badge.
    auto* manager = shell::GameSession::Current().Find<DailyEventManager>();
    const int n = manager ? manager->totalNotifi : 0;
    if (auto* t = lblNotifi.get()) {
        GameObject* badge = t->gameObject()->parent();
        if (n > 0) t->text = std::to_string(n);
        // Compares first, so SetActive is called when the badge has to change and not on every
        // frame.
        if (badge && badge->activeSelf() != (n > 0)) badge->SetActive(n > 0);
    }
}

// --- Templates ------------------------------------------------------------------------

namespace {

using namespace engine::ui;
using K = shell::ScreenKit;
using engine::TextAnchor;

// Equals the width of the scroll column in BuildPopup, 980 - 100 = 880. Change both together.
constexpr float kRowW = 880;
constexpr int kRowsPerTab = 4;

// Rows sit at fixed offsets, not in a layout group: at a height of 250, index 2 is placed at 500
// and is 240 tall, leaving a gap of 10. Refill and ShowOrHideTab count on the same height when
// they size the holder.
EventCell* Row(GameObject* rows, int index, float height) {
    GameObject* cellObj = K::Place(rows, "Task", 0, index * height, kRowW, height - 10);
    K::AddSliced(cellObj, "panel_dark", K::kPanelBorder, 0.45f)->raycastTarget = false;
    auto* cell = cellObj->AddComponent<EventCell>();
    Ref<EventCell> ref(cell);
    cell->lblName = Ref<Text>(K::Label(cellObj, "", {30, 14, 460, 50},
                                       {.size = 36, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    cell->lblStatus =
        Ref<Text>(K::Label(cellObj, "", {490, 14, 360, 50}, {.size = 30, .align = TextAnchor::Right, .outline = 3}));

    // The progress: minutes online, or a counter with its bar.
    GameObject* time = K::Place(cellObj, "Time", 30, 70, 460, 56);
    K::AddImage(K::Place(time, "Clock", 0, 2, 52, 52), "icon_stamina")->preserveAspect = true;
    cell->lblProgressTime =
        Ref<Text>(K::Label(time, "", {64, 0, 390, 56}, {.size = 34, .align = TextAnchor::Left, .outline = 3}));
    cell->progressTime = Ref<GameObject>(time);
    // Room for "kill 2000/2000" on one line beside the bar.
    GameObject* counter = K::Place(cellObj, "Counter", 30, 70, 700, 56);
    cell->imgProgress = Ref<Image>(ProgressBar(counter, 0, 10, 300, 40));
    cell->lblProgressOther =
        Ref<Text>(K::Label(counter, "", {320, 0, 380, 56}, {.size = 30, .align = TextAnchor::Left, .outline = 3}));
    // The time block and the counter block start at the same spot. They may overlap because
    // SetEventData shows one and hides the other.
    cell->progressCounter = Ref<GameObject>(counter);

    // The prize: its box on a rarity tile, its icon by kind, its lines.
    GameObject* tile = K::Place(cellObj, "Prize", 30, 132, 96, 96);
    cell->imgBgRare = Ref<Image>(K::AddImage(tile, "slot_common"));
    Image* box = K::AddImage(K::Place(tile, "Box", 10, 12, 76, 70), "");
    box->preserveAspect = true;
    cell->imgCenterBox = Ref<Image>(box);
    const char* icons[4] = {"icon_coin", "icon_gem", "icon_raid_ticket", "icon_star"};
    // Runs parallel to the icons above, so both arrays need the same order. The four icons share
    // one corner of the tile, and SetEventData switches them by the kind of prize.
    Ref<GameObject> EventCell::*fields[4] = {&EventCell::coinsPrize, &EventCell::gamePrize, &EventCell::raidTicket,
                                             &EventCell::otherPrize};
    for (int k = 0; k < 4; ++k) {
        GameObject* icon = K::Place(tile, "Kind", 60, 56, 48, 48);
        K::AddImage(icon, icons[k])->preserveAspect = true;
        cell->*(fields[k]) = Ref<GameObject>(icon);
    }
    cell->lblPrizeName =
        Ref<Text>(K::Label(cellObj, "", {140, 136, 200, 40}, {.size = 30, .align = TextAnchor::Left, .outline = 3}));
    cell->lblPrizeValue = Ref<Text>(K::Label(cellObj, "", {340, 136, 230, 40},
                                             {.size = 30, .align = TextAnchor::Left, .color = K::kGold, .outline = 3}));
    Text* des =
        K::Label(cellObj, "", {140, 180, 440, 44},
                 {.size = 26, .align = TextAnchor::Left, .color = K::kParchment, .display = false, .outline = 2});
    // The description carries a name and perhaps a range, so its length varies. The font may
    // shrink from 26 down to 16 to fit the box.
    des->bestFit = true;
    des->minSize = 16;
    des->maxSize = 26;
    cell->lblPrizeDes = Ref<Text>(des);
    Button* claim = K::MakeButton(cellObj, "green", Tr("claim"), {kRowW - 240, 118, 210, 100}, 40);
    // The click goes through a Ref and does nothing when that no longer yields a cell.
    claim->onClick.Connect([ref] {
        if (auto* c = ref.get()) c->ClaimEventAction();
    });
    cell->btnClaim = Ref<Button>(claim);
    return cell;
}

void Tab(GameObject* list, PopupEventUI* popup, DailyEventType type, const std::string& title) {
    GameObject* tabObj = GameObject::Create("Tab", list);
    auto* rt = tabObj->AddComponent<RectTransform>();
    rt->sizeDelta = {kRowW, 110};
    auto* column = tabObj->AddComponent<VerticalLayoutGroup>();
    column->childAlignment = TextAnchor::Top;
    // Lets the tab take the height of its header plus the rows' holder, so the tabs below move as
    // this one opens or closes.
    tabObj->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* tab = tabObj->AddComponent<EventTabUI>();
    tab->eventType = type;
    // Tabs start open; the holder gets its real height from the first Refill that finds tasks.
    tab->isShow = true;
    GameObject* header = GameObject::Create("Header", tabObj);
    header->AddComponent<RectTransform>()->sizeDelta = {kRowW, 110};
    K::AddSliced(header, "button_orange", K::kButtonBorder, 0.6f);
    K::Label(header, title, {40, 0, kRowW - 200, 100}, {.size = 42, .align = TextAnchor::Left, .outline = 4});
    GameObject* badge = K::Badge(header, "0", kRowW - 30, 28);
    tab->lblNotifi = Ref<Text>(badge->GetComponentInChildren<Text>(true));
    badge->SetActive(false);
    auto* toggle = header->AddComponent<Button>();
    toggle->pressedScale = 0.98f;
    Ref<EventTabUI> ref(tab);
    toggle->onClick.Connect([ref] {
        if (auto* t = ref.get()) t->ShowOrHideTab();
    });
    tab->headerTab = Ref<GameObject>(header);
    GameObject* rows = GameObject::Create("Rows", tabObj);
    auto* rrt = rows->AddComponent<RectTransform>();
    rrt->sizeDelta = {kRowW, 0};
    // Closing changes the holder's height while the rows keep their size and place, so the mask is
    // what hides them. The clear image is there for the mask and takes no touches.
    rows->AddComponent<Mask>()->showMaskGraphic = false;
    K::AddImage(rows, "", Color::Clear())->raycastTarget = false;
    for (int i = 0; i < kRowsPerTab; ++i)
        tab->listEventCell.emplace_back(Row(rows, i, static_cast<float>(tab->height)));
    tab->rows = Ref<GameObject>(rows);
    popup->tabs.emplace_back(tab);
}

void BuildPopup(GameObject& root) {
    constexpr float W = 980, H = 1460;
    K::PopupFrameParts f = K::PopupFrameOn(&root, Tr("daily_events"), W, H, 200);
    K::AnimateFrame(f);
    auto* popup = root.AddComponent<PopupEventUI>();
    Ref<PopupEventUI> ref(popup);
    GameObject* p = f.panel;
    Button* vip = K::MakeButton(p, "orange", Tr("daily_events_vip"), {50, 90, W - 100, 110}, 38);
    vip->onClick.Connect([ref] {
        if (auto* e = ref.get()) e->BeComeVipAction();
    });
    K::AddImage(K::Place(vip->gameObject(), "Gem", 24, 14, 80, 80), "icon_gem")->raycastTarget = false;
    popup->btnBeComeVip = Ref<GameObject>(vip->gameObject());

    const K::ScrollColumnParts scroll = K::ScrollColumn(p, "Events", {50, 220, W - 100, H - 260}, 16);
    GameObject* content = scroll.content;
    // The order of these calls is the order of the tabs in the column.
    Tab(content, popup, DailyEventType::Time, Tr("event_tab_time"));
    Tab(content, popup, DailyEventType::LevelPass, Tr("event_tab_levels"));
    Tab(content, popup, DailyEventType::HardLevelPass, Tr("event_tab_hard_levels"));
    Tab(content, popup, DailyEventType::KillEnemy, Tr("event_tab_enemies"));
    Tab(content, popup, DailyEventType::KillBoss, Tr("event_tab_bosses"));
}

// The hub's button fills the place it is given (150 x 172).
void BuildButton(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* ui = root.AddComponent<EventButtonUI>();
    K::AddImage(K::Place(&root, "Disc", 0, 0, 150, 150), "glow", Color{40, 24, 60, 150});
    Image* flag = K::AddImage(K::Place(&root, "Icon", 15, 12, 120, 120), "quests/event_flag");
    flag->preserveAspect = true;
    K::Label(&root, Tr("daily_events_short"), {-20, 124, 190, 50}, {.size = 28, .outline = 4});
    GameObject* lock = K::Place(&root, "Lock", 86, 78, 60, 70);
    K::AddImage(lock, "quests/lock");
    ui->iconLock = Ref<GameObject>(lock);
    GameObject* badge = K::Badge(&root, "0", 150, 0);
    ui->lblNotifi = Ref<Text>(badge->GetComponentInChildren<Text>(true));
    badge->SetActive(false);
    // The clear image covers the whole button and gives it a touch area beyond its pictures. No
    // click handler is connected here.
    K::AddImage(&root, "", Color::Clear());
    root.AddComponent<Button>()->pressedScale = 0.92f;
}

}  // namespace

// Has to run before the popup or the hub's button is created by its template name.
void RegisterDailyEventTemplates() {
    engine::Templates::Register(PopupEventUI::kTemplate, [](GameObject& root, bool&) { BuildPopup(root); });
    engine::Templates::Register(EventButtonUI::kTemplate, [](GameObject& root, bool&) { BuildButton(root); });
}

}  // namespace quorvel::quests
