/*
 * Runs the castle and the heroes form of the hero guide from one class, with `tabHero` choosing
 * the branch. OnPlace collects the screen's real controls into Refs, and the press handlers later
 * act on those. The castle form goes from SelectHero to UseHero and is closed by EquipHero. The
 * heroes form goes from UpgradeHero through SelectSkillInfo and PointAtSkillUpgrade to
 * FinishUpgradeSkill. Both forms end by asking the hub for the fight guide.
 */
#include "tutorials/TutorialEquipHero.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "home/heroes/HeroUIController.h"
#include "home/heroes/ListHeroesController.h"
#include "home/heroes/ListSkillUIController.h"
#include "home/heroes/UpgradeHeroController.h"
#include "home/lineup/CastleSlotUI.h"
#include "home/lineup/HeroCellTabCastleUI.h"
#include "home/lineup/ListMainHeroTabCastleUI.h"
#include "home/popups/GamePopupController.h"
#include "shell/Lang.h"
#include "tutorials/TutorialHelper.h"
#include "tutorials/TutorialTemplates.h"

namespace quorvel::tutorials {

using namespace engine;

namespace {

home::CastleSlotUI* LineUp() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindObjectOfType<home::CastleSlotUI>() : nullptr;
}

home::HeroUIController* HeroPanel() {
    auto* list = home::ListHeroesController::GetInstance();
    return list ? list->GetCurrentHero() : nullptr;
}

GameObject* ObjectOf(Component* c) { return c ? c->gameObject() : nullptr; }

// Together with ObjectOf this carries a null through to an empty Ref, so a lookup that fails also
// clears the control kept from the last opening.
Ref<GameObject> RefTo(GameObject* g) { return g ? Ref<GameObject>(g) : Ref<GameObject>(); }

// Takes the first icon that is visible, not simply the first entry: with entry 0 hidden and entry
// 1 shown, the result is entry 1.
home::SkillUIController* FirstSkill() {
    home::HeroUIController* panel = HeroPanel();
    home::ListSkillUIController* skills = panel ? panel->listSkillUI.get() : nullptr;
    if (!skills) return nullptr;
    for (auto& s : skills->listSkill)
        if (auto* icon = s.get(); icon && icon->gameObject()->activeInHierarchy()) return icon;
    return nullptr;
}

void PressButtonOf(GameObject* control) {
    if (auto* button = control ? control->GetComponent<ui::Button>() : nullptr) button->Press();
}

}  // namespace

TutorialEquipHero::TutorialEquipHero() { tutorialStep = 14; }

// Looks for the castle template only, so the heroes form gives null here even while it is on show.
TutorialEquipHero* TutorialEquipHero::Shown() {
    GameObject* guide = Find(kTemplate);
    return guide && guide->activeInHierarchy() ? guide->GetComponent<TutorialEquipHero>() : nullptr;
}

void TutorialEquipHero::Open() { OpenOver(kTemplate); }

void TutorialEquipHero::OpenOnHeroes() { OpenOver(kTemplateHeroes); }

void TutorialEquipHero::OnEnter() {
    TutorialScreenGuide::OnEnter();
    // Both forms share this list. The pieces of the other form are null, and Show passes over
    // them.
    for (GameObject* g : {pressHero, pressUse, btnUpgrade, skillObj, pressUpgradeSkill}) Show(g, false);
    ShowHand(handUpgradeSkill, false);
    // At the equip step the text is the castle's.
    textKey = TutorialHelper::Progress() == 6 ? "tutorial_12" : "";
}

void TutorialEquipHero::OnPlace() {
    if (tabHero) {
        home::HeroUIController* panel = HeroPanel();
        home::UpgradeHeroController* upgrade = panel ? panel->upgradeHeroController.get() : nullptr;
        upgradeButton_ = RefTo(upgrade ? ObjectOf(upgrade->btnUpgrade.get()) : nullptr);
        skillIcon_ = RefTo(ObjectOf(FirstSkill()));
        PointAt(handObj, upgradeButton_.get());
        // Both areas are laid now but stay hidden: OnTextShown reveals the upgrade area, and
        // UpgradeHero the skill area.
        Cover(btnUpgrade, upgradeButton_.get());
        Cover(skillObj, skillIcon_.get());
        return;
    }
    home::CastleSlotUI* lineup = LineUp();
    home::ListMainHeroTabCastleUI* list = lineup ? lineup->lisHeroUI.get() : nullptr;
    // Cleared first, so that an empty hero list leaves no cell from an earlier opening.
    heroCell_ = {};
    if (list && !list->listMainHeroCell.empty()) heroCell_ = RefTo(ObjectOf(list->listMainHeroCell.front().get()));
    useButton_ = RefTo(lineup ? ObjectOf(lineup->btnUse.get()) : nullptr);
    if (GameObject* cell = heroCell_.get()) {
        PointAt(handObj, cell);
        Cover(pressHero, cell);
    }
    // Laid in advance; SelectHero shows it once the hand has reached the Use button.
    Cover(pressUse, useButton_.get());
}

void TutorialEquipHero::OnTextShown() {
    TutorialScreenGuide::OnTextShown();
    ShowHand(handObj, true, Pulse::Restart);
    Show(tabHero ? btnUpgrade : pressHero, true);
}

void TutorialEquipHero::SelectHero() {
    // The player may press before the text has finished typing.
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

// Neither hides the guide nor moves the progress: that waits for EquipHero, so the step ends with
// the placing of the hero and not with the press.
void TutorialEquipHero::UseHero() {
    Show(pressUse, false);
    PressButtonOf(useButton_.get());
}

void TutorialEquipHero::EquipHero() {
    // Placing a hero while the guide is not on show must not finish a tutorial step. The test has
    // to come before Hide, which would make it fail.
    if (!shown()) return;
    Hide();
    ShowHand(handObj, false);
    TutorialHelper::FinishStep(0);
    Log::Info("Tutorial: the hero stands on the castle");
    if (auto* hub = home::GamePopupController::GetInstance()) hub->ShowPopupTutorialFight();
}

void TutorialEquipHero::UpgradeHero() {
    StopTyping();
    // The handler presses the real button itself because the guide's area lies over it and takes
    // the player's press.
    PressButtonOf(upgradeButton_.get());
    Show(btnUpgrade, false);
    if (GameObject* skill = skillIcon_.get()) {
        if (auto glide = Glide(handObj, skill, 0.5f, 0.2f))
            glide->OnComplete([self = Ref<TutorialEquipHero>(this)] {
                if (auto* g = self.get()) PulseHand(g->handObj, Pulse::Restart);
            });
        // Shown without waiting for the glide, so the skill can be pressed while the hand is still
        // moving.
        Show(skillObj, true);
    }
    TypeText(lblChat, shell::Lang::GetInstance()->getString(kSkillText), {});
    auto& prefs = Preferences::Shared();
    // Both conditions must hold. Progress 2 with the flag at 1 becomes progress 3 with the flag at
    // 0; a second upgrade then finds 3 and changes nothing. Progress 2 with the flag at 0 stays at
    // 2.
    if (TutorialHelper::Progress() == 2 && prefs.GetInt(TutorialHelper::kReadyKey) == 1) {
        TutorialHelper::SetProgress(3);
        prefs.SetInt(TutorialHelper::kReadyKey, 0);
        prefs.Save();
    }
    Log::Info("Tutorial: the hero is upgraded");
}

void TutorialEquipHero::SelectSkillInfo() {
    StopTyping();
    ShowHand(handObj, false);
    Show(btnUpgrade, false);
    Show(skillObj, false);
    // The Ref is tested before the arrow is used, since the icon may be missing or gone by the
    // time of the press.
    auto* skill = skillIcon_.get() ? skillIcon_->GetComponent<home::SkillUIController>() : nullptr;
    if (!skill) return;
    // Has to run before the coroutine, which reads the skill's detail popup 0.4 seconds later.
    skill->SelectSkill();
    StartCoroutine(PointAtSkillUpgrade());
}

Routine TutorialEquipHero::PointAtSkillUpgrade() {
    // The skill's detail opens with a short grow: point once it stands.
    co_await WaitSeconds(0.4f);
    // The detail opened after the guide and would otherwise cover the hand and the press area.
    BringToFront();
    // Looked up afresh, because the icon may have disappeared during the wait.
    auto* skill = skillIcon_.get() ? skillIcon_->GetComponent<home::SkillUIController>() : nullptr;
    GameObject* popup = skill ? skill->popupSkillDetail.get() : nullptr;
    auto* detail = popup ? popup->GetComponent<home::SkillDetailUI>() : nullptr;
    skillUpgrade_ = RefTo(detail ? ObjectOf(detail->btnUpgrade.get()) : nullptr);
    if (!skillUpgrade_.get() || !skillUpgrade_->activeInHierarchy()) {
        // A skill at its top level has nothing to upgrade: the step ends here.
        FinishUpgradeSkill();
        co_return;
    }
    PointAt(handUpgradeSkill, skillUpgrade_.get());
    Cover(pressUpgradeSkill, skillUpgrade_.get());
    ShowHand(handUpgradeSkill, true, Pulse::Restart);
    Show(pressUpgradeSkill, true);
}

// Reached by the player's press and also straight from PointAtSkillUpgrade when there is no
// visible upgrade button. Since Hide ends the showing, a second call stops at the first test.
void TutorialEquipHero::FinishUpgradeSkill() {
    if (!shown()) return;
    // Pressed before the popup closes below, because the button belongs to that popup. An empty
    // Ref presses nothing.
    PressButtonOf(skillUpgrade_.get());
    Hide();
    auto& prefs = Preferences::Shared();
    prefs.SetInt(TutorialHelper::kReadyKey, 0);
    ShowHand(handUpgradeSkill, false);
    prefs.Save();
    Log::Info("Tutorial: the skill is upgraded");
    if (auto* hub = home::GamePopupController::GetInstance()) {
        // The skill's detail closes, so that the way to the battle map is clear.
        hub->CloseCurrentPopup();
        hub->ShowPopupTutorialFight();
    }
}

namespace {

template <class F>
ui::Button* OnPress(ui::Button* button, TutorialEquipHero* guide, F action) {
    // The button keeps a Ref and not a bare pointer, so a click after the guide is destroyed finds
    // null and does nothing.
    Ref<TutorialEquipHero> ref(guide);
    button->onClick.Connect([ref, action] {
        if (auto* g = ref.get()) (g->*action)();
    });
    return button;
}

// Builds the parts both forms share. No skip button is made, so btnSkip stays null and the base
// class's calls to show or hide it have no effect.
TutorialEquipHero* Frame(GameObject& root, const char* name, float chatTop) {
    root.name = name;
    root.AddComponent<ui::RectTransform>()->Stretch(0, 0, 0, 0);
    Dim(&root, 90);
    ChatParts chat = ChatBox(&root, chatTop);
    auto* guide = root.AddComponent<TutorialEquipHero>();
    guide->chatBox = chat.box;
    guide->chatPos = chat.anchor;
    guide->lblChat = chat.label;
    return guide;
}

void BuildCastleGuide(GameObject& root) {
    TutorialEquipHero* guide = Frame(root, TutorialEquipHero::kTemplate, 760);
    guide->pressHero =
        OnPress(PressArea(&root, "PressHero", 128, 1295, 190, 250), guide, &TutorialEquipHero::SelectHero)
            ->gameObject();
    guide->pressUse =
        OnPress(PressArea(&root, "PressUse", 880, 1125, 330, 110), guide, &TutorialEquipHero::UseHero)->gameObject();
    guide->handObj = Hand(&root, 128, 1295);
}

void BuildHeroesGuide(GameObject& root) {
    TutorialEquipHero* guide = Frame(root, TutorialEquipHero::kTemplateHeroes, 20);
    guide->tabHero = true;
    // Replaces the 14 that the constructor gave, which remains the castle form's step.
    guide->tutorialStep = 16;
    guide->btnUpgrade =
        OnPress(PressArea(&root, "PressUpgrade", 668, 1035, 220, 90), guide, &TutorialEquipHero::UpgradeHero)
            ->gameObject();
    guide->skillObj =
        OnPress(PressArea(&root, "PressSkill", 604, 735, 90, 90), guide, &TutorialEquipHero::SelectSkillInfo)
            ->gameObject();
    guide->pressUpgradeSkill = OnPress(PressArea(&root, "PressUpgradeSkill", 540, 1300, 300, 110), guide,
                                       &TutorialEquipHero::FinishUpgradeSkill)
                                   ->gameObject();
    guide->handObj = Hand(&root, 668, 1035);
    guide->handUpgradeSkill = Hand(&root, 540, 1300);
}

}  // namespace

void RegisterEquipHeroTemplates() {
    // Two names give two separate objects under the hub, so opening one form never turns the other
    // into it.
    RegisterGuideTemplate(TutorialEquipHero::kTemplate, BuildCastleGuide);
    RegisterGuideTemplate(TutorialEquipHero::kTemplateHeroes, BuildHeroesGuide);
}

}  // namespace quorvel::tutorials
