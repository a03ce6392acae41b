#pragma once
// The raid result: the rewards of a raid laid out as a grid of hidden cells
// (coins, gems, recipes, materials), revealed one by one after a first pause
// by the flying presenter; the popup closes itself a second after the last.
// It only presents: the raid has granted everything already.
#include <functional>
#include <vector>

#include "data/LevelModel.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace quorvel::home {

class RaidRewardCell;
class RaidRewardShower;

class PopupRaid : public engine::Component {
public:
    float _burningDuration = 4;
    engine::Ref<engine::GameObject> _rewardGrid;
    std::vector<RaidRewardCell*> _rewardGridChilds;
    // Makes one cell under the grid.
    std::function<RaidRewardCell*(engine::GameObject* grid)> _raidRewardPrefab;
    engine::Ref<RaidRewardShower> _raidRewardPresenter;
    std::vector<RaidRewardCell*> _rewardCells;

    void Show(const std::vector<data::BonusRecipe>& recipes, const std::vector<data::BonusMaterial>& materials,
              int coin, int gem);
    void Show(bool show);
    bool IsDone() const { return _isDone; }

private:
    RaidRewardCell* FreeCell();
    engine::Routine Reveal();

    bool _isDone = true;
};

}  // namespace quorvel::home
