#pragma once
// Cached lookup of the one scene object of a component type T, and of the
// list of all of them.
//
// Instance searches the loaded scenes again whenever the cached object has
// gone (with its scene, say). ListInstance is searched only while it is
// empty and never again, so after a scene change it can name objects that are
// gone: those entries read as empty handles rather than dangling pointers.
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace quorvel {

template <class T>
class SingletonClass : public engine::Component {
public:
    static T* Instance() {
        if (!instance_) {
            engine::Engine* e = engine::Engine::Current();
            instance_ = e ? e->FindObjectOfType<T>() : nullptr;
        }
        return instance_.get();
    }

    static const std::vector<engine::Ref<T>>& ListInstance() {
        if (listInstance_.empty()) {
            if (engine::Engine* e = engine::Engine::Current())
                for (T* t : e->FindObjectsOfType<T>()) listInstance_.emplace_back(t);
        }
        return listInstance_;
    }

    // Forget both caches (a fresh run in tests).
    static void ResetCache() {
        instance_.reset();
        listInstance_.clear();
    }

private:
    static inline engine::Ref<T> instance_;
    static inline std::vector<engine::Ref<T>> listInstance_;
};

}  // namespace quorvel
