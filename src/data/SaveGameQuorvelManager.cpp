#include "data/SaveGameQuorvelManager.h"

#include "engine/GameObject.h"

namespace quorvel::data {

void SaveGameQuorvelManager::ChangeDataOnDB(const std::string& /*tableName*/) {}

void SaveGameQuorvelManager::CheckData() {}

void SaveGameQuorvelManager::NotifyChange(const std::string& tableName) {
    if (auto* hooks = Instance()) hooks->ChangeDataOnDB(tableName);
}

void SaveGameQuorvelManager::Start() {
    if (!instance_) {
        instance_ = this;
    } else if (instance_.get() != this) {
        engine::Destroy(gameObject());
    }
}

}  // namespace quorvel::data
