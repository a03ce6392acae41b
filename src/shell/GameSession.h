#pragma once
// The run of the game: the one owner of every manager that lives as long as
// the run (the player store, the static data, the stage progress, the recipe
// catalogue, the loot boxes, the reward granter, the text and notice
// services, ...).
//
// A manager is reached one way, `X::GetInstance()`, which returns the run's
// manager and builds it here on first use:
//
//   PlayerManager* PlayerManager::GetInstance() {
//       return GameSession::Current().GetOrMake<PlayerManager>([] { return MakeStore(); });
//   }
//
// Find<X>() asks for the run's manager without building it (null when there
// is none yet); Set<X>() puts one in (the start-up load publishes the static
// data before its lists are read; tests put in a manager of their own).
//
// ResetAll() ends the run: every manager is dropped, the newest first, and
// the next GetInstance() builds a fresh one. The reset of all progress, a
// restart through the start scene and every test fixture call it.
//
// Main thread only, like the managers themselves. Components that a scene
// holds one of are not kept here (see engine/SceneInstance.h): they live and
// die with their scene.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace quorvel::shell {

class GameSession {
public:
    static GameSession& Current();

    // The run's T, or null when none was made.
    template <class T>
    T* Find() const {
        for (const Place& place : places_) {
            if (place.type == TypeKey<T>()) return static_cast<T*>(place.manager.get());
        }
        return nullptr;
    }

    // The run's T; `make()` (returning a shared or unique pointer to T)
    // builds it when there is none.
    template <class T, class Make>
    T* GetOrMake(Make&& make) {
        if (T* found = Find<T>()) return found;
        return Set<T>(std::shared_ptr<T>(std::forward<Make>(make)()));
    }

    // Puts `manager` in T's place (an empty pointer clears the place) and
    // returns it. A new place goes after the others, so ResetAll drops it
    // first.
    template <class T>
    T* Set(std::shared_ptr<T> manager) {
        T* raw = manager.get();
        for (auto it = places_.begin(); it != places_.end(); ++it) {
            if (it->type != TypeKey<T>()) continue;
            // The old one is destroyed after its place is updated: its
            // destructor may use the session.
            std::shared_ptr<void> old = std::move(it->manager);
            if (manager) {
                it->manager = std::move(manager);
            } else {
                places_.erase(it);
            }
            return raw;
        }
        if (manager) places_.push_back(Place{TypeKey<T>(), std::move(manager)});
        return raw;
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

}  // namespace quorvel::shell
