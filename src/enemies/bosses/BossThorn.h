#pragma once
// The mother thorn: it stands at a boss marker firing fans of thorns, and in
// turn fires a double fan, ties up the main hero and lays a clutch of eggs;
// then it vanishes and comes back at another marker.
#include <vector>

#include "enemies/bosses/BossPattern.h"
#include "enemies/bosses/ThornMoves.h"

namespace quorvel::enemies {

class BossThorn : public ThornMoves<BossPattern> {
public:
    std::vector<engine::Vector2> bossPos;

    void SetBossPos(const std::vector<engine::Vector2>& positions) override;
    void EnemyDie(engine::Vector2 direction) override;
    void EnemyHadStun() override;
    void ShowBossAfterInvisible();
    // Moves to another marker than the one it stands on (never the last one).
    void TakeUpMarker();

protected:
    engine::Routine BossUsedSkill() override;
    void SetHidden(bool hidden) override;
    void Voice(const char* sound) override;
    bool EggsNeedTheBoss() const override { return false; }
};

}  // namespace quorvel::enemies
