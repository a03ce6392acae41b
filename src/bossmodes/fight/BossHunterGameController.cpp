/*
 * Shows the boss panel after a delay, through its popup controller if it has one.
 */
#include "bossmodes/fight/BossHunterGameController.h"

#include "engine/GameObject.h"
#include "shell/PopupController.h"

namespace quorvel::bossmodes {

void BossHunterGameController::Start() {
    Invoke(
        [this] {
            // Checked when the delay ends, so the panel may be assigned after Start.
            if (!popupBossInfo) return;
            if (auto* pc = popupBossInfo->GetComponent<shell::PopupController>())
                pc->ShowPopup();
            else
                popupBossInfo->SetActive(true);
        },
        kPanelDelay);
}

}  // namespace quorvel::bossmodes
