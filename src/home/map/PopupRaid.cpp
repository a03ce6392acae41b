/*
 * Lays out raid rewards in pooled grid cells and reveals them over time. The long Show resets the
 * pool, fills one cell per reward with its content hidden, opens the popup and starts Reveal,
 * which hands the cells one at a time to the presenter and then closes the popup.
 * _rewardGridChilds holds the current layout in reveal order, and _isDone tells when the last
 * reward is out.
 */
#include "home/map/PopupRaid.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "home/map/RaidRewardCell.h"
#include "home/map/RaidRewardShower.h"

namespace quorvel::home {

// Reuses the first unused cell before making a new one. It returns null without a factory or grid,
// and the caller then skips that reward's cell.
RaidRewardCell* PopupRaid::FreeCell() {
    for (RaidRewardCell* cell : _rewardCells)
        if (cell && !cell->IsUsed()) return cell;
    if (!_raidRewardPrefab || !_rewardGrid) return nullptr;
    RaidRewardCell* made = _raidRewardPrefab(_rewardGrid.get());
    if (made) _rewardCells.push_back(made);
    return made;
}

void PopupRaid::Show(const std::vector<data::BonusRecipe>& recipes, const std::vector<data::BonusMaterial>& materials,
                     int coin, int gem) {
    _isDone = false;
    for (RaidRewardCell* cell : _rewardCells)
        if (cell) cell->Reset();
    _rewardGridChilds.clear();
    auto place = [this](RaidRewardCell* cell) {
        cell->ShowAllUI(false);
        // Reused cells may stand anywhere in the grid; moving each to the end makes the grid
        // follow the filling order.
        cell->gameObject()->SetAsLastSibling();
        _rewardGridChilds.push_back(cell);
        cell->Show(true);
    };
    if (coin > 0)
        if (RaidRewardCell* cell = FreeCell()) {
            cell->SetData(false, coin);
            place(cell);
        }
    if (gem > 0)
        if (RaidRewardCell* cell = FreeCell()) {
            cell->SetData(true, gem);
            place(cell);
        }
    for (const auto& r : recipes)
        if (RaidRewardCell* cell = FreeCell()) {
            cell->SetData(r);
            place(cell);
        }
    for (const auto& m : materials)
        if (RaidRewardCell* cell = FreeCell()) {
            cell->SetData(m);
            place(cell);
        }
    // Cells this layout left hidden stay in the grid but leave the pool.
    std::erase_if(_rewardCells, [](RaidRewardCell* cell) { return !cell || !cell->gameObject()->activeSelf(); });
    Show(true);
    StartCoroutine(Reveal());
}

void PopupRaid::Show(bool show) {
    if (gameObject()->activeSelf() == show) return;
    gameObject()->SetActive(show);
}

engine::Routine PopupRaid::Reveal() {
    co_await engine::WaitRealtime(_burningDuration);
    // A copy, because Show may clear and refill the member while this coroutine is suspended.
    const std::vector<RaidRewardCell*> cells = _rewardGridChilds;
    for (RaidRewardCell* cell : cells) {
        if (RaidRewardShower* presenter = _raidRewardPresenter.get()) {
            presenter->ShowReward(cell);
            // Only `this` in the predicate: the awaited temporary must hold nothing that counts references.
            co_await engine::WaitUntil([this] {
                RaidRewardShower* p = _raidRewardPresenter.get();
                return !p || !p->IsBusy();
            });
        }
        co_await engine::WaitRealtime(0.5f);
        cell->ShowAllUI(true);
    }
    // Done is reported a second before the popup closes. With three cells and no presenter that is
    // 4 + 3 x 0.5 = 5.5 seconds after the start.
    _isDone = true;
    co_await engine::WaitRealtime(1.0f);
    Show(false);
}

}  // namespace quorvel::home
