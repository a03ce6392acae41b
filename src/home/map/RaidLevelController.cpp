/*
 * Drives the level popup from the moment a level is set until it is played or raided. SetLevelData
 * stores the level, its save and its stage record, and UpdateData redraws the widgets from them.
 * Play hands the shared level to the game data and changes scene. A raid passes from RaidLevel,
 * which checks and caps the runs, to StartRaidLevel, which rolls, shows, pays, saves and redraws.
 * The two raid lists gather one raid's drops and are emptied by UpdateData, so they must be
 * claimed before it runs.
 */
#include "home/map/RaidLevelController.h"

#include <algorithm>

#include "battle/ItemEndGameRewardUI.h"
#include "battle/SceneChange.h"
#include "data/CraftDBModel.h"
#include "data/CurrencyDestination.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/RectTransform.h"
#include "home/CraftManager.h"
#include "home/map/MapServices.h"
#include "home/map/PopupRaid.h"
#include "rewards/GameItemManager.h"
#include "shell/AnalyticsService.h"
#include "shell/GameNotifiManager.h"
#include "shell/IPlayerPanel.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"
#include "shell/ReportEventHelper.h"
#include "shell/TextFormatter.h"

namespace quorvel::home {

using data::GameDataManager;
using data::GameStageManager;
using data::PlayerManager;

namespace {

std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

// "X3" for at most three; nothing when the level gives no count.
std::string UpTo(int most) { return most > 0 ? "X" + std::to_string(most) : std::string(); }

}  // namespace

// Asked 10 with 4 plays left, 25 stamina at a cost of 10 and 7 tickets gives min(10, 4, 2, 7) = 2.
// The cost test also prevents a division by zero, and the outer max turns a negative number of
// plays left into 0.
int RaidLevelController::RaidRuns(int asked, int playsLeft, int stamina, int staminaCost, int tickets) {
    const int byStamina = staminaCost > 0 ? stamina / staminaCost : 0;
    return std::max(0, std::min({asked, playsLeft, byStamina, tickets}));
}

std::string RaidLevelController::LevelLine(int id, int used, int allowed) {
    const std::string pattern =
        Tr("level") + " {0} - " + Tr("turn") + " <size=40><color=#FFA800>{1}/{2}</color></size>";
    return shell::TextFormatter::Format(pattern, {std::to_string(id), std::to_string(used), std::to_string(allowed)});
}

// Finds the play button by name if none was assigned, then connects it. The connection belongs
// here and not in OnEnable, which runs at each activation and would add another handler every
// time.
void RaidLevelController::Awake() {
    if (!_btnPlay) {
        if (auto* play = gameObject()->FindInChildren("BtnPlay"))
            if (auto* b = play->GetComponent<engine::ui::Button>()) _btnPlay = engine::Ref<engine::ui::Button>(b);
    }
    engine::Ref<RaidLevelController> self(this);
    if (auto* play = _btnPlay.get())
        play->onClick.Connect([self] {
            if (auto* c = self.get()) c->OnButtonPlayClick();
        });
}

void RaidLevelController::OnEnable() {
    _isInRaid = false;
    LoadLanguage();
}

void RaidLevelController::LoadLanguage() {
    SetText(langStage, Tr("zone"));
    SetText(langReward, Tr("rewards"));
    SetText(langEasy, Tr("easy"));
    SetText(langNormal, Tr("normal"));
    SetText(langHard, Tr("hard"));
}

// Swaps the caller's references for the shared objects before filling. The save entry is looked up
// by zone and ID, and the level model through that entry. Each falls back on its own to a copy of
// the argument, and a failed level lookup is logged, so the popup still opens. Choices made on a
// copied level do not reach the cached one.
void RaidLevelController::SetLevelData(const data::LevelModel& level, const data::LevelSaveModel& save) {
    std::shared_ptr<data::LevelSaveModel> entry =
        GameDataManager::GetInstance()->GetListLevelSave().GetLevel(save.zoneID, save.id);
    std::shared_ptr<data::LevelModel> shared;
    try {
        if (entry) shared = data::MapManager::GetInstance()->GetLevel(entry);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Level popup: ") + e.what());
    }
    SetLevelData(shared ? shared : std::make_shared<data::LevelModel>(level),
                 entry ? entry : std::make_shared<data::LevelSaveModel>(save));
}

void RaidLevelController::SetLevelData(std::shared_ptr<data::LevelModel> level,
                                       std::shared_ptr<data::LevelSaveModel> save) {
    // With either pointer missing the popup keeps what it showed before.
    if (!level || !save) return;
    auto* dm = GameDataManager::GetInstance();
    _myplayer = dm->playerData ? dm->playerData->_playerdata : nullptr;
    currentLevel = std::move(level);
    curLevelModel = std::move(save);
    gameStageDBModel = GameStageManager::GetInstance()->GetGameStage(currentLevel->zoneId, currentLevel->id);
    // Each fill starts again at easy. The mode is written to the shared level, so the highlight
    // set by ShowMode has to change along with it.
    currentLevel->leveMode = data::LevelMode::Easy;
    ShowMode(0);
    UpdateData();
    // Replaces the bare caption that LoadLanguage writes on enabling. The popup must therefore be
    // active before it is filled, or the zone number is lost.
    SetText(langStage, Tr("zone") + " " + std::to_string(currentLevel->zoneId));
}

// Two counters share a name here: dailyPlay in the stage record is the number of plays used, and
// in the level it is the number allowed.
void RaidLevelController::UpdateData() {
    if (!currentLevel || !gameStageDBModel) return;
    SetText(_txtLevel, LevelLine(currentLevel->id, gameStageDBModel->dailyPlay, currentLevel->dailyPlay));
    for (size_t i = 0; i < _stars.size(); ++i)
        if (auto* img = _stars[i].get())
            img->sprite = static_cast<int>(i) < gameStageDBModel->numbStar ? _starOn : _starOff;
    // Raids open at three stars; with fewer, both buttons are disabled.
    const bool canRaid = gameStageDBModel->numbStar > 2;
    for (auto* b : {btnRaidX1.get(), btnRaidX10.get()})
        if (b) b->interactable = canRaid;
    SetText(_txtTicket, std::to_string(_myplayer ? _myplayer->raidTicket : 0));
    // Emptied so that the next raid does not merge its drops into those of the last one.
    listRecipeRaid.clear();
    listItemsRaid.clear();
    UpdateListReward();
}

void RaidLevelController::UpdateListReward() {
    // Coins and gems show the most a raid run can give, as the drops do.
    if (itemCoins) {
        itemCoins->gameObject()->SetActive(currentLevel->maxCoinRaid > 0);
        itemCoins->ShowCount(UpTo(currentLevel->maxCoinRaid));
    }
    if (itemGems) {
        // Gems need both a rate and a maximum above zero; a maximum alone would promise a drop
        // that cannot come.
        itemGems->gameObject()->SetActive(currentLevel->gemRaidRate > 0 && currentLevel->maxGemRaid > 0);
        itemGems->ShowCount(UpTo(currentLevel->maxGemRaid));
    }
    // A preview: what can drop and how many at most, nothing granted.
    for (size_t i = 0; i < listMaterialsItemUI.size(); ++i) {
        auto* cell = listMaterialsItemUI[i];
        if (!cell) continue;
        // Cells and bonuses are paired by index. A cell is hidden when it has no bonus, when the
        // bonus has a maximum of 0, or when the detail call reports failure. Bonuses beyond the
        // number of cells are not previewed.
        const bool has =
            i < currentLevel->listBonusMaterial.size() && currentLevel->listBonusMaterial[i].maxNumbMaterial > 0;
        const bool shown = has && cell->ShowItemBonusDetail(currentLevel->listBonusMaterial[i]);
        if (shown) cell->ShowCount(UpTo(currentLevel->listBonusMaterial[i].maxNumbMaterial));
        cell->gameObject()->SetActive(shown);
    }
    for (size_t i = 0; i < listBonusRecipeUI.size(); ++i) {
        auto* cell = listBonusRecipeUI[i];
        if (!cell) continue;
        const bool has = i < currentLevel->listBonusRecipe.size() && currentLevel->listBonusRecipe[i].maxNumbRecipe > 0;
        const bool shown = has && cell->ShowRecipeDetail(currentLevel->listBonusRecipe[i]);
        if (shown) cell->ShowCount(UpTo(currentLevel->listBonusRecipe[i].maxNumbRecipe));
        cell->gameObject()->SetActive(shown);
    }
}

void RaidLevelController::ShowMode(int gameMode) {
    for (size_t i = 0; i < listLevelModeSelect.size(); ++i)
        if (auto* g = listLevelModeSelect[i].get()) g->SetActive(static_cast<int>(i) == gameMode);
}

// Each harder mode needs a nonzero mark for the one before it: hard checks normalMode, and normal
// checks easyMode. A refused choice shows an alert and returns before ShowMode, so the mode and
// its highlight stay as they were.
void RaidLevelController::SelectGameMode(int gameMode) {
    if (!currentLevel || !gameStageDBModel) return;
    switch (gameMode) {
        case 2:
            if (gameStageDBModel->normalMode == 0) {
                MapServices::Alert(Tr("level_hard_alert"));
                return;
            }
            currentLevel->leveMode = data::LevelMode::Hard;
            break;
        case 1:
            if (gameStageDBModel->easyMode == 0) {
                MapServices::Alert(Tr("level_normal_alert"));
                return;
            }
            currentLevel->leveMode = data::LevelMode::Normal;
            break;
        case 0: currentLevel->leveMode = data::LevelMode::Easy; break;
        default: break;
    }
    ShowMode(gameMode);
}

void RaidLevelController::OnButtonPlayClick() {
    if (!currentLevel || !gameStageDBModel) return;
    // At 3 used of 3 allowed the battle is refused. This method checks the count but does not
    // raise it.
    if (gameStageDBModel->dailyPlay >= currentLevel->dailyPlay) {
        MapServices::Alert(Tr("daily_max_play"));
        return;
    }
    gameObject()->SetActive(false);
    auto* dm = GameDataManager::GetInstance();
    // The battle gets the same level object the mode tabs wrote to, which is how the chosen
    // difficulty reaches it.
    dm->curLevelSelect = curLevelModel;
    dm->levelSelect = currentLevel;
    battle::GoToScene("GamePlayScene");
    PlayerManager::GetInstance()->SavePlayerData();
    GameStageManager::GetInstance()->SaveGameStage(gameStageDBModel);
    // Numbers the levels through all zones, ten to a zone: level 4 of zone 3 becomes 4 + 30 - 10 =
    // 24.
    shell::ReportEventHelper::NewStageStart(currentLevel->id + currentLevel->zoneId * 10 - 10, currentLevel->dailyPlay);
}

// Checks the daily limit first and tickets second, each with its own alert. _isInRaid blocks a
// second raid while one is under way, so every early return after it is set must clear it again;
// on the full path StartRaidLevel does so at its end.
void RaidLevelController::RaidLevel(int runs) {
    if (_isInRaid || !currentLevel || !gameStageDBModel) return;
    _isInRaid = true;
    numbRaid = runs;
    const int left = currentLevel->dailyPlay - gameStageDBModel->dailyPlay;
    if (left <= 0) {
        MapServices::Alert("Maximum daily play");
        _isInRaid = false;
        return;
    }
    // Without player data the count is 0, so the raid stops here.
    const int tickets = _myplayer ? _myplayer->raidTicket : 0;
    if (tickets <= 0) {
        // What is missing is a ticket, whatever the purse holds.
        MapServices::Alert(Tr("alert_no_raid_ticket"));
        _isInRaid = false;
        return;
    }
    // Replaces the number asked for with the number that can be run.
    numbRaid = RaidRuns(runs, left, _myplayer ? _myplayer->stamina : 0, currentLevel->stamina, tickets);
    shell::AnalyticsService::Shared().LogEvent("raid_ticket", {{"level_id", std::to_string(currentLevel->id)},
                                                               {"zone_id", std::to_string(currentLevel->zoneId)}});
    StartRaidLevel(numbRaid);
}

// Merges drops by ID: runs that roll 2 and then 1 of the same recipe leave one entry of 3. The
// result popup therefore shows one cell per recipe, and ClaimRecipe is called once for it.
void RaidLevelController::AddBonusRecipe(const data::BonusRecipe& recipe) {
    for (auto& r : listRecipeRaid)
        if (r.recipeID == recipe.recipeID) {
            r.numbRecipe += recipe.numbRecipe;
            return;
        }
    listRecipeRaid.push_back(recipe);
}

void RaidLevelController::AddBonusMaterial(const data::BonusMaterial& material) {
    for (auto& m : listItemsRaid)
        if (m.materialId == material.materialId) {
            m.numbMaterial += material.numbMaterial;
            return;
        }
    listItemsRaid.push_back(material);
}

// Carries out the raid in one call. All drops are rolled before anything is shown or paid, so the
// popup and the grants use the same totals. Coins, gems and tickets are settled and saved first,
// then recipes and materials are claimed from the merged lists.
void RaidLevelController::StartRaidLevel(int runs) {
    int coins = 0, gems = 0;
    // Each run rolls for itself, so three runs can give three different results, which are then
    // added up.
    for (int i = 0; i < runs; ++i) {
        coins += currentLevel->GetBonuRaidCoin();
        gems += currentLevel->GetBonusRaidGem();
        for (const auto& r : currentLevel->GetBonusRecipe()) AddBonusRecipe(r);
        for (const auto& m : currentLevel->GetListBonusMaterial()) AddBonusMaterial(m);
    }
    lastRaidRuns = runs;
    lastRaidCoins = coins;
    lastRaidGems = gems;
    // The result popup is made once and kept for later raids. It is a sibling of this popup, so
    // hiding this one does not hide the results.
    if (!raidPopup) {
        engine::GameObject* made = engine::Templates::Instantiate(raidPopupPrefabs, gameObject()->parent());
        if (made) {
            made->transform().localScale = {1, 1, 1};
            raidPopup = engine::Ref<engine::GameObject>(made);
            if (auto* popup = made->GetComponent<PopupRaid>()) _raidPopup = engine::Ref<PopupRaid>(popup);
        }
    }
    if (auto* popup = _raidPopup.get()) {
        popup->gameObject()->SetAsLastSibling();
        popup->Show(listRecipeRaid, listItemsRaid, coins, gems);
    }
    // Payment does not depend on the result popup, so a missing template does not cost the player
    // the rewards.
    if (_myplayer) {
        _myplayer->IncreaseMoney(coins, data::CurrencyDestination::Raid);
        _myplayer->IncreaseDiamond(gems, data::CurrencyDestination::Raid);
        _myplayer->raidTicket -= runs;
    }
    // Raids count against the same daily limit as Play: 1 used and 3 runs makes 4.
    gameStageDBModel->dailyPlay += runs;
    PlayerManager::GetInstance()->SavePlayerData();
    if (auto* panel = shell::IPlayerPanel::GetInstance()) panel->UpdatePlayerData();
    GameStageManager::GetInstance()->SaveGameStage(gameStageDBModel);
    for (const auto& r : listRecipeRaid) ClaimRecipe(r);
    for (const auto& m : listItemsRaid) rewards::GameItemManager::GetInstance()->ClaimItem(m);
    // Comes after the claims because it empties both lists. It also redraws the plays and tickets
    // just spent.
    UpdateData();
    _isInRaid = false;
}

// Adds a recipe drop to the player's own row for that craft. An unknown recipe is logged and
// skipped, and without player data nothing is granted.
void RaidLevelController::ClaimRecipe(const data::BonusRecipe& recipe) {
    auto definition = CraftManager::GetInstance()->GetCraftModelByID(recipe.recipeID);
    if (!definition) {
        engine::Log::Error("Raid recipe " + std::to_string(recipe.recipeID) + " has no definition; not granted");
        return;
    }
    auto* dm = GameDataManager::GetInstance();
    if (!dm->playerData) return;
    auto row = dm->playerData->GetCraftDBModel(definition->craftId);
    // The first drop of a craft creates its row at 0, so the addition below works for new and
    // known crafts alike. The craft also joins the list of new recipes, unless its ID is already
    // there.
    if (!row) {
        row = std::make_shared<data::CraftDBModel>();
        row->craftID = row->id = definition->craftId;
        row->craftNumb = 0;
        dm->playerData->listCraftModel.push_back(row);
        if (std::find(dm->listNewRecipeID.begin(), dm->listNewRecipeID.end(), row->craftID) ==
            dm->listNewRecipeID.end())
            dm->listNewRecipeID.push_back(row->craftID);
    }
    row->craftNumb += recipe.numbRecipe;
    // The shared definition repeats the owned count, so both must change together.
    definition->numbCraft = row->craftNumb;
    PlayerManager::GetInstance()->SaveCraft(row);
    shell::GameNotifiManager::GetInstance()->changeItemRecipe = true;
}

// Closes through the PopupController on this object if it has one; otherwise it just deactivates
// the object.
void RaidLevelController::ClosePopup() {
    if (auto* pc = GetComponent<shell::PopupController>()) {
        pc->ClosePopup();
        return;
    }
    gameObject()->SetActive(false);
}

}  // namespace quorvel::home
