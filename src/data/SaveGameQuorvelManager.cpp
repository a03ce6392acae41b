/*
 * Registers one hook object for the scene and passes change notices on to it.
 */
#include "data/SaveGameQuorvelManager.h"

#include "engine/GameObject.h"

namespace quorvel::data {

void SaveGameQuorvelManager::ChangeDataOnDB(const std::string& /*tableName*/) {}

void SaveGameQuorvelManager::CheckData() {}

void SaveGameQuorvelManager::NotifyChange(const std::string& tableName) {
    if (auto* hooks = GetInstance()) hooks->ChangeDataOnDB(tableName);
}

// The comparison with this leaves the registered object alone if Start finds it already in place;
// a duplicate takes its whole game object with it.
void SaveGameQuorvelManager::Start() {
    if (!engine::SceneInstance<SaveGameQuorvelManager>::Get()) {
        engine::SceneInstance<SaveGameQuorvelManager>::Publish(this, *this);
    } else if (engine::SceneInstance<SaveGameQuorvelManager>::Get() != this) {
        engine::Destroy(gameObject());
    }
}

}  // namespace quorvel::data
