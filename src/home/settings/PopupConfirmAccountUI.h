#pragma once
// The account confirm popup of the profile card: the logged-in account keeps
// a saved game on the server, and the player chooses which one stands —
// this device's game (sent up as the account's) or the server's (the
// cloud-save choice, where the two are shown side by side).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::home {

class PopupConfirmAccountUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblAlert, lblOverwrite, lblGetData;

    void OverwriteDataAction();
    void GetDataAction();
    void Close();

protected:
    void OnEnable() override;
};

}  // namespace quorvel::home
