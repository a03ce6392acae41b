#pragma once
// Fills the labels of the shared alert popups (the plain alert, the no-gem
// and no-coin alerts, the quit popup). Each alert's text is logged as
// "Alert: <text>". Its quit action leaves the app.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::shell {

class AlertController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblTitle;
    engine::Ref<engine::ui::Text> lblContent;
    engine::Ref<engine::ui::Text> lblClose;

    // Each label only when it exists; the close label reads "close".
    void ShowAlert(const std::string& title, const std::string& content);
    // Leaves the app: the device's quit (the desktop window closes).
    void QuitGameAction();
};

}  // namespace quorvel::shell
