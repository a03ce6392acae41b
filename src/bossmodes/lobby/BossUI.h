#pragma once
// One boss figure of the lobby: the hunter's skeleton with its star row and
// the taunts; 5 s after it shows, and then every 10 s, it plays its attack.
#include <memory>

#include "bossmodes/records/BossHunterModel.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::shell {
class SkeletonFigureUI;
}  // namespace quorvel::shell

namespace quorvel::bossmodes {

class BossChatControl;

class BossUI : public engine::Component {
public:
    engine::GameObject* starsObj = nullptr;
    BossChatControl* _bossChatControl = nullptr;
    int bossID = 1;
    std::shared_ptr<BossHunterModel> curBoss;
    std::string attack = "attack", idle = "idle";
    shell::SkeletonFigureUI* skeletonAnimation = nullptr;

    void SetBossHunterData(std::shared_ptr<BossHunterModel> boss);
    void ReloadData();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowBossAnim();
    void DrawStars();
    engine::RoutineHandle showBossAnim;
};

}  // namespace quorvel::bossmodes
