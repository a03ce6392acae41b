#pragma once
// The buff kinds a zone run offers between stages: one config per kind with
// its value, texts and icon, read from the "data/ZoneModeBuff" resource.
#include <memory>
#include <string>
#include <vector>

#include "battle/ZoneModeController.h"
#include "data/GameEnums.h"
#include "engine/JsonMapping.h"

namespace quorvel::battle {

class ZoneModeBuffConfig {
public:
    ZoneModeBuffType buffType = ZoneModeBuffType::atkSpeed;
    // Text keys; the description's {0} receives buffValue x 100.
    std::string buffName;
    std::string description;
    std::string title;
    // A fraction: 0.1 is 10 %.
    float buffValue = 0;
    // A sprite path ("battle/buff_damage").
    std::string icon;

    // A picked buff of this kind (count 1).
    ZoneModeBuff MakeBuff() const;
};

class ZoneModeBuffAsset {
public:
    std::vector<ZoneModeBuffConfig> buffList;

    // The first config of that kind, or null.
    const ZoneModeBuffConfig* GetBuff(ZoneModeBuffType type) const;

    // The asset of the run, loaded on first use; an asset that does not load
    // logs once and stays empty. (Tests put in their own through the session.)
    static const ZoneModeBuffAsset* GetInstance();
};

}  // namespace quorvel::battle

QUORVEL_ENUM_NAMES(quorvel::battle::ZoneModeBuffType, {"atkSpeed", quorvel::battle::ZoneModeBuffType::atkSpeed},
                   {"Damage", quorvel::battle::ZoneModeBuffType::Damage},
                   {"Regen", quorvel::battle::ZoneModeBuffType::Regen},
                   {"MaxHp", quorvel::battle::ZoneModeBuffType::MaxHp})
QUORVEL_JSON_FIELDS(quorvel::battle::ZoneModeBuffConfig,
                    QJF(buffType) QJF(buffName) QJF(description) QJF(title) QJF(buffValue) QJF(icon))
QUORVEL_JSON_FIELDS(quorvel::battle::ZoneModeBuffAsset, QJF(buffList))
