/*
 * Runs the choice of one buff between two stages of a zone run. ShowEffect shuffles the offered
 * configs, deals them into the slots and preselects the first, and OnSelectBuff overwrites that
 * choice. NextStageAction then hands the choice to ZoneModeController, moves its stage counter on
 * and opens the following stage, or the home scene if none follows or it fails to load.
 */
#include "battle/SelectBuffUI.h"

#include <algorithm>
#include <utility>

#include "battle/SceneChange.h"
#include "battle/SelectBuffItem.h"
#include "data/GameDataManager.h"
#include "data/GameStageManager.h"
#include "data/MapManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace quorvel::battle {

using data::GameDataManager;
using data::GameStageManager;

std::vector<ZoneModeBuffConfig> SelectBuffUI::Shuffled(const ZoneModeBuffAsset& asset) {
    std::vector<std::pair<float, ZoneModeBuffConfig>> keyed;
    for (const auto& config : asset.buffList) keyed.emplace_back(engine::Random::Shared().Value(), config);
    // Comparing the keys alone means configs need no ordering of their own; equal keys keep the
    // asset's order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ZoneModeBuffConfig> out;
    for (auto& [key, config] : keyed) out.push_back(std::move(config));
    return out;
}

void SelectBuffUI::Deal(const std::vector<ZoneModeBuffConfig>& configs, const std::vector<SelectBuffItem*>& slots) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        // With three slots and two configs, slot 2 is hidden and its old content left as it was.
        slots[i]->gameObject()->SetActive(i < configs.size());
        if (i < configs.size()) slots[i]->SetUI(configs[i]);
    }
}

void SelectBuffUI::ShowEffect() {
    const auto configs = Shuffled(Asset());
    Deal(configs, buffItemList);
    // Cleared first, so that an empty offer does not leave an earlier choice for NextStageAction
    // to add again.
    chooseBuff.reset();
    if (!configs.empty() && !buffItemList.empty()) chooseBuff = configs.front();
}

void SelectBuffUI::OnSelectBuff(const ZoneModeBuffConfig& config) { chooseBuff = config; }

void SelectBuffUI::NextStageAction() {
    auto* zone = ZoneModeController::GetInstance();
    if (chooseBuff) zone->AddBuff(chooseBuff->MakeBuff());
    zone->NextZone();
    auto* dm = GameDataManager::GetInstance();
    auto won = dm->curLevelSelect;
    auto next = won ? GameStageManager::GetInstance()->GetNextLevel(won->id, won->zoneID) : nullptr;
    // Stored even when null, so that no finished stage stays selected once the run has ended.
    dm->curLevelSelect = next;
    if (!next) {
        GoToScene(dm->HomeScene);
        return;
    }
    std::shared_ptr<data::LevelModel> level;
    try {
        level = data::MapManager::GetInstance()->GetLevel(next);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The next stage of the run did not load: ") + e.what());
        GoToScene(dm->HomeScene);
        return;
    }
    level->leveMode = data::LevelMode::Easy;
    dm->levelSelect = level;
    GameStageManager::GetInstance()->GetGameStage(level->zoneId, level->id);
    GoToSceneFast("GamePlayScene");
}

}  // namespace quorvel::battle
