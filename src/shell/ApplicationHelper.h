#pragma once
// Prepares the analytics service when its object starts, posts named
// analytics events, and offers null-safe setters for labels and objects.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "shell/AnalyticsService.h"

namespace quorvel::shell {

class ApplicationHelper : public engine::Component {
public:
    // The analytics service's handle; empty until the service is ready.
    AnalyticsService* mApp = nullptr;

    static void PostAnalyticsEvent(const std::string& eventName);
    static void PostAnalyticsEvent(const std::string& eventName, const AnalyticsService::Parameters& parameters);

    // Sets a label's text when the label exists (any label type with a
    // SetText function or a `text` member).
    template <class Label>
    static void SetText(Label* txtObj, const std::string& txtMsg) {
        if (!txtObj) return;
        if constexpr (requires { txtObj->SetText(txtMsg); })
            txtObj->SetText(txtMsg);
        else
            txtObj->text = txtMsg;
    }
    static void SetActive(engine::GameObject* objParam, bool status) {
        if (objParam) objParam->SetActive(status);
    }
    // The active state of a label's object, when the label exists.
    static void SetActive(engine::Component* objParam, bool status) {
        if (objParam && objParam->gameObject()) objParam->gameObject()->SetActive(status);
    }

protected:
    void Start() override;
};

}  // namespace quorvel::shell
