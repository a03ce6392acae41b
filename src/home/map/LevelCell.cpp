/*
 * Fills one row of the stage list from a level and its save entry, and starts the battle from it.
 * SetLevelData has to run first: it stores the level, the save entry and the stage record that the
 * other methods read, and ReloadData, ShowDailyPlay and SelectLevel return early while the level
 * or the record is missing. Stars and play counts come from the stage record, costs and limits
 * from the level, stamina and tickets from the player. SelectLevel hands the chosen level on
 * through GameDataManager.
 */
#include "home/map/LevelCell.h"

#include "battle/ItemEndGameRewardUI.h"
#include "battle/SceneChange.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/motion/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "home/map/MapServices.h"
#include "home/map/StageUnlock.h"
#include "shell/VqHelper.h"

namespace quorvel::home {

using data::GameDataManager;

namespace {

data::PlayerDataModel* Player() {
    auto* dm = GameDataManager::GetInstance();
    return dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

}  // namespace

void LevelCell::SetLevelData(std::shared_ptr<data::LevelModel> level, std::shared_ptr<data::LevelSaveModel> entry) {
    // A null argument leaves the cell showing what it showed before.
    if (!level || !entry) return;
    currentLevel = std::move(level);
    _levelModel = std::move(entry);
    gameStageDBModel = data::GameStageManager::GetInstance()->GetGameStage(currentLevel->zoneId, currentLevel->id);
    SetText(lblLevel, "Stage " + std::to_string(currentLevel->id));
    SetText(lblStamina, std::to_string(currentLevel->stamina));
    UpdateRaidTicket();
    // Asks for the bonus at three stars, whatever the player has earned so far.
    const int coins = currentLevel->GetBonusCoins(3), gems = currentLevel->GetBonusGem(3);
    if (itemCoins) {
        itemCoins->gameObject()->SetActive(coins > 0);
        itemCoins->ShowCount(shell::VqHelper::FormatGameMoney(coins));
    }
    if (itemGems) {
        itemGems->gameObject()->SetActive(gems > 0);
        itemGems->ShowCount(shell::VqHelper::FormatGameMoney(gems));
    }
    // Loops over the cells rather than the rewards: with three cells and one recipe, cells 1 and 2
    // are hidden, while recipes beyond the last cell are not shown.
    for (size_t i = 0; i < listRecipeItemUI.size(); ++i) {
        auto* cell = listRecipeItemUI[i];
        if (!cell) continue;
        bool shown = false;
        if (i < currentLevel->listBonusRecipe.size()) {
            auto& recipe = currentLevel->listBonusRecipe[i];
            // Writes into the shared level model, so other holders of this level see the count set
            // to its maximum too.
            recipe.numbRecipe = recipe.maxNumbRecipe;
            shown = cell->ShowRecipeDetail(recipe);
        }
        cell->gameObject()->SetActive(shown);
    }
    for (size_t i = 0; i < listMaterialsItemUI.size(); ++i) {
        auto* cell = listMaterialsItemUI[i];
        if (!cell) continue;
        // The most one play can drop; a material that cannot drop is not offered.
        bool shown = false;
        if (i < currentLevel->listBonusMaterial.size()) {
            const data::BonusMaterial& material = currentLevel->listBonusMaterial[i];
            shown = material.maxNumbMaterial > 0 && cell->ShowItemBonusDetail(material);
            if (shown) cell->ShowCount("X" + std::to_string(material.maxNumbMaterial));
        }
        cell->gameObject()->SetActive(shown);
    }
    // With numbStar 2, images 0 and 1 are lit and image 2 is off.
    for (size_t m = 0; m < listStar.size(); ++m)
        if (auto* s = listStar[m].get())
            s->sprite = static_cast<int>(m) < gameStageDBModel->numbStar ? "ui/icon_star" : "ui/icon_star_off";
    const data::PlayerDataModel* player = Player();
    // Without player data the stage counts as locked.
    canPlay = player && IsStageUnlocked(currentLevel->zoneId, currentLevel->id, *player);
    gameObject()->SetActive(canPlay);
    if (auto* lock = lockObj.get()) lock->SetActive(!canPlay);
    ReloadData();
}

void LevelCell::ShowDailyPlay() {
    if (!currentLevel || !gameStageDBModel) return;
    SetText(lblDailyPlay, std::to_string(gameStageDBModel->dailyPlay) + "/" + std::to_string(currentLevel->dailyPlay));
}

void LevelCell::ReloadData() {
    if (!currentLevel || !gameStageDBModel) return;
    ShowDailyPlay();
    // Exactly three stars open the raid buttons; any other value disables both.
    const bool canRaid = gameStageDBModel->numbStar == 3;
    for (auto* b : {btnRaidX1.get(), btnRaidX10.get()})
        if (b) b->interactable = canRaid;
    SetText(lblStamina, std::to_string(currentLevel->stamina));
    UpdateRaidTicket();
}

void LevelCell::UpdateRaidTicket() {
    const data::PlayerDataModel* player = Player();
    SetText(lblRaidTicket, shell::VqHelper::FormatGameMoney(player ? player->raidTicket : 0));
    ShowDailyPlay();
}

void LevelCell::SelectLevel() {
    if (!canPlay || !currentLevel || !gameStageDBModel) return;
    data::PlayerDataModel* player = Player();
    if (!player) return;
    // Stamina equal to the cost is enough. Both refusals return before anything is deducted.
    if (player->stamina < currentLevel->stamina) {
        MapServices::AlertNoCoins();
        return;
    }
    // At 5 plays of 5 the level is refused; 4 of 5 still passes.
    if (gameStageDBModel->dailyPlay >= currentLevel->dailyPlay) {
        MapServices::Alert("Maximum daily play");
        return;
    }
    player->stamina -= currentLevel->stamina;
    auto* dm = GameDataManager::GetInstance();
    // GoToScene is given only a scene name, so the selection is stored before the scene change.
    dm->curLevelSelect = _levelModel;
    dm->levelSelect = currentLevel;
    battle::GoToScene("GamePlayScene");
    data::PlayerManager::GetInstance()->SavePlayerData();
    data::GameStageManager::GetInstance()->SaveGameStage(gameStageDBModel);
}

void LevelCell::ShowLevelDetail(bool show) {
    isShow = show;
    if (auto* t = titleObj.get()) t->SetActive(show);
    if (auto* i = infoPlayObj.get()) i->SetActive(show);
    // Keeps the current width and animates only the height, between 210 and 400.
    if (auto* rt = gameObject()->GetComponent<engine::ui::RectTransform>())
        engine::Tweens::Size(rt, engine::Vector2{rt->sizeDelta.x, show ? kShownHeight : kHiddenHeight}, 0.3f);
}

}  // namespace quorvel::home
