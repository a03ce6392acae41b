/*
 * Gives the shell two callbacks into the layers above it, one that saves the player's profile and
 * one that resets the skill cooldowns. Each does nothing while the object it looks up is absent.
 */
#include "app/Wiring.h"
#include "battle/IBattleHud.h"
#include "battle/SkillGroupUI.h"
#include "data/PlayerManager.h"
#include "shell/ShellServices.h"

namespace quorvel::app {

void WireShell() {
    auto& services = shell::ShellServices::Get();
    // The game clock's per-second tick saves the profile through the store.
    services.savePlayerData = [] {
        if (auto* store = shell::GameSession::Current().Find<data::PlayerManager>()) store->SavePlayerData();
    };
    services.resetSkills = [] {
        auto* group = battle::SkillGroupUI::GetInstance();
        if (!group) return;
        for (battle::ISkillButton* button : group->buttons)
            if (button) button->ResetCooldown();
    };
}

}  // namespace quorvel::app
