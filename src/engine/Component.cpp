/*
 * Keeps a component's lifecycle state in line with its object and passes routines and delayed
 * calls on to the scheduler and the engine. Refresh compares the wanted state with `live_` and
 * runs Awake, OnEnable or OnDisable for the difference. Each flag changes before its callback
 * runs, so a callback that leads back into Refresh finds the new state and is not run twice.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

namespace detail {
int NextComponentTypeId() {
    // Numbers run from 0 without gaps, so they can index the match tables directly.
    static int next = 0;
    return next++;
}
int ComponentTypeIdOf(const Component* c) { return c->typeId(); }
}  // namespace detail

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine* e = Engine::Current()) e->HierarchyChanged();
    Refresh();
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::Refresh() {
    if (destroyed_ || !gameObject_) return;
    const bool objectActive = gameObject_->activeInHierarchy();
    if (objectActive && !awoken_) {
        awoken_ = true;
        Awake();
        // Awake may have destroyed this very component, which must then not be enabled.
        if (destroyed_) return;
    }
    // Re-read: Awake may have changed the object or this component.
    const bool desired = enabled_ && gameObject_->activeInHierarchy();
    if (desired && !live_) {
        live_ = true;
        if (engine_) engine_->CallsChanged(this);
        OnEnable();
    } else if (!desired && live_) {
        RunDisable();
    }
}

void Component::RunStart() {
    started_ = true;
    if (engine_) engine_->CallsChanged(this);
    Start();
}

void Component::RunDisable() {
    live_ = false;
    if (engine_) engine_->CallsChanged(this);
    OnDisable();
    StopAllCoroutines();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    // OnDisable runs while `destroyed_` is still false, so it can still call Invoke; whatever it
    // queues is cancelled below.
    if (live_) RunDisable();
    destroyed_ = true;
    // A disabled component on an active object can have started routines that RunDisable did not
    // stop.
    StopAllCoroutines();
    if (awoken_) OnDestroy();
    if (Engine* e = Engine::Current()) {
        e->CancelInvocations(this, nullptr);
        e->Unregister(this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // The test is on the object, not on `enabled_`: a disabled component may start routines as
    // long as its object is active.
    if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive!");
        return {};
    }
    RoutineScheduler* sched = RoutineScheduler::Current();
    if (!sched) return {};
    return sched->Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() {
    if (RoutineScheduler* sched = RoutineScheduler::Current()) sched->StopAllOf(this);
}

void Component::Invoke(std::function<void()> fn, float delay) { Invoke(std::string(), std::move(fn), delay); }

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
    if (destroyed_) return;
    Engine::Get().AddInvocation({this, lifeToken(), name, std::move(fn), Time::DueIn(delay), 0, false});
}

void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
    if (destroyed_) return;
    Engine::Get().AddInvocation({this, lifeToken(), name, std::move(fn), Time::DueIn(delay), rate, true});
}

void Component::CancelInvoke() {
    // A null name stands for all pending calls of this component, named or not; the overload below
    // passes a name to pick out its own.
    if (Engine* e = Engine::Current()) e->CancelInvocations(this, nullptr);
}

void Component::CancelInvoke(const std::string& name) {
    if (Engine* e = Engine::Current()) e->CancelInvocations(this, &name);
}

bool Component::IsInvoking() const {
    Engine* e = Engine::Current();
    return e && e->HasInvocation(this, nullptr);
}

bool Component::IsInvoking(const std::string& name) const {
    Engine* e = Engine::Current();
    return e && e->HasInvocation(this, &name);
}

}  // namespace engine
