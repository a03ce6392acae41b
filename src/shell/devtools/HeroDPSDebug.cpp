/*
 * Shows the damage total every frame and starts a one-second clock at the first positive total.
 * Start zeroes the shared total first, since a leftover value would start the clock at once. The
 * damage-per-second label changes only when UpgradeHeroDps is called.
 */
#include "shell/devtools/HeroDPSDebug.h"

#include <string>

#include "shell/HeroStatManager.h"

namespace quorvel::shell {
using namespace engine;

void HeroDPSDebug::Start() {
    engine::SceneInstance<HeroDPSDebug>::Publish(this, *this);
    HeroStatManager::GetInstance()->totolDamage = 0;
}

void HeroDPSDebug::Update() {
    const int64_t total = HeroStatManager::GetInstance()->totolDamage;
    if (auto* t = lbTotalDamage.get()) t->text = std::to_string(total);
    if (total > 0 && !isStartCounter) {
        // The flag keeps later frames from starting a second clock, which would count double.
        isStartCounter = true;
        StartCoroutine(Count());
    }
}

Routine HeroDPSDebug::Count() {
    for (;;) {
        co_await WaitSeconds(1.0f);
        ++couterTime;
        if (auto* t = lblTime.get()) t->text = std::to_string(couterTime) + "s";
    }
}

void HeroDPSDebug::UpgradeHeroDps(int64_t dps) {
    if (auto* t = lblDPS.get()) t->text = std::to_string(dps);
}

}  // namespace quorvel::shell
