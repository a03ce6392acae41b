#pragma once
// Base class of every behaviour attached to a GameObject.
//
// Lifecycle, as the engine calls it:
//  - Awake: once, when the component is added to an active object, or on the
//    object's first activation.
//  - OnEnable: each time it becomes enabled and its object active.
//  - Start: once, before its first Update.
//  - Update / LateUpdate: each frame while enabled and active.
//  - FixedUpdate: each fixed (physics) step while enabled and active, from
//    the frame after Start on; a frame may hold several steps or none.
//    Time::deltaTime() there is the step length. It runs before the physics
//    world steps.
//  - OnDisable: each time it stops being enabled or active (its routines stop).
//  - OnDestroy: once, at the end of the frame in which it (or its object) was
//    destroyed.
//  - OnApplicationFocus / OnApplicationPause: when the app gains or loses
//    focus, or is suspended and resumed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ComponentType.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    // The number of this component's concrete type (see engine/ComponentType.h);
    // -1 until it is added to an object.
    int typeId() const { return typeId_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Routines: see engine/Routine.h.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls after a delay in scaled game time. Named calls can be cancelled
    // and tested by name. Pending calls survive deactivation and die with
    // the component.
    void Invoke(std::function<void()> fn, float delay);
    void Invoke(const std::string& name, std::function<void()> fn, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class GameObject;
    friend class Engine;

    // Engine plumbing: bring the lifecycle state in line with the object.
    void Refresh();
    void RunStart();
    void RunDisable();
    void RunDestroy();

    GameObject* gameObject_ = nullptr;
    Engine* engine_ = nullptr;  // the engine it is registered with
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroyPending_ = false;
    bool destroyed_ = false;
    size_t registryIndex_ = 0;  // place in the engine's list (a hint: checked before use)
    size_t typeIndex_ = 0;      // place in the engine's list of its type (a hint too)
    uint64_t serial_ = 0;       // order of registration
    int typeId_ = -1;
};

}  // namespace engine

#include "engine/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
