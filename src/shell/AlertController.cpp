/*
 * Writes an alert's texts into whichever labels exist and logs its content, or passes a quit
 * request to the device.
 */
#include "shell/AlertController.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "shell/Lang.h"

namespace quorvel::shell {

void AlertController::ShowAlert(const std::string& title, const std::string& content) {
    if (auto* t = lblTitle.get()) t->text = title;
    if (auto* c = lblContent.get()) c->text = content;
    // Looked up on each call, so the text is the one Lang gives at that moment.
    if (auto* c = lblClose.get()) c->text = Lang::GetInstance()->getString("close");
    engine::Log::Info("Alert: " + content);
}

void AlertController::QuitGameAction() {
    engine::Log::Info("Quit game");
    engine::Device::RequestQuit();
}

}  // namespace quorvel::shell
