#include "home/items/PopupItemsController.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "home/HomeFixture.h"
#include "home/items/ItemUpgradeController.h"

namespace {

using namespace quorvel::home;

class PopupItemsControllerTest : public hometest::HomeFixture {};

// Closed over its upgrade panel (the back key closes the popup, not the
// panel), the popup opens the next item without the old panel on top.
TEST_F(PopupItemsControllerTest, TheUpgradePanelClosesWithThePopup) {
    engine::GameObject* popup = engine::GameObject::Create("PopupItemDetail");
    auto* items = popup->AddComponent<PopupItemsController>();
    engine::GameObject* panel = engine::GameObject::Create("Upgrade", popup);
    items->itemUpgradeController = engine::Ref<ItemUpgradeController>(panel->AddComponent<ItemUpgradeController>());
    panel->SetActive(true);
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(popup->activeInHierarchy());
}

}  // namespace
