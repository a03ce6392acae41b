/*
 * Checks how levels get from packed files into play. MapManager takes a list entry, reads the file
 * under the resource root, unpacks and parses it, checks that the level can be finished, and only
 * then caches it under the entry's path. A failure at one of these steps throws a StaticDataError
 * that names the level and leaves the cache empty. The last tests need no level files: they check
 * the random drops of a LevelModel and MapManager's built-in table of material levels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/ContentRules.h"
#include "data/FileUtils.h"
#include "data/LevelModel.h"
#include "data/MapManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "shell/StringToolbox.h"
#include "support/Process.h"

using namespace quorvel::data;

namespace {

using quorvel::data::MapManager;
using quorvel::shell::StringToolbox;

class LevelFileTest : public ::testing::Test {
protected:
    testsupport::TempFolder tmp;

    // Points the resources at a folder of this test's own and resets the session, so that levels
    // cached by another test cannot answer for these files.
    void SetUp() override {
        std::filesystem::create_directories(std::filesystem::path(tmp.path()) / "Level");
        engine::Resources::SetRoot(tmp.path());
        quorvel::shell::GameSession::Current().ResetAll();
    }
    // tmp is a member and outlives this call, so the root is taken back while the folder object
    // still exists.
    void TearDown() override {
        quorvel::shell::GameSession::Current().ResetAll();
        engine::Resources::SetRoot("");
    }
    // Binary mode keeps line ends as they are on every platform, so the file holds exactly the
    // given text.
    void Write(const std::string& name, const std::string& content) {
        std::ofstream(tmp / ("Level/" + name + ".txt"), std::ios::binary) << content;
    }
    // Only the path is set, which is what GetLevel needs here to find the file and to form the
    // cache key.
    static std::shared_ptr<LevelSaveModel> Entry(const std::string& path) {
        auto e = std::make_shared<LevelSaveModel>();
        e->levelJsonPath = path;
        return e;
    }
};

const char* kLevel = R"({"id":3,"zoneId":2,"bonusCoin1Star":100,"bonusCoin3Star":300,"bonusGem1star":7,
  "listWaveLevel":[{"waveID":1,"listEnemy":[{"enemyID":1,"blood":10},{"enemyID":2,"isBoss":true,"blood":5}]}]})";

TEST_F(LevelFileTest, ReadsPackedFileAndCachesByListPath) {
    // Stays in force until the test body ends. Without it this level would be refused for its
    // missing dailyPlay, as the refusal test below shows for Level_3_1.
    ContentRules::PartialContent partial;  // the level names no daily plays, no stamina
    Write("Level_2_3", quorvel::shell::StringToolbox::Base64ZipEncodeString(kLevel));
    auto* maps = MapManager::GetInstance();
    // The entry's path ends in .json while the file on disk is Level_2_3.txt; the ending is
    // dropped before the file is looked up.
    auto level = maps->GetLevel(Entry("Level_2_3.json"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->zoneId, 2);
    EXPECT_FLOAT_EQ(level->normalFactor, 1.5f);
    // The blood of both enemies in the wave, 10 + 5.
    EXPECT_EQ(level->GetTotalBlood(), 15);
    EXPECT_EQ(level->GetBonusCoins(3), 300);
    // Star counts outside 1 to 3 pay nothing instead of failing.
    EXPECT_EQ(level->GetBonusCoins(0), 0);
    EXPECT_EQ(level->GetBonusCoins(4), 0);
    EXPECT_EQ(level->GetBonusGem(1), 7);
    EXPECT_TRUE(level->CheckWaveHasBoss(0));
    // Wave indexes count from 0, so with one wave index 1 is past the end and answers false.
    EXPECT_FALSE(level->CheckWaveHasBoss(1));
    EXPECT_EQ(level->GetWaveEnemyAmount(0), 2);
    EXPECT_EQ(level->GetWaveEnemyAmount(1), 0);  // past the end counts 0
    EXPECT_EQ(level->GetWaveEnemyAmount(-1), 0);
    EXPECT_FLOAT_EQ(level->GetAllTimeTakeToSpawn(), 21.0f);

    EXPECT_EQ(maps->GetLevel(Entry("Level_2_3.json")), level);
    // The cache key is the path as written, so the same level can be held twice, as two separate
    // objects.
    auto other = maps->GetLevel(Entry("Level_2_3"));  // same file, its own cache slot
    EXPECT_NE(other, level);
    EXPECT_EQ(maps->dictAllLevel.size(), 2u);
    EXPECT_EQ(maps->GetLevel(nullptr), nullptr);
}

TEST_F(LevelFileTest, DamagedTruncatedMissingOrInvalidFilesFailWithTheirName) {
    const std::string packed = quorvel::shell::StringToolbox::Base64ZipEncodeString(kLevel);
    struct C {
        const char* name;
        std::string content;
        const char* part;
    } cases[] = {
        {"Level_1_1", packed.substr(0, packed.size() / 2), "Level/Level_1_1: damaged packed text"},
        {"Level_1_2", "this is not a level file", "Level/Level_1_2: damaged packed text"},
        {"Level_1_3", quorvel::shell::StringToolbox::Base64ZipEncodeString("{\"id\":"),
         "Level/Level_1_3: not valid JSON"},
        {"Level_1_4", quorvel::shell::StringToolbox::Base64ZipEncodeString(R"({"leveMode":"Nightmare"})"),
         "Level/Level_1_4: leveMode: unknown name 'Nightmare'"},
    };
    auto* maps = MapManager::GetInstance();
    for (const auto& c : cases) {
        Write(c.name, c.content);
        try {
            maps->GetLevel(Entry(std::string(c.name) + ".json"));
            ADD_FAILURE() << c.name << " loaded";
        } catch (const StaticDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
    // A file that does not exist throws too, so callers do not get null for it.
    EXPECT_THROW(maps->GetLevel(Entry("Level_9_9.json")), StaticDataError);
    // Failed levels leave no entry behind, so a later request reads the file again.
    EXPECT_TRUE(maps->dictAllLevel.empty());
}

// A level that cannot be played to its end is refused with its name, and not kept.
TEST_F(LevelFileTest, ALevelThatCannotEndIsRefusedWithItsName) {
    // A wave that passes the checks, so that each case using it is refused for its other members.
    const std::string wave = R"({"waveID":1,"listEnemy":[{"enemyID":1,"posX":3,"posY":1}]})";
    auto level = [&](const std::string& members) {
        return quorvel::shell::StringToolbox::Base64ZipEncodeString("{" + members + "}");
    };
    // Valid plays and stamina with a trailing comma: another member has to follow.
    const std::string plays = R"("dailyPlay":3,"stamina":5,)";
    struct C {
        const char* name;
        std::string content;
        // These messages keep the .json of the list path, while the unpacking and parsing failures
        // above name the file without it.
        const char* part;
    } cases[] = {
        {"Level_3_1", level(""), "Level/Level_3_1.json: dailyPlay: must be above 0"},
        {"Level_3_2", level(R"("dailyPlay":-2,"stamina":5,"listWaveLevel":[)" + wave + "]"),
         "Level/Level_3_2.json: dailyPlay: must be above 0"},
        {"Level_3_3", level(R"("dailyPlay":3,"stamina":0,"listWaveLevel":[)" + wave + "]"),
         "Level/Level_3_3.json: stamina: must be above 0"},
        {"Level_3_4", level(plays + R"("listWaveLevel":[])"),
         "Level/Level_3_4.json: listWaveLevel: a level without waves is never won"},
        {"Level_3_5", level(plays + R"("listWaveLevel":[)" + wave + R"(,{"waveID":2,"listEnemy":[]}])"),
         "Level/Level_3_5.json: listWaveLevel[1].listEnemy: empty wave"},
        {"Level_3_6", level(plays + R"("listWaveLevel":[{"waveID":1,"listEnemy":[{"enemyID":1,"posX":-4}]}])"),
         "Level/Level_3_6.json: listWaveLevel[0].listEnemy[0].posX: outside the spawn grid"},
    };
    auto* maps = MapManager::GetInstance();
    for (const auto& c : cases) {
        Write(c.name, c.content);
        try {
            maps->GetLevel(Entry(std::string(c.name) + ".json"));
            ADD_FAILURE() << c.name << " loaded";
        } catch (const StaticDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(maps->dictAllLevel.empty());
    // The same level with its plays and a wave loads.
    Write("Level_3_7", level(plays + R"("listWaveLevel":[)" + wave + "]"));
    EXPECT_TRUE(maps->GetLevel(Entry("Level_3_7.json")));
}

TEST(LevelDropTest, DrawsFollowTheRateRules) {
    // A fixed seed makes the 50 rounds below repeat the same draws on each run.
    engine::Random::Seed(7);
    LevelModel level;
    BonusMaterial never;
    never.materialId = 601;
    never.materialRate = 100;
    never.minNumbMaterial = 0;
    never.maxNumbMaterial = 1;  // always draws 0: never drops
    BonusMaterial always;
    always.materialId = 602;
    always.materialRate = 100;
    always.minNumbMaterial = 2;
    // The upper bound is not part of the range, so 2 to 3 always gives 2, just as 0 to 1 above
    // always gives 0.
    always.maxNumbMaterial = 3;
    level.listBonusMaterial = {never, always};
    BonusRecipe recipe;
    recipe.recipeID = 401;
    // Only the hard rate is set, so the same recipe must stay away in Easy mode and drop in Hard
    // mode.
    recipe.recipeRateHard = 100;
    level.listBonusRecipe = {recipe};
    for (int i = 0; i < 50; ++i) {
        auto drops = level.GetListBonusMaterial();
        for (const auto& d : drops) {
            EXPECT_EQ(d.materialId, 602);
            EXPECT_EQ(d.numbMaterial, 2);
        }
        EXPECT_TRUE(level.GetBonusRecipe().empty());  // Easy mode, easy rate 0
    }
    level.leveMode = LevelMode::Hard;
    EXPECT_EQ(level.GetBonusRecipe().size(), 1u);
    // Lists the materials a level names, whatever their chance to drop: 601 is included although
    // its amount is always 0.
    EXPECT_EQ(level.GetListMaterialID(), (std::vector<int>{601, 602}));
}

TEST(MapManagerTableTest, MaterialLevelsAreInIdOrder) {
    // Built directly instead of through GetInstance, because the table is there after construction
    // and needs no session or files.
    MapManager maps;
    ASSERT_EQ(maps.listMaterialDrop.size(), 40u);
    EXPECT_EQ(maps.GetMaterialLevels(601), (std::vector<int>{4, 11}));
    EXPECT_EQ(maps.GetMaterialLevels(640), (std::vector<int>{59, 93, 99}));
    // An id outside the table gives an empty list, not an error.
    EXPECT_TRUE(maps.GetMaterialLevels(641).empty());
}

}  // namespace
