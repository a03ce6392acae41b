/*
 * Keeps the table of scene builders and queues scene changes. Loads and unloads leave the active
 * scene alone here: each appends an entry to the engine's loads_ and returns the AsyncOperation
 * that entry shares. A builder has to be registered before its scene is requested, because the
 * name is checked at the request.
 */
#include "engine/Scene.h"

#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {
std::map<std::string, SceneManager::Builder>& Registry() {
    // Created on first use, so registration from another file's static initialiser works in any
    // order. The map's sorting gives Names() its alphabetical order.
    static std::map<std::string, SceneManager::Builder> registry;
    return registry;
}
}  // namespace

// Out of line, where a game object is a complete type.
Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<std::unique_ptr<GameObject>>& Scene::roots() const {
    // Destroyed roots leave empty slots; dropping them first keeps nulls out of
    // GetRootGameObjects().
    if (holes_) GameObject::DropHoles(roots_, holes_);
    return roots_;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    const auto& list = roots();
    out.reserve(list.size());
    for (auto& r : list) out.push_back(r.get());
    return out;
}

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::Exists(const std::string& name) { return Registry().count(name) != 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> names;
    names.reserve(Registry().size());
    for (const auto& [name, builder] : Registry()) names.push_back(name);
    return names;
}

const SceneManager::Builder* SceneManager::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    if (!op) return;
    Engine& e = Engine::Get();
    // LoadSceneAsync has just pushed this load, so it is the last entry. After a refused name,
    // back() would be another load or an empty list, hence the return above.
    e.loads_.back().framesWaited = 1000;  // no time slicing: activate at the end of this frame
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    Engine::Get().loads_.push_back({name, op, false, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadActiveSceneAsync() {
    auto op = std::make_shared<AsyncOperation>();
    // The name stays empty and the flag is true for an unload; nothing is looked up, so the result
    // is never null.
    Engine::Get().loads_.push_back({std::string(), op, true, 0});
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().activeScene(); }

std::string SceneManager::ActiveSceneName() {
    Engine* e = Engine::Current();
    return e && e->activeScene() ? e->activeScene()->name() : std::string();
}

bool SceneManager::IsLoading() {
    const Engine* e = Engine::Current();
    return e && !e->loads_.empty();
}

}  // namespace engine
