#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the engine.
//
//   engine::Routine Blink(Thing* self) {
//       co_await engine::WaitSeconds(0.5f);     // scaled time, frozen at scale 0
//       co_await engine::WaitRealtime(1.0f);    // real time
//       co_await engine::NextFrame();
//       co_await engine::EndOfFrame();
//       co_await engine::WaitForFixedUpdate();  // after the next physics step
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await OtherRoutine();                // runs nested, same owner
//       co_await someHandle;                    // waits for a started routine
//   }
//   handle = component->StartCoroutine(Blink(this));
//
// Start runs the body at once up to its first wait. A routine dies when its
// owner is disabled, deactivated or destroyed, and cannot start on an
// inactive object. Time waits resume on a later frame than the one they were
// made in, on the first frame whose time has reached the target, never
// before it (the target is counted in whole ticks, see Time); a real-time
// wait that spans a suspended app therefore ends on the first frame after it.
// A routine that stops itself (StopCoroutine on its own handle, or by
// disabling its object) runs on only to its next wait: a nested routine it
// awaits after that is never started.
//
// WaitForFixedUpdate resumes inside the engine's next fixed step, right after
// the physics step and the components' FixedUpdate; Time::deltaTime() there
// is the step length. A frame may run several fixed steps or none, so a
// routine that waits for each step in turn counts physics steps exactly.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // `co_await SomeRoutine()` inside a routine: run it nested.
    struct NestedAwaiter;
    inline NestedAwaiter operator co_await() &&;

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

enum class WaitKind { Ready, Running, NextFrame, Seconds, Realtime, Until, EndOfFrame, Other, FixedStep };

struct RoutineState {
    Routine::Handle handle = nullptr;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    uint64_t id = 0;

    WaitKind wait = WaitKind::Running;
    int64_t target = 0;  // ticks of game or real time (Time)
    int64_t frame = 0;
    uint64_t fixedStep = 0;  // the fixed step a FixedStep wait was made in
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> awaited;     // the routine this one waits for
    std::weak_ptr<RoutineState> nestedParent;  // set when started by `co_await Routine`
    std::vector<std::weak_ptr<RoutineState>> waiters;

    bool running = false;
    bool finished = false;
    bool stopped = false;
};

// Handle to a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Stop();
    bool operator==(const RoutineHandle& o) const { return s_.lock() == o.s_.lock(); }
    std::shared_ptr<RoutineState> state() const { return s_.lock(); }

    struct Awaiter {
        std::shared_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        bool await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{s_.lock()}; }

private:
    std::weak_ptr<RoutineState> s_;
};

// The waits.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next fixed (physics) step, after the step has run.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on; resumes on the first frame
// where the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> p) : WaitUntil([q = std::move(p)] { return !q(); }) {}
};

// Runs the engine's routines. One per engine.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    static RoutineScheduler* Current();

    // Starts `routine` for `owner` and runs it to its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAllOf(const Component* owner);

    // The routines phase of the frame, and the end-of-frame waits.
    void Tick();
    void TickEndOfFrame();
    // One fixed step has run: resume the routines waiting for it.
    void TickFixedStep();
    // Fixed steps run so far (a FixedStep wait resumes in a later one).
    uint64_t fixedStepCount() const { return fixedSteps_; }

    size_t Count() const;
    size_t CountOf(const Component* owner) const;
    // Destroys every routine without running it (engine teardown).
    void Clear();

    // Used by the awaiters.
    std::shared_ptr<RoutineState> StartNested(const std::shared_ptr<RoutineState>& parent, Routine child);

private:
    std::shared_ptr<RoutineState> Launch(Component* owner, Routine::Handle h);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Complete(const std::shared_ptr<RoutineState>& state);
    void DestroyFrame(RoutineState& state);
    void Compact();

    std::vector<std::shared_ptr<RoutineState>> list_;
    // The same routines by owner, each owner's in the order they started, so
    // that disabling a component looks only at its own.
    std::unordered_map<const Component*, std::vector<std::shared_ptr<RoutineState>>> byOwner_;
    std::vector<const Component*> compactOwners_;  // kept between passes
    uint64_t nextId_ = 1;
    uint64_t fixedSteps_ = 0;
    RoutineScheduler* previous_ = nullptr;
};

}  // namespace engine
