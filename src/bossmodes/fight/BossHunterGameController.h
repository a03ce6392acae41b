#pragma once
// Opens the boss panel of the fight 3 s after the scene starts.
#include "engine/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace quorvel::bossmodes {

class BossHunterGameController : public engine::Component {
public:
    static constexpr float kPanelDelay = 3;
    engine::GameObject* popupBossInfo = nullptr;

protected:
    void Start() override;
};

}  // namespace quorvel::bossmodes
