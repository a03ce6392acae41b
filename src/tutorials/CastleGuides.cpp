/*
 * Walks the player through putting a hero on the castle, using press areas laid over the real list
 * cell and Use button. Open finds or builds the guide under the hub, OnPlace looks up the real
 * controls and moves the areas onto them, and SelectHero and UseHero pass each press on to those
 * controls. EquipHero closes the guide once the line-up reports the hero, then opens the fight
 * guide. The steps share heroCell_ and useButton_, so what OnPlace finds decides what the later
 * presses can do.
 */
#include "tutorials/CastleGuides.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "home/lineup/CastleSlotUI.h"
#include "home/lineup/HeroCellTabCastleUI.h"
#include "home/lineup/ListMainHeroTabCastleUI.h"
#include "home/popups/GamePopupController.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"
#include "tutorials/TutorialHelper.h"
#include "tutorials/TutorialTemplates.h"

namespace quorvel::tutorials {

using namespace engine;
using K = ScreenKit;

namespace {

home::CastleSlotUI* LineUp() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindObjectOfType<home::CastleSlotUI>() : nullptr;
}

void Show(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

TutorialEquipHero::TutorialEquipHero() { tutorialStep = 14; }

TutorialEquipHero* TutorialEquipHero::Shown() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindObjectOfType<TutorialEquipHero>() : nullptr;
}

void TutorialEquipHero::Open() {
    auto* hub = home::GamePopupController::GetInstance();
    if (!hub) return;
    GameObject* guide = nullptr;
    // An existing guide is looked for first, so opening again shows the same object instead of
    // stacking copies under the hub.
    if (Engine* engine = Engine::Current())
        if (auto* found = engine->FindObjectOfType<TutorialEquipHero>(true)) guide = found->gameObject();
    if (!guide) {
        if (!Templates::Exists(kTemplate)) return;
        guide = Templates::InstantiateInactive(kTemplate, {}, hub->gameObject());
        if (!guide) return;
    }
    guide->SetActive(true);
    guide->SetAsLastSibling();
    PopupController::LogShown(guide->name);
}

void TutorialEquipHero::OnEnter() {
    Show(pressHero, false);
    Show(pressUse, false);
}

void TutorialEquipHero::OnPlace() {
    home::CastleSlotUI* lineup = LineUp();
    home::ListMainHeroTabCastleUI* list = lineup ? lineup->lisHeroUI.get() : nullptr;
    // Cleared first, so that an empty list or an absent line-up does not leave a cell from an
    // earlier showing.
    heroCell_ = {};
    if (list && !list->listMainHeroCell.empty())
        if (auto* cell = list->listMainHeroCell.front().get()) heroCell_ = Ref<GameObject>(cell->gameObject());
    useButton_ = lineup && lineup->btnUse.get() ? Ref<GameObject>(lineup->btnUse->gameObject()) : Ref<GameObject>();
    if (GameObject* cell = heroCell_.get()) {
        PlaceAt(handObj, CentreOf(cell));
        PlaceAt(pressHero, CentreOf(cell));
    }
    if (GameObject* use = useButton_.get()) PlaceAt(pressUse, CentreOf(use));
}

void TutorialEquipHero::OnTextShown() {
    ShowHand(handObj, true, Pulse::Restart);
    Show(pressHero, true);
}

// The first press selects the hero in the real cell, then sends the hand to the Use button. The
// second press area appears only when that half-second glide completes, so the Use press cannot
// come before the hand arrives. The callback holds a Ref because the guide may be gone by then.
void TutorialEquipHero::SelectHero() {
    StopTyping();
    Show(pressHero, false);
    if (GameObject* cell = heroCell_.get())
        if (auto* ui = cell->GetComponent<home::HeroCellTabCastleUI>()) ui->SelectHero();
    if (GameObject* use = useButton_.get())
        if (auto glide = Glide(handObj, use, 0.5f))
            glide->OnComplete([self = Ref<TutorialEquipHero>(this)] {
                if (auto* g = self.get()) {
                    PulseHand(g->handObj, Pulse::Restart);
                    Show(g->pressUse, true);
                }
            });
}

// Emits the real button's own click, so its listeners run as they would for a direct press. The
// guide stays open here; EquipHero is what ends it.
void TutorialEquipHero::UseHero() {
    Show(pressUse, false);
    if (GameObject* use = useButton_.get())
        if (auto* button = use->GetComponent<ui::Button>()) button->onClick.Emit();
}

void TutorialEquipHero::EquipHero() {
    // A hero can also be placed when no guide is open, and that must not finish the tutorial step
    // or open the next popup.
    if (!gameObject()->activeInHierarchy()) return;
    Hide();
    ShowHand(handObj, false);
    TutorialHelper::FinishStep(0);
    Log::Info("Tutorial: the hero stands on the castle");
    if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupTutorialFight();
}

namespace {

void BuildCastleGuide(GameObject& root) {
    root.name = TutorialEquipHero::kTemplate;
    root.AddComponent<ui::RectTransform>()->Stretch(0, 0, 0, 0);
    Dim(&root, 90);
    ChatParts chat = ChatBox(&root, 760);
    auto* guide = root.AddComponent<TutorialEquipHero>();
    guide->chatBox = chat.box;
    guide->chatPos = chat.anchor;
    guide->lblChat = chat.label;
    // These coordinates are starting places. OnPlace moves the areas and the hand onto the real
    // cell and button when it finds them; otherwise they stay here.
    ui::Button* hero = PressArea(&root, "PressHero", 128, 1295, 190, 250);
    ui::Button* use = PressArea(&root, "PressUse", 880, 1125, 330, 110);
    guide->pressHero = hero->gameObject();
    guide->pressUse = use->gameObject();
    Ref<TutorialEquipHero> ref(guide);
    hero->onClick.Connect([ref] {
        if (auto* g = ref.get()) g->SelectHero();
    });
    use->onClick.Connect([ref] {
        if (auto* g = ref.get()) g->UseHero();
    });
    guide->handObj = Hand(&root, 128, 1295);
}

}  // namespace

void RegisterCastleGuideTemplate() {
    // A second call does nothing, as the template name is already taken.
    if (Templates::Exists(TutorialEquipHero::kTemplate)) return;
    Templates::Register(TutorialEquipHero::kTemplate, [](GameObject& root, bool&) { BuildCastleGuide(root); });
}

}  // namespace quorvel::tutorials
