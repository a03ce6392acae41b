#pragma once
// The popup host: one persistent canvas from the launch to the end of the
// run. The shared popups of every scene sit under it (later siblings draw on
// top); it is the only way to change scene, behind a cover with a random tip
// or fast without one; and it regenerates stamina and counts the time online
// on a 30-second real-time loop.
//
// Popups of the host come in two kinds:
//  - fixed popups, built with the host from the templates named in
//    kFixedPopupTemplates (a later screen replaces one by registering a
//    template of that name before the host is made);
//  - registry popups, made on first use from the template that popupByID
//    names for their id (1 to 19) and reused until their popup destroys
//    itself on close.
//
// Scene changes log "Scene loaded: <name>" once the new scene is active.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/TreaSureModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "store/InAppModel.h"

namespace quorvel::screens {

class MainController : public engine::Component {
public:
    // Where a popup goes among the host's children.
    struct Placement {
        enum class Kind { Keep, First, Last, Index } kind = Kind::Keep;
        int index = 0;
        static Placement Keep() { return {Kind::Keep, 0}; }
        static Placement First() { return {Kind::First, 0}; }
        static Placement Last() { return {Kind::Last, 0}; }
        static Placement At(int n) { return {Kind::Index, n}; }
    };

    // The registry's ids.
    enum PopupId {
        kPopupSellItem = 1,
        kPopupBonusPack = 2,
        kPopupBonusStartPack = 3,
        kPopupBonusSpecialPack = 4,
        kPopupLuckySpin = 5,
        kPopupLuckySpinGold = 6,
        kPopupRating = 7,
        kPopup7DayGift = 8,
        kPopupBonusIAPPack = 9,
        kPopupNotificationMoney = 10,
        kPopupIAPSubscribe = 11,
        kPopupDetailSubscribe = 12,
        kPopupPackAllies = 13,
        kPopupRaidLevel = 14,
        kPopupLoading = 15,
        kPopupAlliesDetail = 16,
        kPopupTopUser = 17,
        kPopupProfile = 18,
        kPopupEvent = 19,
    };
    static constexpr int kRegistrySize = 19;
    // The template each id is made from unless the registry says otherwise.
    static const std::array<const char*, kRegistrySize + 1> kRegistryTemplates;
    // The fixed popups, in their order under the host.
    static const std::array<const char*, 10> kFixedPopupTemplates;
    static constexpr const char* kCoverTemplate = "CoverScene";
    static constexpr const char* kHostName = "MainController";

    // Preference keys.
    static constexpr const char* kTimeOnlineKey = "TimeOnline";
    static constexpr const char* kNumbOpenShopKey = "NumbOpenShop";
    static constexpr const char* kShowPopupExchangeKey = "ShowPopupExchange";
    static constexpr const char* kNoGemCountKey = "NoGemCount";
    static constexpr const char* kNoCoinsCountKey = "NoCoinsCount";
    static constexpr const char* kIsIphoneXKey = "isIphoneX";
    // Seconds of real time between two stamina ticks.
    static constexpr float kStaminaTick = 30;

    // The host of the run; empty before the launch made it.

    // The running scene change (covered or fast); empty when none runs.
    engine::RoutineHandle _LoadSceneCover;
    std::string coverScenePopupPRefabs = kCoverTemplate;
    engine::Ref<engine::GameObject> coverScenePopup;

    engine::Ref<engine::GameObject> popupMoney, popupAlert, popupAlertVideoAds, popupConfirm, popupItemDetail,
        popupNoMoney, popupExchangeGem, popupNoGem, popupQuitGame, popupAddMoney;
    // The registry popups by id (index 0 unused).
    std::array<engine::Ref<engine::GameObject>, kRegistrySize + 1> registryPopups;

    engine::Ref<engine::Camera> _camera;
    engine::RoutineHandle staminaIncrease;
    engine::Ref<engine::ui::Canvas> _canvas;
    int timeOnline = 0;
    // Popup id -> template name.
    std::map<int, std::string> popupByID;

    // The host; a bare one (no popups) when none was made.
    static MainController* GetInstance();
    // The launch's host: the persistent canvas with every fixed popup.
    static MainController* CreateHost();
    // Registers the built-in templates of the fixed popups, the registry
    // stand-ins and the cover (once; templates already registered stay).
    static void RegisterTemplates();

    // Scenes. `additive` has no effect: every change replaces the active scene.
    void goToScecen(const std::string& scene, bool additive = false);
    void goToScecenFast(const std::string& scene, bool additive = false);
    bool IsChangingScene() const { return _LoadSceneCover.IsRunning(); }
    // Closes the first active host popup at once (no animation); true also
    // while the cover shows, closing nothing; false when nothing is open.
    bool CloseCurrentPopup();
    // The back key's close: the topmost open popup (the last in sibling
    // order), through the popup's own animator (animation, sound, switch-off
    // after its delay); popups already closing are passed over. True while the
    // cover shows or when something was closed or is closing.
    bool CloseCurrentPopupAnimated();
    // Whether a host popup is open and not closing (the cover not counted).
    bool AnyPopupOpen() const;
    void OnLowMemory();
    void OnTransactionComplete(const std::string& json);
    void OnTransactionQuery(const std::string& json);

    // Fixed popups.
    void ShowPopupMoney();
    void ShowPopupExchangeGem();
    // Shown at index 2; the item detail screens fill the popup they get back.
    engine::GameObject* ShowPopupItemDetail();
    void ShowAlert(const std::string& title, const std::string& content);
    void ShowAlertVideoAds();
    void ShowAlertVideoAdsFailed();
    void ClosePopupAlertAds();
    void ShowAlertNoGem(const std::string& title, const std::string& content);
    void ShowAlertNoCoins(const std::string& title, const std::string& content);
    void ShowPopupConfirm(const std::string& title, const std::string& content, const std::string& btnYes,
                          std::function<void()> yesAction, std::function<void()> noAction,
                          const std::string& btnNo = "");
    void ShowPopupQuitGame();
    // Activated directly, no show animation; the notice itself is filled by
    // whoever builds the add-money notice (its template's component).
    engine::GameObject* ShowPopupAddMoney();

    // Registry popups: made on first use, placed, then shown; the caller
    // fills the popup it gets back. Null, with an error line, for an id
    // outside 1 to 19 or a template that is not registered.
    engine::GameObject* ShowRegistryPopup(int id, Placement place, bool show = true);
    // The popup of an id when it exists.
    engine::GameObject* RegistryPopup(int id) const;
    void ShowPopupBonusStartPack();
    void ShowPopupLuckySpin();
    void ShowPopupLuckySpinGold();
    void ShowPopupRate();
    void ShowPopup7DayGift();
    void ShowPopupNotificationMoneyPush();
    void ShowPopupSubscribe();
    void ShowPopupDetailSubscribe();
    void showPopupAlliesPack();
    void ShowPopupLoading(bool show);
    void ShowPopupTopUser();
    void ShowPopupProfile();
    void ShowPopupEvent();

    // The store's popups with what they show: one pack (id 2, at index 1), the
    // bonus packs in rotation (id 4), a pack or sale-off id (id 9).
    void ShowPopupBonusPack(store::InAppModel* pack);
    void ShowPopupBonusSpecialPack();
    void ShowPopupBonusIAPPack(int pack);
    // A granted opening of `numbOpen` boxes (nothing is paid) in the host's
    // loot-box popup, at index 2; the reveal of boxes opened already.
    engine::GameObject* OpenLootBox(const data::TreaSureModel& lootBox, int numbOpen);
    engine::GameObject* ShowLootBoxRewards(const std::shared_ptr<data::TreaSureModel>& lootBox,
                                           const std::vector<std::shared_ptr<data::TreasureItemModel>>& rewards);
    // The host's loot-box popup (the home hub has its own), made on first use.
    engine::GameObject* LootBoxPopup();
    engine::Ref<engine::GameObject> popupLootBox;

    // The host's children, for tests and tools.
    engine::GameObject* FixedPopup(int index) const;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadSceneCover(std::string scene);
    engine::Routine LoadSceneFast(std::string scene);
    engine::Routine IncreaseStamina();
    engine::Routine ReportLoaded(std::shared_ptr<engine::AsyncOperation> op, std::string scene);
    void ShowFixed(engine::GameObject* popup, Placement place);
    void PlacePopup(engine::GameObject* popup, Placement place);
    void FinishChange();
    void DestroyTextAssets();
    void BuildFixedPopups();
    static void CountPreference(const char* key, int& newCount);
};

}  // namespace quorvel::screens
