// The static data as the game loads it: the first byte picks a loader (each
// text-asset row type, a level file as JSON and as packed text), the rest is
// the file. Any input either maps or is refused with the loader's error;
// whatever maps writes back and maps again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "FuzzQuiet.h"
#include "data/CharacterModel.h"
#include "data/CraftModel.h"
#include "data/EnemyModel.h"
#include "data/FileUtils.h"
#include "data/GameConfiguration.h"
#include "data/ItemModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "data/ListQuestModel.h"
#include "data/TreaSureModel.h"
#include "engine/JsonMapping.h"

using namespace quorvel::data;

namespace {

template <class T>
void Load(const std::string& text, bool packed) {
    T first;
    try {
        const std::string json = packed ? FileUtils::Unpack(text, "fuzz") : text;
        first = FileUtils::LoadJsonFileWithtextAsset<T>(&json, "fuzz");
    } catch (const std::exception&) {
        return;  // refused, with the loader's message
    }
    const std::string written = engine::json::Write(first).dump();
    T second = engine::json::Parse<T>(written);
    if (engine::json::Write(second).dump() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 10) {
        case 0: Load<GameConfiguration>(text, false); break;
        case 1: Load<ListCharacter>(text, false); break;
        case 2: Load<ListItemModel>(text, false); break;
        case 3: Load<ListEnemy>(text, false); break;
        case 4: Load<ListLevelSave>(text, false); break;
        case 5: Load<ListQuestModel>(text, false); break;
        case 6: Load<ListCraftRecipeModel>(text, false); break;
        case 7: Load<ListTreaSureModelSave>(text, false); break;
        case 8: Load<LevelModel>(text, false); break;
        default: Load<LevelModel>(text, true); break;
    }
    return 0;
}
