/*
 * Builds objects from named factories. The public calls that make an object all go through Build,
 * which creates it, switches it off, places it and runs the factory, then either activates it or
 * hands the factory's wish back to the caller.
 */
#include "engine/Templates.h"

#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {
std::map<std::string, Templates::Factory>& Registry() {
    static std::map<std::string, Templates::Factory> registry;
    return registry;
}
}  // namespace

void Templates::Register(const std::string& name, Factory factory) { Registry()[name] = std::move(factory); }

bool Templates::Exists(const std::string& name) { return Registry().count(name) != 0; }

namespace {
GameObject* Build(const std::string& name, GameObject* parent, const Vector3* position, bool* leaveInactive) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Template '" + name + "' is not registered");
        return nullptr;
    }
    GameObject* obj = GameObject::Create(name, parent);
    obj->SetActive(false);  // hold activation back while the template builds
    // Placed before the factory runs, so the factory already sees the final position.
    if (position) obj->transform().SetPosition(*position);
    bool activate = true;
    it->second(*obj, activate);
    if (leaveInactive) {
        *leaveInactive = activate;
        // A factory may destroy the object it was given; the caller then gets null instead of an
        // object to finish.
        return obj->IsAlive() ? obj : nullptr;
    }
    if (activate && obj->IsAlive()) obj->SetActive(true);
    return obj;
}
}  // namespace

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
    return Build(name, parent, nullptr, nullptr);
}

GameObject* Templates::Instantiate(const std::string& name, Vector3 position, GameObject* parent) {
    return Build(name, parent, &position, nullptr);
}

GameObject* Templates::InstantiateInactive(const std::string& name, Vector3 position, GameObject* parent,
                                           bool* activate) {
    // Build leaves this untouched for an unknown name, so the caller can receive true together
    // with a null object and must test the pointer.
    bool wish = true;
    GameObject* obj = Build(name, parent, &position, &wish);
    if (activate) *activate = wish;
    return obj;
}

}  // namespace engine
