/*
 * Hides itself on either choice and then passes the work to HomeServices. The labels are
 * translated again at each enable, so they follow the current language.
 */
#include "home/settings/PopupConfirmAccountUI.h"

#include <string>

#include "engine/GameObject.h"
#include "home/HomeServices.h"
#include "shell/Lang.h"

namespace quorvel::home {

namespace {
std::string Tr(const char* key) { return shell::Lang::GetInstance()->getString(key); }
void SetText(const engine::Ref<engine::ui::Text>& label, const char* key) {
    if (auto* t = label.get()) t->text = Tr(key);
}
}  // namespace

void PopupConfirmAccountUI::OnEnable() {
    SetText(lblAlert, "account_alert");
    SetText(lblOverwrite, "overwrite_data");
    SetText(lblGetData, "get_data");
}

void PopupConfirmAccountUI::OverwriteDataAction() {
    Close();
    // The callback captures nothing, so reporting the result does not depend on this popup, which
    // is already hidden when the sending starts.
    HomeServices::Get().keepDeviceSave(
        [](bool sent) { HomeServices::Get().showAlert("", Tr(sent ? "account_saved" : "sync_push_failed")); });
}

void PopupConfirmAccountUI::GetDataAction() {
    Close();
    HomeServices::Get().openCloudSaveChoice();
}

void PopupConfirmAccountUI::Close() { gameObject()->SetActive(false); }

}  // namespace quorvel::home
