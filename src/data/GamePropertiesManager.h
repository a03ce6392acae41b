#pragma once
// The free key/value properties of the save (table GamePropertyDB), held in
// memory and written through to the database at once. The cache is loaded on
// first use, so a read before the launch's load sees the stored values; an
// update that finds no stored row inserts it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GamePropertyDB.h"
#include "shell/GameSession.h"

namespace quorvel::data {

class DataService;

class GamePropertiesManager {
public:
    static GamePropertiesManager* GetInstance();

    // The cache, in load and insertion order; the first entry of a key counts.
    std::vector<std::shared_ptr<GamePropertyDB>> properties;

    // Replaces the cache with every stored row.
    void LoadData();
    // The cached value of `key` (which may itself be missing), else `defaultValue`.
    std::optional<std::string> GetValue(const std::string& key, const std::optional<std::string>& defaultValue);
    // The cached value of `key`; when none, stores `defaultValue` and returns it.
    std::optional<std::string> GetOrInsertValue(const std::string& key, const std::optional<std::string>& defaultValue);
    // Stores `pros.pValue` under `pros.pKey` (update or insert).
    void SetData(const GamePropertyDB& pros);
    void UpdateData(const GamePropertyDB& prop);
    void InsertData(const GamePropertyDB& prop);

private:
    void EnsureLoaded();
    std::shared_ptr<GamePropertyDB> Find(const std::optional<std::string>& key) const;
    static DataService* Db();

    bool loaded_ = false;
};

}  // namespace quorvel::data
