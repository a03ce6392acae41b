/*
 * Plays one clip at a time with a queue behind it, and reports starts, events and completions as
 * time moves. Update scales the step and Advance spends it, passing what is left to the next
 * queued clip within the same call. Apply then poses a skeleton from the current clip time and
 * changes nothing in the playback. Listeners may switch clips from inside a callback: each switch
 * raises `generation_`, and Advance compares it after its events and completions before touching
 * the entry again.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

// Track time runs on past the end; this folds it into the clip. At track time 5 a clip of 2
// seconds gives 2 when played once and 1 when looping. A loop at exactly 4 gives 0.
float TrackEntry::AnimationTime() const {
    if (!animation) return 0;
    const float dur = animation->duration;
    if (dur <= 0) return 0;
    if (!loop) return std::min(trackTime, dur);
    return std::fmod(trackTime, dur);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// An unknown name is logged and gives null. The entry points at an animation inside `data_`, which
// the shared pointer keeps alive.
std::unique_ptr<TrackEntry> AnimationState::Make(std::string_view name, bool loop) {
    const Animation* anim = data_->FindAnimation(name);
    if (!anim) {
        Log::Warning("Skeleton \"" + data_->name + "\" has no animation \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto e = std::make_unique<TrackEntry>();
    e->animation = anim;
    e->loop = loop;
    return e;
}

void AnimationState::Start(std::unique_ptr<TrackEntry> entry) {
    current_ = std::move(entry);
    // The due time was measured on the old entry's track time and means nothing for the new one.
    queuedDue_ = -1;
    ++generation_;
    if (current_) onStart.Emit(*current_);
}

TrackEntry* AnimationState::SetAnimation(std::string_view name, bool loop) {
    auto e = Make(name, loop);
    // The queue is emptied even when the name is unknown; the track then ends up with no clip at
    // all.
    queue_.clear();
    if (!e) {
        current_.reset();
        queuedDue_ = -1;
        ++generation_;
        return nullptr;
    }
    TrackEntry* raw = e.get();
    Start(std::move(e));
    // An onStart listener may have replaced or cleared the clip, so the current one is returned,
    // which can be null.
    return current_.get() == raw ? raw : current_.get();
}

// With nothing playing the clip starts at once and the delay is ignored. An unknown name leaves
// the queue as it was.
TrackEntry* AnimationState::AddAnimation(std::string_view name, bool loop, float delay) {
    if (!current_) return SetAnimation(name, loop);
    auto e = Make(name, loop);
    if (!e) return nullptr;
    e->delay = std::max(delay, 0.0f);
    queue_.push_back(std::move(e));
    return queue_.back().get();
}

void AnimationState::ClearTrack() {
    queue_.clear();
    current_.reset();
    queuedDue_ = -1;
    // Counts as a switch, so an Advance that called the listener which cleared the track stops.
    ++generation_;
}

void AnimationState::Update(float delta) {
    if (!current_) return;
    // Negative steps and speeds count as 0, so time does not run backwards. A step of 0 still goes
    // on, since the first one fires events at the clip's start.
    const float d = std::max(delta, 0.0f) * std::max(timeScale, 0.0f);
    Advance(d);
}

void AnimationState::Advance(float scaled) {
    // A guard against a chain of zero-length queued clips.
    for (int hops = 0; current_ && hops < 64; ++hops) {
        TrackEntry& e = *current_;
        const uint64_t gen = generation_;
        const float seconds = scaled * std::max(e.timeScale, 0.0f);
        const bool first = !e.started;
        e.started = true;
        // A step of no length does work just once, on the entry's first pass.
        if (seconds <= 0 && !first) return;
        const float dur = e.animation->duration;
        float prev = e.trackTime;
        const float cur = prev + seconds;
        e.trackTime = cur;

        // The range leaves out its low end, except on a first pass, so an event on the border of
        // two steps fires once: with steps 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the
        // first.
        auto fireRange = [&](float lo, float hi, bool inclusiveLo) -> bool {  // clip-local times; false: entry changed
            for (const Event& ev : e.animation->events) {
                if (ev.time > hi) break;
                if (ev.time < lo || (ev.time == lo && !inclusiveLo)) continue;
                onEvent.Emit(e, ev);
                // A listener's switch may have freed the entry behind `e`, so nothing of it is
                // read after this.
                if (generation_ != gen) return false;
            }
            return true;
        };

        // A clip without length completes once, or not at all when looping, and gives way to the
        // queue immediately, whatever the queued delay.
        if (dur <= 0) {
            if (first && !fireRange(0, 0, true)) return;
            if (!e.loop && e.loopsCompleted == 0) {
                e.loopsCompleted = 1;
                onComplete.Emit(e);
                if (generation_ != gen) return;
            }
            if (queue_.empty()) return;
            std::unique_ptr<TrackEntry> next = std::move(queue_.front());
            queue_.pop_front();
            Start(std::move(next));
            continue;  // a zero-length clip hands the whole step on
        }

        if (!e.loop) {
            if (prev < dur || first) {
                if (!fireRange(prev, std::min(cur, dur), first)) return;
            }
            if (cur >= dur && e.loopsCompleted == 0) {
                e.loopsCompleted = 1;
                onComplete.Emit(e);
                if (generation_ != gen) return;
            }
            if (cur >= dur && !queue_.empty()) {
                // Time past the end and past the delay: at 2.5 in a clip of 2 with a delay of 0.3,
                // the next clip gets 0.2. While this is negative the track time keeps growing,
                // which is how the delay is counted.
                const float over = cur - dur - queue_.front()->delay;
                if (over < 0) return;
                const float ts = e.timeScale;  // `e` goes with the switch
                std::unique_ptr<TrackEntry> next = std::move(queue_.front());
                queue_.pop_front();
                Start(std::move(next));
                if (!current_) return;
                // Takes this entry's own speed out of the remainder, since the next entry applies
                // its own: 0.2 left at speed 2 becomes 0.1.
                scaled = ts > 0 ? over / ts : 0;
                continue;
            }
            return;
        }

        // Looping: walk each loop window the step crosses.
        double k0 = std::floor(static_cast<double>(prev) / dur);
        // The step is split at loop borders. With a length of 2, going from 1.5 to 4.5 visits
        // windows 0, 1 and 2, covering 1.5 to 2, 0 to 2 and 0 to 0.5.
        const double k1 = std::floor(static_cast<double>(cur) / dur);
        bool inclusive = first;
        // Bounds the work after a very long step. Loops before the kept ones are skipped: their
        // events do not fire and their completions are not counted.
        if (k1 - k0 > kMaxLoopsPerUpdate) {
            k0 = k1 - kMaxLoopsPerUpdate;
            prev = static_cast<float>(k0 * dur);
            inclusive = true;
        }
        for (double k = k0; k <= k1; k += 1) {
            const float base = static_cast<float>(k * dur);
            const float lo = prev - base;
            float hi = std::min(cur - base, dur);
            // A queued clip that falls due inside this loop cuts it short there.
            if (!queue_.empty() && queuedDue_ >= 0 && queuedDue_ <= cur && queuedDue_ - base < dur)
                hi = std::min(hi, queuedDue_ - base);
            // In a window entered from the one before, `lo` is negative, so the range starts at 0
            // and includes it. If a step ends right on a border, the event at 0 fires now and the
            // next step leaves it out.
            if (hi >= 0 && !fireRange(std::max(lo, 0.0f), hi, inclusive || lo < 0)) return;
            inclusive = false;
            // The loop ends inside this step.
            if (cur - base >= dur && prev - base < dur && !(queuedDue_ >= 0 && queuedDue_ - base < dur)) {
                // Not reached when the queued clip falls due before this loop's end, as the loop
                // is then cut short and does not complete.
                ++e.loopsCompleted;
                onComplete.Emit(e);
                if (generation_ != gen) return;
                // The first completion after a clip was queued starts its delay.
                if (!queue_.empty() && queuedDue_ < 0) queuedDue_ = base + dur + queue_.front()->delay;
            }
            // With a length of 2 and a delay of 0.5, a step from 1.8 to 2.7 completes the loop at
            // 2 and sets the due time to 2.5. The window starting at 2 fires events up to 0.5,
            // then switches with 0.2 left over.
            if (!queue_.empty() && queuedDue_ >= 0 && queuedDue_ <= cur && queuedDue_ <= base + dur) {
                const float over = cur - queuedDue_;
                std::unique_ptr<TrackEntry> next = std::move(queue_.front());
                queue_.pop_front();
                // Must be read before Start, which frees the entry behind `e`.
                const float ts = e.timeScale;
                Start(std::move(next));
                if (!current_) return;
                scaled = ts > 0 ? over / ts : 0;
                break;
            }
        }
        // No switch means the step is used up. After a switch the outer loop goes round again and
        // gives the new clip the remainder.
        if (generation_ == gen) return;
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Clears what an earlier clip left behind, since Animation::Apply writes just the parts it has
    // keys for. With no clip playing, the bones stay in the setup pose.
    skeleton.SetBonesToSetupPose();
    for (Slot& slot : skeleton.slots()) slot.color = slot.data->color;
    if (current_ && current_->animation) current_->animation->Apply(skeleton, current_->AnimationTime());
}

}  // namespace engine
