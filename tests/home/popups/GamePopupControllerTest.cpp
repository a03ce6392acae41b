/*
 * Drives the popup hub through opening, closing and reopening while counting frames. Each test
 * calls a Show method, lets frames pass, then calls CloseCurrentPopup in place of the back key and
 * checks what is left on screen. That call returns whether the key was taken, not whether
 * something closed: during the one-second guard it returns true and the popup stays. The frame
 * counts carry the timing, 60 to a second, so 65 frames outlast the guard and 40 let a closing
 * popup finish.
 */
#include "home/popups/GamePopupController.h"

#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "home/HomeFixture.h"
#include "home/HomeNames.h"
#include "home/craft/PopupCraftReward.h"
#include "home/templates/HomeScene.h"
#include "shell/IGamePopupHub.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ScreenKit.h"

namespace {

using namespace quorvel::home;
using engine::GameObject;
using engine::Ref;

// A stand-in of the map screens' level popup.
class FakeRaidPopup : public engine::Component, public IRaidLevelPopup {
public:
    // Counts fills over all instances. Being static it outlives a test, so it has to be reset
    // before use.
    static inline int filled = 0;
    void SetLevelData(const quorvel::data::LevelModel&, const quorvel::data::LevelSaveModel&) override { ++filled; }
};

class GamePopupControllerTest : public hometest::HomeFixture {
protected:
    GamePopupController* hub = nullptr;

    void SetUp() override {
        HomeFixture::SetUp();
        // The scene's templates are registered before the hub is asked for any popup.
        RegisterHomeScene();
        GameObject* root = quorvel::shell::ScreenKit::Fill(GameObject::Create("Canvas"), "Hub");
        hub = root->AddComponent<GamePopupController>();
        GameObject* filter = quorvel::shell::ScreenKit::Fill(root, "Filter");
        // The filter starts hidden, so finding it active later can only be the hub's doing.
        filter->SetActive(false);
        hub->blackFilter = Ref<GameObject>(filter);
    }
};

TEST_F(GamePopupControllerTest, TheGuardHoldsOffASecondPopupAndTheCloseForOneSecond) {
    EXPECT_EQ(quorvel::shell::IGamePopupHub::GetInstance(), hub);
    // With nothing open the key is not taken, which leaves it to the caller.
    EXPECT_FALSE(hub->CloseCurrentPopup());
    hub->ShowPopupSetting();
    GameObject* settings = hub->popupSetting.get();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(hub->isOpen);
    EXPECT_TRUE(hub->blackFilter->activeSelf());
    EXPECT_EQ(hub->curPopup.get(), settings);

    Frames(30);  // half a second: the back key closes nothing
    // The key is swallowed while the guard runs, so the caller does not treat it as unused
    // although the popup stays.
    EXPECT_TRUE(hub->CloseCurrentPopup());
    EXPECT_TRUE(settings->activeSelf());
    // 30 + 35 frames pass the 60 of the guard.
    Frames(35);
    // isOpen tells whether the guard is running, not whether a popup is showing: it is false here
    // while the settings are still on screen.
    EXPECT_FALSE(hub->isOpen);
    EXPECT_TRUE(hub->CloseCurrentPopup());
    Frames(1);
    // The filter goes within a frame of the close, before the popup itself is gone.
    EXPECT_FALSE(hub->blackFilter->activeSelf());
    Frames(40);
    // Destroyed on close, made afresh on the next request.
    EXPECT_EQ(hub->popupSetting.get(), nullptr);
    hub->ShowPopupSetting();
    EXPECT_NE(hub->popupSetting.get(), nullptr);
}

TEST_F(GamePopupControllerTest, TheRewardPopupSaysWhatBroughtItAndTheBackKeyClosesItFirst) {
    auto* dm = quorvel::data::GameDataManager::GetInstance();
    auto item = dm->GetItemWithId(1);
    auto ally = dm->GetAlliesHeroWithID(1);
    ASSERT_TRUE(item && ally);
    auto tr = [](const char* key) { return quorvel::shell::Lang::GetInstance()->getString(key); };
    // A popup of the hub's own lies under the reward.
    hub->ShowPopupSetting();
    // Waits out the guard that opening the settings started, so it cannot affect the back key
    // below.
    Frames(65);
    GameObject* settings = hub->popupSetting.get();
    ASSERT_TRUE(settings && settings->activeSelf());
    enum class From { Granted, Crafted, Ally };
    // The order matters: a granted item follows a crafted one in the same popup, so a title set
    // only on first use would still say it was crafted.
    const struct {
        const char* name;
        From from;
        const char* title;
    } cases[] = {{"bought or granted", From::Granted, "new_item"},
                 {"the forge's product", From::Crafted, "crafted"},
                 {"a granted item after a crafted one", From::Granted, "new_item"},
                 {"a new ally", From::Ally, "new_ally"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.from == From::Granted) hub->ShowPopupCraftReward(item, true);
        if (k.from == From::Crafted) hub->ShowPopupCrafted(item);
        if (k.from == From::Ally) hub->ShowPopupAlliesReward(ally, true);
        // Granted and crafted items share one popup, and allies have their own.
        GameObject* popup = (k.from == From::Ally ? hub->popupAlliesReward : hub->popupCraftReward).get();
        ASSERT_TRUE(popup && popup->activeSelf());
        auto* reward = popup->GetComponent<PopupCraftReward>();
        ASSERT_TRUE(reward && reward->lblTitle);
        EXPECT_EQ(reward->lblTitle->text, tr(k.title));
        // The back key: the reward goes, the popup under it stays.
        EXPECT_TRUE(hub->CloseCurrentPopup());
        // The key came straight after the show with no frames between, so a reward closes at once
        // where the settings had to wait a second.
        EXPECT_TRUE(popup->GetComponent<quorvel::shell::PopupController>()->isClosing());
        EXPECT_TRUE(settings->activeSelf());
        Frames(40);
        // The reward is hidden and can still be read here, whereas the settings popup is destroyed
        // when it closes.
        EXPECT_FALSE(popup->activeSelf());
    }
    // With nothing else open the reward still takes the back key (no quit question).
    EXPECT_TRUE(hub->CloseCurrentPopup());
    // Lets the settings finish closing, so the reward shown next is the only popup.
    Frames(40);
    hub->ShowPopupCraftReward(item, true);
    EXPECT_TRUE(hub->CloseCurrentPopup());
    Frames(40);
    // Nothing is left to close, so the key goes back to the caller.
    EXPECT_FALSE(hub->CloseCurrentPopup());
}

TEST_F(GamePopupControllerTest, TheLevelPopupIsReusedFilledAndGuarded) {
    quorvel::data::LevelModel level;
    quorvel::data::LevelSaveModel save;
    // Covers both builds: without the template the hub opens a placeholder, which is checked and
    // then removed so the rest runs the same either way.
    if (!engine::Templates::Exists(templates::kRaidLevelPopup)) {
        // Not in this build: its stand-in opens and says so.
        hub->ShowPopupRaidLevel(level, save);
        ASSERT_NE(hub->popupRaidLevel.get(), nullptr);
        EXPECT_TRUE(hub->popupRaidLevel->activeSelf());
        bool saysSo = false;
        for (auto* t : hub->popupRaidLevel->GetComponentsInChildren<engine::ui::Text>(true))
            saysSo = saysSo || t->text.find("oming soon") != std::string::npos || t->text == "#coming_soon#";
        EXPECT_TRUE(saysSo);
        engine::Destroy(hub->popupRaidLevel.get());
        // Empties the hub's reference, so the destroyed placeholder is not taken for a popup to
        // reuse.
        hub->popupRaidLevel.reset();
        // The placeholder started the guard too, and it would hold off the next show.
        Frames(65);
    }
    // The popup as the template made it on first use.
    GameObject* made = quorvel::shell::ScreenKit::Fill(hub->gameObject(), "PopupRaidLevel");
    // Placed in the hub's own slot, the fake makes the hub take the path for a popup that already
    // exists.
    made->AddComponent<FakeRaidPopup>();
    made->SetActive(false);
    hub->popupRaidLevel = Ref<GameObject>(made);
    FakeRaidPopup::filled = 0;
    hub->ShowPopupRaidLevel(level, save);
    GameObject* popup = hub->popupRaidLevel.get();
    ASSERT_EQ(popup, made);
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(FakeRaidPopup::filled, 1);
    hub->ShowPopupRaidLevel(level, save);  // guarded
    // The guarded call must not even refill the popup, so the count stays at 1.
    EXPECT_EQ(FakeRaidPopup::filled, 1);
    Frames(65);
    hub->ShowPopupRaidLevel(level, save);
    // The same object is shown again and filled a second time, so reuse does not leave the
    // previous level's data in place.
    EXPECT_EQ(hub->popupRaidLevel.get(), popup);
    EXPECT_EQ(FakeRaidPopup::filled, 2);
}

}  // namespace
