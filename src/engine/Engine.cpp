/*
 * Runs the game frame by frame and owns what lives between frames: scenes, components, hooks,
 * services, delayed calls and scene loads. Components register into numbered slots, and bit lists
 * over those slots tell each loop of the frame which ones to call. Removal during a frame only
 * empties a slot, so running loops keep their positions; the slots are closed up at the end of a
 * frame. Destroys and loads are likewise queued and carried out after the render hooks, destroys
 * before loads. Engines nest: a new one becomes current and remembers the one before it.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/WorkQueue.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
constexpr int kLoadFramesToReady = 3;  // an async load reaches 0.9 over this many frames
uint64_t g_lastHierarchyVersion = 0;   // shared by all engines, so a version names one state of one engine

// Which of Update, LateUpdate and FixedUpdate a concrete component type has
// a body of its own for. Most types have none of them (a collider, an
// image, a marker), and the frame's loops pass over their components
// without touching them.
enum : uint8_t { kCallsUpdate = 1, kCallsLateUpdate = 2, kCallsFixedUpdate = 4, kCallsKnown = 8 };
// Zero means the type has not been examined yet. A type with no calls of its own is stored as
// kCallsKnown alone, so the virtual table comparison runs once per type.
std::vector<uint8_t> g_typeCalls;  // by concrete type id

// The word must already exist. Slot 70 is bit 6 of word 1: 70 >> 6 is 1 and 70 & 63 is 6.
void SetBit(std::vector<uint64_t>& bits, size_t i, bool on) {
    const uint64_t bit = uint64_t{1} << (i & 63);
    if (on)
        bits[i >> 6] |= bit;
    else
        bits[i >> 6] &= ~bit;
}

// The first set bit at `from` or after, below `end`; `end` when none. Read
// afresh on each call, so a bit set or cleared by a call of the loop is seen
// when the loop gets there.
size_t NextDue(const std::vector<uint64_t>& bits, size_t from, size_t end) {
    size_t word = from >> 6;
    if (from >= end || word >= bits.size()) return end;
    // Masks off the bits below `from` in its own word. With `from` 70, the low 6 bits of word 1
    // are cleared; if nothing is left there and bit 3 of word 2 is set, the answer is 2 * 64 + 3 =
    // 131.
    uint64_t w = bits[word] & (~uint64_t{0} << (from & 63));
    for (;;) {
        // The last word can hold set bits at or past `end`, for slots added after the caller took
        // its count, so the result is capped.
        if (w) return std::min(end, (word << 6) + static_cast<size_t>(std::countr_zero(w)));
        if (++word >= bits.size() || (word << 6) >= end) return end;
        w = bits[word];
    }
}

// A component type with no per-frame calls of its own.
struct PlainComponent final : Component {};

using Call = void (Component::*)();

// Whether `c`'s class gives `call` a body of its own: its virtual table
// entry for it is not the one a plain component has. Read from the tables
// as the Itanium C++ ABI (GCC, Clang) lays them out: a pointer to a virtual
// member holds 1 + the entry's byte offset. A component whose Component
// part is not at its start sees its own part's table, whose entry for a
// call it does not override is the plain one too. Elsewhere every call
// counts as given.
bool GivesBody(const Component* c, const Component* plain, Call call) {
#if defined(__GXX_ABI_VERSION)
    struct Raw {
        uintptr_t ptr;
        ptrdiff_t adj;
    };
    static_assert(sizeof(Call) == sizeof(Raw));
    Raw raw;
    std::memcpy(&raw, &call, sizeof raw);
    // An even value is the address of a non-virtual function, which has no table entry to compare,
    // so the call counts as given.
    if (!(raw.ptr & 1)) return true;
    // With 8-byte pointers, an entry at byte offset 24 is stored as 25, and (25 - 1) / 8 gives
    // slot 3.
    const size_t slot = (raw.ptr - 1) / sizeof(void*);
    void* const* mine = *reinterpret_cast<void* const* const*>(c);
    void* const* base = *reinterpret_cast<void* const* const*>(plain);
    return mine[slot] != base[slot];
#else
    (void)c;
    (void)plain;
    (void)call;
    return true;
#endif
}

// Visits a parent before its children. The callable is passed down by reference, so one that
// gathers or counts keeps a single state for the whole tree.
template <class F>
void ForEachInTree(GameObject* obj, F&& f) {
    f(obj);
    for (auto& ch : obj->children()) ForEachInTree(ch.get(), f);
}

// Depth first, in sibling order. An inactive object hides its whole subtree, since the search
// skips it before looking at its children.
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, const std::string& name, bool byTag) {
    for (auto& g : list) {
        if (!g->activeSelf()) continue;
        if ((byTag ? g->tag : g->name) == name) return g.get();
        if (GameObject* found = FindIn(g->children(), name, byTag)) return found;
    }
    return nullptr;
}
}  // namespace

// The current engine is saved in previous_ before this one takes its place. Reading the clock last
// makes the first frame's delta count from the end of construction rather than from zero.
Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<FixedStepClock>()),
      active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      previous_(g_engine) {
    persistent_->persistent_ = true;
    g_engine = this;
    HierarchyChanged();
    Time::Reset();
    lastNow_ = clock_->Now();
}

Engine::~Engine() {
    tearingDown_ = true;
    TearDownScene(*active_);
    TearDownScene(*persistent_);
    // Components that outlive the scenes must not reach back into a destroyed engine.
    for (Component* c : components_)
        if (c) c->engine_ = nullptr;
    routines_.Clear();
    invocations_.clear();
    // A service leaves the list before it is released, so its destructor can look up the older
    // services but not itself.
    while (!services_.empty()) {
        std::shared_ptr<void> last = std::move(services_.back().second);
        services_.pop_back();
        last.reset();  // may still look at the other services
    }
    if (g_engine == this) g_engine = previous_;
}

Engine* Engine::Current() { return g_engine; }

Engine& Engine::Get() {
    if (!g_engine) throw std::logic_error("no engine is running");
    return *g_engine;
}

// The counter is global and only grows, so two engines never hold the same version: if one change
// gives engine A version 7, the next change in engine B gives 8.
void Engine::HierarchyChanged() { hierarchyVersion_ = ++g_lastHierarchyVersion; }

uint64_t Engine::LastHierarchyChange() { return g_lastHierarchyVersion; }

int Engine::AddHook(Phase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void* Engine::FindServiceSlot(const void* key) const {
    for (auto& [k, service] : services_)
        if (k == key) return service.get();
    return nullptr;
}

void Engine::AddServiceSlot(const void* key, std::shared_ptr<void> service) {
    services_.emplace_back(key, std::move(service));
}

// Ids are never reused, so removing an id twice or an unknown one does nothing.
void Engine::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// Works on copies, so a hook may add or remove hooks while running. An added hook waits for the
// next run of its phase; a removed one still runs in this pass if it was already picked.
void Engine::RunHooks(Phase phase) {
    std::vector<std::function<void()>> run;
    for (auto& h : hooks_)
        if (h.phase == phase) run.push_back(h.fn);
    for (auto& f : run) f();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void Engine::Frame() {
    const double now = clock_->Now();
    Time::BeginFrame(now - lastNow_, now);
    lastNow_ = now;

    RunHooks(Phase::Input);

    RunFixedSteps();
    RunHooks(Phase::Triggers);

    // Start for everything that has not started yet, then Update. Components
    // added from here on wait for the next frame.
    size_t n = components_.size();
    for (size_t i = NextDue(due_[kDueStart], 0, n); i < n; i = NextDue(due_[kDueStart], i + 1, n)) {
        Component* c = components_[i];
        // The bits say which slots to visit, but the state is checked again here because an
        // earlier call in the loop may have changed it.
        if (c && !c->started_ && c->live_) c->RunStart();
    }
    // Keeps the count from before the Start calls, so a component added by one of them is not
    // updated this frame.
    n = std::min(n, components_.size());
    for (size_t i = NextDue(due_[kDueUpdate], 0, n); i < n; i = NextDue(due_[kDueUpdate], i + 1, n)) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_) c->Update();
    }

    // Delayed destroys count scaled game time.
    for (auto& d : delayedDestroys_) {
        if (Time::Reached(d.due)) {
            // The object is only queued here, so it stays in place through LateUpdate and
            // rendering and goes in ProcessDestroys later in this frame.
            if (GameObject* g = d.object.get()) QueueDestroy(g);
            d.object.reset();
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });

    routines_.Tick();
    TickInvocations();

    // The count is taken anew, so components added since Update are in range, but the started_
    // test still holds back those whose Start has not run.
    n = components_.size();
    for (size_t i = NextDue(due_[kDueLateUpdate], 0, n); i < n; i = NextDue(due_[kDueLateUpdate], i + 1, n)) {
        Component* c = components_[i];
        if (c && c->started_ && c->live_) c->LateUpdate();
    }

    RunHooks(Phase::Tweens);
    WorkQueue::Main().RunPending();
    RunHooks(Phase::Render);

    routines_.TickEndOfFrame();
    RunHooks(Phase::EndOfFrame);
    ProcessDestroys();
    AdvanceLoads();

    // Comes after destroys and loads, which both empty slots, and when no loop over the slots is
    // running, since it moves components to new indices.
    DropEmptySlots();

    clock_->WaitForNextFrame(Time::targetFrameRate());
}

void Engine::RunFixedSteps() {
    // The cap is tested before Time::FixedStepDue, so a frame that reaches it leaves the remaining
    // due steps for later. When no step is due the body is skipped, yet Time::EndFixedSteps still
    // runs.
    for (int steps = 0; steps < kMaxFixedStepsPerFrame && Time::FixedStepDue(); ++steps) {
        Time::BeginFixedStep();
        // Components added from here on wait for the next step.
        const size_t n = components_.size();
        auto& due = due_[kDueFixedUpdate];
        for (size_t i = NextDue(due, 0, n); i < n && i < components_.size(); i = NextDue(due, i + 1, n)) {
            Component* c = components_[i];
            if (c && c->started_ && c->live_) c->FixedUpdate();
        }
        RunHooks(Phase::FixedStep);
        routines_.TickFixedStep();
    }
    Time::EndFixedSteps();
}

// Appends the component to the slot list and to the list of its concrete type, and stores both
// places in it so that removal needs no search. The serial keeps the order of adding across types.
// The type id is used as an index, so it must not be negative.
void Engine::Register(Component* c) {
    c->registryIndex_ = components_.size();
    c->serial_ = ++nextSerial_;
    c->engine_ = this;
    components_.push_back(c);
    // One slot is added at a time, so one more word is enough: the 65th component, slot 64, is the
    // first to need a second word.
    for (auto& bits : due_)
        if (bits.size() * 64 < components_.size()) bits.push_back(0);
    const size_t type = static_cast<size_t>(c->typeId_);
    if (g_typeCalls.size() <= type) g_typeCalls.resize(type + 1, 0);
    if (!(g_typeCalls[type] & kCallsKnown)) {
        static const PlainComponent plain;
        uint8_t calls = kCallsKnown;
        if (GivesBody(c, &plain, &Component::Update)) calls |= kCallsUpdate;
        if (GivesBody(c, &plain, &Component::LateUpdate)) calls |= kCallsLateUpdate;
        if (GivesBody(c, &plain, &Component::FixedUpdate)) calls |= kCallsFixedUpdate;
        g_typeCalls[type] = calls;
    }
    componentCalls_.push_back(g_typeCalls[type]);
    MarkDue(c->registryIndex_);
    if (byType_.size() <= type) byType_.resize(type + 1);
    auto& list = byType_[type];
    // A list can be empty again after its components were removed and its slots dropped, so the
    // type may already be known; adding it twice would make searches return its components twice.
    if (list.empty() && std::find(typesSeen_.begin(), typesSeen_.end(), c->typeId_) == typesSeen_.end())
        typesSeen_.push_back(c->typeId_);
    c->typeIndex_ = list.size();
    list.push_back(c);
    HierarchyChanged();
}

// Ignores a component that does not hold its slot in this engine, such as one already
// unregistered.
void Engine::CallsChanged(Component* c) {
    const size_t i = c->registryIndex_;
    if (i < components_.size() && components_[i] == c) MarkDue(i);
}

// Recomputes all four bits from the present state, so it can be called after any change. An empty
// slot gives `live` false, which clears every bit without touching the null pointer.
void Engine::MarkDue(size_t i) {
    const Component* c = components_[i];
    const uint8_t calls = componentCalls_[i];
    const bool live = c && c->live_;
    SetBit(due_[kDueStart], i, live && !c->started_);
    SetBit(due_[kDueUpdate], i, live && (calls & kCallsUpdate));
    SetBit(due_[kDueLateUpdate], i, live && (calls & kCallsLateUpdate));
    SetBit(due_[kDueFixedUpdate], i, live && (calls & kCallsFixedUpdate));
}

// Empties the slots instead of erasing them, because this can run inside a loop over the same
// lists. If a stored index does not match, the list is searched; a component found nowhere leaves
// the counts alone.
void Engine::Unregister(Component* c) {
    HierarchyChanged();
    if (c->engine_ == this) c->engine_ = nullptr;
    bool found = false;
    size_t i = c->registryIndex_;
    if (i < components_.size() && components_[i] == c) {
        components_[i] = nullptr;
        MarkDue(i);
        found = true;
    } else {
        for (size_t k = 0; k < components_.size(); ++k)
            if (components_[k] == c) {
                components_[k] = nullptr;
                MarkDue(k);
                found = true;
            }
    }
    if (!found) return;
    ++holes_;
    const size_t type = static_cast<size_t>(c->typeId_);
    if (type >= byType_.size()) return;
    auto& list = byType_[type];
    if (c->typeIndex_ < list.size() && list[c->typeIndex_] == c) {
        list[c->typeIndex_] = nullptr;
    } else {
        for (auto& slot : list)
            if (slot == c) slot = nullptr;
    }
    if (std::find(typesWithHoles_.begin(), typesWithHoles_.end(), c->typeId_) == typesWithHoles_.end())
        typesWithHoles_.push_back(c->typeId_);
}

namespace {
// Drops the empty slots of `list`, keeping the order, and tells each
// component its new place.
void DropNulls(std::vector<Component*>& list, size_t Component::*place) {
    size_t n = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*place = n;
        list[n++] = c;
    }
    list.resize(n);
}
}  // namespace

void Engine::DropEmptySlots() {
    // The lists skip empty slots, so they are dropped only once they are an
    // eighth of the list: each destroy costs the same on average, however
    // many components there are.
    if (holes_ == 0 || holes_ * 8 < components_.size()) return;
    holes_ = 0;
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        c->registryIndex_ = kept;
        // `kept` never passes `i`, so moving down in place overwrites only slots already read.
        // componentCalls_ must move in step, since MarkDue reads it by slot.
        components_[kept] = c;
        componentCalls_[kept] = componentCalls_[i];
        ++kept;
    }
    components_.resize(kept);
    componentCalls_.resize(kept);
    // The old bits refer to old slot numbers, so they are wiped and rebuilt. 70 components need
    // (70 + 63) / 64 = 2 words.
    for (auto& bits : due_) bits.assign((kept + 63) / 64, 0);
    for (size_t i = 0; i < kept; ++i) MarkDue(i);
    for (int type : typesWithHoles_) DropNulls(byType_[static_cast<size_t>(type)], &Component::typeIndex_);
    typesWithHoles_.clear();
}

// One live component answers for its whole type, so `isA` must depend on the concrete type alone.
std::vector<Component*> Engine::ComponentsOfType(bool (*isA)(Component*), bool includeInactive, bool firstOnly) const {
    std::vector<Component*> out;
    int listsUsed = 0;
    for (int type : typesSeen_) {
        const auto& list = byType_[static_cast<size_t>(type)];
        Component* sample = nullptr;
        for (Component* c : list)
            if (c) {
                sample = c;
                break;
            }
        if (!sample || !isA(sample)) continue;
        const size_t before = out.size();
        for (Component* c : list) {
            if (!c || !Findable(c, includeInactive)) continue;
            out.push_back(c);
            if (firstOnly) break;
        }
        if (out.size() > before) ++listsUsed;
    }
    // Each list is already in order, so only a mix needs sorting: serials 1, 5 from one type and 3
    // from another come out as 1, 3, 5. With firstOnly each list gives at most one candidate, and
    // the lowest serial wins.
    if (listsUsed > 1)
        std::sort(out.begin(), out.end(),
                  [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    if (firstOnly && out.size() > 1) out.erase(out.begin() + 1, out.end());
    return out;
}

bool Engine::Findable(const Component* c, bool includeInactive) const {
    if (c->destroyed_ || !c->gameObject_) return false;
    return includeInactive || c->gameObject_->activeInHierarchy();
}

// The active scene is searched first, so its objects win over persistent ones of the same name.
GameObject* Engine::Find(const std::string& name) const {
    if (GameObject* g = FindIn(active_->roots(), name, false)) return g;
    return FindIn(persistent_->roots(), name, false);
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    if (GameObject* g = FindIn(active_->roots(), tag, true)) return g;
    return FindIn(persistent_->roots(), tag, true);
}

// Callbacks may add or destroy components, so the walk uses weak references: a destroyed component
// reads as null and is passed over, and one added meanwhile gets no call.
void Engine::SendApplicationFocus(bool hasFocus) {
    std::vector<Ref<Component>> snapshot(components_.begin(), components_.end());
    for (auto& r : snapshot)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
}

void Engine::SendApplicationPause(bool paused) {
    std::vector<Ref<Component>> snapshot(components_.begin(), components_.end());
    for (auto& r : snapshot)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

// Walks both scenes in full, inactive objects included.
size_t Engine::ObjectCount() const {
    size_t n = 0;
    auto count = [&n](GameObject*) { ++n; };
    for (auto& r : active_->roots()) ForEachInTree(r.get(), count);
    for (auto& r : persistent_->roots()) ForEachInTree(r.get(), count);
    return n;
}

// Only marks the entries, because a call made by TickInvocations may cancel others while the list
// is being walked. A null name matches every entry of the owner.
void Engine::CancelInvocations(const Component* owner, const std::string* name) {
    for (auto& inv : invocations_)
        if (inv.owner == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

bool Engine::HasInvocation(const Component* owner, const std::string* name) const {
    for (auto& inv : invocations_)
        if (!inv.cancelled && inv.owner == owner && (!name || inv.name == *name)) return true;
    return false;
}

// Calls added during the pass lie past `n` and wait for the next one. The token is checked before
// the call, so a call whose owner has died is dropped without touching the owner.
void Engine::TickInvocations() {
    const size_t n = invocations_.size();
    for (size_t i = 0; i < n && i < invocations_.size(); ++i) {
        Invocation& inv = invocations_[i];
        if (inv.cancelled) continue;
        if (!inv.token || !inv.token->alive) {
            inv.cancelled = true;
            continue;
        }
        if (!Time::Reached(inv.due)) continue;
        std::function<void()> fn = inv.fn;  // the list may grow inside
        if (inv.repeat) {
            // Counts from the due time, not from now, so late frames cause no drift: due at 100
            // with a rate of 30 ticks gives 130 even when run at 110. An entry runs at most once
            // per pass, so a backlog is worked off one call per frame.
            invocations_[i].due += Time::DurationTicks(invocations_[i].rate);
        } else {
            // Marked before it runs, so HasInvocation no longer counts this call from inside its
            // own function.
            invocations_[i].cancelled = true;
        }
        if (fn) fn();
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

// The flag makes repeated requests harmless: an object enters the queue once.
void Engine::QueueDestroy(GameObject* object) {
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyObjects_.emplace_back(object);
}

void Engine::QueueDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    destroyComponents_.emplace_back(component);
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    for (int round = 0; round < 64 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            c->RunDestroy();
            if (GameObject* g = c->gameObject_) g->RemoveComponent(c);
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (GameObject* g = r.get()) DestroyNow(g);
    }
}

// Gathers the components of the whole subtree first, then disables all live ones before destroying
// any, so every disable callback runs while the tree is still whole. Marking each object as
// pending keeps the callbacks from queueing it again.
void Engine::DestroyNow(GameObject* object) {
    std::vector<Ref<Component>> comps;
    ForEachInTree(object, [&comps](GameObject* g) {
        g->destroyPending_ = true;
        for (auto& c : g->components_) comps.emplace_back(c.get());
    });
    for (auto& r : comps)
        if (Component* c = r.get(); c && c->live_) c->RunDisable();
    for (auto& r : comps)
        if (Component* c = r.get()) c->RunDestroy();
    if (!object->IsAlive()) return;
    HierarchyChanged();
    std::unique_ptr<GameObject> owned = object->TakeFromSiblings();
    owned.reset();
}

void Engine::TearDownScene(Scene& scene) {
    // Callbacks may create new root objects, so the scene is swept again, up to 16 times, before
    // the remaining roots are dropped. The roots are copied because DestroyNow changes the list.
    for (int guard = 0; guard < 16 && !scene.roots().empty(); ++guard) {
        std::vector<Ref<GameObject>> roots;
        for (auto& r : scene.roots()) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (GameObject* g = r.get()) DestroyNow(g);
    }
    scene.roots_.clear();
    scene.holes_ = 0;
}

// Works on the front load only, so loads finish in the order queued and one that waits for
// activation holds back those behind it. An unload completes in a single frame and leaves an
// empty, unnamed scene.
void Engine::AdvanceLoads() {
    if (loads_.empty()) return;
    PendingLoad& load = loads_.front();
    if (load.unloadOnly) {
        TearDownScene(*active_);
        active_ = std::make_unique<Scene>("");
        load.op->progress = 1;
        load.op->isDone = true;
        loads_.erase(loads_.begin());
        return;
    }
    ++load.framesWaited;
    // Progress goes 0.3, 0.6, 0.9 over three frames and then stays at 0.9 until activation is
    // allowed.
    float progress = 0.9f * std::min(1.0f, static_cast<float>(load.framesWaited) / kLoadFramesToReady);
    load.op->progress = std::max(load.op->progress, progress);
    if (load.framesWaited >= kLoadFramesToReady && load.op->allowSceneActivation) {
        // Moved out and erased first, because the scene's builder may queue another load and so
        // change the list.
        PendingLoad done = std::move(load);
        loads_.erase(loads_.begin());
        ActivateLoad(done);
    }
}

// The new scene is already the active one when its builder runs. A name without a builder gives an
// empty scene of that name, and the operation still finishes.
void Engine::ActivateLoad(PendingLoad& load) {
    const SceneManager::Builder* builder = SceneManager::Find(load.name);
    TearDownScene(*active_);
    active_ = std::make_unique<Scene>(load.name);
    if (builder) (*builder)(*active_);
    load.op->progress = 1;
    load.op->isDone = true;
}

}  // namespace engine
