#pragma once
// The run of the game: the one owner of every manager that lives as long as
// the run (the player store, the static data, the stage progress, the recipe
// catalogue, the loot boxes, the reward granter, the text and notice
// services, ...). A manager keeps its usual way in (GetInstance(), a static
// `instance` or `_instance`); that static is a SessionSlot, which holds
// nothing itself and reads and writes the manager's place here.
//
// ResetAll() ends the run: every manager is dropped, the newest first, and
// the next GetInstance() builds a fresh one. Test fixtures start and end
// with it.
//
// Main thread only, like the managers themselves. Scene objects that are
// singletons (components) are not kept here: they live and die with their
// scene.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace quorvel {

class GameSession {
public:
    static GameSession& Current();

    template <class T>
    std::shared_ptr<T> Get() const {
        for (const Place& place : places_) {
            if (place.type == TypeKey<T>()) return std::static_pointer_cast<T>(place.manager);
        }
        return nullptr;
    }

    // Puts `manager` in T's place (an empty pointer clears the place). A new
    // place goes after the others, so ResetAll drops it first.
    template <class T>
    void Set(std::shared_ptr<T> manager) {
        for (auto it = places_.begin(); it != places_.end(); ++it) {
            if (it->type != TypeKey<T>()) continue;
            if (manager) {
                it->manager = std::move(manager);
            } else {
                // Destroyed after the place is gone: its destructor may use the session.
                std::shared_ptr<void> old = std::move(it->manager);
                places_.erase(it);
            }
            return;
        }
        if (manager) places_.push_back(Place{TypeKey<T>(), std::move(manager)});
    }

    // Drops every manager of the run, the newest first.
    void ResetAll();

    // How many managers the run holds now.
    std::size_t Count() const { return places_.size(); }

private:
    struct Place {
        const void* type;
        std::shared_ptr<void> manager;
    };

    template <class T>
    static const void* TypeKey() {
        static const char key = 0;
        return &key;
    }

    std::vector<Place> places_;
};

// A manager's static way in. It reads like the pointer it stands for
// (`if (instance)`, `instance->x`, `instance.get()`, `instance.reset()`,
// `instance = manager`) but owns nothing: the manager lives in the session.
// Not copyable, so `auto keep = instance;` cannot quietly copy the slot
// instead of the manager; use `shared()`.
template <class T>
class SessionSlot {
public:
    SessionSlot() = default;
    SessionSlot(const SessionSlot&) = delete;
    SessionSlot& operator=(const SessionSlot&) = delete;

    SessionSlot& operator=(std::shared_ptr<T> manager) {
        GameSession::Current().Set<T>(std::move(manager));
        return *this;
    }
    // Takes ownership of a manager made with new.
    SessionSlot& operator=(std::unique_ptr<T> manager) { return *this = std::shared_ptr<T>(std::move(manager)); }
    SessionSlot& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    std::shared_ptr<T> shared() const { return GameSession::Current().Get<T>(); }
    T* get() const { return shared().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { GameSession::Current().Set<T>(nullptr); }

    friend bool operator==(const SessionSlot& slot, const T* manager) { return slot.get() == manager; }
    friend bool operator==(const SessionSlot& slot, std::nullptr_t) { return slot.get() == nullptr; }
};

}  // namespace quorvel
