#pragma once
// The level popup: one campaign level with its stars, today's plays, the
// three difficulty tabs, Play (within the daily limit; no stamina is spent)
// and the two raids, which clear the level at once without a battle. A raid
// runs min(asked, plays left, stamina / cost, tickets) times, spends that
// many tickets and daily plays, never touches stamina, grants every entry it
// rolled and shows them merged by id in the raid result popup.
#include <memory>
#include <string>
#include <vector>

#include "data/GameStageDBModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "data/PlayerDataModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/HomeNames.h"

namespace quorvel::battle {
class ItemEndGameRewardUI;
}  // namespace quorvel::battle

namespace quorvel::home {

class PopupRaid;

class RaidLevelController : public engine::Component, public IRaidLevelPopup {
public:
    engine::Ref<engine::ui::Text> _txtLevel;
    std::vector<engine::Ref<engine::ui::Image>> _stars;
    std::string _starOn = "ui/icon_star", _starOff = "ui/icon_star_off";
    engine::Ref<engine::ui::Button> btnRaidX1, btnRaidX10;
    engine::Ref<engine::ui::Text> _txtTicket;
    std::vector<engine::Ref<engine::ui::Button>> btnClose;
    engine::Ref<engine::ui::Button> _btnPlay;
    battle::ItemEndGameRewardUI* itemCoins = nullptr;
    battle::ItemEndGameRewardUI* itemGems = nullptr;
    std::vector<battle::ItemEndGameRewardUI*> listBonusRecipeUI, listMaterialsItemUI;
    std::string raidPopupPrefabs = templates::kRaidResultPopup;
    engine::Ref<engine::GameObject> raidPopup;
    engine::Ref<PopupRaid> _raidPopup;
    // The highlight of each mode tab; index = mode number.
    std::vector<engine::Ref<engine::GameObject>> listLevelModeSelect;
    engine::Ref<engine::ui::Text> langStage, langReward, langEasy, langNormal, langHard;

    std::shared_ptr<data::GameStageDBModel> gameStageDBModel;
    std::shared_ptr<data::PlayerDataModel> _myplayer;
    std::shared_ptr<data::LevelModel> currentLevel;
    std::shared_ptr<data::LevelSaveModel> curLevelModel;
    int numbRaid = 0;
    std::vector<data::BonusRecipe> listRecipeRaid;
    std::vector<data::BonusMaterial> listItemsRaid;
    // What the last raid paid (for the screen and its checks).
    int lastRaidRuns = 0, lastRaidCoins = 0, lastRaidGems = 0;

    // The hub's form: the level cache's shared model of that level is filled
    // (so the mode chosen here is the mode the battle plays).
    void SetLevelData(const data::LevelModel& level, const data::LevelSaveModel& save) override;
    void SetLevelData(std::shared_ptr<data::LevelModel> level, std::shared_ptr<data::LevelSaveModel> save);
    void SelectGameMode(int gameMode);
    void RaidLevel(int numbRaid);
    void ClosePopup();
    void OnButtonPlayClick();
    bool IsInRaid() const { return _isInRaid; }
    void SetInRaid(bool value) { _isInRaid = value; }

    // The number of runs of a raid: min(asked, plays left, stamina / cost,
    // tickets), none below 0; a stamina cost of 0 allows no run.
    static int RaidRuns(int asked, int playsLeft, int stamina, int staminaCost, int tickets);
    // The level line: "Level {id} - Plays <size=40><color=#FFA800>{used}/{allowed}</color></size>".
    static std::string LevelLine(int id, int used, int allowed);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void LoadLanguage();
    void UpdateData();
    void UpdateListReward();
    void StartRaidLevel(int runs);
    void AddBonusRecipe(const data::BonusRecipe& recipe);
    void AddBonusMaterial(const data::BonusMaterial& material);
    void ClaimRecipe(const data::BonusRecipe& recipe);
    void ShowMode(int gameMode);

    bool _isInRaid = false;
};

}  // namespace quorvel::home
