#pragma once
// The labels of the popup host's money popup.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class PopupMoneyUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> langGem, langBonusPack, langSpecialPack;

protected:
    void OnEnable() override;
};

}  // namespace quorvel::screens
