#pragma once
// A floating number or text over a hit: pops, rises one unit and fades, then
// goes back to its pool. Criticals are larger and gold.
#include <string>

#include "engine/Component.h"

namespace engine {
class TextRenderer;
}  // namespace engine

namespace quorvel::battle {

class DamageText : public engine::Component {
public:
    engine::TextRenderer* label = nullptr;
    float lifeTime = 0.7f;

    void Show(int damage, bool isCrit);
    void Show(const std::string& content, bool isCrit);

private:
    engine::Routine Float();
    engine::RoutineHandle running_;
};

}  // namespace quorvel::battle
