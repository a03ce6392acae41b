// The full static-data load: the definition lists, the recipe and loot-box
// assets and every level file (packed, as the game reads them). Runs on the
// real content under content/ when it is there, else on generated fixtures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/CharacterModel.h"
#include "data/CraftModel.h"
#include "data/EnemyModel.h"
#include "data/FileUtils.h"
#include "data/GameConfiguration.h"
#include "data/ItemModel.h"
#include "data/LevelModel.h"
#include "data/LevelSaveModel.h"
#include "data/TreaSureModel.h"
#include "shell/StringToolbox.h"

using namespace quorvel::data;

namespace {

namespace fs = std::filesystem;

// Times the parsing of all static game data from text already in memory. Load gathers that text
// once, either from the content directory or from Generate, and packs each level in the same way
// in both cases. The timed loop then maps every asset that is present to its model type and
// unpacks and maps every level. Disk access and packing stay outside the measurement, and the
// label tells which source was used.
struct Content {
    std::map<std::string, std::string> assets;
    std::vector<std::pair<std::string, std::string>> packedLevels;
    bool real = false;
};

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One hero as JSON with five evolution steps and three skills. The comma goes before every entry
// but the first, so the arrays have no trailing comma.
std::string FixtureHero(int id) {
    std::string evo;
    for (int e = 1; e <= 5; ++e) {
        evo += std::string(e > 1 ? "," : "") + R"({"level":)" + std::to_string(e) +
               R"(,"damage":10,"atkRate":1.2,"blood":300,"armor":4,"_levelUpModel":{"damage":1.5,"blood":12}})";
    }
    std::string skills;
    for (int s = 1; s <= 3; ++s) {
        skills += std::string(s > 1 ? "," : "") + R"({"skillID":)" + std::to_string(s) +
                  R"(,"level":1,"coolDown":8,"lvUpCoolDown":0.2,"skillTypes":"CycleAoe","Kind":"Active"})";
    }
    return R"({"name":"H","charID":)" + std::to_string(id) + R"(,"level":1,"evolutionLevel":1,"evolutionList":[)" +
           evo + R"(],"skillList":[)" + skills +
           R"(],"characterTypes":"Knight","Passive":{"Id":1,"ActiveType":"Always"}})";
}

// Fills just three assets: 13 heroes, 120 weapons and 20 enemies. The other names the benchmark
// asks for stay absent and are passed over. The levels carry most of the weight: 10 zones of 10
// levels, with 8 waves of 10 enemies each, make 8,000 enemy entries.
Content Generate() {
    Content c;
    std::string heroes = R"({"listCharacters":[)";
    for (int i = 1; i <= 13; ++i) heroes += std::string(i > 1 ? "," : "") + FixtureHero(i);
    heroes += "]}";
    c.assets["gameCharacters"] = heroes;
    std::string items = R"({"listItemModel":[)";
    for (int i = 1; i <= 120; ++i) {
        items += std::string(i > 1 ? "," : "") + R"({"itemID":)" + std::to_string(i) +
                 R"(,"itemType":"Weapon","gameItemType":"Rare","damage":12,"lvUpDamage":1.1,"maxLevelUpgrade":30})";
    }
    c.assets["GameItemsWeapon"] = items + "]}";
    std::string enemies = R"({"listEnemy":[)";
    for (int i = 1; i <= 20; ++i) {
        enemies += std::string(i > 1 ? "," : "") + R"({"charID":)" + std::to_string(i) + R"(,"blood":100,"speed":1})";
    }
    c.assets["gameEnemies"] = enemies + "]}";
    for (int z = 1; z <= 10; ++z) {
        for (int s = 1; s <= 10; ++s) {
            std::string waves;
            for (int w = 1; w <= 8; ++w) {
                std::string list;
                for (int e = 0; e < 10; ++e) {
                    // Ids run from 1 to 10, all within the 20 enemies generated above.
                    list += std::string(e ? "," : "") + R"({"enemyID":)" + std::to_string(1 + e % 10) +
                            R"(,"posX":3,"posY":1,"blood":120,"minCoins":1,"maxCoins":3})";
                }
                waves += std::string(w > 1 ? "," : "") + R"({"waveID":)" + std::to_string(w) + R"(,"listEnemy":[)" +
                         list + "]}";
            }
            std::string json = R"({"id":)" + std::to_string(s) + R"(,"zoneId":)" + std::to_string(z) +
                               R"(,"dailyPlay":5,"stamina":5,"listWaveLevel":[)" + waves + "]}";
            // Zone 3, level 7 becomes "Level_3_7", the name pattern that the real level files are
            // picked by.
            c.packedLevels.emplace_back("Level_" + std::to_string(z) + "_" + std::to_string(s),
                                        quorvel::shell::StringToolbox::Base64ZipEncodeString(json));
        }
    }
    return c;
}

// The hero list decides: without content/data/gameCharacters.json the whole set is generated, so
// real and generated data are never mixed.
Content Load() {
    const fs::path content = fs::path(QUORVEL_DEFAULT_ASSET_ROOT).parent_path() / "content";
    if (!fs::is_directory(content / "data") || !fs::exists(content / "data" / "gameCharacters.json")) return Generate();
    Content c;
    c.real = true;
    for (const auto& entry : fs::directory_iterator(content / "data")) {
        // The key is the file name without its extension, so gameEnemies.json is found as
        // "gameEnemies".
        if (entry.path().extension() == ".json") c.assets[entry.path().stem().string()] = ReadAll(entry.path());
    }
    // Without a Level directory the real content simply has no levels, and the label then says 0
    // level files.
    if (fs::is_directory(content / "Level")) {
        for (const auto& entry : fs::directory_iterator(content / "Level")) {
            // rfind from position 0 can match only at the start, so this keeps the .json files
            // whose names begin with "Level_".
            if (entry.path().extension() != ".json" || entry.path().stem().string().rfind("Level_", 0) != 0) continue;
            c.packedLevels.emplace_back(entry.path().stem().string(),
                                        quorvel::shell::StringToolbox::Base64ZipEncodeString(ReadAll(entry.path())));
        }
    }
    return c;
}

// Maps one asset to T, or does nothing when the content has no such name; an absent asset
// therefore makes a run shorter instead of failing it. DoNotOptimize keeps the compiler from
// dropping the parse, as its result isn't used otherwise.
template <class T>
void MapIf(const Content& c, const char* name) {
    auto it = c.assets.find(name);
    if (it == c.assets.end()) return;
    benchmark::DoNotOptimize(FileUtils::LoadJsonFileWithtextAsset<T>(&it->second, name));
}

void BM_StaticDataLoad(benchmark::State& state) {
    // Loaded once before the loop; reading files and packing levels here keeps both out of the
    // timing.
    const Content c = Load();
    for (auto _ : state) {
        MapIf<GameConfiguration>(c, "game_configuration");
        MapIf<ListCharacter>(c, "gameCharacters");
        MapIf<ListCharacter>(c, "gameAllies");
        for (const char* n : {"GameItemsWeapon", "GameItemsArmor", "GameItemsArtifact", "GameItemsMaterial"}) {
            MapIf<ListItemModel>(c, n);
        }
        MapIf<ListEnemy>(c, "gameEnemies");
        MapIf<ListLevelSave>(c, "ListAllLevel");
        for (const char* n : {"game_craft_weapon_recipe", "game_craft_armor_recipe", "game_craft_artifact_recipe",
                              "game_craft_material_recipe"}) {
            MapIf<ListCraftRecipeModel>(c, n);
        }
        MapIf<ListTreaSureModelSave>(c, "TreasureBox");
        for (const auto& [name, packed] : c.packedLevels) {
            // Each level goes through both steps, unpacking and then mapping, in every iteration;
            // nothing is kept from the one before.
            benchmark::DoNotOptimize(FileUtils::Map<LevelModel>(FileUtils::Unpack(packed, name), name));
        }
    }
    // Names the source and the level count, since times from real content and from fixtures can't
    // be compared.
    state.SetLabel(std::string(c.real ? "real content, " : "generated fixtures, ") +
                   std::to_string(c.packedLevels.size()) + " level files");
}
BENCHMARK(BM_StaticDataLoad)->Unit(benchmark::kMillisecond);

}  // namespace
