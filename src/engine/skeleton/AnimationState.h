#pragma once
// Plays clips on one track. SetAnimation always restarts the clip; AddAnimation
// queues one to start when the current clip completes (plus a delay). After
// a looping clip that is its next loop end: the delay counts from there once,
// the loop plays on meanwhile (firing its events up to the switch), and the
// queued clip starts when the delay has passed.
//
// Update(delta) advances by delta x timeScale x the entry's timeScale (0
// freezes) and fires, in time order, every event whose time falls in the
// window it crossed: (previous, current], including the clip start on the
// first update after a start, several events in one update, and every loop a
// long update wraps through (an attack at 30 times speed fires each shot).
// Complete fires at each loop end, or once at the end of a clip that does
// not loop (which then holds its last pose). A handler may start another clip:
// the rest of the old clip's window is then dropped.
#include <deque>
#include <memory>
#include <string_view>

#include "engine/Signal.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float trackTime = 0;  // seconds played, not wrapped
    float timeScale = 1;
    float delay = 0;  // queued entries: seconds after the previous one completes
    int loopsCompleted = 0;
    bool started = false;
    // Seconds into the clip for the current pose.
    float AnimationTime() const;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    float timeScale = 1;

    // Null (and a warning) for an unknown clip name; the track is then empty.
    TrackEntry* SetAnimation(std::string_view name, bool loop);
    TrackEntry* AddAnimation(std::string_view name, bool loop, float delay = 0);
    void ClearTrack();
    TrackEntry* current() { return current_.get(); }
    const TrackEntry* current() const { return current_.get(); }
    // The clip's duration in seconds, 0 when there is no such clip.
    float Duration(std::string_view name) const { return data_->Duration(name); }

    void Update(float delta);
    // Bones and slot colours to the setup pose, then the current clip at its
    // time. Attachments stay as they are unless the clip changes them.
    void Apply(Skeleton& skeleton) const;

    Signal<const TrackEntry&> onStart;
    Signal<const TrackEntry&, const Event&> onEvent;
    Signal<const TrackEntry&> onComplete;

    // Loop windows one update walks through at most; beyond that the oldest
    // are skipped (a resume after a long suspend).
    static constexpr int kMaxLoopsPerUpdate = 1000;

private:
    std::unique_ptr<TrackEntry> Make(std::string_view name, bool loop);
    void Start(std::unique_ptr<TrackEntry> entry);
    // Advances the current entry by `seconds` of its own time; returns the
    // seconds left over when it completed and the next queued entry took over.
    void Advance(float seconds);

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<TrackEntry> current_;
    std::deque<std::unique_ptr<TrackEntry>> queue_;
    uint64_t generation_ = 0;  // bumps whenever the current entry changes
    float queuedDue_ = -1;     // track time at which the queued clip takes over; < 0: not yet known
};

}  // namespace engine
