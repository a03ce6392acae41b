/*
 * Shows the opponent's damage total while the component is enabled, redrawing it on each
 * OnUpdateOpponentDamage signal.
 */
#include "bossmodes/pvp/BossPVPOpponentDamageUI.h"

#include "bossmodes/pvp/BossPVPManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/VqHelper.h"

namespace quorvel::bossmodes {

void BossPVPOpponentDamageUI::Start() {
    if (!BossPVPManager::InBossPvp()) gameObject()->SetActive(false);
}

void BossPVPOpponentDamageUI::OnEnable() {
    if (auto* pvp = BossPVPManager::Instance) {
        token_ = pvp->opponentController->OnUpdateOpponentDamage.Connect([this](int64_t total) { Show(total); });
        // The signal reports later changes only, so the total reached before enabling is drawn
        // here.
        Show(pvp->opponentController->damage);
    }
}

void BossPVPOpponentDamageUI::OnDisable() {
    // The manager may already be gone at this point, and a token of 0 means nothing was connected.
    if (auto* pvp = BossPVPManager::Instance; pvp && token_)
        pvp->opponentController->OnUpdateOpponentDamage.Disconnect(token_);
    token_ = 0;
}

void BossPVPOpponentDamageUI::Show(int64_t total) {
    if (tmpDamage) tmpDamage->text = shell::VqHelper::FormatNumber(static_cast<double>(total));
}

}  // namespace quorvel::bossmodes
