// The singleton helpers, background tasks and child clearing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "shell/Singleton.h"
#include "shell/SingletonClass.h"
#include "shell/Task.h"
#include "shell/TransformExtensions.h"

using namespace engine;
using quorvel::Singleton;
using quorvel::SingletonClass;
using quorvel::extendtion::Task;

namespace {

// Checks how the singleton helpers, the background tasks and the child clearing behave as scenes,
// engines and threads come and go. SingletonClass finds a component that already exists and caches
// it, while Singleton creates its own object when none is there and refuses to do so again after
// that object was destroyed. Both keep static state that outlives an engine, so their tests reset
// it before and after. The task tests meet the other thread only through atomics and Wait.
struct PanelUI : Component {};
// Passes itself as the template argument, so the static state belongs to this type alone and its
// name appears in the object's name and the log.
struct Hub : Singleton<Hub> {};

TEST(SingletonClass, InstanceIsSearchedAgainAfterItsSceneGoes) {
    Engine engine;
    SingletonClass<PanelUI>::ResetCache();
    SceneManager::Register("Battle", [](Scene&) { GameObject::Create("nothing"); });
    SceneManager::Register("Home", [](Scene&) { GameObject::Create("panel")->AddComponent<PanelUI>(); });
    SceneManager::LoadScene("Battle");
    engine.Frame();
    // A failed search must not be remembered, or the panel in the next scene would never be found.
    EXPECT_EQ(SingletonClass<PanelUI>::Instance(), nullptr);
    SceneManager::LoadScene("Home");
    engine.Frame();
    PanelUI* first = SingletonClass<PanelUI>::Instance();
    ASSERT_NE(first, nullptr);
    // Fills the list while the first panel is alive; the same list is looked at again after the
    // reload.
    EXPECT_EQ(SingletonClass<PanelUI>::ListInstance().size(), 1u);
    SceneManager::LoadScene("Home");  // a fresh copy of the scene
    engine.Frame();
    PanelUI* second = SingletonClass<PanelUI>::Instance();
    ASSERT_NE(second, nullptr);
    // Compared with a fresh search and not with the first pointer, whose memory may have been
    // reused for the new panel.
    EXPECT_EQ(second, engine.FindObjectOfType<PanelUI>());
    // The list is never searched again: its entry now reads as gone.
    ASSERT_EQ(SingletonClass<PanelUI>::ListInstance().size(), 1u);
    EXPECT_FALSE(SingletonClass<PanelUI>::ListInstance()[0]);
    SingletonClass<PanelUI>::ResetCache();
}

TEST(Singleton, CreatesOncePersistsAndRefusesAfterDestroy) {
    Hub::ResetForNewRun();
    {
        Engine engine;
        LogCapture cap;
        Hub* hub = Hub::Instance();
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->gameObject()->name, "(singleton) Hub");
        EXPECT_TRUE(hub->gameObject()->scene()->persistent());
        EXPECT_EQ(Hub::Instance(), hub);
        EXPECT_TRUE(cap.Contains("(singleton) Hub"));
        // Destruction takes effect with the frame, after which Instance must return null instead
        // of building a replacement.
        Destroy(hub->gameObject());
        engine.Frame();
        EXPECT_EQ(Hub::Instance(), nullptr);
        EXPECT_TRUE(cap.Has(
            "[Singleton] Instance 'Hub' already destroyed on application quit. Won't create again - returning null."));
    }
    // Lifts the refusal left by the first block; without it the second engine would get null as
    // well.
    Hub::ResetForNewRun();
    {
        Engine engine;
        LogCapture cap;
        // Two copies made by hand: Instance still returns one of them, but logs the error.
        GameObject::Create("a")->AddComponent<Hub>();
        GameObject::Create("b")->AddComponent<Hub>();
        EXPECT_NE(Hub::Instance(), nullptr);
        EXPECT_TRUE(
            cap.Has("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it."));
    }
    Hub::ResetForNewRun();
}

TEST(Task, RunsOnABackgroundThreadAndKillBeforeTheDelaySkipsTheAction) {
    std::atomic<bool> ran{false};
    // Not atomic: the task writes it, and it is read only after Wait has returned.
    std::thread::id where;
    auto t = Task::Run(
        [&] {
            where = std::this_thread::get_id();
            ran = true;
        },
        0);
    t->Wait();
    EXPECT_TRUE(ran);
    EXPECT_NE(where, std::this_thread::get_id());
    EXPECT_TRUE(Task::Tasks().empty());

    std::atomic<bool> late{false};
    // The delay is long enough for KillAll to arrive before the action starts.
    auto slow = Task::Run([&] { late = true; }, 10000);
    EXPECT_EQ(Task::Tasks().size(), 1u);
    Task::KillAll();
    EXPECT_TRUE(Task::Tasks().empty());
    slow->Wait();  // the delay is cut short
    EXPECT_FALSE(late);
    Task::KillAll();  // empty list: nothing happens
}

TEST(Task, StoppableActionSeesKill) {
    std::atomic<bool> started{false}, sawStop{false};
    auto t = Task::Run(Task::StoppableExpression([&](std::stop_token st) {
                           started = true;
                           while (!st.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                           sawStop = true;
                       }),
                       0);
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Comes only once the action is running, since a kill before that would skip it, as in the
    // test above. Kill just raises the stop request; the action has to poll its token for Wait to
    // return.
    t->Kill();
    t->Wait();
    EXPECT_TRUE(sawStop);
}

TEST(TransformExtensions, ClearChildsDestroysDirectChildrenAtEndOfFrame) {
    Engine engine;
    GameObject* row = GameObject::Create("row");
    for (int i = 0; i < 3; ++i) GameObject::Create("cell", row);
    Quorvel::Base::Extensions::TransformExtensions::ClearChilds(row);
    // The old cells still count until the frame ends, so code that refills the row at once would
    // see 3 plus the new ones.
    EXPECT_EQ(row->childCount(), 3);
    engine.Frame();
    EXPECT_EQ(row->childCount(), 0);
    Quorvel::Base::Extensions::TransformExtensions::ClearChilds(row);  // nothing to do
    engine.Frame();
    EXPECT_TRUE(row->IsAlive());
}

}  // namespace
