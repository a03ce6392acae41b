#pragma once
// Templates ("prefabs") are named factories that build an object's
// components and children. Activation is held back while a template is
// built: no Awake or OnEnable runs until the whole object exists.
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Templates {
public:
    // The factory fills `root`, which is inactive while it runs. Leave
    // `activate` true to activate the object afterwards (as saved active).
    using Factory = std::function<void(GameObject& root, bool& activate)>;

    static void Register(const std::string& name, Factory factory);
    static bool Exists(const std::string& name);

    // Builds a new object from the template under `parent` (or at the scene
    // root). Returns nullptr, with an error line, for an unknown name.
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
    static GameObject* Instantiate(const std::string& name, Vector3 position, GameObject* parent = nullptr);
    // Builds the object but leaves it inactive, so the caller can finish it
    // before its first Awake and OnEnable; `activate` (when given) receives
    // the template's wish to be active.
    static GameObject* InstantiateInactive(const std::string& name, Vector3 position, GameObject* parent = nullptr,
                                           bool* activate = nullptr);
};

}  // namespace engine
