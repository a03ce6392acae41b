#include "app/Wiring.h"
#include "screens/MainController.h"
#include "screens/PopupAddMoneyUI.h"
#include "store/StoreServices.h"

namespace quorvel::app {

// The store reaches the popup host's shared popups through its slots.
void WireStore() {
    using screens::MainController;
    auto& store = store::StoreServices::Get();
    store.showPopupLoading = [](bool show) {
        if (auto* host = MainController::GetInstance()) host->ShowPopupLoading(show);
    };
    store.showAddMoney = [](int64_t coins, int64_t gems, int64_t stamina, int64_t raid, const std::string& vip) {
        auto* host = MainController::GetInstance();
        engine::GameObject* notice = host ? host->ShowPopupAddMoney() : nullptr;
        if (auto* ui = notice ? notice->GetComponent<screens::PopupAddMoneyUI>() : nullptr)
            ui->SetAddMoney(coins, gems, stamina, raid, vip);
    };
}

}  // namespace quorvel::app
