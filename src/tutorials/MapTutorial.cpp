/*
 * Points a pulsing hand at the next thing to press on the way to a level in the first zone. Reload
 * attaches the component to a visible screen and calls ReloadTutorial, which decides from the
 * tutorial progress and a saved flag whether a hand is due. If so, ShowHandLater waits, asks
 * Target for the object to point at and places the hand over it.
 */
#include "tutorials/MapTutorial.h"

#include "data/PlayerDataModel.h"
#include "data/PlayerManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "home/hub/FightTabController.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"
#include "home/map/MapLevel.h"
#include "home/map/MapListUI.h"
#include "home/map/MapSelectorCell.h"
#include "home/map/MapZoneUI.h"
#include "shell/GameSession.h"
#include "tutorials/ScreenGuide.h"
#include "tutorials/TutorialHelper.h"
#include "tutorials/TutorialTemplates.h"

namespace quorvel::tutorials {

using namespace engine;

namespace {

data::PlayerDataModel* Player() {
    auto* store = shell::GameSession::Current().Find<data::PlayerManager>();
    return store ? store->_playerdata.get() : nullptr;
}

Preferences& Prefs() { return Preferences::Shared(); }

}  // namespace

void MapTutorial::Reload(GameObject* screen) {
    // A screen about to show asks again as it shows.
    if (!screen || !screen->activeInHierarchy() || TutorialHelper::DISABLE_TUTORIAL()) return;
    auto* map = screen->GetComponent<MapTutorial>();
    if (!map) map = screen->AddComponent<MapTutorial>();
    map->ReloadTutorial();
}

void MapTutorial::HideAllTutorial() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (MapTutorial* map : engine->FindObjectsOfType<MapTutorial>()) map->HideHand();
}

// One component serves three screens, and the home component beside it tells which: the fight tab
// gives its world map button, the map list its cell for zone 1, and the zone its next level. There
// stageID is the index, so a stageID of 2 picks the third entry, logged as level 1-3.
GameObject* MapTutorial::Target() const {
    const data::PlayerDataModel* p = Player();
    if (!p || p->zoneID != 1) return nullptr;
    if (auto* fight = gameObject()->GetComponent<home::FightTabController>()) return fight->btnWorldMap.get();
    if (auto* list = gameObject()->GetComponent<home::MapListUI>())
        for (home::MapSelectorCell* cell : list->mapCell)
            if (cell && cell->zoneID == 1) return cell->gameObject();
    if (auto* zone = gameObject()->GetComponent<home::MapZoneUI>(); zone && zone->zoneId == 1) {
        const auto next = static_cast<size_t>(p->stageID);
        if (next < zone->listMapLevel.size() && zone->listMapLevel[next]) return zone->listMapLevel[next]->gameObject();
    }
    return nullptr;
}

// Progress 3 raises the saved flag, as does 7 while the ready key is 0. Above 8 it is cleared and
// every map's hand is hidden. At other values the flag stays as saved, so a hand raised at 3 can
// still show at 5.
void MapTutorial::ReloadTutorial() {
    const int t = TutorialHelper::Progress();
    if (t == 3) Prefs().SetInt(TutorialHelper::kMapKey, 1);
    if (t == 7 && Prefs().GetInt(TutorialHelper::kReadyKey) == 0) Prefs().SetInt(TutorialHelper::kMapKey, 1);
    if (t > 8) {
        Prefs().SetInt(TutorialHelper::kMapKey, 0);
        HideAllTutorial();
        return;
    }
    if (Prefs().GetInt(TutorialHelper::kMapKey) != 1) {
        HideHand();
        return;
    }
    // Stops the earlier wait, so that repeated reloads leave one pending hand.
    showing_.Stop();
    showing_ = StartCoroutine(ShowHandLater());
}

Routine MapTutorial::ShowHandLater() {
    co_await WaitSeconds(kShowDelay);
    const data::PlayerDataModel* p = Player();
    GameObject* target = Target();
    // Checked again after the delay, as progress may have moved on or the target may have been
    // hidden meanwhile.
    if (!p || p->stageID > 4 || TutorialHelper::Progress() > 8 || !target || !target->activeInHierarchy()) {
        HideHand();
        co_return;
    }
    if (!hand) hand = Hand(gameObject(), 0, 0);
    hand->SetActive(true);
    hand->SetAsLastSibling();
    // The hand stands on the screen: its place is the target's, in the screen's own space.
    auto* own = gameObject()->GetComponent<ui::RectTransform>();
    auto* rt = hand->GetComponent<ui::RectTransform>();
    if (own && rt) {
        const RectF r = own->ScreenRect();
        const Vector2 at = TutorialGuide::CentreOf(target);
        rt->anchorMin = rt->anchorMax = {0, 1};
        // Screen y grows downward, but anchored y grows upward from the top-left anchor, hence the
        // minus. A target at 500, 900 on a screen whose rectangle starts at 0, 100 gives 500,
        // -800.
        rt->anchoredPosition = {at.x - r.x, -(at.y - r.y)};
    }
    // The old pulse is ended and the scale reset, so that the endless yoyo starts from full size
    // and not from wherever the last one stood.
    Tweens::Kill(hand);
    hand->transform().localScale = {1, 1, 1};
    Tweens::Scale(hand, kPulseScale, kPulseSeconds)->SetDelay(kPulseDelay)->SetLoops(-1, LoopType::Yoyo);
    // Tab changes and world scrolling are turned off so that the target does not move away from
    // the hand.
    if (auto* hub = home::HomeController::GetInstance())
        if (auto* bar = hub->_tabbar.get()) bar->canChangeTab = false;
    if (auto* list = gameObject()->GetComponent<home::MapListUI>())
        if (auto* scroll = list->_worldScroll.get()) scroll->SetEnabled(false);
    Log::Info("Tutorial: the map points at level 1-" + std::to_string(p->stageID + 1));
}

void MapTutorial::HideHand() {
    // Stopped even when no hand exists yet, since a waiting ShowHandLater would create one after
    // this call.
    showing_.Stop();
    if (!hand) return;
    Tweens::Kill(hand);
    hand->transform().localScale = {1, 1, 1};
    hand->SetActive(false);
}

bool MapTutorial::handShown() const { return hand && hand->activeInHierarchy(); }

void MapTutorial::OnDisable() { showing_.Stop(); }

}  // namespace quorvel::tutorials
