/*
 * Joins the folder and each manifest name into a resource path and keeps the text it loads in a
 * map keyed by the bare name. Awake publishes the instance and OnDestroy withdraws it.
 */
#include "data/GameTextAssets.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace quorvel::data {

void GameTextAssets::Awake() {
    engine::SceneInstance<GameTextAssets>::Publish(this, *this);
    engine::DontDestroyOnLoad(gameObject());
}

void GameTextAssets::OnDestroy() { engine::SceneInstance<GameTextAssets>::Withdraw(this); }

int GameTextAssets::LoadFromResources(std::string_view folder) {
    int found = 0;
    for (std::string_view name : kManifest) {
        std::string path(folder);
        // An empty folder adds no slash, so the path is then the bare name.
        if (!path.empty()) path += '/';
        path += name;
        if (!engine::Resources::Exists(path)) continue;
        if (auto text = engine::Resources::LoadText(path)) {
            texts_[std::string(name)] = std::move(*text);
            ++found;
        }
    }
    return found;
}

void GameTextAssets::SetText(std::string_view name, std::string text) { texts_[std::string(name)] = std::move(text); }

void GameTextAssets::Clear() { texts_.clear(); }

// The pointer refers to the map's own string, so Clear invalidates it.
const std::string* GameTextAssets::Get(std::string_view name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? nullptr : &it->second;
}

}  // namespace quorvel::data
