// Fixed steps: they follow game time through long frames and time scales,
// FixedUpdate and WaitForFixedUpdate run once per step with the step length
// as deltaTime, in a set order around the physics step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using namespace engine;

namespace {

struct Stepper : Component {
    std::vector<std::string>* log = nullptr;
    int steps = 0;
    std::vector<float> deltas;
    void Start() override {
        if (log) log->push_back("start");
    }
    void FixedUpdate() override {
        ++steps;
        deltas.push_back(Time::deltaTime());
        if (log) log->push_back("fixed");
    }
    void Update() override {
        if (log) log->push_back("update");
    }
};

class FixedStepTest : public ::testing::Test {
protected:
    FixedStepTest() : clock(new FixedStepClock(1.0 / 60)), engine(std::unique_ptr<Clock>(clock)) {
        engine.AddHook(Phase::FixedStep, [this] {
            ++physicsSteps;
            if (log) log->push_back("physics");
        });
    }
    FixedStepClock* clock;
    Engine engine;
    int physicsSteps = 0;
    std::vector<std::string>* log = nullptr;
};

// Over any run of frames the steps cover the game time that went by, to
// within one step: a long frame runs every step it covered.
TEST_F(FixedStepTest, StepsKeepUpWithGameTimeThroughLongFrames) {
    struct Case {
        const char* what;
        double frame;
        float scale;
    };
    const Case cases[] = {
        {"a 0.3 s frame", 0.3, 1},
        {"a stall longer than the largest frame", 2.0, 1},
        {"fast forward at scale 3", 1.0 / 60, 3},
        {"slow motion at 0.2", 1.0 / 30, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::SetTimeScale(c.scale);
        for (int i = 0; i < 12; ++i) {
            clock->SetStep(i % 4 == 1 ? c.frame : 1.0 / 60);
            engine.Frame();
            // The steps are exactly 0.02 s each on the tick clock.
            const double covered = physicsSteps * 0.02;
            EXPECT_LE(covered, Time::time() + 1e-12) << "frame " << i;
            EXPECT_GT(covered + 0.02, Time::time()) << "frame " << i;
            EXPECT_DOUBLE_EQ(Time::fixedTime(), covered);
        }
    }
    Time::SetTimeScale(1);
}

TEST_F(FixedStepTest, FixedUpdateRunsEachStepFromTheFrameAfterStartWithTheStepAsDelta) {
    std::vector<std::string> events;
    log = &events;
    engine.Frame();  // 1/60 s: short of the first step
    EXPECT_EQ(physicsSteps, 0);
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    s->log = &events;
    clock->SetStep(0.05);
    engine.Frame();  // to 0.067 s: steps at 0.02, 0.04 and 0.06, then Start
    EXPECT_EQ(events, (std::vector<std::string>{"physics", "physics", "physics", "start", "update"}));
    events.clear();
    engine.Frame();  // to 0.117 s: steps at 0.08 and 0.10
    EXPECT_EQ(events, (std::vector<std::string>{"fixed", "physics", "fixed", "physics", "update"}));
    for (float d : s->deltas) EXPECT_FLOAT_EQ(d, Time::fixedDeltaTime());
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);  // the frame's own delta again outside the steps

    // Disabled, paused: no steps.
    const int before = s->steps;
    s->SetEnabled(false);
    engine.RunFrames(3);
    EXPECT_EQ(s->steps, before);
    s->SetEnabled(true);
    Time::SetTimeScale(0);
    engine.RunFrames(3);
    EXPECT_EQ(s->steps, before);
    Time::SetTimeScale(1);
}

TEST_F(FixedStepTest, WaitForFixedUpdateResumesAfterEachPhysicsStep) {
    auto* s = GameObject::Create("s")->AddComponent<Stepper>();
    std::vector<std::string> events;
    int counted = 0;
    std::vector<float> deltas;
    auto counter = [](int* n, std::vector<float>* d, std::vector<std::string>* l) -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++*n;
            d->push_back(Time::deltaTime());
            l->push_back("routine");
        }
    };
    s->StartCoroutine(counter(&counted, &deltas, &events));
    engine.Frame();  // 1/60 s: no step yet, the routine waits
    EXPECT_EQ(counted, 0);
    log = &events;
    clock->SetStep(0.05);
    engine.Frame();  // three steps
    EXPECT_EQ(events, (std::vector<std::string>{"physics", "routine", "physics", "routine", "physics", "routine"}));
    log = nullptr;
    // A frame shorter than a step may hold none; the count stays with the steps.
    clock->SetStep(0.007);
    engine.RunFrames(20);
    EXPECT_EQ(counted, physicsSteps);
    for (float d : deltas) EXPECT_FLOAT_EQ(d, Time::fixedDeltaTime());
}

}  // namespace
