/*
 * Keeps game objects in named pools, so that one put back is switched off and handed out again
 * instead of being rebuilt. Spawn takes from a template's waiting list or builds a new member;
 * Despawn fills that list at once, or through the timed list that Tick works off at the end of the
 * frame. The PooledObject on each member ties the two together: its spawned flag, generation and
 * slot decide what a later call may do with it. A Ref can go empty at any time, so list entries
 * are checked before use.
 */
#include "engine/pool/PoolManager.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/pool/IPoolable.h"
#include "engine/pool/PooledObject.h"

namespace engine {
namespace {
template <class F>
void ForEachPoolable(GameObject* obj, F&& f) {
    // The components are gathered as Refs before the first callback, because a callback may
    // destroy some of them; those come back null and are passed over.
    std::vector<Ref<Component>> comps;
    for (Component* c : obj->GetComponentsInChildren<Component>(true)) comps.emplace_back(c);
    for (auto& r : comps)
        if (Component* c = r.get())
            if (auto* p = ComponentAs<IPoolable>(c)) f(*p);
}

}  // namespace

PoolManager& PoolManager::Of(Engine& engine) {
    return engine.Service<PoolManager>([](Engine& e) {
        // The constructor is private, which rules out std::make_unique here.
        std::unique_ptr<PoolManager> made(new PoolManager());
        PoolManager* m = made.get();
        e.AddHook(Phase::EndOfFrame, [m] { m->Tick(); });
        return made;
    });
}

PoolManager& PoolManager::Get() { return Of(Engine::Get()); }

PoolManager* PoolManager::Find(const Engine& engine) { return engine.FindService<PoolManager>(); }

PoolManager::~PoolManager() {
    // Objects that outlive the manager must not call back into it.
    for (auto& [name, pool] : pools_)
        for (auto& r : pool.members)
            if (GameObject* g = r.get())
                if (auto* po = g->GetComponent<PooledObject>()) po->manager_ = nullptr;
}

// Null both for a pool whose root is gone and for one whose root is about to be destroyed. Only
// the first is erased from the map, and that happens even in const queries, which is why pools_ is
// mutable.
PoolManager::Pool* PoolManager::FindPool(const std::string& name) const {
    auto it = pools_.find(name);
    if (it == pools_.end()) return nullptr;
    if (!it->second.root || it->second.root->destroyPending()) {
        if (!it->second.root) pools_.erase(it);
        return nullptr;
    }
    return &it->second;
}

PoolManager::Pool& PoolManager::EnsurePool(const std::string& name) {
    if (Pool* p = FindPool(name)) return *p;
    Pool& p = pools_[name];
    // The entry may still be that of a pool waiting to be destroyed, so its members and lists are
    // cleared before the new root goes in. Forget recognises the old pool's objects by their
    // slots.
    p = Pool{};
    p.root = GameObject::Create("[Pool] " + name);
    return p;
}

bool PoolManager::Exists(const std::string& pool) const { return FindPool(pool) != nullptr; }

GameObject* PoolManager::PoolRoot(const std::string& pool) const {
    Pool* p = FindPool(pool);
    return p ? p->root.get() : nullptr;
}

GameObject* PoolManager::Spawn(const std::string& poolName, const std::string& templateName, Vector3 position,
                               float rotation, GameObject* parent) {
    Pool& pool = EnsurePool(poolName);
    GameObject* root = pool.root.get();
    GameObject* obj = nullptr;
    auto& waiting = pool.waiting[templateName];
    // The object put back last is taken first. Entries that no longer stand for a waiting object
    // are thrown away on the way.
    while (!waiting.empty() && !obj) {
        const Ref<GameObject> entry = std::move(waiting.back());
        waiting.pop_back();
        if (StillWaiting(entry)) obj = entry.get();
    }
    PooledObject* po = nullptr;
    if (obj) {
        po = obj->GetComponent<PooledObject>();
        obj->SetParent(parent ? parent : root, false);
        obj->transform().SetPosition(position);
        obj->transform().SetRotation(rotation);
        // Set before SetActive so that OnEnable sees a spawned object. The new generation makes a
        // timed despawn left from an earlier spawn stale.
        po->spawned_ = true;
        ++po->generation_;
        obj->SetActive(true);
    } else {
        // Built inactive and made a pool member before its first Awake and
        // OnEnable, so those already see a spawned pool object.
        obj = Templates::InstantiateInactive(templateName, position, parent ? parent : root);
        if (!obj) return nullptr;
        obj->transform().SetRotation(rotation);
        po = obj->AddComponent<PooledObject>();
        po->pool_ = poolName;
        po->template_ = templateName;
        po->manager_ = this;
        po->spawned_ = true;
        po->generation_ = 1;
        // The slot is the index that the next line fills; Forget relies on the two agreeing.
        po->slot_ = pool.members.size();
        pool.members.emplace_back(obj);
        obj->SetActive(true);
    }
    // Activation and OnSpawn run game code that may destroy the object or put it back. A destroyed
    // one is returned as null, while one that was put back is still returned, though no longer
    // spawned.
    Ref<GameObject> keep(obj);
    Ref<PooledObject> member(po);
    if (member && member->spawned_) ForEachPoolable(obj, [](IPoolable& p) { p.OnSpawn(); });
    return keep.get();
}

void PoolManager::Despawn(GameObject* obj, float delay) {
    if (!obj) return;
    auto* po = obj->GetComponent<PooledObject>();
    if (!po || po->manager_ != this) {
        Log::Warning("PoolManager: " + obj->name + " is not from a pool; destroying it");
        Destroy(obj, delay);
        return;
    }
    if (!po->spawned_) return;
    if (delay > 0) {
        // The generation is stored with the request: one queued at generation 3 is dropped by Tick
        // if the object has reached 4 by then.
        timed_.push_back({Ref<GameObject>(obj), po->generation_, Time::DueIn(delay)});
        return;
    }
    Ref<GameObject> keep(obj);
    ForEachPoolable(obj, [](IPoolable& p) { p.OnDespawn(); });
    // The OnDespawn handlers may have changed the object's state, so it is checked again before
    // the object enters a waiting list.
    if (!keep || !po->IsAlive() || !po->spawned_) return;
    // Cleared before SetActive, so a Despawn made while the object is being switched off returns
    // early instead of listing it twice.
    po->spawned_ = false;
    obj->SetActive(false);
    Pool* pool = FindPool(po->pool_);
    if (!pool) {
        Destroy(obj);  // its pool is gone
        return;
    }
    obj->SetParent(pool->root.get(), false);
    pool->waiting[po->template_].emplace_back(obj);
}

void PoolManager::Preload(const std::string& pool, const std::string& templateName, int count) {
    // Everything is spawned before anything is put back, or each round would get the same object
    // again. Spawn uses waiting objects first: with 2 waiting, a count of 3 builds 1 and leaves 3
    // waiting. The spawn and despawn callbacks run for these objects too.
    std::vector<Ref<GameObject>> made;
    for (int i = 0; i < count; ++i) {
        GameObject* g = Spawn(pool, templateName);
        if (!g) break;
        made.emplace_back(g);
    }
    for (auto& r : made)
        if (GameObject* g = r.get()) Despawn(g);
}

void PoolManager::DestroyPool(const std::string& name, float delay) {
    Pool* pool = FindPool(name);
    if (!pool) return;
    // Members are destroyed one by one because those spawned under another parent would not go
    // with the root.
    for (auto& r : pool->members)
        if (GameObject* g = r.get()) Destroy(g, delay);
    Destroy(pool->root.get(), delay);
}

int PoolManager::SpawnedCount(const std::string& name) const {
    Pool* pool = FindPool(name);
    if (!pool) return 0;
    int n = 0;
    for (auto& r : pool->members)
        if (GameObject* g = r.get())
            if (auto* po = g->GetComponent<PooledObject>(); po && po->spawned_ && !g->destroyPending()) ++n;
    return n;
}

int PoolManager::WaitingCount(const std::string& name, const std::string& templateName) const {
    Pool* pool = FindPool(name);
    if (!pool) return 0;
    int n = 0;
    for (auto& [templ, list] : pool->waiting) {
        if (!templateName.empty() && templ != templateName) continue;
        // Counting also prunes the list, so what is left is exactly what Spawn could hand out.
        std::erase_if(list, [this](const Ref<GameObject>& r) { return !StillWaiting(r); });
        n += static_cast<int>(list.size());
    }
    return n;
}

bool PoolManager::IsSpawned(const GameObject* object) const {
    if (!object) return false;
    auto* po = object->GetComponent<PooledObject>();
    return po && po->manager_ == this && po->spawned_;
}

bool PoolManager::StillWaiting(const Ref<GameObject>& entry) const {
    GameObject* g = entry.get();
    if (!g || g->destroyPending()) return false;
    auto* po = g->GetComponent<PooledObject>();
    return po && po->manager_ == this && !po->spawned_;
}

// Moves the live members forward over the gaps, keeping their order, and gives each its new slot.
// The address check avoids moving a Ref onto itself.
void PoolManager::CloseSlots(Pool& pool) {
    size_t kept = 0;
    for (auto& r : pool.members) {
        GameObject* g = r.get();
        if (!g) continue;
        if (auto* po = g->GetComponent<PooledObject>()) po->slot_ = kept;
        if (&pool.members[kept] != &r) pool.members[kept] = std::move(r);
        ++kept;
    }
    pool.members.resize(kept);
    pool.emptySlots = 0;
}

void PoolManager::Forget(PooledObject* member) {
    GameObject* g = member->gameObject();
    auto it = pools_.find(member->pool_);
    if (it == pools_.end()) return;
    Pool& pool = it->second;
    const size_t slot = member->slot_;
    // Another pool of the same name (the first was destroyed) does not hold it.
    if (slot >= pool.members.size() || pool.members[slot].get() != g) return;
    pool.members[slot].reset();
    // With 4 slots, the third loss triggers this (3 * 2 > 4), so the cost of closing up is spread
    // over many removals.
    if (++pool.emptySlots * 2 > pool.members.size()) CloseSlots(pool);
    if (member->spawned_) return;
    // Its waiting entry stays behind (spawns and counts pass over it); the
    // lists are tidied when such entries add up. The object is still alive
    // here, so its own entry is named.
    if (++pool.leftWaiting <= pool.members.size() + 16) return;
    for (auto& [templ, list] : pool.waiting)
        std::erase_if(list, [this, g](const Ref<GameObject>& r) { return r.get() == g || !StillWaiting(r); });
    // Spawns and counts drop entries without lowering this number, so it is an upper bound that
    // starts afresh here.
    pool.leftWaiting = 0;
}

void PoolManager::Tick() {
    if (timed_.empty()) return;
    // Due entries are moved out first, because Despawn runs callbacks that may add to timed_ while
    // it would still be walked.
    std::vector<Timed> due;
    std::erase_if(timed_, [&due](const Timed& t) {
        if (!t.object) return true;
        if (!Time::Reached(t.due)) return false;
        due.push_back(t);
        return true;
    });
    for (auto& t : due) {
        GameObject* g = t.object.get();
        if (!g) continue;
        auto* po = g->GetComponent<PooledObject>();
        if (po && po->spawned_ && po->generation_ == t.generation) Despawn(g);
    }
}

}  // namespace engine
