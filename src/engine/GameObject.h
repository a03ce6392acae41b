#pragma once
// A named node of a scene: active flag, tag, layer, parent and ordered
// children (later siblings draw on top), a transform, and components.
#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentType.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    // A new object under `parent`, or at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* FindChild(const std::string& childName) const;  // direct child by name
    GameObject* FindInChildren(const std::string& childName) const;  // depth first, any depth
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Scene* scene() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), ComponentTypeId<T>());
        return raw;
    }
    // Lookups by the concrete type, a base class or an interface alike
    // (engine/ComponentType.h).
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !IsComponentDestroyed(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !IsComponentDestroyed(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);

    explicit GameObject(std::string n);
    void Attach(std::unique_ptr<Component> c, int typeId);
    static bool IsComponentDestroyed(const Component* c);
    void PropagateActivation();  // bring components in the subtree in line
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }

    Transform transform_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children use their root's
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Marks an object (with its children) or a component for destruction at the
// end of the frame; with a delay, after that much scaled game time.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
// Keeps a root object (and its children) alive across scene changes.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
