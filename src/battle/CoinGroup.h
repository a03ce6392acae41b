#pragma once
// The HUD's counter of coins picked up in the battle: counts up to a new
// total over half a second with a pulse.
#include "engine/Component.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace quorvel::battle {

class CoinGroup : public engine::Component {
public:
    engine::ui::Text* _textContent = nullptr;
    float _duration = 0.5f;
    int _score = 0;

    void SetText(int target);

private:
    engine::Routine Count(int target);
    engine::RoutineHandle counter_;
};

}  // namespace quorvel::battle
