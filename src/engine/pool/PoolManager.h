#pragma once
// Object pools by name. A pool holds objects of any number of templates
// (engine::Templates): Spawn hands out a waiting object of that template, or
// builds a new one, and Despawn deactivates it and puts it back.
//
//  - Spawn activates the object, so its OnEnable runs on every spawn; Awake
//    and Start run only once, for the new object. Then IPoolable::OnSpawn.
//    The object is a spawned member of its pool before any of these run (on
//    the first spawn too), so IsSpawned answers true there and a Despawn
//    from Awake or OnEnable, timed or not, puts it back (an object put back
//    that way gets no OnSpawn).
//  - Despawn calls IPoolable::OnDespawn, deactivates the object and moves it
//    back under the pool's root object ("[Pool] name" in the active scene).
//    Despawning an object that is already in its pool does nothing.
//  - Despawn with a delay counts scaled game time; it is dropped if the
//    object was despawned and spawned again meanwhile.
//  - Objects keep their template's name.
//  - A pool lives in the scene that was active when it was made and goes with
//    it (with every object that is in it). A pooled object that is destroyed
//    leaves its pool.
//  - Spawned without a parent, an object sits under the pool's root (at the
//    origin, so local and world positions agree).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Engine;
class GameObject;
class PooledObject;

class PoolManager {
public:
    static PoolManager& Of(Engine& engine);
    static PoolManager& Get();
    static PoolManager* Find(const Engine& engine);
    ~PoolManager();
    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    // Hands out an object of `templateName` from pool `pool` (made on first
    // use) at a world position and rotation (degrees), under `parent` when
    // given. Null, with the template's error line, for an unknown template.
    GameObject* Spawn(const std::string& pool, const std::string& templateName, Vector3 position = {},
                      float rotation = 0, GameObject* parent = nullptr);
    // Puts a spawned object back; after `delay` seconds of game time when
    // delay > 0. An object that is not from a pool is destroyed (warning).
    void Despawn(GameObject* object, float delay = 0);
    // Builds `count` objects of a template into the pool ahead of need.
    void Preload(const std::string& pool, const std::string& templateName, int count);

    bool Exists(const std::string& pool) const;
    // Destroys the pool with every object in it, spawned or not (after
    // `delay` seconds of game time when delay > 0).
    void DestroyPool(const std::string& pool, float delay = 0);

    // Objects of the pool handed out / waiting (0 for no such pool).
    int SpawnedCount(const std::string& pool) const;
    int WaitingCount(const std::string& pool, const std::string& templateName = "") const;
    bool IsSpawned(const GameObject* object) const;
    GameObject* PoolRoot(const std::string& pool) const;

private:
    friend class PooledObject;
    PoolManager() = default;

    struct Pool {
        Ref<GameObject> root;
        // Every live object of the pool, in the order they were made. An
        // object that leaves it leaves an empty slot (each member knows its
        // own), so leaving costs the same in a pool of any size; the slots
        // are closed up once half of them are empty.
        std::vector<Ref<GameObject>> members;
        size_t emptySlots = 0;
        // The waiting objects by template. One that left the pool while
        // waiting stays in its list until a spawn or a count passes it (or
        // the lists are tidied, once there are as many of those as members).
        std::map<std::string, std::vector<Ref<GameObject>>> waiting;
        size_t leftWaiting = 0;
    };
    struct Timed {
        Ref<GameObject> object;
        uint64_t generation;
        int64_t due;  // ticks of game time
    };

    Pool* FindPool(const std::string& pool) const;
    Pool& EnsurePool(const std::string& pool);
    void Forget(PooledObject* member);
    // Closes up the members' empty slots.
    static void CloseSlots(Pool& pool);
    // Whether a waiting list's entry still stands for an object of this pool.
    bool StillWaiting(const Ref<GameObject>& entry) const;
    void Tick();

    mutable std::map<std::string, Pool> pools_;
    std::vector<Timed> timed_;
};

}  // namespace engine
