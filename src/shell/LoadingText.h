#pragma once
// A label that cycles through texts on real time while its object is shown.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::shell {

class LoadingText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _text;
    std::vector<std::string> _arrayString;
    float _startDelay = 0.5f;
    float _changeTextDelay = 0.5f;

    // Starts the cycle again.
    void Loading();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Cycle();
};

}  // namespace quorvel::shell
