#pragma once
// Implemented by components that want trigger contacts. A contact between a
// trigger collider and another collider is reported to the components of each
// collider's object, and of the object of its rigidbody when that is another
// (a parent's) object; `other` is the collider on the far side. Receivers are
// called while their object is active, whether or not the component itself
// is enabled.
namespace engine {

class Collider2D;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
};

}  // namespace engine
