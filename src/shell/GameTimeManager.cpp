/*
 * Keeps a running local time in _timeNow. It is read from the wall clock at creation and on
 * regaining focus, and Tick() advances it between those readings once GetCurrentServerTime() has
 * started the loop. The same loop saves the player data.
 */
#include "shell/GameTimeManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "shell/ShellServices.h"

namespace quorvel::shell {

using engine::DateTime;
using engine::Log;

GameTimeManager* GameTimeManager::GetInstance() {
    if (!engine::SceneInstance<GameTimeManager>::Get()) {
        engine::GameObject* go = engine::GameObject::Create("GameTimeManager");
        GameTimeManager* clock = go->AddComponent<GameTimeManager>();
        engine::DontDestroyOnLoad(go);
        clock->_timeNow = engine::WallClock::LocalNow();
    }
    // Awake() publishes the clock, so callers get the published instance, whether a scene or this
    // method made it.
    return engine::SceneInstance<GameTimeManager>::Get();
}

void GameTimeManager::Awake() {
    if (engine::SceneInstance<GameTimeManager>::Get()) return;  // a second clock does nothing
    engine::SceneInstance<GameTimeManager>::Publish(this, *this);
    _timeNow = engine::WallClock::LocalNow();
}

// Tries a tick count first, then the two date formats. Text that fits none yields _timeNow, so
// outDate is set on every path and the result doesn't signal failure.
int64_t GameTimeManager::ParseDateTime(const std::string& date, DateTime& outDate) const {
    if (auto ticks = DateTime::ParseTicks(date)) {
        outDate = *ticks;
        Log::Debug("CheckPoint==>ParseDateTime:" + date + " (long) ==>Success");
        return outDate.Ticks();
    }
    Log::Debug("CheckPoint==>ParseDateTime:" + date + " (long)==>Error");
    if (auto d = DateTime::ParseExact(date, DateTime::kFormatDateTime)) {
        outDate = *d;
        Log::Debug("CheckPoint==>ParseDateTime:" + date + " [MM/dd/yyyy HH:mm:ss]==>Success");
    } else if (auto d2 = DateTime::ParseExact(date, DateTime::kFormatDateTimeDesignator)) {
        outDate = *d2;
        Log::Debug("CheckPoint==>ParseDateTime:" + date + " [MM/dd/yyyy HH:mm:ss tt]==>Success");
    } else {
        outDate = _timeNow;
    }
    return outDate.Ticks();
}

void GameTimeManager::GetCurrentServerTime() {
    // A second loop would advance the clock two seconds per second.
    if (getServerTime_) return;
    getServerTime_ = StartCoroutine(Tick());
}

engine::Routine GameTimeManager::Tick() {
    for (;;) {
        // Saving comes before the wait, so the first save happens as the loop starts.
        ShellServices::Get().savePlayerData();
        co_await engine::WaitRealtime(1.0f);
        _timeNow = _timeNow.AddSeconds(1);
    }
}

void GameTimeManager::OnApplicationFocus(bool hasFocus) {
    // Replaces the counted time, dropping any drift from the one-second steps.
    if (hasFocus) _timeNow = engine::WallClock::LocalNow();
    Log::Info(std::string("GameTimeManager OnApplicationFocus: ") + (hasFocus ? "True" : "False"));
}

}  // namespace quorvel::shell
