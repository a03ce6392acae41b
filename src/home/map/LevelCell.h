#pragma once
// One stage of the older level list: its number, stars and today's plays,
// and, expanded, its stamina cost, three-star rewards, raid buttons and play
// button. Playing from here spends the level's stamina cost.
#include <memory>
#include <vector>

#include "data/GameStageDBModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quorvel::battle {
class ItemEndGameRewardUI;
}  // namespace quorvel::battle

namespace quorvel::home {

class LevelController;

class LevelCell : public engine::Component {
public:
    static constexpr float kShownHeight = 400, kHiddenHeight = 210;

    engine::Ref<engine::ui::Text> lblLevel, lblDailyPlay, lblStamina, lblRaidTicket;
    engine::Ref<engine::GameObject> titleObj, infoPlayObj, lockObj;
    std::vector<engine::Ref<engine::ui::Image>> listStar;
    engine::Ref<engine::ui::Button> btnRaidX1, btnRaidX10;
    battle::ItemEndGameRewardUI* itemCoins = nullptr;
    battle::ItemEndGameRewardUI* itemGems = nullptr;
    std::vector<battle::ItemEndGameRewardUI*> listRecipeItemUI, listMaterialsItemUI;
    engine::Ref<LevelController> controller;

    std::shared_ptr<data::LevelSaveModel> _levelModel;
    std::shared_ptr<data::LevelModel> currentLevel;
    std::shared_ptr<data::GameStageDBModel> gameStageDBModel;
    bool canPlay = true;
    bool isShow = false;

    void SetLevelData(std::shared_ptr<data::LevelModel> level, std::shared_ptr<data::LevelSaveModel> entry);
    void ReloadData();
    void UpdateRaidTicket();
    // The play button: the stamina check, then the daily plays, then the battle.
    void SelectLevel();
    void ShowHideLevel() { ShowLevelDetail(!isShow); }
    void ShowLevelDetail(bool show);

private:
    void ShowDailyPlay();
};

}  // namespace quorvel::home
