#pragma once
// The home guides that lead to a tab of the home hub: the hand points at the
// tab's button in the bar, and pressing there switches the hub to that tab.
#include "data/GameEnums.h"
#include "tutorials/TutorialGuide.h"

namespace quorvel::tutorials {

class TutorialTabGuide : public TutorialGuide {
public:
    data::HomeTab tab = data::HomeTab::Fight;
    // The press area over the tab's button; it follows the hand.
    engine::GameObject* pressArea = nullptr;
    // The popup that holds the guide (hidden as the guide leads away).
    engine::GameObject* parentPanel = nullptr;

    // Hides the popup and switches the hub to the guide's tab.
    void ShowTab();
    // The tab's button in the hub's bar (null outside the hub).
    static engine::GameObject* TabButton(data::HomeTab tab);

protected:
    void OnEnter() override;
    void OnPlace() override;
    void OnTextShown() override;
};

// The way to the battle map: the Fight tab.
class TutorialPlay : public TutorialTabGuide {
public:
    TutorialPlay() { tab = data::HomeTab::Fight; }
    void ShowTabFight() { ShowTab(); }
};

// The way to the castle line-up: the Upgrade tab.
class TutorialSelectCastle : public TutorialTabGuide {
public:
    TutorialSelectCastle() {
        tab = data::HomeTab::Upgrade;
        textKey = "tutorial_12";
    }
    void ShowTabCastle() { ShowTab(); }
};

}  // namespace quorvel::tutorials
