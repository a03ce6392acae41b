#pragma once
// The popup that closes a won battle: it decides the stars, updates the
// stage's progress row, grants the level's coins, gems, recipes, materials
// and a first clear's ally, saves, reports the stage to the game server, and
// offers the ways out. Three routines reveal the stars, the rewards and the
// footer buttons in turn.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "data/DataService.h"
#include "data/GameStageDBModel.h"
#include "data/LevelModel.h"
#include "engine/Component.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::battle {

class EnemyWaveManager;
class ItemEndGameRewardUI;
class SelectBuffUI;

enum class PopupWinStatus { showPopup = 1, showStar = 2, showReward = 3, showButton = 4 };

class PopupWinController : public engine::Component {
public:
    std::array<engine::GameObject*, 3> listStar{};
    std::array<engine::GameObject*, 3> listStarParticle{};
    engine::GameObject* rewardObj = nullptr;
    engine::GameObject* buttonObj = nullptr;
    EnemyWaveManager* enemyWaveManager = nullptr;
    ItemEndGameRewardUI* itemCoins = nullptr;
    ItemEndGameRewardUI* itemGems = nullptr;
    std::vector<ItemEndGameRewardUI*> listBonusRecipeUI;
    std::vector<ItemEndGameRewardUI*> listMaterialsItemUI;
    engine::GameObject* btnX2Coins = nullptr;
    engine::GameObject* lblRank = nullptr;
    engine::ui::Text* lblUnlockMode = nullptr;
    engine::GameObject* btnUnlockMode = nullptr;
    engine::ui::Text* lblTimePlay = nullptr;
    engine::ui::Text* txtKills = nullptr;
    engine::ui::Text* txtLife = nullptr;
    engine::GameObject* iconVip = nullptr;
    engine::GameObject* btnHome = nullptr;
    engine::GameObject* btnNextLevel = nullptr;
    engine::GameObject* btnContinue = nullptr;
    engine::GameObject* handTutorial = nullptr;
    // The buff choice of a zone run, shown in place of the rewards between stages.
    SelectBuffUI* selectBuffUI = nullptr;

    bool istutorial = false;
    bool isTrail = false;
    bool canClaimAllies = false;
    int numbStar = 1;
    int coinBonus = 0;
    int gemBonus = 0;
    int x2Rewared = 1;
    int life = 100;
    PopupWinStatus curPopupStatus = PopupWinStatus::showPopup;
    std::shared_ptr<data::LevelModel> currentLevel;
    std::shared_ptr<data::GameStageDBModel> gameStageDBModel;
    // What this win paid, every drop counted (the cells show them merged by id).
    std::vector<data::BonusRecipe> grantedRecipes;
    std::vector<data::BonusMaterial> grantedMaterials;
    // Set when the reward reveal has run; the footer follows.
    bool rewardsDone = false;

    // 3 stars from 90 % of the castle's hit points, 2 above 60 %, else 1,
    // compared exactly on the hit points (600 of 1000 is 60 %, not a hair over).
    static int StarsFor(float curBlood, float maxBlood);

    void ShowPopupWin();
    void NextStageAction();
    // The continue button of a zone run: the buff choice's next stage.
    void ContinueZoneAction();
    void ReplayAction();
    void HomeAction();
    void UpgradeHEro();
    // The home tabs: each opens the home hub on that tab.
    void ShowTabHero();
    void ShowTabCraft();
    void ShowTabFight();
    void ShowTabShop();
    void ShowTabCastle();
    void X2GoldAction();
    void ClaimX2Coins();
    void PlayNewMode();
    void ShowRewardRecipe(const std::vector<data::BonusRecipe>& recipes);
    void ShowRewardMaterial(const std::vector<data::BonusMaterial>& materials);
    void ShowCurrencyReward(int coin, int gem);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // A campaign win's writes commit as one unit: begun when the popup
    // opens, ended once the reward reveal has queued its last write.
    void BeginWinSave();
    engine::Routine EndWinSave(bool* saved);
    std::weak_ptr<data::DataService> winSave_;
    void StageProgress();
    std::vector<data::BonusRecipe> UpdateRecipeBonus(std::vector<data::BonusRecipe> list);
    void UnlockAlly();
    engine::Routine StarReveal();
    engine::Routine RewardReveal();
    engine::Routine Footer();
    void GoHomeTab(int tab);
};

}  // namespace quorvel::battle
