#pragma once
// The popup that closes a lost campaign battle. A loss still pays the coins
// picked up (with the VIP bonus) and the level's random drops; a zone run's
// loss ends the run and pays its totals. Nothing of the stage's progress
// changes.
#include <functional>
#include <memory>
#include <vector>

#include "data/LevelModel.h"
#include "engine/Component.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::battle {

class EnemyWaveManager;
class ItemEndGameRewardUI;

class PopupLoseController : public engine::Component {
public:
    EnemyWaveManager* enemyWaveManager = nullptr;
    ItemEndGameRewardUI* itemCoins = nullptr;
    ItemEndGameRewardUI* itemGems = nullptr;
    std::vector<ItemEndGameRewardUI*> listBonusRecipeUI;
    std::vector<ItemEndGameRewardUI*> listMaterialsItemUI;
    engine::GameObject* btnX2Coins = nullptr;
    engine::ui::Text* lblRank = nullptr;
    engine::ui::Text* lblMode = nullptr;
    engine::ui::Text* lblTimePlay = nullptr;
    engine::ui::Text* txtKills = nullptr;
    engine::GameObject* iconVip = nullptr;
    engine::GameObject* btnReplay = nullptr;
    int coinBonus = 0;
    int gemBonus = 0;
    std::shared_ptr<data::LevelModel> currentLevel;
    std::vector<data::BonusRecipe> grantedRecipes;
    std::vector<data::BonusMaterial> grantedMaterials;
    bool rewardsDone = false;

    void ShowPopupLose();
    void ReplayAction();
    void HomeAction();
    void UpgradeHEro();
    void ClaimX2Coins();
    void ShowCurrencyReward(int coin, int gem);

protected:
    void Start() override;
};

}  // namespace quorvel::battle
