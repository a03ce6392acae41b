#pragma once
// Scenes are named builder functions. Changing scene destroys every object of
// the old scene except those kept across loads, then runs the new scene's
// builder. The asynchronous load spreads over frames: its progress climbs to
// 0.9 and holds there until activation is allowed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool persistent() const { return persistent_; }

private:
    friend class GameObject;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject*);
    // The root objects (empty slots of destroyed ones dropped first).
    std::vector<std::unique_ptr<GameObject>>& roots() const;

    std::string name_;
    bool persistent_ = false;
    mutable std::vector<std::unique_ptr<GameObject>> roots_;  // may hold empty slots, see GameObject
    mutable size_t holes_ = 0;
};

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    // While false, a load stops at 0.9 and does not replace the scene.
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Builders are registered once for the whole program.
    static void Register(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    // Every registered name, in alphabetical order.
    static std::vector<std::string> Names();

    // Replaces the active scene at the end of this frame. Unknown names are
    // logged and ignored.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Empties the active scene at the end of this frame.
    static std::shared_ptr<AsyncOperation> UnloadActiveSceneAsync();

    static Scene* GetActiveScene();
    static std::string ActiveSceneName();
    // True while a load or an unload waits to replace the active scene.
    static bool IsLoading();

    static const Builder* Find(const std::string& name);
};

}  // namespace engine
