#pragma once
// The currency bar of the home hub: coins and gems, the gem-shop and gem
// exchange buttons. Every change of a currency refreshes it.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "shell/IPlayerPanel.h"

namespace quorvel::home {

class PlayerController : public engine::Component, public shell::IPlayerPanel {
public:
    engine::Ref<engine::ui::Text> lblMoney, lblGem, lblStamina;

    void UpdatePlayerData() override;
    void AddMoneyAction();
    void ExchangeAction();

protected:
    void Awake() override { engine::SceneInstance<shell::IPlayerPanel>::Publish(this, *this); }
    void OnEnable() override { UpdatePlayerData(); }
    void OnDestroy() override { engine::SceneInstance<shell::IPlayerPanel>::Withdraw(this); }
};

}  // namespace quorvel::home
