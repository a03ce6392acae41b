/*
 * Keeps the object tree of a scene. Sibling lists, either a parent's children or a scene's roots,
 * own their objects through unique_ptr, so creating, moving or reordering one is a matter of
 * putting that pointer in a list and updating `parent_`, `scene_` and `siblingIndex_` to match.
 * Such changes end by telling the Engine through HierarchyChanged, and those that can alter the
 * active state then run PropagateActivation so components follow. Removal may leave null slots, so
 * code either goes through Kids(), which drops them, or must tolerate them.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

GameObject::~GameObject() {
    MarkDead();
    // Components go before children, so their destructors run while the child objects still exist.
    components_.clear();
    componentTypes_.clear();
    children_.clear();
}

// Closes the gaps without changing the order: [A, null, B] becomes [A, B] and B's index goes from
// 2 to 1, hence the full renumbering.
void GameObject::DropHoles(List& list, size_t& holes) {
    holes = 0;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    Renumber(list);
}

void GameObject::Renumber(List& list, size_t from) {
    for (size_t i = from; i < list.size(); ++i)
        if (list[i]) list[i]->siblingIndex_ = i;
}

GameObject::List& GameObject::SiblingList() const { return parent_ ? parent_->Kids() : scene()->roots(); }

// Tries the stored index first and falls back to a scan when it is stale. The bounds test comes
// first because the list may have shrunk; empty slots match nothing.
long GameObject::IndexIn(const List& list) const {
    if (siblingIndex_ < list.size() && list[siblingIndex_].get() == this) return static_cast<long>(siblingIndex_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<long>(i);
    return -1;
}

std::unique_ptr<GameObject> GameObject::TakeFromSiblings() {
    Scene* rootScene = parent_ ? nullptr : scene();
    // Uses the raw lists, not Kids(), which would compact on every call and make each removal cost
    // a pass over the siblings.
    List& list = parent_ ? parent_->children_ : rootScene->roots_;
    size_t& holes = parent_ ? parent_->childHoles_ : rootScene->holes_;
    const long at = IndexIn(list);
    if (at < 0) return nullptr;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(at)]);
    // Compacts once more than half the slots are empty: with 4 slots the first two removals leave
    // holes, and the third (6 > 4) drops them.
    if (++holes * 2 > list.size()) DropHoles(list, holes);
    return self;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Engine& engine = Engine::Get();
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    // The raw list may still contain holes; the index below counts them too, so it matches the
    // slot that push_back fills.
    List& list = parent ? parent->children_ : engine.activeScene()->roots_;
    if (parent)
        raw->parent_ = parent;
    else
        raw->scene_ = engine.activeScene();
    raw->siblingIndex_ = list.size();
    list.push_back(std::move(obj));
    engine.HierarchyChanged();
    return raw;
}

// One inactive ancestor is enough to make the whole branch below it inactive.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // There may be no current engine, in which case only the flags and components are updated.
    if (Engine* e = Engine::Current()) e->HierarchyChanged();
    PropagateActivation();
}

void GameObject::PropagateActivation() {
    // Callbacks may add or remove components and children; walk snapshots
    // and skip what has gone meanwhile.
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (Component* comp = c.get()) comp->Refresh();
    // Taken after the components have refreshed, so children they added are visited too. A child
    // that was moved elsewhere in the meantime is skipped below, as SetParent has already
    // propagated to it.
    std::vector<Ref<GameObject>> kids;
    const List& list = Kids();
    kids.reserve(list.size());
    for (auto& ch : list) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (GameObject* child = k.get(); child && child->parent_ == this) child->PropagateActivation();
}

void GameObject::Attach(std::unique_ptr<Component> c, int typeId) {
    Component* raw = c.get();
    // The owner and type must be set before Register and Refresh, which hand the component to
    // other code.
    raw->gameObject_ = this;
    raw->typeId_ = typeId;
    components_.push_back(std::move(c));
    componentTypes_.push_back(typeId);
    Engine::Get().Register(raw);
    raw->Refresh();
}

void GameObject::RemoveComponent(Component* c) {
    for (size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].get() != c) continue;
        components_.erase(components_.begin() + static_cast<long>(i));
        // Both vectors lose the same index, because lookups pair a component with its type by
        // position.
        componentTypes_.erase(componentTypes_.begin() + static_cast<long>(i));
        return;
    }
}

bool GameObject::IsComponentDestroyed(const Component* c) { return c->destroyed_; }

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return Kids()[static_cast<size_t>(index)].get();
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& ch : Kids())
        if (ch->name == childName) return ch.get();
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a match under the first child
// wins over a second child of that name.
GameObject* GameObject::FindInChildren(const std::string& childName) const {
    for (auto& ch : Kids()) {
        if (ch->name == childName) return ch.get();
        if (GameObject* g = ch->FindInChildren(childName)) return g;
    }
    return nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    // Only the root's `scene_` is set, so moving a root to another scene needs no update of its
    // descendants.
    return g->scene_;
}

int GameObject::GetSiblingIndex() const { return static_cast<int>(IndexIn(SiblingList())); }

void GameObject::SetSiblingIndex(int index) {
    List& list = SiblingList();
    const long current = IndexIn(list);
    if (current < 0) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // Clamped after the removal: in a list of 4, index 4 becomes 3, the last place.
    // SetAsLastSibling relies on this when it passes the full size.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    // Slots before the lower of the two positions did not move; going from 3 to 1 renumbers from
    // 1.
    Renumber(list, static_cast<size_t>(std::min<long>(current, index)));
    if (Engine* e = Engine::Current()) e->HierarchyChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Starts at the new parent itself, so an object cannot become its own child either. A cycle
    // would make the walks up `parent_` endless.
    for (GameObject* g = newParent; g; g = g->parent_) {
        if (g == this) {
            Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    }
    // The world pose and the scene are read before the move, while the old parent chain is still
    // in place.
    const Vector3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    Scene* rootScene = scene();
    List& from = SiblingList();
    const long at = IndexIn(from);
    if (at < 0) return;
    std::unique_ptr<GameObject> self = std::move(from[static_cast<size_t>(at)]);
    from.erase(from.begin() + at);
    Renumber(from, static_cast<size_t>(at));
    List& to = newParent ? newParent->Kids() : rootScene->roots();
    parent_ = newParent;
    // An object detached to the root stays in the scene it was in; a child keeps no scene of its
    // own.
    scene_ = newParent ? nullptr : rootScene;
    siblingIndex_ = to.size();
    to.push_back(std::move(self));
    if (Engine* e = Engine::Current()) e->HierarchyChanged();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    // The new ancestors may be active where the old ones were not, or the reverse.
    PropagateActivation();
}

void Destroy(GameObject* object, float delay) {
    if (!object || !object->IsAlive()) return;
    Engine& e = Engine::Get();
    if (delay > 0) {
        // The delayed entry holds a Ref rather than a plain pointer, since the object may go
        // before the delay ends. A zero or negative delay queues at once.
        e.delayedDestroys_.push_back({Ref<GameObject>(object), Time::DueIn(delay)});
        return;
    }
    e.QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    Engine::Get().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    Engine& e = Engine::Get();
    // Climbs to the root, so passing a child keeps its entire tree.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == e.persistent_.get()) return;
    GameObject::List& from = root->scene_->roots();
    const long at = root->IndexIn(from);
    if (at < 0) return;
    std::unique_ptr<GameObject> self = std::move(from[static_cast<size_t>(at)]);
    from.erase(from.begin() + at);
    GameObject::Renumber(from, static_cast<size_t>(at));
    root->scene_ = e.persistent_.get();
    GameObject::List& to = e.persistent_->roots();
    root->siblingIndex_ = to.size();
    to.push_back(std::move(self));
    e.HierarchyChanged();
}

}  // namespace engine
