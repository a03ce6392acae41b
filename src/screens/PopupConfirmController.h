#pragma once
// The shared confirm popup: a title, a question, a yes and a no button. The
// yes button runs `yesAction` (callers close the popup from it); the no and
// close buttons close the popup and run `noAction`.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class PopupConfirmController : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblTitle;
    engine::Ref<engine::ui::Text> lblContent;
    engine::Ref<engine::ui::Text> lblYes;
    engine::Ref<engine::ui::Text> lblNo;
    std::function<void()> yesAction;
    std::function<void()> noAction;

    // The title (a default question when empty) and content when their
    // labels exist; the button labels only when the texts are not empty
    // (else they keep "yes" and "no").
    void ShowPopupConfirm(const std::string& title, const std::string& content, const std::string& btnYesTitle,
                          const std::string& btnNo);
    void OnYes();
    void OnNo();
};

}  // namespace quorvel::screens
