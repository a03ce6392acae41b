/*
 * Hands out one shared T per component type. Instance() tries its sources in order: it stops at
 * the quitting mark, then returns the cached object, then one the engine finds, and last creates a
 * new one. The cache, the lock and the mark are static members of the template, so each T has its
 * own set. Once a T is destroyed, Instance() returns null until ResetForNewRun() clears the mark.
 */
#pragma once
// A lock-guarded, create-if-missing persistent singleton for components that
// must exist exactly once. Once an instance has been destroyed (the app is
// quitting) it refuses to create another.
//
//   class SoundHub : public quorvel::Singleton<SoundHub> { ... };
//   SoundHub* hub = SoundHub::Instance();
#include <mutex>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"

namespace quorvel {

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting_) {
            engine::Log::Warning("[Singleton] Instance '" + engine::TypeName<T>() +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // The same thread may take a recursive lock again, so a T whose setup calls Instance()
        // during AddComponent below does not deadlock.
        std::lock_guard<std::recursive_mutex> lock(lock_);
        if (!instance_) {
            engine::Engine& e = engine::Engine::Get();
            auto found = e.FindObjectsOfType<T>(true);
            // Duplicates are reported but not removed: the first one found is cached and returned
            // from then on.
            if (found.size() > 1) {
                instance_ = found.front();
                engine::Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (found.empty()) {
                const std::string objectName = "(singleton) " + engine::TypeName<T>();
                engine::GameObject* go = engine::GameObject::Create(objectName);
                instance_ = go->AddComponent<T>();
                engine::DontDestroyOnLoad(go);
                engine::Log::Info("[Singleton] An instance of " + engine::TypeName<T>() +
                                  " is needed in the scene, so '" + objectName +
                                  "' was created with DontDestroyOnLoad.");
            } else {
                instance_ = found.front();
                engine::Log::Info("[Singleton] Using instance already created: " + found.front()->gameObject()->name);
            }
        }
        return instance_.get();
    }

    static bool applicationIsQuitting() { return applicationIsQuitting_; }

    // A fresh run (tests): forget the instance and the quitting mark.
    static void ResetForNewRun() {
        // Drops the cached reference without destroying the object. Destroy an old T before this
        // call, since its destructor sets the mark again.
        std::lock_guard<std::recursive_mutex> lock(lock_);
        instance_.reset();
        applicationIsQuitting_ = false;
    }

protected:
    // Runs for whichever T is destroyed, a duplicate included.
    ~Singleton() override { applicationIsQuitting_ = true; }

private:
    static inline engine::Ref<T> instance_;
    static inline std::recursive_mutex lock_;
    static inline bool applicationIsQuitting_ = false;
};

}  // namespace quorvel
