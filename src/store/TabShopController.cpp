/*
 * Prepares the shop page as it appears and moves it between its sections. Enabling asks for the
 * black market and translates the loot-box heading, starting may open the loot-box guide, and the
 * section jumps all go through ScrollTo.
 */
#include "store/TabShopController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "store/BlackMarketManager.h"
#include "store/StoreKit.h"
#include "store/StoreServices.h"

namespace quorvel::store {

void TabShopController::OnEnable() {
    // An exception here is only logged, so the heading below still gets its text.
    try {
        BlackMarketManager::GetInstance();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Shop: the black market could not be read: ") + e.what());
    }
    if (auto* t = langLblTreasureBoxes.get()) t->text = kit::Tr("treasure_boxes");
}

void TabShopController::Start() {
    // The loot-box guide, while its step waits.
    if (StoreServices::Get().tutorialTreasureStatus() != 0) StoreServices::Get().showTutorialTreasure();
}

void TabShopController::ScrollTo(float y) {
    engine::ui::RectTransform* content = contentPanel.get();
    if (!content) return;
    if (auto* scroll = scrollRect.get()) scroll->StopMovement();
    // The page cannot scroll past its end.
    float top = y;
    // With sizeDelta heights of 3000 for the content and 1800 for the view, a request for 1500
    // stops at 1200. Content shorter than the view gives a limit of 0, since std::clamp needs an
    // upper bound that is not below the lower one.
    if (auto* view = scrollRect ? scrollRect->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr) {
        const float most = content->sizeDelta.y - view->sizeDelta.y;
        top = std::clamp(y, 0.0f, std::max(0.0f, most));
    }
    content->anchoredPosition = {0, top};
}

}  // namespace quorvel::store
