#pragma once
// Implemented by components that reset themselves for reuse from an object
// pool. OnSpawn runs after the object is active again (after its OnEnable);
// OnDespawn runs while it is still active, just before the pool deactivates
// it. Both reach every component of the object and its children.
namespace engine {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}
};

}  // namespace engine
