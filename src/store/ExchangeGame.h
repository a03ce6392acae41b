#pragma once
// The gem exchange: gems for stamina, raid tickets or one of three coin
// bundles; stamina and coins grow with the zone, the gem prices are fixed.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::store {

class ExchangeItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblAmount, lblGem;
    void SetExchangeData(int64_t amount, int64_t gem);
};

class ExchangeGame : public engine::Component {
public:
    int stamina = 100;
    int staminaGem = 50;
    int raidTicket = 10;
    int raidTicketGem = 30;
    std::array<int64_t, 3> coins{2000, 20000, 200000};
    std::array<int64_t, 3> coinsGems{10, 100, 1000};
    engine::Ref<ExchangeItemUI> staminaUI, raidTicketUI;
    std::array<engine::Ref<ExchangeItemUI>, 3> coinsUI;
    engine::Ref<engine::ui::Text> lblStamina;
    std::array<engine::Ref<engine::ui::Text>, 3> lblCoins;
    engine::Ref<engine::ui::Text> langRaidTicket, langSmallCoins, langMediumCoins, langBigCoins;

    // Coins of bundle i in the player's zone.
    int64_t BundleCoins(int i) const;
    void LoadLanguage();
    void ExchangeStamina();
    void ExchangeRaidTicket();
    // 0, 1 or 2; -1 is the developer tools' free grant (absent from a release build).
    void ExchangeCoins(int index);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Labels();
    void Done(int64_t coins, int64_t staminaGot, int64_t raid);
};

}  // namespace quorvel::store
