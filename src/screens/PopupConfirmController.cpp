#include "screens/PopupConfirmController.h"

#include "engine/Log.h"
#include "shell/Lang.h"
#include "shell/PopupController.h"

namespace quorvel::screens {

void PopupConfirmController::ShowPopupConfirm(const std::string& title, const std::string& content,
                                              const std::string& btnYesTitle, const std::string& btnNo) {
    // A question asked without a title still gets one on its ribbon.
    if (auto* t = lblTitle.get())
        t->text = title.empty() ? shell::Lang::GetInstance()->getString("confirm_title") : title;
    if (auto* c = lblContent.get()) c->text = content;
    if (auto* y = lblYes.get(); y && !btnYesTitle.empty()) y->text = btnYesTitle;
    if (auto* n = lblNo.get(); n && !btnNo.empty()) n->text = btnNo;
    engine::Log::Info("Alert: " + content);
}

void PopupConfirmController::OnYes() {
    // The action may close this popup or open another; keep it alive for the call.
    auto action = yesAction;
    if (action) action();
}

void PopupConfirmController::OnNo() {
    auto action = noAction;
    if (auto* p = GetComponent<shell::PopupController>()) p->ClosePopup();
    if (action) action();
}

}  // namespace quorvel::screens
