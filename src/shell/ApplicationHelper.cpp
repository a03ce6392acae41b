#include "shell/ApplicationHelper.h"

namespace quorvel::shell {

void ApplicationHelper::PostAnalyticsEvent(const std::string& eventName) {
    AnalyticsService::Shared().LogEvent(eventName);
}

void ApplicationHelper::PostAnalyticsEvent(const std::string& eventName,
                                           const AnalyticsService::Parameters& parameters) {
    AnalyticsService::Shared().LogEvent(eventName, parameters);
}

// The desktop service has no dependencies to check: its handle is ready at
// once.
void ApplicationHelper::Start() { mApp = &AnalyticsService::Shared(); }

}  // namespace quorvel::shell
