#include "app/Wiring.h"
#include "battle/IBattleHud.h"
#include "battle/SkillGroupUI.h"
#include "data/PlayerManager.h"
#include "shell/ShellServices.h"

namespace quorvel::app {

void WireShell() {
    auto& shell = ShellServices::Get();
    // The game clock's per-second tick saves the profile through the store.
    shell.savePlayerData = [] {
        if (auto* store = GameSession::Current().Find<data::PlayerManager>()) store->SavePlayerData();
    };
    shell.resetSkills = [] {
        auto* group = battle::SkillGroupUI::GetInstance();
        if (!group) return;
        for (battle::ISkillButton* button : group->buttons)
            if (button) button->ResetCooldown();
    };
}

}  // namespace quorvel::app
