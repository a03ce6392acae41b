#pragma once
// Marks an object as belonging to a pool; the pool adds it. Destroying the
// object takes it out of its pool.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {

class PoolManager;

class PooledObject : public Component {
public:
    const std::string& poolName() const { return pool_; }
    const std::string& templateName() const { return template_; }
    // Handed out (true) or waiting in the pool (false).
    bool spawned() const { return spawned_; }

protected:
    void OnDestroy() override;

private:
    friend class PoolManager;
    std::string pool_;
    std::string template_;
    bool spawned_ = false;
    uint64_t generation_ = 0;  // counts spawns, so a stale timed despawn is ignored
    size_t slot_ = 0;          // its place among the pool's members
    PoolManager* manager_ = nullptr;
};

}  // namespace engine
