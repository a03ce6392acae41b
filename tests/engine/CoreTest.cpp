// The object core: lifecycle order, destroy at end of frame, weak handles,
// templates, scenes, find-by-type, invokes and signals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Signal.h"
#include "engine/Templates.h"
#include "engine/Time.h"

using namespace engine;

namespace {

// Drives the engine's object core with small components that write their lifecycle calls into one
// shared list, and compares that list with the exact order expected. The fixture points this
// global at its own vector for the length of a test, and Take hands out what was recorded since
// the last look, so each comparison covers one step. Frames are advanced by hand, sixty to a
// second. Services and signals are tested without the fixture and keep lists of their own.
std::vector<std::string>* g_events = nullptr;

// Writes each lifecycle call as its tag, a colon and the call's name, so the order across several
// objects can be read from one list.
struct Recorder : Component {
    std::string tagName;
    explicit Recorder(std::string t = "r") : tagName(std::move(t)) {}
    void Log(const std::string& what) {
        // The list is gone after TearDown, while the engine may still destroy recorders, so a
        // missing list has to be tolerated.
        if (g_events) g_events->push_back(tagName + ":" + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

struct Other : Component {};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    // Runs before the fixture's members are destroyed, so calls made while the engine shuts down
    // are not recorded.
    void TearDown() override { g_events = nullptr; }
    // Empties the list as it hands it out; a test that doesn't care about its setup calls this
    // once and ignores the result.
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }
    std::vector<std::string> events;
    Engine engine;
};

using V = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, before any frame, while Start waits for the next
// frame. Switching the object off and on reports at once as well, without a frame in between.
TEST_F(CoreTest, LifecycleRunsInOrderAcrossFrames) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable"}));
    engine.Frame();
    EXPECT_EQ(Take(), (V{"r:Start", "r:Update", "r:LateUpdate"}));
    engine.Frame();
    EXPECT_EQ(Take(), (V{"r:Update", "r:LateUpdate"}));
    go->SetActive(false);
    EXPECT_EQ(Take(), (V{"r:OnDisable"}));
    engine.Frame();
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (V{"r:OnEnable"}));  // Awake and Start only once
    engine.Frame();
    EXPECT_EQ(Take(), (V{"r:Update", "r:LateUpdate"}));
}

TEST_F(CoreTest, AllStartsOfAFrameRunBeforeAnyUpdate) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject::Create("b")->AddComponent<Recorder>("b");
    Take();
    engine.Frame();
    EXPECT_EQ(Take(), (V{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

// The child's own flag is on, but an inactive parent holds it back. Turning the parent on wakes
// the child inside SetActive, so no frame is needed before the check.
TEST_F(CoreTest, InactiveObjectDefersAwakeUntilFirstActivation) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent);
    child->AddComponent<Recorder>();
    engine.Frame();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable"}));
}

// Awake depends on the object being active, while OnEnable, Start and the updates also need the
// component enabled. That is why the first frame records Awake alone and Start comes only after
// SetEnabled.
TEST_F(CoreTest, DisabledComponentAwakesButDoesNotUpdate) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    go->SetActive(true);
    engine.Frame();
    EXPECT_EQ(Take(), (V{"r:Awake"}));
    r->SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(Take(), (V{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

// The doomed object still gets its full Update and LateUpdate in the frame after the call.
// OnDisable and OnDestroy follow at the end of that frame, and then the handles to the object, its
// child and its component all read as empty.
TEST_F(CoreTest, DestroyTakesEffectAtEndOfFrameAndEmptiesHandles) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("child", go);
    Ref<GameObject> goRef(go), childRef(child);
    Ref<Recorder> rRef(r);
    engine.Frame();
    Take();
    Destroy(go);
    EXPECT_TRUE(goRef);  // still there for the rest of the frame
    EXPECT_TRUE(rRef);
    engine.Frame();
    EXPECT_EQ(Take(), (V{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rRef);
    EXPECT_EQ(engine.ObjectCount(), 0u);
}

// Until the frame ends, lookup still returns the component marked for destruction, so code running
// in between must expect to meet it.
TEST_F(CoreTest, DestroyOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    go->AddComponent<Other>();
    Destroy(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), r);
    engine.Frame();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->GetComponent<Other>(), nullptr);
}

TEST_F(CoreTest, DelayedDestroyCountsScaledTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // With time stopped, sixty frames add nothing to the delay. At normal speed half a second is
    // 30 frames, and the 31st leaves room for rounding.
    Time::SetTimeScale(0);
    engine.RunFrames(60);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    engine.RunFrames(31);
    EXPECT_FALSE(ref);
}

// The builder runs to its end before anything wakes, so a component may rely on its siblings and
// children being there in Awake. Waking then goes from the root to the child. Clearing the second
// parameter leaves the new object inactive, and an unknown name gives null and a log line.
TEST_F(CoreTest, TemplateHoldsActivationUntilBuilt) {
    Templates::Register("pair", [](GameObject& root, bool&) {
        root.AddComponent<Recorder>("first");
        // The second component exists before anyone wakes.
        GameObject::Create("kid", &root)->AddComponent<Recorder>("second");
        if (g_events) g_events->push_back("built");
    });
    Templates::Register("hidden", [](GameObject& root, bool& activate) {
        root.AddComponent<Recorder>("h");
        activate = false;
    });
    GameObject* p = Templates::Instantiate("pair");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Take(), (V{"built", "first:Awake", "first:OnEnable", "second:Awake", "second:OnEnable"}));
    GameObject* h = Templates::Instantiate("hidden");
    EXPECT_FALSE(h->activeSelf());
    EXPECT_TRUE(Take().empty());
    LogCapture cap;
    EXPECT_EQ(Templates::Instantiate("missing"), nullptr);
    EXPECT_TRUE(cap.Has("Template 'missing' is not registered"));
}

TEST_F(CoreTest, HierarchyOrderAndParentingKeepWorldPosition) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform().localPosition = {10, 0};
    a->transform().localScale = {2, 2, 1};
    b->transform().localPosition = {14, 4};
    // Changing the parent keeps the place in the world and recomputes the local one: (14 - 10) / 2
    // gives x 2, and (4 - 0) / 2 gives y 2.
    b->SetParent(a);
    EXPECT_FLOAT_EQ(b->transform().localPosition.x, 2);
    EXPECT_FLOAT_EQ(b->transform().localPosition.y, 2);
    EXPECT_FLOAT_EQ(b->transform().position().x, 14);
    GameObject* c = GameObject::Create("c", a);
    EXPECT_EQ(a->GetChild(0), b);
    // The new child was appended behind b, so moving it to the front pushes b from index 0 to 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), c);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_EQ(a->FindChild("b"), b);
    LogCapture cap;
    a->SetParent(c);  // a cycle: refused
    EXPECT_EQ(a->parent(), nullptr);
}

// Destroyed objects leave their lists in one step; the rest keep their order
// and their sibling indices, and finds skip what is gone.
TEST_F(CoreTest, DestroyKeepsTheOrderOfTheRest) {
    GameObject* parent = GameObject::Create("parent");
    std::vector<GameObject*> kids;
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(GameObject::Create("k" + std::to_string(i), parent));
        kids.back()->AddComponent<Other>();
        refs.emplace_back(kids.back());
    }
    std::vector<GameObject*> roots;
    for (int i = 0; i < 5; ++i) roots.push_back(GameObject::Create("root" + std::to_string(i)));
    // Gaps at the front and in the middle leave k1, k4 and k5, which must close up to the indices
    // 0, 1 and 2. Among the roots one from the middle and the last one go.
    for (int i : {0, 2, 3}) Destroy(kids[static_cast<size_t>(i)]);
    Destroy(roots[1]);
    Destroy(roots[4]);
    engine.Frame();
    EXPECT_FALSE(refs[0]);
    EXPECT_FALSE(refs[2]);
    EXPECT_TRUE(refs[1]);
    ASSERT_EQ(parent->childCount(), 3);
    EXPECT_EQ(parent->GetChild(0), kids[1]);
    EXPECT_EQ(parent->GetChild(1), kids[4]);
    EXPECT_EQ(parent->GetChild(2), kids[5]);
    EXPECT_EQ(kids[5]->GetSiblingIndex(), 2);
    EXPECT_EQ(engine.FindObjectsOfType<Other>().size(), 3u);
    std::vector<std::string> rootNames;
    for (GameObject* g : engine.activeScene()->GetRootGameObjects()) rootNames.push_back(g->name);
    EXPECT_EQ(rootNames, (std::vector<std::string>{"parent", "root0", "root2", "root3"}));
    EXPECT_EQ(engine.Find("root3"), roots[3]);
    EXPECT_EQ(engine.Find("root4"), nullptr);
    // Moving k5 to the front gives k5, k1, k4, so k1 ends at index 1 and the next object added to
    // the parent gets 3.
    kids[5]->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), kids[5]);
    EXPECT_EQ(kids[1]->GetSiblingIndex(), 1);
    roots[3]->SetParent(parent);
    EXPECT_EQ(roots[3]->GetSiblingIndex(), 3);
    // Three children, the parent and the three remaining roots; changing a parent doesn't alter
    // the count.
    EXPECT_EQ(engine.ObjectCount(), 7u);
}

// Searches by type and by name both skip the switched-off object. Passing true to the type search
// is what brings it back in.
TEST_F(CoreTest, FindByTypeSeesOnlyActiveObjects) {
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>();
    b->SetActive(false);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), r);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(engine.FindObjectOfType<Other>(), nullptr);
    a->tag = "GameController";
    EXPECT_EQ(engine.FindWithTag("GameController"), a);
    EXPECT_EQ(engine.Find("b"), nullptr);
}

// After the change, the old scene's recorder must have been destroyed and the new one's woken,
// while the object marked as persistent sees no OnDestroy and its handle stays valid. The time
// scale belongs to no scene and is kept.
TEST_F(CoreTest, SceneChangeKeepsPersistentObjectsAndTimeScale) {
    SceneManager::Register("One", [](Scene&) { GameObject::Create("in-one")->AddComponent<Recorder>("one"); });
    SceneManager::Register("Two", [](Scene&) { GameObject::Create("in-two")->AddComponent<Recorder>("two"); });
    SceneManager::LoadScene("One");
    engine.Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    GameObject* keep = GameObject::Create("keep");
    keep->AddComponent<Recorder>("keep");
    DontDestroyOnLoad(keep);
    Ref<GameObject> keepRef(keep);
    Time::SetTimeScale(0.5f);
    // Drops the events of the first scene and the setup, so what is found below comes from the
    // change itself.
    Take();
    SceneManager::LoadScene("Two");
    engine.Frame();
    auto ev = Take();
    EXPECT_NE(std::find(ev.begin(), ev.end(), "one:OnDestroy"), ev.end());
    EXPECT_NE(std::find(ev.begin(), ev.end(), "two:Awake"), ev.end());
    EXPECT_EQ(std::find(ev.begin(), ev.end(), "keep:OnDestroy"), ev.end());
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(engine.Find("in-one"), nullptr);
    EXPECT_NE(engine.Find("in-two"), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    LogCapture cap;
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(cap.Contains("Nowhere"));
}

// Until activation is allowed, progress stops at 0.9 and the scene's builder has not run, however
// many frames pass. One frame after permission the objects exist and the operation is done.
// Unloading also takes one frame.
TEST_F(CoreTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::Register("Held", [](Scene&) { GameObject::Create("held-obj"); });
    auto op = SceneManager::LoadSceneAsync("Held");
    op->allowSceneActivation = false;
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.Find("held-obj"), nullptr);
    op->allowSceneActivation = true;
    engine.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(engine.Find("held-obj"), nullptr);
    auto unload = SceneManager::UnloadActiveSceneAsync();
    engine.Frame();
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(engine.Find("held-obj"), nullptr);
}

TEST_F(CoreTest, InvokeFiresOnScaledTimeAndCanBeCancelled) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Other>();
    int once = 0, repeat = 0, cancelled = 0;
    r->Invoke(
        "once", [&] { ++once; }, 0.5f);
    // The ticks fall at 0.2, 0.4, 0.6, 0.8 and 1.0 seconds. The last lies right on the end of the
    // measured second, so rounding decides whether four or five are seen.
    r->InvokeRepeating(
        "tick", [&] { ++repeat; }, 0.2f, 0.2f);
    r->Invoke(
        "never", [&] { ++cancelled; }, 0.1f);
    r->CancelInvoke("never");
    EXPECT_TRUE(r->IsInvoking("once"));
    EXPECT_FALSE(r->IsInvoking("never"));
    engine.RunFrames(60);  // one second
    EXPECT_EQ(once, 1);
    EXPECT_GE(repeat, 4);
    EXPECT_LE(repeat, 5);
    EXPECT_EQ(cancelled, 0);
    Time::SetTimeScale(0);
    // The count so far serves as the reference twice: while time stands still, and after the
    // component has been destroyed with its timer still repeating.
    int frozen = repeat;
    engine.RunFrames(60);
    EXPECT_EQ(repeat, frozen);
    Time::SetTimeScale(1);
    Destroy(go);
    engine.Frame();
    engine.RunFrames(60);
    EXPECT_EQ(repeat, frozen);  // died with its component
}

// One service of a type per engine, made once, gone with its engine after
// the scene's objects (which may still use it), the newest service first.
struct Ledger {
    Ledger(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    // Writes to a list it doesn't own, so that list must outlive the engine holding the service.
    ~Ledger() { log->push_back(name + " gone"); }
    Ledger(const Ledger&) = delete;
    std::vector<std::string>* log;
    std::string name;
};
// Services are looked up by type, so two distinct types are needed to get two slots from the same
// code.
struct LedgerA : Ledger {
    using Ledger::Ledger;
};
struct LedgerB : Ledger {
    using Ledger::Ledger;
};
struct UsesLedger : Component {
    std::vector<std::string>* log = nullptr;
    // Writes its line only if the service can still be found, which makes the order of the
    // shutdown visible in the log.
    void OnDestroy() override {
        if (Engine::Get().FindService<LedgerA>()) log->push_back("object gone, service still there");
    }
};

TEST(EngineServices, OnePerTypePerEngineGoneWithItsEngine) {
    // Declared outside the block because the entries under test are written while the engine is
    // being destroyed.
    std::vector<std::string> log;
    {
        Engine outer;
        int made = 0;
        // Counts its runs: the second request has to return the same object without calling this
        // again.
        auto makeA = [&](Engine&) {
            ++made;
            return std::make_unique<LedgerA>(&log, "A");
        };
        LedgerA& a = outer.Service<LedgerA>(makeA);
        EXPECT_EQ(&outer.Service<LedgerA>(makeA), &a);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(outer.FindService<LedgerB>(), nullptr);
        // Made after A, so at the end it must go before A.
        outer.Service<LedgerB>([&](Engine&) { return std::make_unique<LedgerB>(&log, "B"); });
        GameObject::Create("user")->AddComponent<UsesLedger>()->log = &log;
        {
            Engine inner;  // its own slots
            EXPECT_EQ(inner.FindService<LedgerA>(), nullptr);
        }
        // An inner engine gives the role of current engine back to the outer one when it ends, and
        // the outer one's services are untouched.
        EXPECT_EQ(Engine::Current(), &outer);
        EXPECT_EQ(outer.FindService<LedgerA>(), &a);
    }
    EXPECT_EQ(log, (V{"object gone, service still there", "B gone", "A gone"}));
}

// Shows what a handler may do while the signal is being emitted. The first handler disconnects the
// second before its turn, which silences it in this very emit, and connects a new one, which has
// to wait for the next emit.
TEST(Signal, TokensAndEmitRules) {
    Signal<int> sig;
    std::vector<std::string> calls;
    // Must exist before the first handler, which captures it by reference and so sees the token
    // assigned to it later.
    SignalToken b = 0;
    SignalToken a = sig.Connect([&](int v) {
        calls.push_back("a" + std::to_string(v));
        sig.Disconnect(b);  // b must not run in this emit
        sig.Connect([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    b = sig.Connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    sig.Emit(1);
    EXPECT_EQ(calls, (V{"a1"}));
    sig.Disconnect(a);
    sig.Disconnect(a);  // twice is harmless
    sig.Disconnect(12345);
    calls.clear();
    sig.Emit(2);
    // The first two handlers are disconnected by now, so the single one added during the first
    // emit is all that answers.
    EXPECT_EQ(calls, (V{"late2"}));
    EXPECT_EQ(sig.Count(), 1u);
}

// The frame's loops pass over components whose type has no per-frame calls
// of its own; every type that has one is still called, in the order the
// components were added: after plain components of its base class, through
// a class in between that overrides, and with Component as a second base.
struct Quiet : Component {};
struct Loud : Quiet {
    std::string label;
    // Writes without checking the list, so these types can run only inside the fixture.
    void Update() override { g_events->push_back(label + ":Update"); }
    void FixedUpdate() override { g_events->push_back(label + ":FixedUpdate"); }
};
// Takes Update and FixedUpdate from the class in between and adds LateUpdate, so the engine has to
// notice overrides at both levels.
struct Louder : Loud {
    void LateUpdate() override { g_events->push_back(label + ":LateUpdate"); }
};
// Has virtual functions and data of its own, so in a class that lists it first the Component part
// does not begin at the object's address.
struct Elsewhere {
    virtual ~Elsewhere() = default;
    virtual void Ping() {}
    int padding = 0;
};
struct SecondBase : Elsewhere, Component {
    void Update() override { g_events->push_back("second:Update"); }
};
// Shares the layout of the class above but overrides no per-frame call, which makes it the quiet
// counterpart.
struct QuietSecondBase : Elsewhere, Component {};

TEST_F(CoreTest, EveryTypeWithAPerFrameCallGetsItInOrder) {
    for (int i = 0; i < 3; ++i) GameObject::Create("quiet")->AddComponent<Quiet>();
    GameObject::Create("quiet2")->AddComponent<QuietSecondBase>();
    // Plain components go through a frame first, so whatever the engine has learned about their
    // types must not carry over to the derived ones added next.
    engine.Frame();
    GameObject::Create("a")->AddComponent<Loud>()->label = "a";
    GameObject::Create("quiet")->AddComponent<Quiet>();
    GameObject::Create("b")->AddComponent<Louder>()->label = "b";
    GameObject::Create("second")->AddComponent<SecondBase>();
    GameObject::Create("c")->AddComponent<Loud>()->label = "c";
    engine.Frame();
    // Started this frame: after the frame's fixed steps.
    EXPECT_EQ(Take(), (V{"a:Update", "b:Update", "second:Update", "c:Update", "b:LateUpdate"}));
    // These events stay in the list and are counted directly. Update must come once a frame,
    // thirty in all, while the number of fixed steps depends on their own interval, so they need
    // only be present and equal for both objects.
    for (int i = 0; i < 30; ++i) engine.Frame();
    int fixedA = 0, fixedB = 0, updates = 0;
    for (const auto& e : events) {
        if (e == "a:FixedUpdate") ++fixedA;
        if (e == "b:FixedUpdate") ++fixedB;
        if (e == "second:Update") ++updates;
    }
    EXPECT_EQ(updates, 30);
    EXPECT_GT(fixedA, 0);
    EXPECT_EQ(fixedA, fixedB);
}

}  // namespace

// Objects switched on and off by other components in the middle of a frame's
// loop: one further on in the order is reached in the same loop, one already
// passed waits for the next frame, and one switched off before its turn is
// skipped. Many pooled, inactive objects between them change nothing.
struct Switcher : Recorder {
    using Recorder::Recorder;
    // Pairs of an object and the state to give it, worked through in order; the same object may
    // appear twice to be switched off and on again.
    std::vector<std::pair<GameObject*, bool>> onStart, onUpdate;
    void Start() override {
        // Recording first puts the switch's own line ahead of the OnEnable and OnDisable lines it
        // causes.
        Recorder::Start();
        for (auto& [g, on] : onStart) g->SetActive(on);
    }
    void Update() override {
        Recorder::Update();
        for (auto& [g, on] : onUpdate) g->SetActive(on);
        // Update comes back each frame, so the list is used up here, whereas Start runs a single
        // time.
        onUpdate.clear();
    }
};

TEST_F(CoreTest, ObjectsSwitchedInsideAFrameLoopKeepTheOrderOfTheComponents) {
    auto make = [](const std::string& name) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<Recorder>(name);
        return g;
    };
    auto pooled = [] {
        for (int i = 0; i < 300; ++i) {
            GameObject* g = GameObject::Create("pooled");
            // Switched off before the recorder is added, so these never wake; a single line tagged
            // "pooled" would break the exact comparisons below.
            g->SetActive(false);
            g->AddComponent<Recorder>("pooled");
        }
    };
    GameObject* early = make("early");
    early->SetActive(false);
    pooled();
    GameObject* sw = GameObject::Create("switch");
    auto* s = sw->AddComponent<Switcher>("s");
    pooled();
    GameObject* late = make("late");
    late->SetActive(false);
    GameObject* doomed = make("doomed");
    // The first frame: the switch's Start turns on one object before it and
    // one after it, and turns off one after it.
    s->onStart = {{early, true}, {late, true}, {doomed, false}};
    // The objects made active have already recorded Awake and OnEnable, which are not part of this
    // test.
    Take();
    engine.Frame();
    EXPECT_EQ(Take(), (V{"s:Start", "early:OnEnable", "late:OnEnable", "doomed:OnDisable", "late:Start", "s:Update",
                         "late:Update", "s:LateUpdate", "late:LateUpdate"}));
    // The second: `early` starts now. In Update the switch turns `early`
    // (before it) off and on, and `late` (after it) off and on: `late` is
    // reached in the same loop; `early` already had its Update.
    s->onStart.clear();
    s->onUpdate = {{early, false}, {early, true}, {late, false}, {late, true}};
    engine.Frame();
    EXPECT_EQ(Take(),
              (V{"early:Start", "early:Update", "s:Update", "early:OnDisable", "early:OnEnable", "late:OnDisable",
                 "late:OnEnable", "late:Update", "early:LateUpdate", "s:LateUpdate", "late:LateUpdate"}));
    // Turned off inside the Update loop before its turn: no Update, no LateUpdate.
    s->onUpdate = {{late, false}};
    engine.Frame();
    EXPECT_EQ(Take(), (V{"early:Update", "s:Update", "late:OnDisable", "early:LateUpdate", "s:LateUpdate"}));
}
