/*
 * Shows one zone's stages as a list of reusable cells and manages that zone's star chests.
 * BindZone must run before LoadListLevel, because the chest check at the end of the load reads the
 * zone record it finds; Start and SetZoneID both keep that order. LoadListLevel fills the cells,
 * picks the current one, then sets the star total that CheckTreasureClaim turns into button states
 * and canClaimTreasure. ClaimTreasureBonusStar relies on that flag, and RaidLevel on the current
 * cell.
 */
#include "home/map/LevelController.h"

#include <algorithm>

#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "home/map/LevelCell.h"
#include "home/map/MapServices.h"
#include "home/map/RaidLevelController.h"
#include "rewards/GameItemManager.h"
#include "rewards/RewardsServices.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/TextFormatter.h"

namespace quorvel::home {

using data::GameDataManager;
using data::GameStageManager;

// Chests open strictly in order, one per claim: with 0 claimed and 30 stars the answer is still 0,
// and chest 1 qualifies only after that claim. Three claims give -1 at any star count.
int LevelController::ClaimableChest(int claimed, int stars) {
    if (claimed == 0 && stars >= 15) return 0;
    if (claimed == 1 && stars >= 20) return 1;
    if (claimed == 2 && stars >= 30) return 2;
    return -1;
}

std::string LevelController::LockedChestText(int chest, int claimed, int stars) {
    static constexpr int kNeeds[3] = {15, 20, 30};
    const shell::Lang* lang = shell::Lang::GetInstance();
    // The tests run from opened, to short of stars, to out of order. For chest 1 with 0 claimed,
    // 18 stars gives the text asking for 20, while 25 stars passes that test and gives the text
    // about the previous chest.
    if (chest < claimed) return lang->getString("map_chest_opened");
    const int needs = kNeeds[std::clamp(chest, 0, 2)];
    if (stars < needs)
        return shell::TextFormatter::Format(lang->getString("map_chest_need_stars"),
                                            {std::to_string(needs), std::to_string(stars)});
    return lang->getString("map_chest_previous");
}

void LevelController::LockedChestTapped(int chest) {
    MapServices::Alert(LockedChestText(chest, curZoneDBModel ? curZoneDBModel->treasureClaim : 0, totalStar));
}

bool LevelController::OpenLootBox(int lootBoxId) {
    auto& services = rewards::RewardsServices::Get();
    auto box = services.lootBoxWithID(lootBoxId);
    if (!box) {
        engine::Log::Error("Loot box " + std::to_string(lootBoxId) + " has no definition; the chest stays closed");
        return false;
    }
    services.openLootBox(*box, 1);
    return true;
}

void LevelController::BindZone() {
    auto& zones = GameStageManager::GetInstance()->listZoneID;
    auto it = zones.find(stageID);
    curZoneDBModel = it != zones.end() ? it->second : nullptr;
}

void LevelController::Start() {
    BindZone();
    LoadListLevel();
}

void LevelController::OnEnable() {
    if (_curLevelCell) _curLevelCell->ShowLevelDetail(true);
}

void LevelController::LoadListLevel() {
    auto* dm = GameDataManager::GetInstance();
    const data::PlayerDataModel* player = dm->playerData ? dm->playerData->_playerdata.get() : nullptr;
    // Cleared first, so a zone without the player's next stage ends with no current cell and is
    // scrolled to the top.
    _curLevelCell = nullptr;
    int target = 0;
    size_t k = 0;
    for (const auto& entry : dm->GetListLevelSave().listLevelSaveModel) {
        // stageID on this class is a zone number, so it is compared with zoneID.
        if (!entry || entry->zoneID != stageID) continue;
        std::shared_ptr<data::LevelModel> level;
        try {
            // A level that throws while loading is logged and skipped without advancing k, so the
            // cells shown stay contiguous.
            level = data::MapManager::GetInstance()->GetLevel(entry);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Level list: ") + e.what());
            continue;
        }
        // Cells are made only when the list runs out and are kept for later zones; without a
        // factory or a parent the loop stops at the cells it has.
        if (k >= listLevelCell.size()) {
            LevelCell* made = levelCell && listLevelUI ? levelCell(listLevelUI) : nullptr;
            if (!made) break;
            made->controller = engine::Ref<LevelController>(this);
            listLevelCell.push_back(made);
        }
        LevelCell* cell = listLevelCell[k];
        cell->SetLevelData(level, entry);
        cell->ShowLevelDetail(false);
        // The current cell is the stage after the one stored for the player: at zone 2, stage 4 it
        // is stage 5 of zone 2.
        if (player && cell->gameStageDBModel && cell->gameStageDBModel->stageID == player->stageID + 1 &&
            cell->gameStageDBModel->zoneID == player->zoneID) {
            _curLevelCell = cell;
            target = static_cast<int>(k);
        }
        ++k;
    }
    for (size_t i = k; i < listLevelCell.size(); ++i) listLevelCell[i]->gameObject()->SetActive(false);
    if (_curLevelCell) _curLevelCell->ShowLevelDetail(true);
    SnapTo(target);
    totalStar = GameStageManager::GetInstance()->GetStarOnZone(stageID);
    if (auto* img = imgProgress.get()) img->fillAmount = static_cast<float>(totalStar) / kZoneStars;
    if (auto* t = lblZoneStar.get()) t->text = std::to_string(totalStar) + "/" + std::to_string(kZoneStars);
    CheckTreasureClaim();
}

void LevelController::SnapTo(int target) {
    if (auto* content = contentPanel.get()) content->anchoredPosition = {0, static_cast<float>(target) * kCellStep};
}

void LevelController::SetZoneID(int zoneid) {
    if (zoneid == stageID) return;
    stageID = zoneid;
    BindZone();
    LoadListLevel();
}

void LevelController::CheckTreasureClaim() {
    // With -1 no index matches, so all three buttons become non-interactable.
    const int chest = curZoneDBModel ? ClaimableChest(curZoneDBModel->treasureClaim, totalStar) : -1;
    engine::ui::Button* chests[3] = {btnTreasureSilver.get(), btnTreasureGold.get(), btnTreasureDiamond.get()};
    for (int i = 0; i < 3; ++i)
        if (chests[i]) chests[i]->interactable = chest == i;
    canClaimTreasure = chest >= 0;
}

void LevelController::ClaimTreasureBonusStar() {
    if (!canClaimTreasure || !curZoneDBModel) return;
    // The box is looked up first, so a missing one costs no claim.
    const int box = curZoneDBModel->treasureClaim + 2;
    if (!rewards::RewardsServices::Get().lootBoxWithID(box)) {
        engine::Log::Error("Loot box " + std::to_string(box) + " has no definition; the chest stays closed");
        return;
    }
    canClaimTreasure = false;
    ++curZoneDBModel->treasureClaim;
    // After the increment, + 1 names the same box that + 2 looked up above: a claim count of 0
    // gives box 2 both times.
    OpenLootBox(curZoneDBModel->treasureClaim + 1);
    // Runs after the increment so that the next chest becomes available at once if the stars allow
    // it.
    CheckTreasureClaim();
    GameStageManager::GetInstance()->SaveZoneDbModel(curZoneDBModel);
}

void LevelController::SelectCell(LevelCell* levelSelect) {
    if (!levelSelect) return;
    if (_curLevelCell && _curLevelCell != levelSelect) _curLevelCell->ShowLevelDetail(false);
    if (_curLevelCell == levelSelect) {
        levelSelect->ShowHideLevel();
    } else {
        _curLevelCell = levelSelect;
        levelSelect->ShowLevelDetail(true);
    }
}

// The count is not used: the popup opens with the current cell's level and save entry.
void LevelController::RaidLevel(int) {
    RaidLevelController* popup = popupRaidLevel.get();
    if (!popup || !_curLevelCell) return;
    popup->gameObject()->SetActive(true);
    popup->gameObject()->SetAsLastSibling();
    if (auto* pc = popup->GetComponent<shell::PopupController>()) pc->ShowPopup();
    popup->SetLevelData(_curLevelCell->currentLevel, _curLevelCell->_levelModel);
}

}  // namespace quorvel::home
