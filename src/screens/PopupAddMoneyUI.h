#pragma once
// The short notice of what the player has just received: coins, gems,
// stamina and raid tickets, each row shown only for an amount above 0. A new
// notice stops the previous one's routine, so it is never cut short.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class PopupAddMoneyUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> coins, gems, stamina, raidTicket;
    engine::Ref<engine::ui::Text> lblCoins, lblGems, lblStamina, lblRaidTicket;
    std::vector<engine::Ref<engine::ui::Text>> lblVips;

    static constexpr float kRevealDelay = 0.2f;
    static constexpr float kShowSeconds = 1.5f;

    void SetAddMoney(int64_t _coins, int64_t _gems, int64_t _stamina, int64_t _raidTicket, const std::string& vipText);

private:
    engine::Routine Reveal(int64_t c, int64_t g, int64_t s, int64_t r);
    engine::RoutineHandle routine_;
};

}  // namespace quorvel::screens
