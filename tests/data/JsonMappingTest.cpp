/*
 * Checks the way from text to typed data and back. Parse maps JSON onto a model strictly, keeps
 * constructor values where a key is absent, and reports a failure with the path of the member.
 * FileUtils puts the asset's name in front of that message and throws it as StaticDataError.
 * ZipDataToolbox packs single rows into text and, unlike the other two, answers bad input with an
 * empty result instead of an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/CharacterModel.h"
#include "data/FileUtils.h"
#include "data/ItemModel.h"
#include "data/ItemsDBModel.h"
#include "data/LevelModel.h"
#include "data/RowJson.h"
#include "data/ZipDataToolbox.h"
#include "engine/JsonMapping.h"
#include "shell/StringToolbox.h"

using namespace quorvel::data;

namespace {

using engine::json::JsonMappingError;
using engine::json::Parse;

// One parse attempt on CharacterModel; errorPart is compared only when ok is false.
struct Case {
    const char* name;
    const char* json;
    bool ok;
    const char* errorPart;  // a part of the error message when !ok
};

TEST(JsonMappingTest, ValueKindsAndEnumsFollowTheStrictRules) {
    // Strings and lists accept null, numbers do not. An integer is fine for a float member, but
    // 1.5 is refused for an int instead of being cut to 1. Key names match case: "Damage" with the
    // text "loud" passes only because it is not taken for damage. The value 4294967296 is 2 to the
    // power of 32 and does not fit an int.
    const Case cases[] = {
        {"all kinds", R"({"charID":3,"damage":2.5,"equip":true,"name":"A","characterTypes":"Archer"})", true, ""},
        {"float member takes an integer", R"({"damage":7})", true, ""},
        {"enum by integer", R"({"characterTypes":2})", true, ""},
        {"string may be null", R"({"name":null})", true, ""},
        {"list may be null", R"({"skillList":null})", true, ""},
        {"unknown keys are ignored", R"({"notAMember":{"x":[1,2]},"Damage":"loud"})", true, ""},
        {"int from a string", R"({"charID":"3"})", false, "charID: expected an integer, got string"},
        {"int from a fraction", R"({"charID":1.5})", false, "charID: expected an integer, got number"},
        {"int out of range", R"({"charID":4294967296})", false, "charID: integer out of range"},
        {"int from null", R"({"level":null})", false, "level: expected an integer, got null"},
        {"float from a string", R"({"damage":"2"})", false, "damage: expected a number, got string"},
        {"bool from an integer", R"({"equip":1})", false, "equip: expected true or false, got integer"},
        {"string from a number", R"({"name":5})", false, "name: expected a string, got integer"},
        {"unknown enum name", R"({"characterTypes":"Wizard"})", false, "characterTypes: unknown name 'Wizard'"},
        {"enum names match case", R"({"characterTypes":"archer"})", false, "unknown name 'archer'"},
        {"enum from a bool", R"({"damageTypes":true})", false, "damageTypes: expected a name or an integer"},
        {"list from an object", R"({"skillList":{}})", false, "skillList: expected an array, got object"},
        {"nested wrong kind", R"({"skillList":[{"skillID":1},{"skillID":"x"}]})", false, "skillList[1].skillID"},
        {"nested object wrong kind", R"({"Passive":{"AdditionEffect":{"Type":"Frost"}}})", false,
         "Passive.AdditionEffect.Type: unknown name 'Frost'"},
        {"root not an object", R"([1,2])", false, "(root): expected an object, got array"},
        {"not JSON", R"({"charID":)", false, "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ok) {
            EXPECT_NO_THROW(Parse<CharacterModel>(c.json));
        } else {
            try {
                Parse<CharacterModel>(c.json);
                // Reached only when Parse accepted bad input. It records the failure and goes on,
                // so the remaining cases still run.
                ADD_FAILURE() << "no failure";
            } catch (const JsonMappingError& e) {
                // Looks for a part of the message, so a case may name just the path or just the
                // reason.
                EXPECT_NE(std::string(e.what()).find(c.errorPart), std::string::npos) << e.what();
            }
        }
    }
}

TEST(JsonMappingTest, MissingKeysKeepConstructorValuesAndNestedObjectsFillInPlace) {
    // The JSON names only Id inside Passive, so the object made by the constructor must be filled,
    // not replaced by an empty one.
    auto hero = Parse<CharacterModel>(R"({"charID":4,"Passive":{"Id":9}})");
    EXPECT_EQ(hero.charID, 4);
    EXPECT_FLOAT_EQ(hero.NormalBulletSpeed, 0.5f);
    ASSERT_TRUE(hero.Passive);
    EXPECT_EQ(hero.Passive->Id, 9);
    // The passive's own nested effect came from its constructor and stays.
    ASSERT_TRUE(hero.Passive->AdditionEffect);
    EXPECT_EQ(hero.Passive->AdditionEffect->Type, AdditionEffectType::None);

    auto level = Parse<LevelModel>(R"({"listWaveLevel":[{"waveID":1},{"waveID":2,"delayTime":4}]})");
    EXPECT_FLOAT_EQ(level.normalFactor, 1.5f);
    EXPECT_FLOAT_EQ(level.hardFactor, 2.0f);
    ASSERT_EQ(level.listWaveLevel.size(), 2u);
    // The first wave names no delayTime and keeps 1, while the second one sets 4. Defaults apply
    // to each list element on its own.
    EXPECT_FLOAT_EQ(level.listWaveLevel[0].delayTime, 1.0f);
    EXPECT_FLOAT_EQ(level.listWaveLevel[1].delayTime, 4.0f);
    EXPECT_EQ(level.leveMode, LevelMode::Easy);

    // An empty array is valid for the mapping and gives an empty list.
    auto empty = Parse<ListItemModel>(R"({"listItemModel":[]})");
    EXPECT_TRUE(empty.listItemModel.empty());
}

TEST(JsonMappingTest, LoaderFailuresNameTheirSource) {
    try {
        // A missing asset is reported under the name passed in, before there is any text to parse.
        FileUtils::LoadJsonFileWithtextAsset<ListCharacter>(nullptr, "gameCharacters");
        ADD_FAILURE();
    } catch (const StaticDataError& e) {
        EXPECT_STREQ(e.what(), "gameCharacters: text asset is missing");
    }
    const std::string bad = R"({"listCharacters":[{"charID":1},{"damageTypes":"Fire"}]})";
    try {
        FileUtils::LoadJsonFileWithtextAsset<ListCharacter>(&bad, "gameAllies");
        ADD_FAILURE();
    } catch (const StaticDataError& e) {
        // The whole text is compared: asset name, then the path with an index counted from 0, then
        // the reason. Changing the wording of either part breaks this check.
        EXPECT_STREQ(e.what(), "gameAllies: listCharacters[1].damageTypes: unknown name 'Fire'");
    }
}

TEST(ZipDataToolboxTest, RowRecordsRoundTripAndOnlyKnownTypeNamesLoad) {
    ItemsDBModel row;
    row.counterID = 7;
    row.id = 601;
    row.level = 2;
    row.numb = 40;
    const std::string packed = ZipDataToolbox::GetZipJsonData(row);
    ASSERT_FALSE(packed.empty());

    auto back = ZipDataToolbox::LoadZipJsonData<ItemsDBModel>(packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->counterID, 7);
    EXPECT_EQ(back->numb, 40);

    // Here the type is picked by a name at run time. The std::any holds a shared_ptr to the row,
    // and any_cast throws unless exactly that type is asked for.
    auto any = ZipDataToolbox::LoadZipJsonData("ItemsDBModel", packed);
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(std::any_cast<std::shared_ptr<ItemsDBModel>>(any)->id, 601);

    // The name is looked up among the known types, so a name found in stored text cannot select
    // some other type. The text itself is good here, which leaves the name as the only cause of
    // the empty result.
    EXPECT_FALSE(ZipDataToolbox::LoadZipJsonData("System.IO.File", packed).has_value());
    EXPECT_FALSE(ZipDataToolbox::LoadZipJsonData("ItemsDBModel", "").has_value());
    EXPECT_FALSE(ZipDataToolbox::LoadZipJsonData("ItemsDBModel", "bm90IHBhY2tlZA==").has_value());
    // The typed form reports failure with a null pointer, so callers have to test it before use.
    EXPECT_FALSE(ZipDataToolbox::LoadZipJsonData<ItemsDBModel>(""));

    std::vector<ItemsDBModel> list;
    // The list form returns the address of the list it was given, also on failure, and then leaves
    // the list as it was. The return value therefore does not tell whether anything was loaded.
    EXPECT_EQ(ZipDataToolbox::LoadZipJsonData(list, "damaged"), &list);
    EXPECT_TRUE(list.empty());
    // The packed text holds a single row, not an array, and is added as one element.
    ZipDataToolbox::LoadZipJsonData(list, packed);
    EXPECT_EQ(list.size(), 1u);
    // Adding or removing a known type has to be matched here.
    EXPECT_EQ(ZipDataToolbox::KnownTypes().size(), 23u);
}

}  // namespace
