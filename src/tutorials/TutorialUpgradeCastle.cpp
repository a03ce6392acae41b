/*
 * Guides the player through upgrading the castle and putting a first ally on it, as a chain of
 * presses that each arm the next one. OpenCastle and UpgradeCastle handle the castle screen,
 * FinishUpgradeCastle moves the hand to the allies tab, and FinishSelectAllies, SelectAlly and
 * FinishEquipHero choose the ally and use it. Two coroutines wait for screens to fill before
 * looking for their targets. The targets are kept as Refs and checked at each use, since the
 * screens that own them can go away between presses.
 */
#include "tutorials/TutorialUpgradeCastle.h"

#include "battle/CastleManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "home/ScreenStack.h"
#include "home/castle/CastleController.h"
#include "home/lineup/CastleSlotUI.h"
#include "home/lineup/HeroCellTabCastleUI.h"
#include "home/lineup/ListMainHeroTabCastleUI.h"
#include "home/popups/GamePopupController.h"
#include "shell/Lang.h"
#include "tutorials/TutorialHelper.h"

namespace quorvel::tutorials {

using namespace engine;

namespace {

// Turns a missing component into an empty Ref, so lookups can be passed in without a null check
// first.
Ref<GameObject> RefTo(Component* c) { return c ? Ref<GameObject>(c->gameObject()) : Ref<GameObject>(); }

// A missing manager or castle model counts as level 1, which sends the guide down the upgrade
// path.
int CastleLevel() {
    auto* castle = battle::CastleManager::GetInstance();
    return castle && castle->curCastleDBModel ? castle->curCastleDBModel->level : 1;
}

}  // namespace

TutorialUpgradeCastle::TutorialUpgradeCastle() {
    tutorialStep = 26;
    firstHandPulse = Pulse::Yoyo;
}

void TutorialUpgradeCastle::Open() { OpenOver(kTemplate); }

void TutorialUpgradeCastle::OnEnter() {
    TutorialScreenGuide::OnEnter();
    // Two more hands and five press areas start hidden; each is shown only when its step is
    // reached, so a tap can't run a later step early.
    for (GameObject* hand : {handEquipHero, handSelectAllies}) ShowHand(hand, false);
    for (GameObject* press : {btnUpgrade, btnUpgradeNow, btnSelectAllies, btnAlly, btnEquipAllys}) Show(press, false);
}

void TutorialUpgradeCastle::OnPlace() {
    // Only targets on the lineup page are found here. The castle screen's button and the ally cell
    // are looked up later by the coroutines, because they appear after a press.
    home::CastleSlotUI* lineup = ShownOfType<home::CastleSlotUI>();
    upgradePage_ = RefTo(lineup ? lineup->btnUpgradeCastle.get() : nullptr);
    alliesTab_ = RefTo(lineup ? lineup->tabAllies.get() : nullptr);
    use_ = RefTo(lineup ? lineup->btnUse.get() : nullptr);
    PointAt(handObj, upgradePage_.get());
    Cover(btnUpgrade, upgradePage_.get());
    Cover(btnSelectAllies, alliesTab_.get());
    Cover(btnEquipAllys, use_.get());
}

void TutorialUpgradeCastle::OnTextShown() {
    TutorialScreenGuide::OnTextShown();
    // A castle at level 2, for example, skips the upgrade and goes straight to the allies text;
    // only level 1 arms the upgrade press.
    if (CastleLevel() != 1) {
        ShowHand(handObj, false);
        FinishUpgradeCastle();
        return;
    }
    Show(btnUpgrade, true);
}

void TutorialUpgradeCastle::OpenCastle() {
    Show(btnUpgrade, false);
    ShowHand(handObj, false);
    // The press area lies over the page's own button, so that button has to be pressed from code
    // for the castle screen to open.
    if (auto* page = upgradePage_.get() ? upgradePage_->GetComponent<ui::Button>() : nullptr) page->Press();
    StartCoroutine(PointAtCastleUpgrade());
}

Routine TutorialUpgradeCastle::PointAtCastleUpgrade() {
    // The wait gives the castle screen time to appear; ShownOfType is asked only afterwards.
    co_await WaitSeconds(0.4f);
    BringToFront();
    auto* castle = ShownOfType<home::CastleController>();
    castleScreen_ = RefTo(castle);
    GameObject* upgrade = castle && castle->btnUpgrade ? castle->btnUpgrade->gameObject() : nullptr;
    // With no castle screen or no upgrade button the guide carries on with the allies instead of
    // waiting for a press that can't come.
    if (!upgrade) {
        FinishUpgradeCastle();
        co_return;
    }
    PointAt(handObj, upgrade);
    Cover(btnUpgradeNow, upgrade);
    ShowHand(handObj, true, Pulse::Yoyo);
    Show(btnUpgradeNow, true);
}

void TutorialUpgradeCastle::UpgradeCastle() {
    Show(btnUpgradeNow, false);
    ShowHand(handObj, false);
    // The castle's first upgrade in the guide is free.
    if (auto* castle = castleScreen_.get() ? castleScreen_->GetComponent<home::CastleController>() : nullptr)
        castle->UpgradeCastleTutorial();
    Log::Info("Tutorial: the castle is upgraded");
    // The castle screen is closed before the next step, because the allies tab the hand goes to is
    // on the lineup page.
    if (GameObject* screen = castleScreen_.get()) home::ScreenStack::Close(screen);
    FinishUpgradeCastle();
}

// Reached from three places: after the upgrade, when the castle is not at level 1, and when no
// upgrade button is found. It therefore relies on nothing but the allies tab that OnPlace stored.
void TutorialUpgradeCastle::FinishUpgradeCastle() {
    // The old text is emptied before the typewriter starts on the allies text in the same label.
    if (lblChat) lblChat->text.clear();
    TypeText(lblChat, shell::Lang::GetInstance()->getString(kAlliesText), {});
    GameObject* tab = alliesTab_.get();
    if (!tab) return;
    // Swaps the hands at the end of the glide: handObj goes and handSelectAllies takes over at the
    // tab. The Ref makes it do nothing if the guide has gone meanwhile.
    auto show = [self = Ref<TutorialUpgradeCastle>(this)] {
        if (auto* g = self.get()) {
            ShowHand(g->handObj, false);
            PointAt(g->handSelectAllies, g->alliesTab_.get());
            ShowHand(g->handSelectAllies, true, Pulse::Yoyo);
            Show(g->btnSelectAllies, true);
        }
    };
    // Callers hide the hand before coming here, so it is made active again for the glide to be
    // seen.
    handObj->SetActive(true);
    if (auto glide = Glide(handObj, tab, 0.4f))
        glide->OnComplete(show);
    else
        show();
}

void TutorialUpgradeCastle::FinishSelectAllies() {
    Show(btnSelectAllies, false);
    // Setting the toggle from code switches the page to its allies, as the guide's press area took
    // the tap.
    if (auto* tab = alliesTab_.get() ? alliesTab_->GetComponent<ui::Toggle>() : nullptr) tab->SetIsOn(true);
    StartCoroutine(PointAtFirstAlly());
}

Routine TutorialUpgradeCastle::PointAtFirstAlly() {
    // The allies list fills as it shows.
    co_await NextFrame();
    home::CastleSlotUI* lineup = ShownOfType<home::CastleSlotUI>();
    home::ListMainHeroTabCastleUI* list = lineup ? lineup->listAllies.get() : nullptr;
    // Cleared first, so that a list without an active cell leaves no ally from an earlier search.
    ally_ = {};
    if (list)
        for (auto& c : list->listMainHeroCell)
            if (auto* cell = c.get(); cell && cell->gameObject()->activeInHierarchy()) {
                ally_ = RefTo(cell);
                break;
            }
    GameObject* ally = ally_.get();
    if (!ally) {
        Log::Warning("Tutorial: no ally to put on the castle");
        // With no ally the guide still finishes: the Use press area is hidden at this point, so
        // FinishEquipHero skips Use but records the step.
        FinishEquipHero();
        co_return;
    }
    // The press area is placed at once but shown only in the callback, after the hand has reached
    // the ally.
    Cover(btnAlly, ally);
    auto next = [self = Ref<TutorialUpgradeCastle>(this)] {
        if (auto* g = self.get()) {
            ShowHand(g->handSelectAllies, false);
            PointAt(g->handEquipHero, g->ally_.get());
            ShowHand(g->handEquipHero, true, Pulse::Yoyo);
            Show(g->btnAlly, true);
        }
    };
    if (auto glide = Glide(handSelectAllies, ally, 0.4f))
        glide->OnComplete(next);
    else
        next();
}

void TutorialUpgradeCastle::SelectAlly() {
    Show(btnAlly, false);
    if (GameObject* ally = ally_.get())
        if (auto* cell = ally->GetComponent<home::HeroCellTabCastleUI>()) cell->SelectHero();
    GameObject* use = use_.get();
    if (!use) return;
    // The same hand travels on from the ally to Use, and the press area over Use appears when it
    // arrives, so Use can't be pressed through the guide before an ally is selected.
    if (auto glide = Glide(handEquipHero, use, 0.4f))
        glide->OnComplete([self = Ref<TutorialUpgradeCastle>(this)] {
            if (auto* g = self.get()) {
                PulseHand(g->handEquipHero, Pulse::Yoyo);
                Show(g->btnEquipAllys, true);
            }
        });
}

void TutorialUpgradeCastle::FinishEquipHero() {
    if (!shown()) return;
    // An active press area means an ally was selected, and it must be read before Hide. When the
    // guide ends without an ally, the lineup's Use button is left alone.
    if (btnEquipAllys && btnEquipAllys->activeSelf())
        if (auto* use = use_.get() ? use_->GetComponent<ui::Button>() : nullptr) use->Press();
    TutorialHelper::FinishStep(0);
    Hide();
    ShowHand(handEquipHero, false);
    Log::Info("Tutorial: the ally stands on the castle");
    // Comes last, so the popup leading on to the battle opens after the step is recorded and this
    // guide is hidden.
    if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupTutorialFight();
}

namespace {

// Hands start at the centres of their press areas, such as (125, 1270) for the ally, whose 180 x
// 200 area spans x 35 to 215 and y 1170 to 1370. The steps move both onto the real controls.
void BuildUpgradeCastleGuide(GameObject& root) {
    auto* guide = MakeScreenGuide<TutorialUpgradeCastle>(root, TutorialUpgradeCastle::kTemplate, 20, 330);
    guide->btnUpgrade = BindPress(PressArea(&root, "PressCastleUpgrade", 540, 1012, 460, 104), guide,
                                  &TutorialUpgradeCastle::OpenCastle)
                            ->gameObject();
    guide->btnUpgradeNow =
        BindPress(PressArea(&root, "PressUpgrade", 540, 1586, 500, 140), guide, &TutorialUpgradeCastle::UpgradeCastle)
            ->gameObject();
    guide->btnSelectAllies = BindPress(PressArea(&root, "PressAllies", 500, 1125, 300, 90), guide,
                                       &TutorialUpgradeCastle::FinishSelectAllies)
                                 ->gameObject();
    guide->btnAlly =
        BindPress(PressArea(&root, "PressAlly", 125, 1270, 180, 200), guide, &TutorialUpgradeCastle::SelectAlly)
            ->gameObject();
    guide->btnEquipAllys =
        BindPress(PressArea(&root, "PressUse", 880, 1125, 320, 90), guide, &TutorialUpgradeCastle::FinishEquipHero)
            ->gameObject();
    guide->handObj = Hand(&root, 540, 1012);
    guide->handSelectAllies = Hand(&root, 500, 1125);
    guide->handEquipHero = Hand(&root, 125, 1270);
}

}  // namespace

void RegisterUpgradeCastleTemplate() {
    RegisterGuideTemplate(TutorialUpgradeCastle::kTemplate, BuildUpgradeCastleGuide);
}

}  // namespace quorvel::tutorials
