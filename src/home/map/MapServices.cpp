/*
 * Passes the screens' alerts to the shared service slots, plain texts with an empty title.
 */
#include "home/map/MapServices.h"

namespace quorvel::home {

void MapServices::Alert(const std::string& text) { Get().showAlert("", text); }

void MapServices::AlertNoCoins() { Get().showAlertNoCoins(); }

void MapServices::AlertNoGem() { Get().showAlertNoGem(); }

}  // namespace quorvel::home
