#pragma once
// The opponent's running damage total in a boss PvP fight.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::bossmodes {

class BossPVPOpponentDamageUI : public engine::Component {
public:
    engine::ui::Text* tmpDamage = nullptr;
    void Show(int64_t total);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SignalToken token_ = 0;
};

}  // namespace quorvel::bossmodes
