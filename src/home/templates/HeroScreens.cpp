/*
 * Gathers the six family registrations behind RegisterHeroScreens, so callers need one call; a new
 * family has to be declared and called here.
 */
#include "home/templates/HeroScreens.h"

namespace quorvel::home {

// Each family registers its own templates.
void RegisterHeroPopups();
void RegisterAllyScreens();
void RegisterItemScreens();
void RegisterCraftScreens();
void RegisterSellScreens();
void RegisterUpgradePopup();

void RegisterHeroScreens() {
    RegisterHeroPopups();
    RegisterAllyScreens();
    RegisterItemScreens();
    RegisterCraftScreens();
    RegisterSellScreens();
    RegisterUpgradePopup();
}

}  // namespace quorvel::home
