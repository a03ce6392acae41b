#pragma once
// The one live component of a kind: the controller a scene holds one of (the
// battle's controller, the home hub, a popup hub), or a component kept across
// scenes (the popup host). This is the one place such a component is
// remembered; the class reaches it through its own `GetInstance()`:
//
//   static GamePlayController* GetInstance() { return engine::SceneInstance<GamePlayController>::Get(); }
//   void GamePlayController::Awake() { engine::SceneInstance<GamePlayController>::Publish(this, *this); }
//
// Get() reads as null once the publishing object is destroyed (at the end of
// the frame it was destroyed in, like a Ref), so nothing has to clear it by
// hand. An interface a component implements is published the same way,
// following the component's life: SceneInstance<IPlayerPanel>::Publish(this, *this).
#include <memory>

#include "engine/Object.h"

namespace engine {

template <class T>
class SceneInstance {
public:
    // The published instance, or null when none is alive.
    static T* Get() { return (ptr_ && token_ && token_->alive) ? ptr_ : nullptr; }

    // Makes `self` the instance for as long as `owner` lives (a newer one
    // replaces it).
    static void Publish(T* self, const Object& owner) {
        ptr_ = self;
        token_ = self ? owner.lifeToken() : nullptr;
    }

    // Clears the instance when it is `self` (a component that stops being
    // the instance before it is destroyed).
    static void Withdraw(const T* self) {
        if (ptr_ != self) return;
        Clear();
    }

    // Forgets whichever instance is published.
    static void Clear() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    static inline T* ptr_ = nullptr;
    static inline std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
