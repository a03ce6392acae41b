/*
 * Runs coroutines as routines driven by the frame loop. Start runs a routine up to its first wait;
 * the awaiters note in its shared RoutineState what it waits for, and Tick, TickEndOfFrame or
 * TickFixedStep resumes it once that wait is over. The state can outlive the coroutine frame, so
 * handles and waiters can still ask about a routine whose frame is gone. A running frame is not
 * freed under itself: Stop only marks it, and Resume frees it when control comes back.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
// The innermost living scheduler of this thread; each scheduler remembers the one before it and
// puts it back when destroyed.
thread_local RoutineScheduler* g_current = nullptr;

std::shared_ptr<RoutineState> StateOf(Routine::Handle h) { return h.promise().state; }

// Records the wait and the current frame number. Tick asks for a later frame, so even a wait of 0
// seconds lasts until the next frame.
void SetWait(Routine::Handle h, WaitKind kind, int64_t target = 0) {
    auto s = StateOf(h);
    s->wait = kind;
    s->target = target;
    s->frame = Time::frameCount();
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();  // never started
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
    auto ps = StateOf(parent);
    // A routine that has been stopped (by itself, or by a callback it ran)
    // starts nothing more: the child is dropped unrun and the scheduler frees
    // this frame once it is suspended.
    if (ps->stopped) return true;
    // Without a scheduler the child is dropped unrun and the parent carries on at once, since
    // returning false resumes it.
    RoutineScheduler* sched = RoutineScheduler::Current();
    if (!sched) return false;
    // Runs the child up to its first wait before returning. The parent is linked to it only
    // afterwards, so a child that finishes straight away costs the parent no frame.
    auto cs = sched->StartNested(ps, std::move(child));
    if (ps->stopped) return true;  // the child stopped us; the scheduler frees us
    if (!cs || cs->finished) return false;
    ps->wait = WaitKind::Other;
    ps->awaited = cs;
    cs->waiters.push_back(ps);
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto s = s_.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    auto s = s_.lock();
    if (s && RoutineScheduler::Current()) RoutineScheduler::Current()->Stop(s);
}

// A finished target does not suspend the caller at all, so awaiting an old handle is immediate.
bool RoutineHandle::Awaiter::await_ready() const noexcept { return !target || target->finished; }

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
    auto s = StateOf(h);
    s->wait = WaitKind::Other;
    s->awaited = target;
    target->waiters.push_back(s);
    return true;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Seconds, Time::ticks() + Time::DurationTicks(seconds));
}
void WaitRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Realtime, Time::realtimeTicks() + Time::DurationTicks(seconds));
}
void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::NextFrame); }
void EndOfFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::FixedStep);
    RoutineScheduler* sched = RoutineScheduler::Current();
    // Remembers the step count at suspension. A routine that waits during step 5 stores 5, is
    // skipped for the rest of that step and resumes in step 6.
    StateOf(h)->fixedStep = sched ? sched->fixedStepCount() : 0;
}
void WaitUntil::await_suspend(Routine::Handle h) {
    SetWait(h, WaitKind::Until);
    StateOf(h)->predicate = std::move(predicate);
}

RoutineScheduler::RoutineScheduler() : previous_(g_current) { g_current = this; }

RoutineScheduler::~RoutineScheduler() {
    // Cleared while still current, so destructors of locals in the freed frames can reach this
    // scheduler.
    Clear();
    if (g_current == this) g_current = previous_;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

// Links state and frame both ways. The promise holds a shared pointer to the state, while the
// state has a plain handle that DestroyFrame must null before the frame goes.
std::shared_ptr<RoutineState> RoutineScheduler::Launch(Component* owner, Routine::Handle h) {
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    if (owner) s->ownerToken = owner->lifeToken();
    s->id = nextId_++;
    h.promise().state = s;
    list_.push_back(s);
    if (owner) byOwner_[owner].push_back(s);
    return s;
}

// The routine has already run to its first wait when this returns, so the handle may belong to one
// that is finished.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto s = Launch(owner, routine.Release());
    Resume(s);
    return RoutineHandle(s);
}

std::shared_ptr<RoutineState> RoutineScheduler::StartNested(const std::shared_ptr<RoutineState>& parent,
                                                            Routine child) {
    if (!child.valid()) return nullptr;
    auto s = Launch(parent->owner, child.Release());
    s->nestedParent = parent;
    Resume(s);
    return s;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || s->stopped || !s->handle) return;
    // The old wait is wiped before the coroutine runs, because it may set a new one before resume
    // returns.
    s->wait = WaitKind::Running;
    s->awaited.reset();
    s->predicate = nullptr;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->stopped) {
        DestroyFrame(*s);
        return;
    }
    if (s->handle.done()) Complete(s);
}

// Frees a routine that ran to its end, then resumes its waiters at once, in the same pass. An
// exception is logged and goes no further: waiters carry on as after a normal end.
void RoutineScheduler::Complete(const std::shared_ptr<RoutineState>& s) {
    if (auto err = s->handle.promise().error) {
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Log::Error("Routine failed: unknown error");
        }
    }
    DestroyFrame(*s);
    // Moved out first, since a resumed waiter can run arbitrary code. For the same reason each
    // waiter is checked again: an earlier one may have stopped it.
    auto waiters = std::move(s->waiters);
    for (auto& w : waiters) {
        auto ws = w.lock();
        if (ws && !ws->finished && !ws->stopped && ws->wait == WaitKind::Other && ws->awaited == s) Resume(ws);
    }
}

// The caller must hold a shared pointer to s, because the promise gives up its own here. The state
// is marked finished and its handle nulled before destroy, so a destructor in the frame that calls
// Stop on this routine finds nothing left to free.
void RoutineScheduler::DestroyFrame(RoutineState& s) {
    s.finished = true;
    if (s.handle) {
        Routine::Handle h = s.handle;
        s.handle = nullptr;
        h.promise().state.reset();
        h.destroy();
    }
    s.awaited.reset();
    s.predicate = nullptr;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished || s->stopped) return;
    // Set before the recursion below, so a Stop that comes back to this routine returns early.
    s->stopped = true;
    // A routine started nested dies with the one that awaits it.
    if (s->awaited && s->awaited->nestedParent.lock() == s) Stop(s->awaited);
    // A running routine is left for Resume to free after it suspends; destroying it here would
    // pull the frame from under the executing code.
    if (!s->running) DestroyFrame(*s);
    // Routines waiting on this one go on at the next routines pass.
    for (auto& w : s->waiters) {
        auto ws = w.lock();
        if (ws && ws->wait == WaitKind::Other && ws->awaited == s) ws->wait = WaitKind::Ready;
    }
    s->waiters.clear();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    // A copy: a frame freed here may start routines of its own.
    auto mine = it->second;
    for (auto& s : mine) Stop(s);
}

void RoutineScheduler::Tick() {
    const int64_t frame = Time::frameCount();
    const int64_t now = Time::ticks();
    const int64_t real = Time::realtimeTicks();
    // The pass walks a copy, because resumed routines may start others and grow list_. Those new
    // ones already ran to their first wait and are first visited by the next Tick.
    auto snapshot = list_;
    for (auto& s : snapshot) {
        if (s->finished || s->stopped) continue;
        // The token is shared, so it can be read after the component is gone; the owner pointer
        // itself is not dereferenced here.
        if (s->owner && (!s->ownerToken || !s->ownerToken->alive)) {
            Stop(s);
            continue;
        }
        bool go = false;
        switch (s->wait) {
            case WaitKind::Ready: go = true; break;
            case WaitKind::NextFrame: go = frame > s->frame; break;
            // With a target of 500 ticks set in frame 10, frame 11 at tick 480 keeps waiting and
            // frame 12 at tick 510 resumes.
            case WaitKind::Seconds: go = frame > s->frame && now >= s->target; break;
            case WaitKind::Realtime: go = frame > s->frame && real >= s->target; break;
            case WaitKind::Until: go = frame > s->frame && s->predicate && s->predicate(); break;
            case WaitKind::Other: go = s->awaited && s->awaited->finished; break;
            // The first two are resumed by their own passes below, and a running routine must not
            // be entered again.
            case WaitKind::EndOfFrame:
            case WaitKind::FixedStep:
            case WaitKind::Running: break;
        }
        if (go) Resume(s);
    }
    Compact();
}

void RoutineScheduler::TickEndOfFrame() {
    auto snapshot = list_;
    for (auto& s : snapshot) {
        if (s->finished || s->stopped || s->wait != WaitKind::EndOfFrame) continue;
        if (s->owner && (!s->ownerToken || !s->ownerToken->alive)) {
            Stop(s);
            continue;
        }
        Resume(s);
    }
    Compact();
}

void RoutineScheduler::TickFixedStep() {
    // Counted up before the pass, so waits stored in earlier steps are below step, while one set
    // during this pass equals it.
    const uint64_t step = ++fixedSteps_;
    auto snapshot = list_;
    for (auto& s : snapshot) {
        if (s->finished || s->stopped || s->wait != WaitKind::FixedStep || s->fixedStep >= step) continue;
        if (s->owner && (!s->ownerToken || !s->ownerToken->alive)) {
            Stop(s);
            continue;
        }
        Resume(s);
    }
    Compact();
}

// Drops finished routines at the end of a pass; until then they stay listed, which is why the
// counts filter them out. Owners are gathered before list_ is trimmed and may already be
// destroyed, so their pointers serve only as map keys.
void RoutineScheduler::Compact() {
    const auto finished = [](const std::shared_ptr<RoutineState>& s) { return s->finished; };
    // Each owner that lost a routine is tidied once.
    std::vector<const Component*>& owners = compactOwners_;
    owners.clear();
    for (const auto& s : list_)
        if (s->finished && s->owner) owners.push_back(s->owner);
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    for (const Component* owner : owners) {
        auto it = byOwner_.find(owner);
        if (it == byOwner_.end()) continue;
        std::erase_if(it->second, finished);
        if (it->second.empty()) byOwner_.erase(it);
    }
    std::erase_if(list_, finished);
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(list_.begin(), list_.end(), [](auto& s) { return !s->finished; }));
}

size_t RoutineScheduler::CountOf(const Component* owner) const {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](auto& s) { return !s->finished; }));
}

// Stops everything without waking waiters, unlike Stop. The lists are emptied first, so routines
// that destructors start meanwhile land in a fresh list and are not part of this sweep.
void RoutineScheduler::Clear() {
    auto snapshot = std::move(list_);
    list_.clear();
    byOwner_.clear();
    for (auto& s : snapshot) {
        s->stopped = true;
        if (!s->running) DestroyFrame(*s);
    }
}

}  // namespace engine
