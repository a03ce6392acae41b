#pragma once
// The buff choice inside the win popup of a zone run: a few random buff kinds
// in its slots, the first one chosen until the player picks another; the
// continue button adds the chosen buff and starts the run's next stage.
#include <optional>
#include <vector>

#include "battle/ZoneModeBuffAsset.h"
#include "engine/Component.h"

namespace quorvel::battle {

class SelectBuffItem;

class SelectBuffUI : public engine::Component {
public:
    // The kinds offered; empty: the shared asset.
    const ZoneModeBuffAsset* buffAsset = nullptr;
    std::vector<SelectBuffItem*> buffItemList;
    std::optional<ZoneModeBuffConfig> chooseBuff;

    // Deals random kinds into the slots and chooses slot 0's.
    void ShowEffect();
    void OnSelectBuff(const ZoneModeBuffConfig& config);
    // Adds the chosen buff, moves the run on a stage and loads it (home when
    // no stage follows). Follow-up stages are played on Easy, whatever their
    // daily plays.
    void NextStageAction();

    // The asset's configs in random order (each gets its own random key).
    static std::vector<ZoneModeBuffConfig> Shuffled(const ZoneModeBuffAsset& asset);
    // Deals `configs` into `slots`, slot i taking config i.
    static void Deal(const std::vector<ZoneModeBuffConfig>& configs, const std::vector<SelectBuffItem*>& slots);

private:
    const ZoneModeBuffAsset& Asset() const { return buffAsset ? *buffAsset : *ZoneModeBuffAsset::GetInstance(); }
};

}  // namespace quorvel::battle
