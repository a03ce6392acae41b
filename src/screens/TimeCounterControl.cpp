#include "screens/TimeCounterControl.h"

#include <algorithm>

#include "data/GamePropertiesManager.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/GameTimeManager.h"
#include "shell/VqHelper.h"

namespace quorvel::screens {
using namespace quorvel::data;
using namespace engine;

void TimeCounterControl::OnEnable() {
    if (running_) return;  // CounterTime is showing the object itself
    if (!_dateTimeCounter.empty() && _numbCounter > 0) CounterTime(_dateTimeCounter, _numbCounter);
}

void TimeCounterControl::CounterTime(const std::string& key, int length) {
    _dateTimeCounter = key;
    _numbCounter = length;
    StopAllCoroutines();
    try {
        auto* props = data::GamePropertiesManager::GetInstance();
        const std::string start =
            props->GetOrInsertValue(key, WallClock::LocalNow().ToTicksString()).value_or(std::string());
        shell::GameTimeManager* clock = shell::GameTimeManager::GetInstance();
        DateTime startDate;
        clock->ParseDateTime(start, startDate);
        // A start stored from the device clock may lie ahead of the game clock
        // (the game clock stands while the game is away): the countdown then
        // starts now and never shows more than its length.
        const double elapsed = std::max(0.0, clock->_timeNow.SecondsSince(startDate));
        if (elapsed < length) {
            running_ = true;
            gameObject()->SetActive(true);
            running_ = false;
            timeCounter = static_cast<int>(length - elapsed);
            StartCoroutine(Tick());
        } else {
            OnFinishCounter.Emit();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("TimeCounterControl: ") + e.what());
        gameObject()->SetActive(false);
    }
}

Routine TimeCounterControl::Tick() {
    for (;;) {
        if (timeCounter <= 0) {
            OnFinishCounter.Emit();
            gameObject()->SetActive(false);
            co_return;
        }
        if (auto* t = lblCounter.get()) t->text = shell::VqHelper::ForMatTimeCounter(timeCounter);
        --timeCounter;
        co_await WaitRealtime(1.0f);
    }
}

}  // namespace quorvel::screens
