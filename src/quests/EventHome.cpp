/*
 * Runs the hub's side of the season: a panel with countdown, level and progress, and lanterns that
 * drift across the page and pay out when caught. Both sides meet in EventDataManager's record: a
 * catch adds points there, and the panel's Update notices the new number and redraws.
 * EventCollectUI spawns lanterns in an endless routine paced by the pass level and the day's
 * count, and at pass level 3 it also catches them itself. In both components Awake sets a flag
 * that OnEnable needs before it starts a routine.
 */
#include "quests/EventHome.h"

#include <algorithm>
#include <cmath>

#include "data/EventCollectDBAsset.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "quests/QuestsServices.h"
#include "quests/QuestsUi.h"
#include "quests/SeasonData.h"
#include "shell/GameSession.h"
#include "shell/IPlayerPanel.h"
#include "shell/ScreenKit.h"
#include "shell/SoundManager.h"
#include "shell/VqHelper.h"

namespace quorvel::quests {

using engine::GameObject;
using engine::Ref;

namespace {

EventDataManager& Season() { return *EventDataManager::GetInstance(); }

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

// Reads the level from the season's record, not from the player's profile, and gives 0 without a
// record. The spawner asks again for every lantern, so a pass bought meanwhile counts from the
// next wait on.
int PassLevel() {
    auto record = Season().GetEventDataMode();
    return record ? record->vipLevel : 0;
}

}  // namespace

// --- The season panel --------------------------------------------------------------------------

void EVent1YearHomeUI::Awake() {
    engine::SceneInstance<EVent1YearHomeUI>::Publish(this, *this);
    Season().GetEventDataMode();
    const BattlePassSeasonModel* season = Season().Season();
    if (auto* t = lblSeasonName.get(); t && season) t->text = season->name;
    if (!season || season->IsEndEvent()) {
        // A season over draws once: its record moves on to ended or closed.
        LoadBattlePass();
        Show(body, false);
        return;
    }
    LoadBattlePass();
    // Set last, and not at all for a season that is missing or over. OnEnable and Update then do
    // nothing, so no countdown runs and the body stays hidden.
    started_ = true;
}

// Hiding the hub's page stops the countdown; showing it again draws the panel
// and starts the countdown over.
void EVent1YearHomeUI::OnEnable() {
    if (!started_) return;
    LoadBattlePass();
    StartCoroutine(Run());
}

void EVent1YearHomeUI::Update() {
    if (!started_) return;
    const auto& record = Season().event1YearDBModel;
    // LoadBattlePass also writes the record back through UpdateEventData, so it runs when the
    // points differ from those last drawn and not on every frame. A caught lantern reaches the
    // panel this way, without a call between the two.
    if (record && record->eventPoint != drawnPoints_) LoadBattlePass();
}

// The remaining time is read once and then counted down locally, but HasEvent decides when the
// cover goes. If the local count reaches zero early, it stays at zero and the check repeats each
// second.
engine::Routine EVent1YearHomeUI::Run() {
    const BattlePassSeasonModel* season = Season().Season();
    int64_t w = season ? season->GetWaitTime() : 0;
    for (;;) {
        if (Season().HasEvent()) {
            Show(objCover, false);
            LoadBattlePass();
            co_return;
        }
        if (auto* t = tmpStartIn.get()) t->text = shell::VqHelper::ForMatTimeCounterPVPSeason(static_cast<int>(w));
        Show(objCover, true);
        // Updates once a minute while more than a day is left, then once a second. With
        // SEC_PER_DAY + 30 seconds left it waits 60, lands on SEC_PER_DAY - 30, and goes by
        // seconds from there.
        const int wait = w > SEC_PER_DAY ? 60 : 1;
        co_await engine::WaitSeconds(static_cast<float>(wait));
        w = std::max<int64_t>(0, w - wait);
    }
}

// Besides drawing, this moves the stored status along by the time to the season's end: above zero
// is running, from zero down to just short of five days past is ended, and later than that is
// closed.
void EVent1YearHomeUI::LoadBattlePass() {
    const BattlePassSeasonModel* season = Season().Season();
    auto record = Season().GetEventDataMode();
    if (!season || !record) {
        Show(body, false);
        return;
    }
    // Noted before the branches below, so that Update does not ask for another draw of the same
    // points, whichever branch is taken.
    drawnPoints_ = record->eventPoint;
    const int64_t d = season->SecondsToEnd();
    if (d <= -5 * SEC_PER_DAY) {
        record->eventStatus = EventDataManager::kStatusClosed;
        Season().UpdateEventData();
        Show(body, false);
        if (auto* b = btnQuest.get()) b->interactable = true;
        return;
    }
    // The start of the season is not checked here. Before it, the body is drawn as for a running
    // season and the cover from Run lies over it.
    if (d > 0) {
        record->eventStatus = EventDataManager::kStatusRunning;
        Season().UpdateEventData();
        Show(body, true);
        if (auto* b = btnQuest.get()) {
            b->gameObject()->SetActive(true);
            b->interactable = true;
        }
    } else {
        record->eventStatus = EventDataManager::kStatusEnded;
        Season().UpdateEventData();
        Show(body, false);
        if (auto* b = btnQuest.get()) b->interactable = true;
    }
    if (auto* t = lblPoint.get()) t->text = std::to_string(season->getCurrentLevel(record->eventPoint).id);
    if (auto* bar = imgProgress.get()) {
        // The bar measures all points against the last tier and not against the next one: 250
        // points with a last tier at 1000 fill 0.25. With no tiers, or a last tier at zero, it is
        // shown full.
        const int top = season->listBtPassAssetModels.empty() ? 0 : season->listBtPassAssetModels.back().battlePoint;
        bar->fillAmount = top > 0 ? std::clamp(static_cast<float>(record->eventPoint) / top, 0.0f, 1.0f) : 1.0f;
    }
}

void EVent1YearHomeUI::BattlePassAction() { QuestsServices::Get().showPopupBattlePass(); }
void EVent1YearHomeUI::EventQuestAction() { QuestsServices::Get().showPopupQuestEvent(); }

// --- A lantern -----------------------------------------------------------------------------

void EventCollectible::DrawPrize(int claimedBefore, int& coins, int& gems) {
    engine::Random& rng = engine::Random::Shared();
    coins = rng.RangeInclusive(200, 999);
    gems = rng.RangeInclusive(2, 9);
    // From the seventh catch on, when claimedBefore is 6 or more, one roll in three takes the gems
    // away. Earlier catches give at least 2.
    if (claimedBefore > 5 && rng.RangeInclusive(0, 2) == 0) gems = 0;
}

// The flight begins anew at the height the lantern has at this moment, so whoever spawns it must
// set the position before it is enabled. The random phase keeps lanterns from bobbing in step.
void EventCollectible::OnEnable() {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    flying_ = true;
    flown_ = 0;
    startY_ = rt->anchoredPosition.y;
    bob_ = engine::Random::Shared().Range(0.0f, 6.28f);
}

// AutoCatch asks this before it shoots and again before it collects, as the player may have caught
// the lantern in between.
bool EventCollectible::Shown() const { return !isClaim && gameObject()->activeInHierarchy(); }

void EventCollectible::Update() {
    if (!flying_) return;
    auto* rt = GetComponent<engine::ui::RectTransform>();
    auto* parent = rt ? rt->parentRect() : nullptr;
    if (!rt || !parent) return;
    flown_ += engine::Time::deltaTime();
    const float t = flown_ / flightSeconds;
    // A lantern that crosses the page uncaught is removed without paying anything.
    if (t >= 1) {
        engine::Destroy(gameObject());
        return;
    }
    const float width = parent->size().x;
    // Starts and ends 120 units outside the parent, measured from its centre. For a width of 1080,
    // x runs from -660 through 0 at half time to 660. The height swings by up to 40 units around
    // startY_.
    rt->anchoredPosition = {-width / 2 - 120 + t * (width + 240), startY_ + 40 * std::sin(bob_ + flown_ * 2.2f)};
}

void EventCollectible::CollectPrize() {
    // A tap and the automatic catch can both arrive here. The flag is set before anything is paid,
    // so the second call changes nothing.
    if (isClaim) return;
    isClaim = true;
    flying_ = false;
    int coins = 0, gems = 0;
    // The count is read before the draw, so the prize depends on earlier catches alone; the raised
    // count is stored further down.
    const int claimed = Prefs().GetInt(kNumbBirdSupplyKey);
    DrawPrize(claimed, coins, gems);
    const int points = isBigEvent ? 2 : 1;
    // A big lantern doubles the gems and gives 2 points instead of 1, but its coins stay as drawn:
    // 500 coins and 7 gems become 500 and 14.
    if (isBigEvent) gems *= 2;
    // The season's points: the collect counts and the record.
    SeasonCollectCounts::Add(eventID, points);
    // The collect count is kept under the lantern's own season id. The record belongs to the
    // manager's current season, so it receives points when the two ids agree.
    if (eventID == Season().eventId) {
        Season().GetEventDataMode();
        Season().AddEventPoint(points);
        Season().UpdateEventData();
    }
    if (auto* store = data::PlayerManager::GetInstance(); store && store->_playerdata) {
        store->_playerdata->IncreaseMoney(coins, data::CurrencyDestination::Ingame);
        store->_playerdata->IncreaseDiamond(gems, data::CurrencyDestination::Ingame);
        store->SavePlayerData();
    }
    Prefs().SetInt(kNumbBirdSupplyKey, claimed + 1);
    Prefs().Save();
    if (shell::IPlayerPanel* bar = shell::IPlayerPanel::GetInstance()) bar->UpdatePlayerData();
    if (auto* t = lblReward.get()) {
        t->text = "+" + std::to_string(points);
        t->gameObject()->SetActive(true);
    }
    shell::SoundManager::GetInstance()->PlaySound(shell::SoundManager::CollectReward);
    engine::Log::Info("Lantern caught: " + std::to_string(coins) + " coins, " + std::to_string(gems) + " gems, " +
                      std::to_string(points) + " event points");
    StartCoroutine(Vanish());
}

engine::Routine EventCollectible::Vanish() {
    if (GameObject* lantern = lanternObj.get()) {
        ClaimEffect(gameObject());
        // The callback keeps a plain pointer to the picture, so this tween has to end well before
        // the object is destroyed after the wait below.
        engine::Tweens::Scale(lantern, 1.5f, 0.25f)->OnComplete([lantern] { lantern->SetActive(false); });
    }
    if (GameObject* label = lblReward ? lblReward->gameObject() : nullptr)
        if (auto* rt = label->GetComponent<engine::ui::RectTransform>())
            engine::Tweens::AnchorPos(rt, {rt->anchoredPosition.x, rt->anchoredPosition.y + 90}, 1.2f);
    // Leaves time for the label to finish its rise of 1.2 seconds and be read. The object has to
    // stay active until then, because this routine and the label live on it.
    co_await engine::WaitSeconds(4);
    engine::Destroy(gameObject());
}

// --- The spawner -------------------------------------------------------------------------------

int EventCollectUI::SpawnWait(int vipLevel, bool first) {
    engine::Random& rng = engine::Random::Shared();
    // Pass levels 0 and 1 wait 40 to 74 seconds each time. From level 2 the first lantern comes
    // after 5 to 14 seconds and later ones after 20 to 34.
    if (vipLevel <= 1) return rng.RangeInclusive(40, 74);
    return first ? rng.RangeInclusive(5, 14) : rng.RangeInclusive(20, 34);
}

// Adds one second for each count above 40, up to two minutes: 40 gives 0, 55 gives 15, and 160 or
// more gives 120.
int EventCollectUI::BusyWait(int todayCount) { return todayCount > 40 ? std::min(todayCount - 40, 120) : 0; }

int EventCollectUI::GetStatus() const { return data::EventCollectDBAsset::GetEventTodayStatus(eventID); }

void EventCollectUI::Awake() {
    const BattlePassSeasonModel* season = Season().Season();
    // Either exit of this method leaves ready_ false, so enabling the object later does not start
    // the spawning.
    if (!Season().HasEvent() || !season) {
        gameObject()->SetActive(false);
        return;
    }
    engine::SceneInstance<EventCollectUI>::Publish(this, *this);
    eventID = season->id;
    objEvent = season->objEvent;
    objEventBig = season->objEventBig;
    auto record = Season().GetEventDataMode();
    // The template names come from the season's data, so they are checked here once, before
    // Spawning uses them again and again.
    if (!record || record->eventStatus == EventDataManager::kStatusClosed || !engine::Templates::Exists(objEvent) ||
        !engine::Templates::Exists(objEventBig)) {
        gameObject()->SetActive(false);
        return;
    }
    ready_ = true;
}

// The spawning follows the hub's page: hiding the page (another tab) stops it,
// showing it again starts it over.
void EventCollectUI::OnEnable() {
    if (ready_) StartCoroutine(Spawning());
}

engine::Routine EventCollectUI::Spawning() {
    // This count is kept in the preferences and carries on across sessions, whereas spawned_
    // belongs to this component and starts at zero with it.
    int n = Prefs().GetInt(kNumbBatKey);
    for (;;) {
        // The short first wait applies until this component has spawned once. Hiding and showing
        // the page restarts the wait but does not bring the short one back after that.
        co_await engine::WaitSeconds(static_cast<float>(SpawnWait(PassLevel(), spawned_ == 0)));
        const int busy = BusyWait(SeasonCollectCounts::Today(eventID));
        // Comes on top of the normal wait: 20 seconds with a busy share of 15 make 35.
        if (busy > 0) co_await engine::WaitSeconds(static_cast<float>(busy));
        ++n;
        ++spawned_;
        // Every fifth lantern is big. With 4 stored from an earlier session, the next one is
        // number 5 and therefore big.
        const bool big = n % 5 == 0;
        GameObject* obj = engine::Templates::Instantiate(big ? objEventBig : objEvent, gameObject());
        if (auto* lantern = obj ? obj->GetComponent<EventCollectible>() : nullptr) {
            lantern->eventID = eventID;
            lantern->isBigEvent = big;
            if (auto* rt = obj->GetComponent<engine::ui::RectTransform>())
                rt->anchoredPosition = {-700, engine::Random::Shared().Range(-250.0f, 320.0f)};
            // Switching it off and on runs the lantern's OnEnable again, now that the position is
            // set. Without this, startY_ would keep the height from before and the random one
            // would be lost.
            lantern->gameObject()->SetActive(false);
            lantern->gameObject()->SetActive(true);
            if (PassLevel() == 3) StartCoroutine(AutoCatch(Ref<EventCollectible>(lantern)));
        }
        // Stored after each round, even if the template gave no lantern, so the rhythm of five
        // carries on after a restart.
        Prefs().SetInt(kNumbBatKey, n);
        Prefs().Save();
    }
}

// The lantern may be caught or destroyed during either wait, so it is held by a Ref and looked up
// again after each one.
engine::Routine EventCollectUI::AutoCatch(Ref<EventCollectible> target) {
    co_await engine::WaitSeconds(engine::Random::Shared().Range(5.0f, 8.0f));
    EventCollectible* lantern = target.get();
    GameObject* from = itemAutoCatchedDeer.get();
    if (!lantern || !lantern->Shown() || !from) co_return;
    auto* fromRt = from->GetComponent<engine::ui::RectTransform>();
    auto* toRt = lantern->GetComponent<engine::ui::RectTransform>();
    if (!fromRt || !toRt) co_return;
    // The arrow flies to a position read once, so the lantern has to be halted before the aim is
    // taken.
    lantern->StopMove();
    GameObject* shot = shell::ScreenKit::Place(gameObject(), "Shot", 0, 0, 90, 40);
    engine::ui::Image* img = shell::ScreenKit::AddImage(shot, "fx_arrow", shell::ScreenKit::kGold);
    img->raycastTarget = false;
    auto* srt = shot->GetComponent<engine::ui::RectTransform>();
    // The lantern and the starting point are anchored to the page's centre. The shot needs the
    // same anchors, or their anchoredPosition values would mean different places for it.
    srt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    srt->anchoredPosition = fromRt->anchoredPosition;
    const engine::Vector2 d{toRt->anchoredPosition.x - srt->anchoredPosition.x,
                            toRt->anchoredPosition.y - srt->anchoredPosition.y};
    // Turns radians into degrees and takes off 90 because the arrow's picture counts as pointing
    // up at rotation 0. A target straight above gives 90 - 90 = 0, one straight to the right gives
    // -90.
    shot->transform().localRotation = std::atan2(d.y, d.x) * 57.29578f - 90;
    engine::Tweens::AnchorPos(srt, toRt->anchoredPosition, 0.25f);
    co_await engine::WaitSeconds(0.25f);
    engine::Destroy(shot);
    // Collecting follows the arrow's flight. If the player tapped the lantern during that quarter
    // second, Shown is false and nothing more happens.
    if (EventCollectible* still = target.get(); still && still->Shown()) still->CollectPrize();
}

// --- The decoration --------------------------------------------------------------------------

void TurkeyAnimControl::Start() { StartCoroutine(Play()); }

engine::Routine TurkeyAnimControl::Play() {
    for (;;) {
        // Even the shortest wait, 3 seconds, outlasts the longest movement below, 0.8 seconds, so
        // the movements do not overlap.
        co_await engine::WaitSeconds(engine::Random::Shared().Range(3.0f, 5.0f));
        GameObject* g = gameObject();
        // The remainder of 0 to 9 slightly favours the punch: 0, 3, 6 and 9 lead to it, while the
        // turn and the fade get three numbers each.
        switch (engine::Random::Shared().RangeInclusive(0, 9) % 3) {
            case 0: engine::Tweens::PunchScale(g, {0.12f, 0.12f, 0}, 0.6f, 4); break;
            // Two yoyo loops go there and back, so the decoration ends at the rotation it started
            // from. The fade below returns its alpha the same way.
            case 1: engine::Tweens::Rotate(g, 8, 0.4f)->SetLoops(2, engine::LoopType::Yoyo); break;
            default:
                if (auto* group = g->GetComponent<engine::ui::CanvasGroup>())
                    engine::Tweens::Fade(group, 0.6f, 0.4f)->SetLoops(2, engine::LoopType::Yoyo);
                break;
        }
    }
}

// --- Templates ------------------------------------------------------------------------

namespace {

using namespace engine::ui;
using K = shell::ScreenKit;
using engine::Color;
using engine::TextAnchor;

// The panel fills the place the hub gives it (680 x 230).
void BuildPanel(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    auto* ui = root.AddComponent<EVent1YearHomeUI>();
    Ref<EVent1YearHomeUI> ref(ui);
    GameObject* body = K::Fill(&root, "Body");
    ui->body = Ref<GameObject>(body);
    Image* banner = K::AddImage(body, "quests/season_banner");
    banner->raycastTarget = false;
    ui->lblSeasonName = Ref<Text>(K::Label(body, "", {30, 12, 420, 60},
                                           {.size = 42, .align = TextAnchor::Left, .color = K::kGold, .outline = 5}));
    GameObject* tier = K::Place(body, "Tier", 24, 82, 86, 86);
    K::AddImage(tier, "badge", Color{255, 200, 90, 255})->raycastTarget = false;
    ui->lblPoint = Ref<Text>(K::Label(tier, "", {0, 0, 86, 86}, {.size = 42, .outline = 4}));
    ui->imgProgress = Ref<Image>(ProgressBar(body, 120, 104, 290, 42));
    Button* pass = K::MakeButton(body, "orange", Tr("pass_button"), {430, 20, 230, 88}, 32);
    pass->onClick.Connect([ref] {
        if (auto* p = ref.get()) p->BattlePassAction();
    });
    Button* quests = K::MakeButton(body, "blue", Tr("event_quests_button"), {430, 120, 230, 88}, 32);
    quests->onClick.Connect([ref] {
        if (auto* p = ref.get()) p->EventQuestAction();
    });
    ui->btnQuest = Ref<Button>(quests);
    GameObject* deco = K::Place(body, "Lantern", 330, 150, 70, 80);
    Image* lantern = K::AddImage(deco, "quests/event_point");
    lantern->preserveAspect = true;
    lantern->raycastTarget = false;
    // TurkeyAnimControl fades through this group and skips the fade when there is none.
    deco->AddComponent<CanvasGroup>();
    deco->AddComponent<TurkeyAnimControl>();
    // Before the start: a cover with the time left.
    GameObject* cover = K::Fill(&root, "Cover");
    K::AddSliced(cover, "panel_dark", K::kPanelBorder, 0.45f);
    K::Label(cover, Tr("season_starts_in"), {0, 30, 680, 70}, {.size = 40, .color = K::kParchment, .outline = 3});
    ui->tmpStartIn = Ref<Text>(K::Label(cover, "", {0, 100, 680, 90}, {.size = 56, .color = K::kGold, .outline = 5}));
    // The cover is made after the body so that it lies on top, and stays off until Run finds that
    // the season has not begun.
    cover->SetActive(false);
    ui->objCover = Ref<GameObject>(cover);
}

void BuildLantern(GameObject& root, bool big) {
    const float size = big ? 200 : 150;
    auto* rt = root.AddComponent<RectTransform>();
    // The flight in EventCollectible::Update reckons x from the parent's centre, so the anchors
    // must stay there.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->sizeDelta = {size, size * 1.2f};
    auto* lantern = root.AddComponent<EventCollectible>();
    lantern->isBigEvent = big;
    GameObject* art = K::Fill(&root, "Lantern");
    Image* img = K::AddImage(art, big ? "quests/collectible_big" : "quests/collectible");
    img->preserveAspect = true;
    // Vanish enlarges and hides this picture alone. The root stays active beneath it to carry the
    // reward label and the running routine.
    lantern->lanternObj = Ref<GameObject>(art);
    Text* reward = K::Label(&root, "", {0, -70, size, 70}, {.size = 56, .color = K::kGold, .outline = 5});
    reward->gameObject()->SetActive(false);
    lantern->lblReward = Ref<Text>(reward);
    // Gives the button a touch area over the whole root, so a tap beside the drawn lantern but
    // within its box counts.
    K::AddImage(&root, "", Color::Clear());
    auto* b = root.AddComponent<Button>();
    b->pressedScale = 0.95f;
    Ref<EventCollectible> ref(lantern);
    b->onClick.Connect([ref] {
        if (auto* l = ref.get()) l->CollectPrize();
    });
}

// The spawner fills the page the hub puts it on.
void BuildSpawner(GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    GameObject* gun = GameObject::Create("AutoCatch", &root);
    auto* grt = gun->AddComponent<RectTransform>();
    grt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // An empty object that marks where the automatic shots start, 420 units below the page's
    // centre.
    grt->anchoredPosition = {0, -420};
    grt->sizeDelta = {10, 10};
    auto* ui = root.AddComponent<EventCollectUI>();
    ui->itemAutoCatchedDeer = Ref<GameObject>(gun);
}

}  // namespace

void RegisterEventHomeTemplates() {
    engine::Templates::Register(EVent1YearHomeUI::kTemplate, [](GameObject& root, bool&) { BuildPanel(root); });
    engine::Templates::Register(EventCollectUI::kTemplate, [](GameObject& root, bool&) { BuildSpawner(root); });
    // EventCollectUI finds the lantern templates by names from the season's data, so a renamed
    // template would make its Awake switch the spawner off. They also have to be registered before
    // a spawner wakes.
    engine::Templates::Register("EventCollectible", [](GameObject& root, bool&) { BuildLantern(root, false); });
    engine::Templates::Register("EventCollectibleBig", [](GameObject& root, bool&) { BuildLantern(root, true); });
}

}  // namespace quorvel::quests
