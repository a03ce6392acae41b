#pragma once
// What the settings popup asks of the screen it opens over: the frame rate
// that screen runs at, the reset of all progress, and a new reading of its
// texts once the language changed. The home hub is that screen and publishes
// itself for its life; with none (the popup shown on its own) the settings
// read the saved frame rate and a reset does nothing.
#include "engine/SceneInstance.h"

namespace quorvel::home {

class ISettingsHost {
public:
    virtual ~ISettingsHost() = default;

    static ISettingsHost* GetInstance() { return engine::SceneInstance<ISettingsHost>::Get(); }

    virtual bool UsesHighFrameRate() const = 0;
    virtual void ResetProgress() = 0;
    virtual void LanguageChanged() = 0;
};

}  // namespace quorvel::home
