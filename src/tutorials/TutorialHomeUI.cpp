/*
 * Switches the home popup between its guide panels. ShowPopupTutorial picks the panel from the
 * saved progress, the other Show methods ask for a fixed one, and Open does the switching for
 * them: popup on, panels off, then the chosen panel on. SkipAllTutorial records the end of the
 * guides before it closes the popup.
 */
#include "tutorials/TutorialHomeUI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "tutorials/TutorialHelper.h"

namespace quorvel::tutorials {

// Panel 3 has no progress of its own and comes up through ShowPopupFight. Progress 6 gives panel
// 4, while 3 and 8 give -1.
int TutorialHomeUI::PanelFor(int tutorial) {
    switch (tutorial) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        case 5:
        case 6: return 4;
        case 7: return 5;
        default: return -1;
    }
}

void TutorialHomeUI::HideAllPanels() {
    for (engine::GameObject* panel : listTutorialObj)
        if (panel) panel->SetActive(false);
}

int TutorialHomeUI::shownPanel() const {
    if (!gameObject()->activeSelf()) return -1;
    for (int i = 0; i < kPanels; ++i)
        if (listTutorialObj[static_cast<size_t>(i)] && listTutorialObj[static_cast<size_t>(i)]->activeSelf()) return i;
    return -1;
}

void TutorialHomeUI::Open(int panel, bool skip) {
    gameObject()->SetActive(true);
    HideAllPanels();
    if (btnSkip) btnSkip->SetActive(skip);
    // With -1 or an empty slot the popup stays open without a panel.
    if (panel >= 0 && panel < kPanels && listTutorialObj[static_cast<size_t>(panel)])
        listTutorialObj[static_cast<size_t>(panel)]->SetActive(true);
    shell::PopupController::LogShown(gameObject()->name);
}

void TutorialHomeUI::ShowPopupTutorial() {
    if (langSkip) langSkip->text = shell::Lang::GetInstance()->getString("skip");
    const int tutorial = TutorialHelper::Progress();
    Open(PanelFor(tutorial), SkipShownFor(tutorial));
}

void TutorialHomeUI::ShowPopupFight() {
    // Open overwrites the skip button's state, so the current one is passed in to keep it.
    Open(kPanelFight, btnSkip && btnSkip->activeSelf());
    engine::Preferences::Shared().SetInt(TutorialHelper::kMapKey, 1);
}

void TutorialHomeUI::ShowPopupEquipAllies() { Open(kPanelEquipAllies, btnSkip && btnSkip->activeSelf()); }

void TutorialHomeUI::ShowPopupEquipItems() { Open(kPanelEquipItems, btnSkip && btnSkip->activeSelf()); }

void TutorialHomeUI::SkipAllTutorial() {
    TutorialHelper::SkipAll();
    HideAllPanels();
    gameObject()->SetActive(false);
}

}  // namespace quorvel::tutorials
