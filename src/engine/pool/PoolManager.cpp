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
    std::vector<Ref<Component>> comps;
    for (Component* c : obj->GetComponentsInChildren<Component>(true)) comps.emplace_back(c);
    for (auto& r : comps)
        if (Component* c = r.get())
            if (auto* p = ComponentAs<IPoolable>(c)) f(*p);
}

void Prune(std::vector<Ref<GameObject>>& list) {
    std::erase_if(list, [](const Ref<GameObject>& r) { return !r; });
}
}  // namespace

PoolManager& PoolManager::Of(Engine& engine) {
    return engine.Service<PoolManager>([](Engine& e) {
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
    while (!waiting.empty() && !obj) {
        GameObject* g = waiting.back().get();
        waiting.pop_back();
        if (g && !g->destroyPending()) obj = g;
    }
    PooledObject* po = nullptr;
    if (obj) {
        po = obj->GetComponent<PooledObject>();
        obj->SetParent(parent ? parent : root, false);
        obj->transform().SetPosition(position);
        obj->transform().SetRotation(rotation);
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
        pool.members.emplace_back(obj);
        obj->SetActive(true);
    }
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
        timed_.push_back({Ref<GameObject>(obj), po->generation_, Time::DueIn(delay)});
        return;
    }
    Ref<GameObject> keep(obj);
    ForEachPoolable(obj, [](IPoolable& p) { p.OnDespawn(); });
    if (!keep || !po->IsAlive() || !po->spawned_) return;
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
    for (auto& r : pool->members)
        if (GameObject* g = r.get()) Destroy(g, delay);
    Destroy(pool->root.get(), delay);
}

int PoolManager::SpawnedCount(const std::string& name) const {
    Pool* pool = FindPool(name);
    if (!pool) return 0;
    Prune(pool->members);
    int n = 0;
    for (auto& r : pool->members)
        if (auto* po = r->GetComponent<PooledObject>(); po && po->spawned_ && !r->destroyPending()) ++n;
    return n;
}

int PoolManager::WaitingCount(const std::string& name, const std::string& templateName) const {
    Pool* pool = FindPool(name);
    if (!pool) return 0;
    int n = 0;
    for (auto& [templ, list] : pool->waiting) {
        if (!templateName.empty() && templ != templateName) continue;
        Prune(list);
        for (auto& r : list)
            if (!r->destroyPending()) ++n;
    }
    return n;
}

bool PoolManager::IsSpawned(const GameObject* object) const {
    if (!object) return false;
    auto* po = object->GetComponent<PooledObject>();
    return po && po->manager_ == this && po->spawned_;
}

void PoolManager::Forget(PooledObject* member) {
    GameObject* g = member->gameObject();
    auto it = pools_.find(member->pool_);
    if (it == pools_.end()) return;
    auto same = [g](const Ref<GameObject>& r) { return !r || r.get() == g; };
    std::erase_if(it->second.members, same);
    for (auto& [templ, list] : it->second.waiting) std::erase_if(list, same);
}

void PoolManager::Tick() {
    if (timed_.empty()) return;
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
