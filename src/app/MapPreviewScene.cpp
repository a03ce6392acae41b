/*
 * Registers preview scenes that share one builder: it makes a canvas and attaches a component
 * holding the scene's name. When that component starts, a coroutine loads the game on the preview
 * save, overwrites part of the progress with fixed demo values, and only then builds the screen
 * chosen by name. The order matters, because the demo values are written into player data that the
 * load has to provide, and the screens are built from the singletons filled by both steps. If the
 * load fails, the canvas stays empty.
 */
#include "app/MapPreviewScene.h"

#include <functional>
#include <string>

#include "app/PreviewSave.h"
#include "battle/BattleNames.h"
#include "battle/BattlePopups.h"
#include "battle/GamePopupInGameController.h"
#include "battle/PopupWinController.h"
#include "battle/SelectBuffUI.h"
#include "battle/ZoneBuffInfoUI.h"
#include "battle/ZoneModeBuffAsset.h"
#include "battle/ZoneModeController.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "data/PlayerData.h"
#include "data/PlayerManager.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "home/HomeNames.h"
#include "home/map/MapSelectorCell.h"
#include "home/map/MapTemplates.h"
#include "home/map/MapZoneUI.h"
#include "home/map/PopupRaid.h"
#include "shell/ScreenKit.h"

namespace quorvel::app {
namespace {

using namespace engine;
namespace templates = quorvel::home::templates;
using data::GameDataManager;

// Progress worth looking at: zones 1 and 2 cleared, zone 3 at stage 4.
void DemoProgress() {
    // Must run after the load, since the player data is dereferenced here without a check.
    auto* dm = GameDataManager::GetInstance();
    auto& player = *dm->playerData->_playerdata;
    player.zoneID = 3;
    player.stageID = 4;
    player.raidTicket = 24;
    player.stamina = 96;
    auto* stages = data::GameStageManager::GetInstance();
    const int stars[] = {3, 3, 2, 3, 3, 1, 3, 2, 3, 3};
    for (int zone = 1; zone <= 3; ++zone) {
        // Stages past the fourth in zone 3 are not touched and keep what the load gave them.
        const int last = zone < 3 ? 10 : 4;
        for (int stage = 1; stage <= last; ++stage) {
            auto row = stages->GetGameStage(zone, stage);
            // The sum of stage and zone picks the stars, so neighbouring zones show shifted
            // patterns: 1-4 reads index 5 and gets 1 star, 3-4 reads index 7 and gets 2. Level 2-7
            // would read index 9 for 3 stars but is forced to 0, which puts a level without stars
            // among the played ones.
            row->numbStar = zone == 2 && stage == 7 ? 0 : stars[(stage + zone) % 10];
            // Cycles through 1, 2, 0 along the stages, so the levels differ in their daily count.
            row->dailyPlay = stage % 3;
            row->easyMode = 1;
            row->normalMode = zone == 1 ? 1 : 0;
            stages->SaveGameStage(row);
        }
    }
    stages->curZonePlay = 3;
    data::PlayerManager::GetInstance()->SavePlayerData();
}

GameObject* Canvas(const char* name) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<ui::Canvas>();
    return root;
}

// Hands back two results: the save entry through the reference and the level as the return value.
// Without an entry the level is null too.
std::shared_ptr<data::LevelModel> Level(int zone, int stage, std::shared_ptr<data::LevelSaveModel>& entry) {
    entry = GameDataManager::GetInstance()->GetListLevelSave().GetLevel(zone, stage);
    return entry ? data::MapManager::GetInstance()->GetLevel(entry) : nullptr;
}

// Sets the win popup's parts by hand, as no battle has run to fill it: all stars lit, rewards
// hidden, and of the buttons handled here only the continue button left on beside the buff choice.
void ShowWinWithBuffChoice(GameObject* canvas) {
    battle::RegisterBattlePopups();
    GameObject* popup = Templates::Instantiate(battle::templates::kPopupWin, canvas);
    auto* win = popup ? popup->GetComponent<battle::PopupWinController>() : nullptr;
    if (!win) return;
    popup->SetActive(true);
    for (auto* star : win->listStar) star->SetActive(true);
    win->rewardObj->SetActive(false);
    win->buttonObj->SetActive(true);
    for (auto* b : {win->btnHome, win->btnNextLevel, win->btnX2Coins, win->btnUnlockMode}) b->SetActive(false);
    win->btnContinue->SetActive(true);
    win->selectBuffUI->gameObject()->SetActive(true);
    win->selectBuffUI->ShowEffect();
}

void ShowPauseWithBuffs(GameObject* canvas) {
    auto* zone = battle::ZoneModeController::GetInstance();
    // The reset comes before the flag and the buffs, so that the run starts from a clean mode and
    // keeps what is set afterwards.
    zone->ResetMode();
    zone->isInZoneMode = true;
    const auto& asset = *battle::ZoneModeBuffAsset::GetInstance();
    // Damage is listed twice so that the same buff is added a second time; a type without a config
    // is skipped.
    const battle::ZoneModeBuffType picks[] = {battle::ZoneModeBuffType::Damage, battle::ZoneModeBuffType::Damage,
                                              battle::ZoneModeBuffType::MaxHp, battle::ZoneModeBuffType::atkSpeed};
    for (auto type : picks)
        if (const auto* config = asset.GetBuff(type)) zone->AddBuff(config->MakeBuff());
    GameObject* hostObj = GameObject::Create("PopupHost", canvas);
    hostObj->AddComponent<ui::RectTransform>()->Stretch();
    auto* host = hostObj->AddComponent<battle::GamePopupInGameController>();
    // The host has to own its pause popup before it is told to show it.
    host->popupPause = battle::BuildPausePopup(*host);
    host->ShowPopupPause();
}

// The stand-alone buff choice of a zone run, opened through the battle's popup host.
void ShowBuffPopup(GameObject* canvas) {
    auto* zone = battle::ZoneModeController::GetInstance();
    zone->ResetMode();
    zone->isInZoneMode = true;
    battle::RegisterBattlePopups();
    GameObject* hostObj = GameObject::Create("PopupHost", canvas);
    hostObj->AddComponent<ui::RectTransform>()->Stretch();
    hostObj->AddComponent<battle::GamePopupInGameController>()->ShowPopupEffect();
}

// The screens lie above the hub's tab bar, as they do in the hub; a wooden
// strip stands for the bar.
GameObject* ScreenArea(GameObject* canvas) {
    using K = quorvel::shell::ScreenKit;
    // The strip takes the height the screen area leaves of 1920, so the two together fill the
    // canvas.
    GameObject* bar = K::Place(canvas, "TabbarArea", 0, quorvel::home::kScreenAreaHeight, 1080,
                               1920 - quorvel::home::kScreenAreaHeight);
    K::AddSliced(bar, "panel_wood", K::kPanelBorder, 0.6f);
    return K::Place(canvas, "Screens", 0, 0, 1080, quorvel::home::kScreenAreaHeight);
}

void Show(const std::string& scene, GameObject* canvas) {
    using namespace quorvel::home;
    if (scene == "CastleScreen") {
        Templates::Instantiate(templates::kCastleScreen, ScreenArea(canvas));
        return;
    }
    if (scene == "OldLevelList") {
        // The player's own zone, with its current stage open.
        if (GameObject* list = Templates::Instantiate(templates::kOldLevelList, ScreenArea(canvas))) {
            // The third toggle matches zone 3 of the demo progress; with fewer than three toggles
            // the list keeps its initial tab.
            auto tabs = list->GetComponentsInChildren<ui::Toggle>(true);
            if (tabs.size() >= 3) tabs[2]->SetIsOn(true);
        }
        return;
    }
    if (scene == "ZoneBuffChoice") {
        ShowWinWithBuffChoice(canvas);
        return;
    }
    if (scene == "MaterialSources") {
        GameObject* popup = Templates::Instantiate(templates::kMaterialSources, canvas);
        auto* list = popup ? popup->GetComponent<quorvel::home::IMaterialSources>() : nullptr;
        auto item = GameDataManager::GetInstance()->GetItemWithId(605);
        // Leaves before activation when the popup's component or the item is not found.
        if (!list || !item) return;
        popup->SetActive(true);
        list->SetItemId(*item);
        return;
    }
    if (scene == "ZoneBuffPause") {
        ShowPauseWithBuffs(canvas);
        return;
    }
    if (scene == "ZoneBuffPopup") {
        ShowBuffPopup(canvas);
        return;
    }
    // Names not handled above end here, so WorldMap needs no branch of its own, and a misspelt
    // name would also show the plain map.
    GameObject* map = Templates::Instantiate(templates::kWorldMap, ScreenArea(canvas));
    if (scene == "ZonePopup" && map) {
        for (auto* cell : map->GetComponentsInChildren<MapSelectorCell>(true))
            if (cell->zoneID == 3) {
                cell->Refresh();
                // Goes through the cell's own button rather than building the popup here.
                cell->btnSelect->Press();
            }
    }
    std::shared_ptr<data::LevelSaveModel> entry;
    // RaidResult opens the level popup as well, so its result lies over the same screen as
    // RaidLevel. Level 3-2 carries 1 star and a daily count of 2 from the demo progress.
    if (scene == "RaidLevel" || scene == "RaidResult") {
        auto level = Level(3, 2, entry);
        OpenRaidLevelPopup(level, entry, map);
    }
    if (scene == "RaidResult") {
        // Parented to the canvas rather than the map, so it is not confined to the area above the
        // strip.
        GameObject* result = Templates::Instantiate(templates::kRaidResultPopup, canvas);
        auto* popup = result ? result->GetComponent<PopupRaid>() : nullptr;
        if (!popup) return;
        // Set before Show so that the value is in place when the popup starts.
        popup->_burningDuration = 0.5f;
        data::BonusRecipe recipe;
        recipe.recipeID = 11;
        recipe.numbRecipe = 2;
        std::vector<data::BonusMaterial> materials;
        for (int id : {601, 605, 612}) {
            data::BonusMaterial m;
            m.materialId = id;
            // Gives small amounts from the ids: 7 for 601, 4 for 605 and 4 for 612.
            m.numbMaterial = id % 7 + 1;
            materials.push_back(m);
        }
        popup->Show({recipe}, materials, 4200, 12);
    }
}

// Loads the game as a start would, on a save of its own, then shows the screen.
class MapPreview : public Component {
public:
    std::string scene;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        // Lives in the coroutine's frame, so the reference passed to the load stays valid while
        // this coroutine is suspended.
        bool loaded = false;
        co_await LoadGameOnPreviewSave(PreviewSaveFolder(), false, loaded);
        if (!loaded) co_return;
        DemoProgress();
        Show(scene, gameObject());
    }
};

}  // namespace

void RegisterMapPreviewScenes() {
    // These names must match the strings compared in Show.
    for (const char* name : {"WorldMap", "ZonePopup", "RaidLevel", "RaidResult", "CastleScreen", "OldLevelList",
                             "ZoneBuffChoice", "ZoneBuffPause", "ZoneBuffPopup", "MaterialSources"}) {
        // The callback runs after the loop has moved on, so it captures its own copy of the name.
        const std::string scene = name;
        SceneManager::Register(scene, [scene](Scene&) {
            GameObject* canvas = Canvas("Preview Canvas");
            // The name is assigned after the component is added; Run reads it only once the load
            // is done.
            canvas->AddComponent<MapPreview>()->scene = scene;
        });
    }
}

}  // namespace quorvel::app
