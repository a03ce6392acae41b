#pragma once
// The home tutorial popup: six guide panels, one shown at a time, picked by
// the player's progress or by the entry the popup hub opens it through, and
// a skip button that ends every guide.
#include <array>

#include "engine/Component.h"
#include "home/popups/ITutorialHomePopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::tutorials {

class TutorialHomeUI : public engine::Component, public home::ITutorialHomePopup {
public:
    static constexpr int kPanels = 6;
    // The panels by their fixed numbers.
    static constexpr int kPanelFight = 3;
    static constexpr int kPanelEquipAllies = 0;
    static constexpr int kPanelEquipItems = 4;

    std::array<engine::GameObject*, kPanels> listTutorialObj{};
    engine::GameObject* btnSkip = nullptr;
    engine::ui::Text* langSkip = nullptr;

    // The panel for a `Tutorial` value (-1: none), and whether it offers the skip.
    static int PanelFor(int tutorial);
    static bool SkipShownFor(int tutorial) { return tutorial > 2; }

    // home::ITutorialHomePopup
    void ShowPopupTutorial() override;
    void ShowPopupFight() override;
    void ShowPopupEquipAllies() override;
    void ShowPopupEquipItems() override;

    void SkipAllTutorial();
    // The panel on show, or -1.
    int shownPanel() const;
    void HideAllPanels();

private:
    void Open(int panel, bool skip);
};

}  // namespace quorvel::tutorials
