#pragma once
// The engine: owns the scenes and their objects, the routines and the
// pending calls, and runs the frame:
//
//   input -> fixed steps (scaled time; each: FixedUpdate, physics,
//   WaitForFixedUpdate routines) -> trigger callbacks ->
//   Start/Update -> routines and invokes -> LateUpdate -> tweens ->
//   work queue -> render -> end of frame (end-of-frame waits, destroys,
//   scene change)
//
// Fixed steps follow game time: a frame runs one step of
// Time::fixedDeltaTime for each step that game time has passed, so a long
// frame (game time per frame is capped by Time::maximumDeltaTime) runs as many
// steps as it covered. Past kMaxFixedStepsPerFrame steps the rest carries
// into the next frames; no step is ever dropped.
//
// Services outside the core (input, physics, tweens, rendering) plug into
// their phase with AddHook.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentType.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

class Component;
class GameObject;

enum class Phase { Input, FixedStep, Triggers, Tweens, Render, EndOfFrame };

class Engine {
public:
    // Most fixed steps one frame runs; more carry into the next frame.
    static constexpr int kMaxFixedStepsPerFrame = 1000;

    explicit Engine(std::unique_ptr<Clock> clock = nullptr);  // null: fixed 1/60 s step
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine being run (the newest one alive).
    static Engine* Current();
    static Engine& Get();

    void Frame();
    void RunFrames(int count);

    Clock& clock() { return *clock_; }
    RoutineScheduler& routines() { return routines_; }

    int AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Service slots: at most one object of each type per engine (the physics
    // world, the tween manager, the pools), made on first use and destroyed
    // with the engine after its scenes, the newest first.
    //
    //   PhysicsWorld& w = engine.Service<PhysicsWorld>([](Engine& e) { return MakeWorld(e); });
    //
    // `make` returns a std::unique_ptr<T> (or shared_ptr) and may hook the
    // service into the frame; hooks should hold a plain pointer, since the
    // engine owns the service.
    template <class T>
    T* FindService() const {
        return static_cast<T*>(FindServiceSlot(&ServiceKey<T>));
    }
    template <class T, class Make>
    T& Service(Make&& make) {
        if (T* found = FindService<T>()) return *found;
        std::shared_ptr<T> made(make(*this));
        T* raw = made.get();
        AddServiceSlot(&ServiceKey<T>, std::move(made));
        return *raw;
    }
    template <class T>
    T& Service() {
        return Service<T>([](Engine&) { return std::make_unique<T>(); });
    }

    // Scenes.
    Scene* activeScene() { return active_.get(); }
    Scene* persistentScene() { return persistent_.get(); }

    // Find components of a type on active objects of the loaded scenes, in
    // the order they were added. The engine keeps a list per concrete
    // component type, so only the lists of matching types are read.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::vector<Component*> found = ComponentsOfType(&IsA<T>, includeInactive, true);
        return found.empty() ? nullptr : ComponentAs<T>(found.front());
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : ComponentsOfType(&IsA<T>, includeInactive, false)) out.push_back(ComponentAs<T>(c));
        return out;
    }
    // An active object by name in the loaded scenes, or nullptr.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;

    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

    // Number of live objects (for tests and the debug overlay).
    size_t ObjectCount() const;

    // Changes whenever the hierarchy, an active flag or the set of enabled
    // components may have changed (the render pass keeps its draw list while
    // it stays the same).
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // The same for every engine at once: changes whenever any engine's
    // hierarchy version does (a cache that outlives one engine keys on this).
    static uint64_t LastHierarchyChange();

private:
    template <class T>
    static inline const char ServiceKey = 0;  // one address per service type
    template <class T>
    static bool IsA(Component* c) {
        return ComponentAs<T>(c) != nullptr;
    }
    // The findable components whose concrete type passes `isA` (asked of one
    // component per type), in the order they were added; the first only
    // when `firstOnly`.
    std::vector<Component*> ComponentsOfType(bool (*isA)(Component*), bool includeInactive, bool firstOnly) const;
    void* FindServiceSlot(const void* key) const;
    void AddServiceSlot(const void* key, std::shared_ptr<void> service);

    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);

    struct Invocation {
        Component* owner;
        std::shared_ptr<LifeToken> token;
        std::string name;
        std::function<void()> fn;
        int64_t due;  // ticks of game time
        float rate;
        bool repeat;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<GameObject> object;
        int64_t due;  // ticks of game time
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        bool unloadOnly = false;
        int framesWaited = 0;
    };

    bool Findable(const Component* c, bool includeInactive) const;
    void RunHooks(Phase phase);
    void RunFixedSteps();
    void Register(Component* c);
    void Unregister(Component* c);
    // The component's lifecycle state changed (enabled, disabled, started):
    // its slot joins or leaves the lists of the frame's calls.
    void CallsChanged(Component* c);
    void MarkDue(size_t slot);
    void DropEmptySlots();
    // Something the draw order depends on changed: the hierarchy, an
    // object's active flag, a component added, removed or switched.
    void HierarchyChanged();
    void AddInvocation(Invocation inv) { invocations_.push_back(std::move(inv)); }
    void CancelInvocations(const Component* owner, const std::string* name);
    bool HasInvocation(const Component* owner, const std::string* name) const;
    void TickInvocations();
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void TearDownScene(Scene& scene);
    void AdvanceLoads();
    void ActivateLoad(PendingLoad& load);

    std::unique_ptr<Clock> clock_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Component*> components_;   // in the order added; null: removed this frame
    std::vector<uint8_t> componentCalls_;  // per slot: which per-frame calls its type has (bits)
    // Per call of the frame, one bit per slot: set while the slot's component
    // is enabled on an active object and has that call to make (for Start:
    // has not started yet). The loops visit only the set bits, in slot order.
    enum DueList { kDueStart, kDueUpdate, kDueLateUpdate, kDueFixedUpdate, kDueLists };
    std::vector<uint64_t> due_[kDueLists];
    std::vector<std::vector<Component*>> byType_;  // by concrete type id, in the order added
    std::vector<int> typesSeen_;                   // the type ids with a list, in order of first use
    std::vector<int> typesWithHoles_;
    size_t holes_ = 0;  // null slots in components_
    uint64_t nextSerial_ = 0;
    uint64_t hierarchyVersion_ = 0;
    std::vector<Invocation> invocations_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<PendingLoad> loads_;
    struct Hook {
        int id;
        Phase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    std::vector<std::pair<const void*, std::shared_ptr<void>>> services_;
    int nextHookId_ = 1;
    double lastNow_ = 0;
    bool tearingDown_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
