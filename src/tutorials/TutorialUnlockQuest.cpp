/*
 * Takes the player from the guide's text to the battle tab's quest button in two presses. OnPlace
 * finds the button and places both hands and both press areas, and OnTextShown arms the first
 * press, over the chat box. ShowMenu glides the first hand to the button and swaps it for the
 * second, and FinishShowQuest saves the progress, hides the guide and presses the real button.
 */
#include "tutorials/TutorialUnlockQuest.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "home/hub/FightTabController.h"
#include "shell/Lang.h"
#include "shell/ScreenKit.h"
#include "tutorials/MapTutorial.h"
#include "tutorials/TutorialHelper.h"

namespace quorvel::tutorials {

using namespace engine;
using K = shell::ScreenKit;

namespace {

home::FightTabController* FightTab() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindObjectOfType<home::FightTabController>() : nullptr;
}

}  // namespace

TutorialUnlockQuest::TutorialUnlockQuest() {
    tutorialStep = 20;
    chatDelay = 0.4f;
    firstHandPulse = Pulse::Yoyo;
}

void TutorialUnlockQuest::Open() { OpenOver(kTemplate); }

void TutorialUnlockQuest::OnEnter() {
    TutorialScreenGuide::OnEnter();
    ShowHand(handObj2, false);
    Show(btnQuest, false);
    Show(pressMenu, false);
    // With tutorialStep at 20 the key is "quest20", so changing the step also changes which
    // caption is looked up.
    if (langQuest) langQuest->text = shell::Lang::GetInstance()->getString("quest" + std::to_string(tutorialStep));
}

void TutorialUnlockQuest::OnPlace() {
    home::FightTabController* tab = FightTab();
    // Without a battle tab the reference is empty; FinishShowQuest then still saves and hides, but
    // presses nothing.
    questButton_ = tab ? tab->btnQuest : Ref<GameObject>();
    PointAt(handObj2, questButton_.get());
    Cover(btnQuest, questButton_.get());
    // The first hand points at the text; a tap on it moves on.
    Cover(pressMenu, chatPos);
    // The offset moves the hand off the middle of the text: a centre of (540, 1150) puts it at
    // (920, 1240).
    if (chatPos) PlaceAt(handObj, CentreOf(chatPos) + Vector2{380, 90});
}

void TutorialUnlockQuest::OnTextShown() {
    TutorialScreenGuide::OnTextShown();
    Show(pressMenu, true);
    MapTutorial::HideAllTutorial();
}

void TutorialUnlockQuest::ShowMenu() {
    Show(pressMenu, false);
    if (!handObj2) return;
    auto glide = GlideTo(handObj, CentreOf(questButton_.get()), 0.4f, 0.4f);
    // The glide may finish after the guide is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    auto next = [self = Ref<TutorialUnlockQuest>(this)] {
        if (auto* g = self.get()) {
            Show(g->btnQuest, true);
            ShowHand(g->handObj, false);
            ShowHand(g->handObj2, true, Pulse::Yoyo);
        }
    };
    // When there is no glide the swap runs at once, so the quest press area appears either way.
    if (glide)
        glide->OnComplete(next);
    else
        next();
}

void TutorialUnlockQuest::FinishShowQuest() {
    if (!shown()) return;
    TutorialHelper::SetProgress(4);
    auto& prefs = Preferences::Shared();
    prefs.SetInt(TutorialHelper::kReadyKey, 0);
    prefs.SetInt(TutorialHelper::kMapKey, 1);
    prefs.Save();
    Hide();
    Log::Info("Tutorial: the quests are open");
    // The guide's press area took the player's tap, so the real button is pressed from code, after
    // the guide is hidden.
    if (GameObject* quest = questButton_.get())
        if (auto* button = quest->GetComponent<ui::Button>()) button->Press();
    // Brings back the map's hints that OnTextShown hid, once the new progress and map key are
    // saved.
    if (home::FightTabController* tab = FightTab()) MapTutorial::Reload(tab->gameObject());
}

namespace {

void BuildQuestGuide(GameObject& root) {
    auto* guide = MakeScreenGuide<TutorialUnlockQuest>(root, TutorialUnlockQuest::kTemplate, 1000, 880);
    // The height of 300 around y 1150 spans 1000 to 1300, so the top edge equals the 1000 given to
    // MakeScreenGuide; OnPlace then fits the area to the chat box.
    guide->pressMenu =
        BindPress(PressArea(&root, "PressText", 540, 1150, 1040, 300), guide, &TutorialUnlockQuest::ShowMenu)
            ->gameObject();
    ui::Button* quest =
        BindPress(PressArea(&root, "PressQuest", 980, 460, 150, 170), guide, &TutorialUnlockQuest::FinishShowQuest);
    guide->btnQuest = quest->gameObject();
    // The screen's own button shows its caption: the guide's stays hidden.
    guide->langQuest = K::Label(quest->gameObject(), "", {0, 170, 150, 40}, {.size = 30});
    guide->langQuest->gameObject()->SetActive(false);
    guide->handObj = Hand(&root, 900, 1240);
    guide->handObj2 = Hand(&root, 980, 460);
}

}  // namespace

void RegisterUnlockQuestTemplate() { RegisterGuideTemplate(TutorialUnlockQuest::kTemplate, BuildQuestGuide); }

}  // namespace quorvel::tutorials
