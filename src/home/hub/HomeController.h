#pragma once
// The home hub ("Home_scene_2"): the five tab pages and the cover that fades
// over a tab switch, the start-up sequence (data checks, one-time alerts,
// the daily gift or one offer, the badges), the cloud push every 30 s and
// the reset of all progress.
#include <memory>
#include <string>

#include "data/GameEnums.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "home/settings/ISettingsHost.h"

namespace quorvel::home {

class GameTabbar;

class HomeController : public engine::Component, public ISettingsHost {
public:
    // The hub's own page numbering (the tab bar numbers them differently).
    enum class HomeTab { Heroes = 0, Craft = 1, Fight = 2, Shop = 3, Upgrade = 4, Nothing = 5 };
    using Tabbar = data::HomeTab;

    static constexpr const char* kSceneName = "Home_scene_2";
    static constexpr float kPushInterval = 30;
    // The push-reward keys are looked at 30 s after the hub opens and every 30 s until shown.
    static constexpr float kPushRewardInterval = 30;
    static constexpr float kCoverFade = 0.3f;

    // The hub of the loaded home scene; empty once it is gone.
    static HomeController* GetInstance() { return engine::SceneInstance<HomeController>::Get(); }

    engine::Ref<engine::GameObject> heroesTab, craftTab, fightTab, shopTab, upgradeTab;
    engine::Ref<engine::GameObject> curTab;
    HomeTab curHomeTab = HomeTab::Nothing;
    engine::Ref<engine::ui::CanvasGroup> imgBg;
    engine::Ref<GameTabbar> _tabbar;
    engine::Ref<engine::ui::Button> _btnQuest;
    engine::Ref<engine::GameObject> notifiVipUser, notifi7dayBonus, notifiFreeSpin, notifiCraftItem;
    // The quest button's count of claimable quests (kept by the quest panel).
    engine::Ref<engine::GameObject> notifiQuest;
    // Where the screens that the tabs open lie (above the tab bar).
    engine::Ref<engine::GameObject> screenArea;
    bool HighFrameRate = true;

    static HomeTab FromTabbar(Tabbar tab);

    void ShowTab(int index);
    void ShowTab(Tabbar tab, bool updateTabbar);
    void ShowTab(HomeTab tab);
    void SelectTabHeroes() { SelectTab(HomeTab::Heroes); }
    void SelectTabCraft() { SelectTab(HomeTab::Craft); }
    void SelectTabFight() { SelectTab(HomeTab::Fight); }
    void SelectTabShop() { SelectTab(HomeTab::Shop); }
    void SelectTabUpgrade() { SelectTab(HomeTab::Upgrade); }
    void HideAllTabs();
    // Closes the screens opened over the tab pages (another tab was picked).
    void CloseScreens();

    void ShowNotifiVipUser(bool show);
    void ShowNotifiLuckySpin(bool show);
    void CheckNotifiCraftITem();
    void ShowPopupVip();
    void EventAction();
    void ShowShopGemAction();
    void ShowBossPVP();
    void ShowPopup7DayGift();
    void ShowPopupDailyGift();
    void ResetData();

    // ISettingsHost
    bool UsesHighFrameRate() const override { return HighFrameRate; }
    void ResetProgress() override { ResetData(); }
    // The fight tab reads its texts again.
    void LanguageChanged() override;
    void GotoScene(const std::string& sceneName);

    // The cloud push of one 30-second tick; skipped while the previous push
    // still runs.
    void PushTick();
    // Shows the push-reward popup when a push message left something; true when it did.
    bool CheckPushRewards();
    bool pushRunning() const { return *pushRunning_; }
    // The tab switch's cover is fading.
    bool switching() const { return switching_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SelectTab(HomeTab tab);
    engine::GameObject* PageOf(HomeTab tab) const;
    engine::Routine LoadData();
    engine::Routine GrantPushAlly();
    engine::Routine ResetDailyPlays();
    engine::Routine ShowTutorialLater();
    engine::Routine ShowDailyGiftLater();
    void ReportActiveDay();
    // False when the starter pack was offered: the badges then stay as they are.
    bool OfferStep();
    void RefreshBadges();
    void ClearNewMarks();

    std::shared_ptr<bool> pushRunning_ = std::make_shared<bool>(false);
    bool switching_ = false;
};

}  // namespace quorvel::home
