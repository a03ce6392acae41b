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
    components_.clear();
    children_.clear();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Engine& engine = Engine::Get();
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene* scene = engine.activeScene();
        raw->scene_ = scene;
        scene->roots_.push_back(std::move(obj));
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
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
    std::vector<Ref<GameObject>> kids;
    kids.reserve(children_.size());
    for (auto& ch : children_) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (GameObject* child = k.get(); child && child->parent_ == this) child->PropagateActivation();
}

void GameObject::Attach(std::unique_ptr<Component> c, int typeId) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->typeId_ = typeId;
    components_.push_back(std::move(c));
    Engine::Get().Register(raw);
    raw->Refresh();
}

bool GameObject::IsComponentDestroyed(const Component* c) { return c->destroyed_; }

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& ch : children_)
        if (ch->name == childName) return ch.get();
    return nullptr;
}

GameObject* GameObject::FindInChildren(const std::string& childName) const {
    for (auto& ch : children_) {
        if (ch->name == childName) return ch.get();
        if (GameObject* g = ch->FindInChildren(childName)) return g;
    }
    return nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    int current = GetSiblingIndex();
    if (current < 0) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    SetSiblingIndex(static_cast<int>(list.size()));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* g = newParent; g; g = g->parent_) {
        if (g == this) {
            Log::Error("SetParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    }
    const Vector3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    Scene* rootScene = scene();
    auto& from = parent_ ? parent_->children_ : rootScene->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_ = rootScene;
        rootScene->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    PropagateActivation();
}

void Destroy(GameObject* object, float delay) {
    if (!object || !object->IsAlive()) return;
    Engine& e = Engine::Get();
    if (delay > 0) {
        e.delayedDestroys_.push_back({Ref<GameObject>(object), Time::time() + delay});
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
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == e.persistent_.get()) return;
    auto& from = root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [root](auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    root->scene_ = e.persistent_.get();
    e.persistent_->roots_.push_back(std::move(self));
}

}  // namespace engine
