#pragma once
// Put on a popup that opens over a screen: while the popup is open, the
// screen's own title and close button (`target`) step aside, so that only
// one close button shows at a time.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace quorvel::home {

class HideWhileOpen : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;

protected:
    void OnEnable() override {
        if (engine::GameObject* g = target.get()) g->SetActive(false);
    }
    void OnDisable() override {
        if (engine::GameObject* g = target.get()) g->SetActive(true);
    }
};

}  // namespace quorvel::home
