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
    int childCount() const { return static_cast<int>(Kids().size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return Kids(); }
    GameObject* FindChild(const std::string& childName) const;       // direct child by name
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
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (auto* t = ComponentAsType<T>(c, componentTypes_[i]); t && !IsComponentDestroyed(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (auto* t = ComponentAsType<T>(c, componentTypes_[i]); t && !IsComponentDestroyed(c)) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : Kids())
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

    // A destroyed object leaves an empty slot in its sibling list, so
    // destroying costs the same however many siblings there are; the slots
    // are dropped the next time the list is read (or when they are half of
    // it), keeping the order of the rest.
    using List = std::vector<std::unique_ptr<GameObject>>;
    const List& Kids() const {
        if (childHoles_) DropHoles(children_, childHoles_);
        return children_;
    }
    List& Kids() {
        if (childHoles_) DropHoles(children_, childHoles_);
        return children_;
    }
    static void DropHoles(List& list, size_t& holes);
    static void Renumber(List& list, size_t from = 0);
    // The list this object is in (its parent's children or its scene's roots).
    List& SiblingList() const;
    // This object's place in `list` (tidy or not), or -1.
    long IndexIn(const List& list) const;
    // Empties this object's slot in its sibling list and hands it over.
    std::unique_ptr<GameObject> TakeFromSiblings();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : Kids()) ch->CollectInChildren(out, includeInactive);
    }

    Transform transform_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children use their root's
    mutable List children_;
    mutable size_t childHoles_ = 0;
    size_t siblingIndex_ = 0;  // place in the sibling list (a hint: checked before use)
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<int> componentTypes_;  // the concrete type number of each component, in step
    void RemoveComponent(Component* c);
};

// Marks an object (with its children) or a component for destruction at the
// end of the frame; with a delay, after that much scaled game time.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component);
// Keeps a root object (and its children) alive across scene changes.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
