#pragma once
// The game clock: the "now" that daily logins, countdowns and seasonal events
// measure against, and the reader of the dates the game stores as text.
//
// "Now" is the device's local time taken when the clock is created and each
// time the app regains focus; in between it stands still (unless the
// per-second tick is started).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Object.h"
#include "engine/SceneInstance.h"

namespace quorvel::shell {

class GameTimeManager : public engine::Component {
public:
    static GameTimeManager* GetInstance();

    engine::DateTime _timeNow;

    // Reads a stored date: ticks, "MM/dd/yyyy HH:mm:ss" or "MM/dd/yyyy HH:mm:ss tt";
    // anything else reads as `_timeNow`. Returns the ticks of `outDate`.
    int64_t ParseDateTime(const std::string& date, engine::DateTime& outDate) const;
    void SetDateTime(engine::DateTime dateTime) { _timeNow = dateTime; }

    // Starts the per-second tick once: save the player record, wait one real
    // second, move "now" on by a second, again.
    void GetCurrentServerTime();
    bool tickRunning() const { return static_cast<bool>(getServerTime_); }

    void OnApplicationFocus(bool hasFocus) override;

protected:
    void Awake() override;

private:
    engine::Routine Tick();
    engine::RoutineHandle getServerTime_;
};

}  // namespace quorvel::shell
