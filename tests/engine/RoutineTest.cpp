// Routines: every wait, the lifetime rules, nesting, and the work queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WorkQueue.h"

using namespace engine;

namespace {

// The component that owns the routines under test. It writes "late" once a test has set log;
// otherwise it stays silent, so tests that compare their own log are not disturbed.
struct Host : Component {
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override {
        if (log) log->push_back("late");
    }
};

struct RenderMark {
    std::vector<std::string>* log;
};

class RoutineTest : public ::testing::Test {
protected:
    // The engine owns the clock, and the raw pointer is kept so that a test can skip time; it must
    // not be deleted here. clock is declared before engine because the engine's initializer reads
    // it. Each frame lasts 0.1 s, which is what the frame counts in these tests rest on.
    RoutineTest() : clock(new FixedStepClock(0.1)), engine(std::unique_ptr<Clock>(clock)) {
        obj = GameObject::Create("host");
        host = obj->AddComponent<Host>();
    }
    FixedStepClock* clock;
    Engine engine;
    GameObject* obj;
    Host* host;
};

// Counts once when started and once per resumed frame, so after k frames *n has grown by k + 1. It
// has no end of its own, and the counter must outlive it.
Routine CountFrames(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame();
    }
}

// The text is taken by value because the routine keeps its parameters across the wait, when a
// caller's temporary would be gone. The log is a pointer and must outlive the routine.
Routine Mark(std::vector<std::string>* log, std::string what, float seconds, bool realtime) {
    if (realtime)
        co_await WaitRealtime(seconds);
    else
        co_await WaitSeconds(seconds);
    log->push_back(what);
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroRealtimeDoesNot) {
    struct Case {
        bool realtime;
        float scale;
        int frames;
        // At 0.1 s a frame, 0.5 s takes 5 frames. Scale 0.5 adds 0.05 s a frame, so 9 frames reach
        // 0.45 s and the 10th ends the wait. At scale 0 the scaled wait gains nothing in 50
        // frames, while the realtime one still ends after 5.
        bool done;
    } cases[] = {
        {false, 1.0f, 4, false}, {false, 1.0f, 5, true}, {false, 0.0f, 50, false}, {false, 0.5f, 9, false},
        {false, 0.5f, 10, true}, {true, 0.0f, 5, true},  {true, 0.0f, 4, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        Time::SetTimeScale(c.scale);
        host->StartCoroutine(Mark(&log, "done", 0.5f, c.realtime));
        engine.RunFrames(c.frames);
        EXPECT_EQ(!log.empty(), c.done) << "realtime=" << c.realtime << " scale=" << c.scale << " frames=" << c.frames;
        // An unfinished routine still points to this round's log, which is about to go out of
        // scope.
        host->StopAllCoroutines();
    }
    // The last case leaves the static time scale at 0, so it is put back to normal.
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, StartRunsToFirstWaitAndNextFrameResumesOncePerFrame) {
    int n = 0;
    auto h = host->StartCoroutine(CountFrames(&n));
    EXPECT_EQ(n, 1);  // the body ran at once
    engine.Frame();
    EXPECT_EQ(n, 2);
    engine.RunFrames(3);
    EXPECT_EQ(n, 5);
    EXPECT_TRUE(h.IsRunning());
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    engine.RunFrames(3);
    EXPECT_EQ(n, 5);
}

Routine EndAndNext(std::vector<std::string>* log) {
    co_await EndOfFrame();
    log->push_back("end");
    co_await NextFrame();
    log->push_back("next");
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateAndRender) {
    std::vector<std::string> log;
    host->log = &log;
    engine.AddHook(Phase::Render, [&] { log.push_back("render"); });
    host->StartCoroutine(EndAndNext(&log));
    engine.Frame();
    engine.Frame();
    // The first frame gives late, render, end: the routine comes back after both. In the second,
    // "next" precedes "late", so NextFrame resumes before LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"late", "render", "end", "next", "late", "render"}));
}

TEST_F(RoutineTest, WaitUntilIsCheckedFromTheNextFrame) {
    // The flag is already true, yet the log stays empty after the start: the condition does not
    // let the routine through at once.
    bool flag = true;
    std::vector<std::string> log;
    // The pointers are passed as parameters, not captured, because parameters are kept in the
    // coroutine's own state while captures live in the lambda object.
    auto r = [](bool* f, std::vector<std::string>* l) -> Routine {
        co_await WaitUntil([f] { return *f; });
        l->push_back("passed");
    };
    host->StartCoroutine(r(&flag, &log));
    EXPECT_TRUE(log.empty());
    engine.Frame();
    EXPECT_EQ(log.size(), 1u);
    flag = false;
    log.clear();
    host->StartCoroutine(r(&flag, &log));
    engine.RunFrames(5);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.Frame();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineTest, RoutineDiesWithDisableOrDestroyAndCannotStartInactive) {
    struct Case {
        const char* how;
    } cases[] = {{"deactivate"}, {"disable"}, {"destroy"}};
    for (auto c : cases) {
        GameObject* g = GameObject::Create(c.how);
        auto* h = g->AddComponent<Host>();
        int n = 0;
        h->StartCoroutine(CountFrames(&n));
        engine.Frame();
        std::string how = c.how;
        if (how == "deactivate") g->SetActive(false);
        if (how == "disable") h->SetEnabled(false);
        if (how == "destroy") Destroy(g);
        int before = n;
        engine.RunFrames(3);
        EXPECT_LE(n, before + 1) << how;  // destroy lets the current frame finish
        EXPECT_EQ(engine.routines().CountOf(h), 0u) << how;
        // Activating the object again tells a stopped routine from a paused one: a paused one
        // would count on during these two frames.
        if (how == "deactivate") {
            g->SetActive(true);
            engine.RunFrames(2);
            EXPECT_EQ(n, before) << "a stopped routine stays stopped";
        }
    }
    // On an inactive object the start gives an empty handle, and the body does not run even to its
    // first wait, so n stays 0.
    obj->SetActive(false);
    LogCapture cap;
    int n = 0;
    auto handle = host->StartCoroutine(CountFrames(&n));
    EXPECT_FALSE(handle);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(cap.Has("Coroutine couldn't be started because the game object 'host' is inactive!"));
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child-start");
    co_await WaitSeconds(0.2f);
    log->push_back("child-end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent-start");
    // The child runs at once, up to its own first wait, inside the parent's start. That is why
    // both start marks are in the log before any frame has run.
    co_await Child(log);
    log->push_back("parent-after-child");
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndParentResumesTheSameFrame) {
    std::vector<std::string> log;
    host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
    // Two frames of 0.1 s cover the child's 0.2 s. The parent's last mark is already there, so it
    // needs no third frame to go on.
    engine.RunFrames(2);
    EXPECT_EQ(log.back(), "parent-after-child");
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(RoutineTest, StoppingTheParentStopsItsNestedChild) {
    std::vector<std::string> log;
    auto h = host->StartCoroutine(Parent(&log));
    // The nested child counts as a routine of the same host, so one StartCoroutine call gives 2
    // here.
    EXPECT_EQ(engine.routines().CountOf(host), 2u);
    h.Stop();
    EXPECT_EQ(engine.routines().CountOf(host), 0u);
    engine.RunFrames(5);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd) {
    std::vector<std::string> log;
    auto worker = host->StartCoroutine(Mark(&log, "worker", 0.3f, false));
    // Awaiting a handle joins a routine that is already running, whereas awaiting a Routine value
    // starts it. The worker's 0.3 s end in the third frame, and the waiter goes on in that same
    // frame.
    auto waiter = [](RoutineHandle w, std::vector<std::string>* l) -> Routine {
        co_await w;
        l->push_back("waiter");
    };
    host->StartCoroutine(waiter(worker, &log));
    engine.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"worker", "waiter"}));
}

TEST_F(RoutineTest, RoutineThatStopsItselfOrThrowsIsCleanedUp) {
    LogCapture cap;
    // The routine is stopped while its body is still executing, so its state has to last until it
    // next suspends.
    auto selfStop = [](Host* h) -> Routine {
        co_await NextFrame();
        h->gameObject()->SetActive(false);  // kills this very routine
        co_await NextFrame();
    };
    host->StartCoroutine(selfStop(host));
    engine.RunFrames(3);
    EXPECT_EQ(engine.routines().CountOf(host), 0u);
    // A start on an inactive object is refused, so the object is switched on again before the next
    // routine.
    obj->SetActive(true);
    // The exception ends its own routine and becomes a log line; it does not come out of
    // RunFrames.
    auto thrower = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    host->StartCoroutine(thrower());
    engine.RunFrames(2);
    EXPECT_TRUE(cap.Has("Routine failed: boom"));
    EXPECT_EQ(engine.routines().CountOf(host), 0u);
}

// Three components, each with a counting routine, a short one (0.15 s) and a
// parent awaiting a nested child: switching one off stops its own routines,
// whatever has become of them, and leaves the others' running.
TEST_F(RoutineTest, SwitchingAComponentOffStopsItsOwnRoutinesOnly) {
    struct Case {
        const char* what;
        int framesFirst;    // before the switch (the short ones end after two)
        bool restartFirst;  // switched off and on, with new routines, before
    };
    const Case cases[] = {
        {"all still running", 0, false},
        {"the short ones over", 3, false},
        {"off and on again with new routines", 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::string> log;
        int counts[3] = {0, 0, 0};
        Host* hosts[3];
        // One call makes four routines on the host: the counter, the short one, the parent and its
        // nested child.
        auto start = [&](int i) {
            hosts[i]->StartCoroutine(CountFrames(&counts[i]));
            hosts[i]->StartCoroutine(Mark(&log, "short", 0.15f, false));
            hosts[i]->StartCoroutine(Parent(&log));
        };
        for (int i = 0; i < 3; ++i) {
            hosts[i] = GameObject::Create("h")->AddComponent<Host>();
            start(i);
        }
        engine.RunFrames(k.framesFirst);
        if (k.restartFirst) {
            hosts[1]->SetEnabled(false);
            hosts[1]->SetEnabled(true);
            // Enabling the component again brings none of the old routines back.
            EXPECT_EQ(engine.routines().CountOf(hosts[1]), 0u);
            start(1);
        }
        // With no frames run this is 4. After 3 frames the short routine and the parent with its
        // child have ended, which leaves 1. After one frame it is still 4.
        const size_t others = engine.routines().CountOf(hosts[0]);
        EXPECT_EQ(engine.routines().CountOf(hosts[2]), others);
        // The total must add up over the three hosts, so a routine left behind by the switch off
        // and on would show here.
        EXPECT_EQ(engine.routines().Count(), others * 2 + engine.routines().CountOf(hosts[1]));
        hosts[1]->SetEnabled(false);
        EXPECT_EQ(engine.routines().CountOf(hosts[1]), 0u);
        EXPECT_EQ(engine.routines().CountOf(hosts[0]), others);
        EXPECT_EQ(engine.routines().CountOf(hosts[2]), others);
        const int stopped = counts[1], running = counts[0];
        // Long enough for the other hosts' timed routines, which need at most 2 frames, to end;
        // their counters go on by one a frame.
        engine.RunFrames(4);
        EXPECT_EQ(counts[1], stopped);
        EXPECT_EQ(counts[0], running + 4);
        EXPECT_EQ(counts[2], running + 4);
        // Only the counting routines are left by now.
        EXPECT_EQ(engine.routines().Count(), 2u);
        for (Host* h : hosts) Destroy(h->gameObject());
        // Destruction is completed by the frame, so one has to run before the total can be 0. It
        // also ends the routines that point to this round's counters.
        engine.RunFrames(1);
        EXPECT_EQ(engine.routines().Count(), 0u);
    }
}

// Stopping itself, by its handle or by hiding its object, a routine runs on
// to its next wait only: the nested routine it awaits next never starts.
TEST_F(RoutineTest, StoppedRoutineStartsNoNestedRoutine) {
    struct Case {
        const char* what;
        bool byHandle;
    };
    for (const Case& c : {Case{"stop by its own handle", true}, Case{"its object hidden", false}}) {
        SCOPED_TRACE(c.what);
        obj->SetActive(true);
        std::vector<std::string> log;
        // The routine gets this variable's address because its handle exists only once
        // StartCoroutine has returned. Its opening NextFrame puts off reading the handle until the
        // assignment is done.
        RoutineHandle self;
        auto body = [](RoutineHandle* me, Host* h, bool byHandle, std::vector<std::string>* l) -> Routine {
            co_await NextFrame();
            if (byHandle)
                h->StopCoroutine(*me);
            else
                h->gameObject()->SetActive(false);
            l->push_back("stopped");
            co_await Child(l);
            l->push_back("after child");
        };
        self = host->StartCoroutine(body(&self, host, c.byHandle, &log));
        engine.RunFrames(4);
        // The mark after the stop is written, since the body runs on to its next wait.
        // "child-start" is missing because awaiting the child no longer starts it.
        EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
        EXPECT_EQ(engine.routines().CountOf(host), 0u);
    }
}

TEST_F(RoutineTest, RealtimeWaitSpanningASuspendEndsOnTheFirstFrameAfter) {
    std::vector<std::string> log;
    int ticks = 0;
    auto loop = [](int* t) -> Routine {
        for (;;) {
            co_await WaitRealtime(30.0f);
            ++*t;
        }
    };
    host->StartCoroutine(loop(&ticks));
    engine.Frame();
    // The hour holds 120 waits of 30 s, but a new wait begins when the routine resumes, so there
    // is one tick. The 10 frames afterwards add just 1 s, too little for a second.
    clock->Skip(3600);  // an hour suspended
    engine.Frame();
    EXPECT_EQ(ticks, 1);  // at most one, no catch-up
    engine.RunFrames(10);
    EXPECT_EQ(ticks, 1);
}

TEST(WorkQueue, PassRules) {
    WorkQueue q;
    std::vector<int> order;
    q.Enqueue([&] {
        order.push_back(1);
        q.Enqueue([&] { order.push_back(4); });  // runs in this same pass
    });
    q.Enqueue([&] { order.push_back(2); });
    q.Enqueue([&] { order.push_back(3); });
    // The count of 4 includes the job added during the pass, which goes behind the three already
    // queued.
    EXPECT_EQ(q.RunPending(), 4u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));

    order.clear();
    LogCapture cap;
    q.Enqueue([&] { order.push_back(1); });
    q.Enqueue([&] { throw std::runtime_error("disk full"); });
    q.Enqueue([&] { order.push_back(3); });
    // A throwing job ends the pass and is itself dropped: of three jobs one ran, one failed and
    // one is left for the next pass.
    q.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_TRUE(cap.Has("Work queue job failed: disk full"));
    EXPECT_EQ(q.Pending(), 1u);
    q.RunPending();  // the next frame
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(WorkQueue, MainQueueRunsOncePerFrameAfterLateUpdate) {
    Engine engine;
    std::vector<std::string> log;
    GameObject* g = GameObject::Create("g");
    auto* h = g->AddComponent<Host>();
    h->log = &log;
    WorkQueue::Main().Enqueue([&] { log.push_back("job"); });
    // The hook is added after the job was queued, so the order in the log comes from the frame's
    // phases and not from the order of these calls. The engine empties the main queue itself;
    // nothing here calls RunPending.
    engine.AddHook(Phase::Tweens, [&] { log.push_back("tweens"); });
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "tweens", "job"}));
}

}  // namespace
