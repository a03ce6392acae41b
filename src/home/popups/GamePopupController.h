#pragma once
// The home scene's popup hub: opens the home popups (each made from its
// template whenever it is absent), darkens the screen behind them, keeps a
// second tap from opening or closing another popup for 1 s after each
// opening, and closes the current popup for the back key.
#include <memory>
#include <string>
#include <vector>

#include "data/CharacterModel.h"
#include "data/ItemModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "data/TreaSureModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneInstance.h"
#include "shell/IGamePopupHub.h"

namespace quorvel::store {
class LootBoxItemUI;
}  // namespace quorvel::store

namespace quorvel::home {

class GamePopupController : public engine::Component, public shell::IGamePopupHub {
public:
    // Templates of the popups the hub makes.
    static constexpr const char* kPopupSetting = "PopupSetting";
    static constexpr const char* kPopupDailyGift = "PopupDailyGift";
    static constexpr const char* kPopupStarBonus = "PopupStarBonus";
    static constexpr const char* kPopupQuestEvent = "PopupQuestEvent";
    static constexpr const char* kPopupBattlePass = "PopupBattlePass";
    static constexpr const char* kPopupTutorial = "PopupTutorialEquipHero";
    static constexpr const char* kPopupAlliesReward = "PopupAlliesReward";
    static constexpr const char* kPopupCraftReward = "PopupCraftReward";
    static constexpr const char* kPopupBossPVPSelect = "PopupBossPVPSelect";
    static constexpr const char* kPopupListReward = "PopupListReward";
    static constexpr const char* kPopupOfflineCoinInfo = "PopupOfflineCoinInfo";
    static constexpr float kGuard = 1.0f;

    // The hub of the loaded home scene; empty once it is gone.
    static GamePopupController* GetInstance() { return engine::SceneInstance<GamePopupController>::Get(); }

    engine::Ref<engine::GameObject> blackFilter;
    // The screens the tabs open; the back key closes the topmost of them
    // when no hub popup is open.
    engine::Ref<engine::GameObject> screenArea;
    engine::Ref<engine::GameObject> curPopup;
    bool isOpen = false;
    engine::Ref<engine::GameObject> popupRaidLevel, popupDailyGift, popupSetting, popupTutorialEquipHero,
        popupStarBonus, popupQuestEvent, popupBattlePass, popupAlliesReward, popupCraftReward, popupOfflineCoinInfo,
        popupLootBoxInfo, popupListReward, popupBossPVPSelect;
    engine::Ref<engine::GameObject> popupItemDetail, popupEvolutionHero;

    // The item popup: a worn item alone, an item beside `worn` (what the
    // hero's slot of its kind holds, null for none), or an item alone.
    void SelectItem(const std::shared_ptr<data::ItemModel>& item, const std::shared_ptr<data::ItemModel>& worn);
    // The hero evolution popup, opened with the filter for the caller to fill
    // (EvolutionHeroUI); null when it does not open.
    engine::GameObject* ShowPopupEvolutionHero(const std::shared_ptr<data::CharacterModel>& hero);

    void ShowPopupRaidLevel(const data::LevelModel& level, const data::LevelSaveModel& levelModel);
    void ShowPopupSetting();
    void ShowPopupDailyGift();
    void ShowPopupStarBonus();
    // The offline-coin claim: no filter, not the current popup; filled with
    // the rate (coins a minute) and the minutes each time it shows.
    void ShowPoppupOfflieConInfo(int coinsBonus, int minutes);
    void ShowPopupQuestEvent();
    void ShowPopupBattlePass();
    // The tutorial popup: the panel for the player's progress, the way to the
    // battle map, the castle line-up or the items.
    void ShowPopupTutorialEquipHero();
    void ShowPopupTutorialFight();
    void ShowPopupTutorialEquipItems();
    void ShowPopupCastle();
    // The crafted-item reward; it always opens, whatever `show` says.
    void ShowPopupCraftReward(const data::ItemModel* item, bool show);
    void ShowPopupAlliesReward(const data::CharacterModel* ally, bool show);
    void ShowPopupCraftReward(std::shared_ptr<data::ItemModel> item, bool show);
    void ShowPopupAlliesReward(std::shared_ptr<data::CharacterModel> ally, bool show);
    // The forge's product in the craft-reward popup, under the crafted title.
    void ShowPopupCrafted(std::shared_ptr<data::ItemModel> item);
    // The boss PvP selection popup, made on first use and put in front; the
    // match shows it. Null when the build has none.
    engine::GameObject* ShowPopupBossPVPSelect();
    // The loot-box popup for a box: its details, or a paid opening of
    // `numbOpen` boxes; a shop cell's free box. Refused (false) while a popup opens.
    bool ShowPopupLootBoxInfo(const std::shared_ptr<data::TreaSureModel>& lootBox, int numbOpen, bool istutorial);
    bool ShowPopupLootBoxFreeInfo(const std::shared_ptr<data::TreaSureModel>& lootBox, store::LootBoxItemUI* cell);
    // The rewards one after another; grants nothing.
    void ShowPopupListReward(const std::vector<data::BonusItems>& dataList);
    void SetCurPopup(engine::GameObject* popup) { curPopup = engine::Ref<engine::GameObject>(popup); }
    void ClosePopup();
    bool CloseCurrentPopup() override;
    void HideBlackFilter() override;

    // Opens a popup with the filter and the guard (the common steps).
    void ShowFiltered(engine::GameObject* popup, int siblingIndex = -1);
    // The stand-in of a screen that this build does not have yet: its title
    // and a note that it is on its way, with the filter and the guard.
    void ShowStandIn(const char* name, const char* titleKey);
    // The title key of the stand-in made for a hub popup's template name.
    static const char* StandInTitle(const std::string& templateName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The popup in `field`, made from `templateName` when absent; the
    // stand-in when the template is not in this build.
    engine::GameObject* Ensure(engine::Ref<engine::GameObject>& field, const char* templateName);
    engine::GameObject* MakeStandIn(const char* name, const char* titleKey);
    engine::Ref<engine::GameObject> standIn_;
    engine::Routine FilterRoutine();
    engine::Routine HideFilterRoutine();
};

}  // namespace quorvel::home
