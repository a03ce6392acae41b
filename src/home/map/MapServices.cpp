#include "home/map/MapServices.h"

#include "engine/Log.h"

namespace quorvel::home {

void MapServices::Alert(const std::string& text) {
    if (auto& show = Get().showAlert) {
        show("", text);
        return;
    }
    engine::Log::Info("Alert: " + text);
}

void MapServices::AlertNoCoins() {
    if (auto& show = Get().showAlertNoCoins) {
        show();
        return;
    }
    engine::Log::Info("Alert: not enough coins");
}

void MapServices::AlertNoGem() {
    if (auto& show = Get().showAlertNoGem) {
        show();
        return;
    }
    engine::Log::Info("Alert: not enough gems");
}

}  // namespace quorvel::home
