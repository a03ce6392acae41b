/*
 * Keeps one object alive across scenes that shows popups, changes scenes and ticks stamina.
 * CreateHost registers templates, builds the fixed popups hidden and fills the id-to-template map;
 * registry popups are instantiated on demand by ShowRegistryPopup and cached per id. Showing
 * mostly goes through two helpers, one activating the popup and one setting its sibling position.
 * A scene change runs as a coroutine whose handle doubles as the busy flag, and both kinds end in
 * FinishChange, which clears it. Stamina and online time advance in a separate loop begun in
 * Start.
 */
#include "screens/MainController.h"

#include <exception>

#include "data/GameDataManager.h"
#include "data/GameTextAssets.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "screens/CoverSceneController.h"
#include "screens/HostPopupTemplates.h"
#include "screens/PopupConfirmController.h"
#include "shell/AlertAdsController.h"
#include "shell/AlertController.h"
#include "shell/AnalyticsService.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "store/BonusPackManager.h"
#include "store/IAPMoneyController.h"
#include "store/LootBoxManager.h"
#include "store/PopupBonusPackUI.h"
#include "store/PopupLootBoxInfo.h"
#include "store/StoreTemplates.h"

namespace quorvel::screens {

using namespace engine;

// Indexed directly by popup id, so the blank entry 0 puts id 1 at position 1. The order has to
// follow PopupId: swapping two names would make each id build the other's popup.
const std::array<const char*, MainController::kRegistrySize + 1> MainController::kRegistryTemplates = {
    "",
    "popupSellItem",
    "popupBonusPack",
    "popupBonusStartPack",
    "popupBonusSpecialPack",
    "popupLuckySpin",
    "popupLuckySpinGold",
    "popupRating",
    "popup7dayGift",
    "popupBonusIAPPack",
    "popupNotificationMoney",
    "popupIAPSubscribe",
    "popupDetailSubscribe",
    "popupPackAllies",
    "popupRaidLevel",
    "loadingPopup",
    "popupAlliesDetail",
    "popupTopUser",
    "popupProfile",
    "popupEvent",
};

// BuildFixedPopups pairs this list with its own array of fields by position, so a name added or
// moved here needs the same change there.
const std::array<const char*, 10> MainController::kFixedPopupTemplates = {
    "popupMoney",   "popupAlert",       "popupAlertVideoAds", "popupConfirm",  "popupItemDetail",
    "popupNoMoney", "popupExchangeGem", "popupNoGem",         "popupQuitGame", "popupAddMoney",
};

namespace {

Preferences& Prefs() { return Preferences::Shared(); }

// Gives null both for an empty reference and for a popup without that component, so callers need a
// single test before using the result.
template <class T>
T* On(const Ref<GameObject>& popup) {
    GameObject* g = popup.get();
    return g ? g->GetComponent<T>() : nullptr;
}

// A popup with a controller is opened through it. Without one it is switched on directly, and the
// shown line is logged here.
void Show(GameObject* popup) {
    if (!popup) return;
    if (auto* pc = popup->GetComponent<shell::PopupController>())
        pc->ShowPopup();
    else {
        popup->SetActive(true);
        shell::PopupController::LogShown(popup->name);
    }
}

}  // namespace

// ---- creation ---------------------------------------------------------------

void MainController::RegisterTemplates() { HostPopupTemplates::Register(); }

// The fallback host gets a canvas but neither templates nor fixed popups. The fixed references
// stay empty, and the Show calls for them then do nothing visible, because the helpers accept
// null.
MainController* MainController::GetInstance() {
    if (MainController* m = engine::SceneInstance<MainController>::Get()) return m;
    GameObject* g = GameObject::Create(kHostName);
    g->AddComponent<ui::Canvas>()->sortingOrder = 100;
    auto* m = g->AddComponent<MainController>();
    DontDestroyOnLoad(g);
    return m;
}

// Has to run before the first GetInstance call: an existing host is returned as it stands, so a
// bare one would not gain the fixed popups or the purchase bridge here.
MainController* MainController::CreateHost() {
    if (MainController* m = engine::SceneInstance<MainController>::Get()) return m;
    RegisterTemplates();
    GameObject* g = GameObject::Create(kHostName);
    g->AddComponent<ui::Canvas>()->sortingOrder = 100;
    auto* m = g->AddComponent<MainController>();
    // The purchase bridge lives on the host's object.
    g->AddComponent<store::IAPMoneyController>();
    DontDestroyOnLoad(g);
    m->BuildFixedPopups();
    return m;
}

// Fields and template names are matched by index. A template that cannot be instantiated leaves
// its field empty, and the popups after it then sit one place lower among the host's children.
void MainController::BuildFixedPopups() {
    Ref<GameObject>* fields[] = {&popupMoney,      &popupAlert,   &popupAlertVideoAds, &popupConfirm,
                                 &popupItemDetail, &popupNoMoney, &popupExchangeGem,   &popupNoGem,
                                 &popupQuitGame,   &popupAddMoney};
    for (size_t i = 0; i < kFixedPopupTemplates.size(); ++i) {
        GameObject* p = Templates::Instantiate(kFixedPopupTemplates[i], gameObject());
        if (!p) continue;
        p->name = kFixedPopupTemplates[i];
        // Fixed popups are only ever switched off: the host has no way to make them again.
        auto* pc = p->GetComponent<shell::PopupController>();
        if (!pc) pc = p->AddComponent<shell::PopupController>();
        pc->_destroy = false;
        p->SetActive(false);
        *fields[i] = Ref<GameObject>(p);
    }
    // Fills just the ids that have no entry yet, so a template name assigned to an id earlier is
    // kept.
    for (int id = 1; id <= kRegistrySize; ++id)
        if (!popupByID.count(id)) popupByID[id] = kRegistryTemplates[static_cast<size_t>(id)];
}

// The first host to wake publishes itself as the instance. A later one destroys its own object and
// returns before publishing, so the existing host and its popups stay in place.
void MainController::Awake() {
    if (MainController* other = engine::SceneInstance<MainController>::Get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    engine::SceneInstance<MainController>::Publish(this, *this);
    for (int id = 1; id <= kRegistrySize; ++id)
        if (!popupByID.count(id)) popupByID[id] = kRegistryTemplates[static_cast<size_t>(id)];
}

void MainController::Start() {
    // A duplicate that Awake marked for destruction must not go on, or it would start a second
    // stamina loop beside the real host's.
    if (engine::SceneInstance<MainController>::Get() != this) return;
    timeOnline = Prefs().GetInt(kTimeOnlineKey, 0);
    if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
    if (GameObject* c = coverScenePopup.get(); c && !c->parent()) DontDestroyOnLoad(c);
    // Stopping the earlier handle first keeps a single loop running; two loops would add stamina
    // and online time at double speed.
    StopCoroutine(staminaIncrease);
    staminaIncrease = StartCoroutine(IncreaseStamina());
    if (auto* c = GetComponent<ui::Canvas>()) {
        _canvas = Ref<ui::Canvas>(c);
        if (Prefs().GetInt(kIsIphoneXKey, 0) == 1) c->matchWidthOrHeight = 0;
    }
    if (Camera* cam = Camera::main()) _camera = Ref<Camera>(cam);
}

// The index follows the current sibling order, not the build order. With all ten popups built,
// index 0 is popupMoney until ShowPopupMoney moves it last; after that, index 0 gives popupAlert.
GameObject* MainController::FixedPopup(int index) const {
    return index >= 0 && index < gameObject()->childCount() ? gameObject()->GetChild(index) : nullptr;
}

// ---- scene changes ----------------------------------------------------------

void MainController::goToScecen(const std::string& scene, bool /*additive*/) {
    // Runs before the checks below, so a popup is closed even when the change is then refused for
    // a running change or an unknown scene name.
    CloseCurrentPopup();
    if (_LoadSceneCover.IsRunning()) return;
    if (!SceneManager::Exists(scene)) {
        Log::Error("Scene change: no scene named '" + scene + "'");
        return;
    }
    // The stored handle is what IsChangingScene and both entry points test, so it has to be set
    // for a second request to be turned away.
    _LoadSceneCover = StartCoroutine(LoadSceneCover(scene));
}

void MainController::goToScecenFast(const std::string& scene, bool /*additive*/) {
    // A fast change never cuts into a running change: it would tear the
    // scene out from under the cover's own timing.
    if (_LoadSceneCover.IsRunning()) {
        Log::Warning("Scene change to '" + scene + "' ignored: a scene change is running");
        return;
    }
    if (!SceneManager::Exists(scene)) {
        Log::Error("Scene change: no scene named '" + scene + "'");
        return;
    }
    _LoadSceneCover = StartCoroutine(LoadSceneFast(scene));
}

void MainController::DestroyTextAssets() {
    if (data::GameTextAssets* holder = data::GameTextAssets::GetInstance()) Destroy(holder->gameObject());
}

// Runs beside the loading coroutine and shares the operation through the shared_ptr. The scene
// name is taken by value because a coroutine may outlive its caller's string, and a reference
// could dangle across the waits.
Routine MainController::ReportLoaded(std::shared_ptr<AsyncOperation> op, std::string scene) {
    // Plain polling: a lambda-holding temporary in a co_await is destroyed
    // twice by GCC 12.
    while (!op->isDone) co_await NextFrame();
    Log::Info("Scene loaded: " + scene);
}

// The waits run on real time, so a change started while the game is paused
// (time scale 0) still lifts.
Routine MainController::LoadSceneCover(std::string scene) {
    // The cover is instantiated once, without a parent, and kept across scene loads. It therefore
    // outlasts the scene unloaded below, and later changes reuse it.
    if (!coverScenePopup) {
        GameObject* cover = Templates::Instantiate(coverScenePopupPRefabs);
        if (cover) DontDestroyOnLoad(cover);
        coverScenePopup = Ref<GameObject>(cover);
    }
    if (GameObject* cover = coverScenePopup.get()) {
        cover->SetActive(true);
        if (auto* c = cover->GetComponent<CoverSceneController>()) c->ShowCoverScene(true);
    }
    // Gives the cover time to come up before the old scene is unloaded. The fixed waits on the
    // usual path add up to 1.15 + 0.15 + 0.25 + 0.1 + 0.1 + 1.5 = 3.25 seconds, or 3.45 when text
    // assets are released, plus the time spent unloading and loading.
    co_await WaitRealtime(1.15f);

    auto unload = SceneManager::UnloadActiveSceneAsync();
    while (!unload->isDone) co_await NextFrame();
    co_await WaitRealtime(0.15f);
    OnLowMemory();
    co_await WaitRealtime(0.25f);
    if (data::GameTextAssets::GetInstance()) {
        DestroyTextAssets();
        co_await WaitRealtime(0.2f);
    }
    co_await WaitRealtime(0.1f);

    auto load = SceneManager::LoadSceneAsync(scene);
    if (load) {
        // Activation is held back until the progress reaches 0.9, so the new scene appears at a
        // moment this loop picks. The isDone branch covers a load that has finished by itself,
        // which would otherwise be activated again.
        load->allowSceneActivation = false;
        StartCoroutine(ReportLoaded(load, scene));
        for (;;) {
            if (load->isDone) {
                co_await WaitRealtime(1.5f);
                break;
            }
            if (load->progress >= 0.9f) {
                co_await WaitRealtime(0.1f);
                load->allowSceneActivation = true;
                co_await WaitRealtime(1.5f);
                break;
            }
            co_await NextFrame();
        }
    }
    // Also reached when LoadSceneAsync returned null, so the cover lifts and the busy state ends
    // even though no scene was loaded.
    if (GameObject* cover = coverScenePopup.get())
        if (auto* c = cover->GetComponent<CoverSceneController>()) c->ShowCoverScene(false);
    FinishChange();
}

// Follows the same unload, clean-up and load order as LoadSceneCover, but without a cover to wait
// for. The one fixed delay is 0.1 seconds before activation.
Routine MainController::LoadSceneFast(std::string scene) {
    auto unload = SceneManager::UnloadActiveSceneAsync();
    while (!unload->isDone) co_await NextFrame();
    OnLowMemory();
    DestroyTextAssets();
    auto load = SceneManager::LoadSceneAsync(scene);
    if (load) {
        load->allowSceneActivation = false;
        StartCoroutine(ReportLoaded(load, scene));
        for (;;) {
            if (load->isDone) break;
            if (load->progress >= 0.9f) {
                co_await WaitRealtime(0.1f);
                load->allowSceneActivation = true;
                break;
            }
            co_await NextFrame();
        }
    }
    FinishChange();
}

void MainController::FinishChange() {
    // Called from inside the coroutine this handle belongs to. Replacing it with an empty handle
    // makes IsChangingScene false, so the next change is accepted.
    _LoadSceneCover = RoutineHandle();
    _camera = Ref<Camera>(Camera::main());
}

// Walks from the first sibling, which is the lowest drawn, and stops after one popup. With several
// open, each call switches off one more.
bool MainController::CloseCurrentPopup() {
    if (GameObject* cover = coverScenePopup.get(); cover && cover->activeSelf()) return true;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        child->SetActive(false);
        auto* pc = child->GetComponent<shell::PopupController>();
        if (!pc || !pc->isClosing()) shell::PopupController::LogClosed(child->name);
        return true;
    }
    return false;
}

// With popup A open and B above it already closing, the first call passes over B, starts closing A
// and returns true. A second call finds both closing and still returns true without acting. False
// means no host popup was active and no cover was showing.
bool MainController::CloseCurrentPopupAnimated() {
    if (GameObject* cover = coverScenePopup.get(); cover && cover->activeSelf()) return true;
    bool closing = false;
    // The topmost first: the one the player sees and taps.
    const auto& children = gameObject()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto& child = *it;
        if (!child->activeSelf()) continue;
        auto* pc = child->GetComponent<shell::PopupController>();
        if (pc && pc->isClosing()) {
            closing = true;
            continue;
        }
        if (pc)
            pc->ClosePopup();
        else {
            child->SetActive(false);
            shell::PopupController::LogClosed(child->name);
        }
        return true;
    }
    return closing;
}

// Looks at the host's children alone, so the loading overlay, which is created without a parent,
// does not count as an open popup.
bool MainController::AnyPopupOpen() const {
    const GameObject* cover = coverScenePopup.get();
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child.get() == cover) continue;
        auto* pc = child->GetComponent<shell::PopupController>();
        if (!pc || !pc->isClosing()) return true;
    }
    return false;
}

void MainController::OnLowMemory() {
    // The engine frees cached art when nothing draws it any more; nothing
    // else holds assets between scenes.
}

void MainController::OnTransactionComplete(const std::string& json) {
    Log::Info("[WebBridge] OnTransactionComplete: " + json);
}

void MainController::OnTransactionQuery(const std::string& json) {
    Log::Info("[WebBridge] OnTransactionQuery: " + json);
}

// ---- stamina and time online ------------------------------------------------

Routine MainController::IncreaseStamina() {
    for (;;) {
        co_await WaitRealtime(kStaminaTick);
        // An exception leaving the coroutine would end the loop, so a failed tick is logged and
        // the next one still comes 30 seconds later.
        try {
            auto* gdm = shell::GameSession::Current().Find<data::GameDataManager>();
            if (gdm && gdm->playerData && gdm->playerData->_playerdata) {
                data::PlayerDataModel& p = *gdm->playerData->_playerdata;
                // The ceiling grows with the zone: zone 3 gives 3 * 20 + 80 = 140. At 139 one more
                // point is added, while a value at or above 140 is left alone rather than cut
                // back.
                if (p.stamina < p.zoneID * 20 + 80) {
                    p.stamina += 1;
                    if (shell::IPlayerPanel* panel = shell::IPlayerPanel::GetInstance()) panel->UpdatePlayerData();
                    if (auto* store = data::PlayerManager::GetInstance()) store->SavePlayerData();
                }
            }
            // Counts even when player data is not loaded or stamina is full. It is saved once per
            // tick, so a session closed 20 seconds after a tick loses those 20 seconds.
            timeOnline += static_cast<int>(kStaminaTick);
            Prefs().SetInt(kTimeOnlineKey, timeOnline);
            Prefs().Save();
        } catch (const std::exception& e) {
            Log::Warning(std::string("Stamina tick skipped: ") + e.what());
        }
    }
}

// ---- fixed popups -----------------------------------------------------------

void MainController::PlacePopup(GameObject* popup, Placement place) {
    if (!popup) return;
    switch (place.kind) {
        case Placement::Kind::Keep: break;
        case Placement::Kind::First: popup->SetAsFirstSibling(); break;
        case Placement::Kind::Last: popup->SetAsLastSibling(); break;
        case Placement::Kind::Index: popup->SetSiblingIndex(place.index); break;
    }
}

void MainController::ShowFixed(GameObject* popup, Placement place) {
    if (!popup) return;
    Show(popup);
    PlacePopup(popup, place);
}

// A missing key reads as 0, so the first call stores and returns 1. Saving at once keeps the count
// if the game ends soon after.
void MainController::CountPreference(const char* key, int& newCount) {
    newCount = Prefs().GetInt(key, 0) + 1;
    Prefs().SetInt(key, newCount);
    Prefs().Save();
}

void MainController::ShowPopupMoney() {
    int n = 0;
    CountPreference(kNumbOpenShopKey, n);
    ShowFixed(popupMoney.get(), Placement::Last());
}

void MainController::ShowPopupExchangeGem() {
    ShowFixed(popupExchangeGem.get(), Placement::Keep());
    int n = 0;
    CountPreference(kShowPopupExchangeKey, n);
}

GameObject* MainController::ShowPopupItemDetail() {
    ShowFixed(popupItemDetail.get(), Placement::At(2));
    return popupItemDetail.get();
}

// The popup is switched on before its text is set, then moved last so that it draws above the
// other host popups.
void MainController::ShowAlert(const std::string& title, const std::string& content) {
    Show(popupAlert.get());
    if (auto* a = On<shell::AlertController>(popupAlert)) a->ShowAlert(title, content);
    PlacePopup(popupAlert.get(), Placement::Last());
}

void MainController::ShowAlertVideoAds() {
    Show(popupAlertVideoAds.get());
    if (auto* a = On<shell::AlertAdsController>(popupAlertVideoAds)) a->ShowPopupAlertAds();
}

// Opens nothing itself: it changes the notice that ShowAlertVideoAds has already put up.
void MainController::ShowAlertVideoAdsFailed() {
    if (auto* a = On<shell::AlertAdsController>(popupAlertVideoAds)) a->ShowErrorLoadingAds();
}

void MainController::ClosePopupAlertAds() {
    if (auto* p = On<shell::PopupController>(popupAlertVideoAds)) p->ClosePopup();
}

// The content argument is ignored in favour of the localised text. The count includes this call,
// so the first alert is reported to analytics with numb 1.
void MainController::ShowAlertNoGem(const std::string& title, const std::string& /*content*/) {
    int n = 0;
    CountPreference(kNoGemCountKey, n);
    Show(popupNoGem.get());
    if (auto* a = On<shell::AlertController>(popupNoGem))
        a->ShowAlert(title, shell::Lang::GetInstance()->getString("alert_no_gem"));
    shell::AnalyticsService::Shared().LogEvent("alert_no_gem", {{"numb", std::to_string(n)}});
}

void MainController::ShowAlertNoCoins(const std::string& title, const std::string& /*content*/) {
    int n = 0;
    CountPreference(kNoCoinsCountKey, n);
    // The text is filled in before the popup is shown here, the reverse of ShowAlertNoGem.
    if (auto* a = On<shell::AlertController>(popupNoMoney))
        a->ShowAlert(title, shell::Lang::GetInstance()->getString("alert_no_coins"));
    ShowFixed(popupNoMoney.get(), Placement::Last());
    shell::AnalyticsService::Shared().LogEvent("alert_no_coins", {{"numb", std::to_string(n)}});
}

void MainController::ShowPopupConfirm(const std::string& title, const std::string& content, const std::string& btnYes,
                                      std::function<void()> yesAction, std::function<void()> noAction,
                                      const std::string& btnNo) {
    Show(popupConfirm.get());
    if (auto* c = On<PopupConfirmController>(popupConfirm)) {
        c->ShowPopupConfirm(title, content, btnYes, btnNo);
        // Both callbacks are replaced on each call, so an answer cannot run the action of an
        // earlier question. An omitted action arrives as an empty function and clears the old one.
        c->yesAction = std::move(yesAction);
        c->noAction = std::move(noAction);
    }
    // Over the popup that asks (the gem exchange lies above it in the host's order).
    PlacePopup(popupConfirm.get(), Placement::Last());
}

void MainController::ShowPopupQuitGame() { Show(popupQuitGame.get()); }

GameObject* MainController::ShowPopupAddMoney() {
    GameObject* p = popupAddMoney.get();
    if (!p) return nullptr;
    p->SetActive(true);
    shell::PopupController::LogShown(p->name);
    PlacePopup(p, Placement::Last());
    return p;
}

// ---- registry popups --------------------------------------------------------

GameObject* MainController::RegistryPopup(int id) const {
    // Guards the array access below: id 0 is the unused slot, and anything above 19 would read
    // past the end.
    if (id < 1 || id > kRegistrySize) return nullptr;
    return registryPopups[static_cast<size_t>(id)].get();
}

GameObject* MainController::ShowRegistryPopup(int id, Placement place, bool show) {
    if (id < 1 || id > kRegistrySize) {
        Log::Error("Popup id " + std::to_string(id) + " is not in the registry");
        return nullptr;
    }
    Ref<GameObject>& slot = registryPopups[static_cast<size_t>(id)];
    // A popup that destroys itself on close can still be referenced while its destruction is
    // pending. Treating that slot as empty builds a fresh popup instead of showing one about to
    // vanish.
    if (!slot || slot->destroyPending()) {
        auto it = popupByID.find(id);
        const std::string name = it != popupByID.end() ? it->second : std::string();
        // The loading overlay lives on its own, above every scene.
        GameObject* parent = id == kPopupLoading ? nullptr : gameObject();
        GameObject* p = name.empty() ? nullptr : Templates::Instantiate(name, parent);
        if (!p) {
            Log::Error("Popup id " + std::to_string(id) + " has no template");
            return nullptr;
        }
        p->name = name;
        p->transform().localScale = {1, 1, 1};
        // Ids 1 to 16 are centred on their parent, while 17 to 19 keep the position their template
        // gives them.
        if (id <= 16) p->transform().localPosition = {0, 0, 0};
        if (!parent) {
            // Without the host as parent the overlay needs a canvas of its own. Order 150 puts it
            // above the host's 100, so it covers the host's popups too.
            if (!p->GetComponent<ui::Canvas>()) p->AddComponent<ui::Canvas>()->sortingOrder = 150;
            DontDestroyOnLoad(p);
        }
        // Starts hidden so that a call with show set to false returns a popup that is built and
        // placed but not visible.
        p->SetActive(false);
        slot = Ref<GameObject>(p);
    }
    GameObject* p = slot.get();
    // Applied on reuse as well, so a popup returns to its intended depth after other popups have
    // been moved around it.
    PlacePopup(p, place);
    if (show) Show(p);
    return p;
}

void MainController::ShowPopupBonusStartPack() { ShowRegistryPopup(kPopupBonusStartPack, Placement::First()); }

// The two spin popups exclude each other: the other one is switched off at once, if it was ever
// built, before this one opens.
void MainController::ShowPopupLuckySpin() {
    if (GameObject* gold = RegistryPopup(kPopupLuckySpinGold)) gold->SetActive(false);
    ShowRegistryPopup(kPopupLuckySpin, Placement::First());
}

void MainController::ShowPopupLuckySpinGold() {
    if (GameObject* plain = RegistryPopup(kPopupLuckySpin)) plain->SetActive(false);
    ShowRegistryPopup(kPopupLuckySpinGold, Placement::First());
}

void MainController::ShowPopupRate() { ShowRegistryPopup(kPopupRating, Placement::Last()); }
void MainController::ShowPopup7DayGift() { ShowRegistryPopup(kPopup7DayGift, Placement::First()); }

void MainController::ShowPopupNotificationMoneyPush() {
    GameObject* p = RegistryPopup(kPopupNotificationMoney);
    // Read before the call below, which may create the popup. If it is already on screen it is
    // just moved to the first place, and its opening does not run again.
    const bool alreadyShown = p && p->activeSelf();
    ShowRegistryPopup(kPopupNotificationMoney, Placement::First(), !alreadyShown);
}

void MainController::ShowPopupSubscribe() { ShowRegistryPopup(kPopupIAPSubscribe, Placement::At(1)); }
void MainController::ShowPopupDetailSubscribe() { ShowRegistryPopup(kPopupDetailSubscribe, Placement::First()); }
void MainController::showPopupAlliesPack() { ShowRegistryPopup(kPopupPackAllies, Placement::First()); }

void MainController::ShowPopupLoading(bool show) {
    if (show) {
        // Asks for the popup without showing it, then activates it directly, bypassing its
        // controller. Hiding looks up the existing overlay, so it does not build one, and logs a
        // close just when the overlay was active.
        if (GameObject* p = ShowRegistryPopup(kPopupLoading, Placement::Keep(), false)) {
            p->SetActive(true);
            shell::PopupController::LogShown(p->name);
        }
    } else if (GameObject* p = RegistryPopup(kPopupLoading); p && p->activeSelf()) {
        p->SetActive(false);
        shell::PopupController::LogClosed(p->name);
    }
}

// ---- the store's popups ---------------------------------------------------------

namespace {
// Accepts null so that the result of ShowRegistryPopup can be passed straight in; a popup that
// failed to build then skips the fill step.
store::PopupBonusPackUI* PackPopup(GameObject* popup) {
    return popup ? popup->GetComponentInChildren<store::PopupBonusPackUI>(true) : nullptr;
}
}  // namespace

void MainController::ShowPopupBonusPack(store::InAppModel* pack) {
    if (auto* ui = PackPopup(ShowRegistryPopup(kPopupBonusPack, Placement::At(1)))) ui->SetBonusPackData(pack);
}

void MainController::ShowPopupBonusSpecialPack() {
    const int n = store::BonusPackManager::GetInstance()->bonusPack->numbOpen;
    if (auto* ui = PackPopup(ShowRegistryPopup(kPopupBonusSpecialPack, Placement::First()))) ui->SetBonusPack(n);
}

void MainController::ShowPopupBonusIAPPack(int pack) {
    if (auto* ui = PackPopup(ShowRegistryPopup(kPopupBonusIAPPack, Placement::First()))) ui->SetBonusIAPPack(pack);
}

// Returns the cached popup unless its destruction is pending. Clearing _destroy lets the same
// object serve again after it closes, and a new one starts hidden until a caller shows it.
GameObject* MainController::LootBoxPopup() {
    if (GameObject* p = popupLootBox.get(); p && !p->destroyPending()) return p;
    GameObject* p = Templates::Instantiate(store::templates::kPopupLootBoxInfo, gameObject());
    if (!p) return nullptr;
    p->name = store::templates::kPopupLootBoxInfo;
    if (auto* pc = p->GetComponent<shell::PopupController>()) pc->_destroy = false;
    p->SetActive(false);
    popupLootBox = Ref<GameObject>(p);
    return p;
}

GameObject* MainController::OpenLootBox(const data::TreaSureModel& lootBox, int numbOpen) {
    Log::Info("ShowPopupItem");
    GameObject* p = LootBoxPopup();
    if (!p) return nullptr;
    Show(p);
    PlacePopup(p, Placement::At(2));
    auto box = store::LootBoxManager::GetInstance()->GetTreaSureModelWithID(lootBox.id);
    // The store's own entry for the id is preferred. When there is none, the caller's box is
    // copied into shared ownership, because the argument is a plain reference that may not outlive
    // the popup's use of it.
    if (!box) box = std::make_shared<data::TreaSureModel>(lootBox);
    if (auto* ui = p->GetComponent<store::PopupLootBoxInfo>()) ui->OpenLootBox(box, numbOpen);
    return p;
}

GameObject* MainController::ShowLootBoxRewards(const std::shared_ptr<data::TreaSureModel>& lootBox,
                                               const std::vector<std::shared_ptr<data::TreasureItemModel>>& rewards) {
    GameObject* p = LootBoxPopup();
    // Checked before anything is shown, so a null box leaves the popup hidden instead of opening
    // it empty.
    if (!p || !lootBox) return nullptr;
    Show(p);
    PlacePopup(p, Placement::Last());
    if (auto* ui = p->GetComponent<store::PopupLootBoxInfo>()) ui->ShowRewards(lootBox, rewards);
    return p;
}

// First place puts these popups beneath the host's other children, so an alert, which is moved
// last, appears over them.
void MainController::ShowPopupTopUser() { ShowRegistryPopup(kPopupTopUser, Placement::First()); }
void MainController::ShowPopupProfile() { ShowRegistryPopup(kPopupProfile, Placement::First()); }
void MainController::ShowPopupEvent() { ShowRegistryPopup(kPopupEvent, Placement::First()); }

}  // namespace quorvel::screens
