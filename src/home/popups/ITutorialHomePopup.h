#pragma once
// The home tutorial popup as the popup hub opens it; the guides implement it
// on the template the hub makes (GamePopupController::kPopupTutorial).

namespace quorvel::home {

class ITutorialHomePopup {
public:
    virtual ~ITutorialHomePopup() = default;
    // The guide panel for the player's progress.
    virtual void ShowPopupTutorial() = 0;
    // The way to the battle map.
    virtual void ShowPopupFight() = 0;
    // The castle line-up.
    virtual void ShowPopupEquipAllies() = 0;
    // The items.
    virtual void ShowPopupEquipItems() = 0;
};

}  // namespace quorvel::home
