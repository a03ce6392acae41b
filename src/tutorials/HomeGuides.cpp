/*
 * Leads the player to one tab of the home hub. OnPlace sets the hand and the press area on that
 * tab's button, the area opens once the text is complete, and ShowTab closes the popup and
 * switches the hub.
 */
#include "tutorials/HomeGuides.h"

#include "engine/GameObject.h"
#include "home/hub/GameTabbar.h"
#include "home/hub/HomeController.h"

namespace quorvel::tutorials {

engine::GameObject* TutorialTabGuide::TabButton(data::HomeTab tab) {
    auto* hub = home::HomeController::GetInstance();
    home::GameTabbar* bar = hub ? hub->_tabbar.get() : nullptr;
    // The tab's enum value is used directly as a position in _buttonTrans, so the enum and the
    // bar's buttons must keep the same order.
    const auto index = static_cast<size_t>(tab);
    if (!bar || index >= bar->_buttonTrans.size()) return nullptr;
    engine::ui::RectTransform* rt = bar->_buttonTrans[index].get();
    return rt ? rt->gameObject() : nullptr;
}

void TutorialTabGuide::OnEnter() {
    if (pressArea) pressArea->SetActive(false);
}

void TutorialTabGuide::OnPlace() {
    if (engine::GameObject* button = TabButton(tab)) {
        const engine::Vector2 at = CentreOf(button);
        PlaceAt(handObj, at);
        PlaceAt(pressArea, at);
    }
}

void TutorialTabGuide::OnTextShown() {
    TutorialGuide::OnTextShown();
    if (pressArea) pressArea->SetActive(true);
}

void TutorialTabGuide::ShowTab() {
    StopTyping();
    if (parentPanel) parentPanel->SetActive(false);
    if (auto* hub = home::HomeController::GetInstance()) hub->ShowTab(tab, true);
}

}  // namespace quorvel::tutorials
