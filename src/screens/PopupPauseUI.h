#pragma once
// The labels of the battle's pause popup, and its zone-buff panel, shown
// while a zone run is on.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class PopupPauseUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> langHome, langContinue, langReplay, langTitle;
    // The zone-buff panel (may be absent).
    engine::Ref<engine::GameObject> zoneBuffInfoUI;

protected:
    void OnEnable() override;
};

}  // namespace quorvel::screens
