#pragma once
// The damage meter: the total damage, the seconds since the first hit and
// the main hero's damage per second.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"
#include "engine/ui/Text.h"

namespace quorvel::shell {

class HeroDPSDebug : public engine::Component {
public:
    static HeroDPSDebug* GetInstance() { return engine::SceneInstance<HeroDPSDebug>::Get(); }
    engine::Ref<engine::ui::Text> lblDPS, lblTime, lbTotalDamage;
    int couterTime = 0;
    bool isStartCounter = false;

    void UpgradeHeroDps(int64_t dps);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine Count();
};

}  // namespace quorvel::shell
