#pragma once
// A countdown label that survives restarts: the start date is kept in the
// property store under a key, so the countdown goes on from where it stood
// each time its screen opens. It never shows "00": a countdown with less
// than one whole second left finishes at once.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/ui/Text.h"

namespace quorvel::screens {

class TimeCounterControl : public engine::Component {
public:
    engine::Ref<engine::ui::Text> lblCounter;
    std::string _dateTimeCounter;
    int _numbCounter = 0;
    int timeCounter = 0;
    engine::Signal<> OnFinishCounter;

    void CounterTime(const std::string& dataTimeCounter, int numbCounter);

protected:
    void OnEnable() override;

private:
    engine::Routine Tick();
    bool running_ = false;
};

}  // namespace quorvel::screens
