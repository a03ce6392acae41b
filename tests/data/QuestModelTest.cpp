/*
 * Checks how quest definitions are read from JSON and how quest rows and rewards are built and
 * copied. Two cases push literal text through the parser into a ListQuestModel, one reading fields
 * back and one expecting a mapping error; the other two build PlayerQuestData rows and
 * QuestBonusItem values directly. The cases share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "data/ListQuestModel.h"
#include "data/PlayerQuestData.h"

using namespace quorvel::data;

namespace {

TEST(QuestModelTest, AnAssetMapsByMemberName) {
    const char* text = R"({
        "Version": 2,
        "listQuestModel": [
            {"id": 3, "name": "q3", "description": "Beat them", "SequenceType": "Daily", "unknown": 1,
             "listQuestType": [
                {"Id": 1, "questType": "Kill", "RequestValue1": 10, "TargetID": 0,
                 "RewardItems": [{"numb": 50, "items": {"bonusItemTypes": "Coins", "itemID": 0}, "itemRate": "Rare"}]},
                {"Id": 4, "questType": 8, "RequestValue1": 100, "RequestValue2": 0, "TargetID": 1}
             ]},
            {"id": 4, "name": "empty"}
        ]})";
    auto list = engine::json::Parse<ListQuestModel>(text);
    EXPECT_EQ(list.Version, 2);
    ASSERT_EQ(list.listQuestModel.size(), 2u);
    const QuestModel& q = list.listQuestModel[0];
    EXPECT_EQ(q.SequenceType, QuestSequenceType::Daily);
    ASSERT_EQ(q.listQuestType.size(), 2u);
    // This entry gives its type as the number 8, the one before it as a name; both forms must map,
    // and 8 reads as Shop.
    EXPECT_EQ(q.listQuestType[1].questType, QuestType::Shop);
    const QuestBonusItem& reward = q.listQuestType[0].RewardItems[0];
    EXPECT_EQ(reward.numb, 50);
    EXPECT_EQ(reward.items.bonusItemTypes, BonusItems::BonusItemType::Coins);
    EXPECT_EQ(reward.items.levelBonus, 1);  // the constructor's value
    // The new ID is 5, one past Id 4. Counting the two entries would give 3, which shows that gaps
    // are not filled.
    EXPECT_EQ(q.GetUniqueQuestTypeID(), 5);
    EXPECT_EQ(list.listQuestModel[1].GetUniqueQuestTypeID(), 1);
    // A quest without a SequenceType reads as Complete.
    EXPECT_EQ(list.listQuestModel[1].SequenceType, QuestSequenceType::Complete);
}

TEST(QuestModelTest, WrongNamesAndKindsFail) {
    // Each text breaks one thing: an unknown sequence name, a string for a numeric id, an unknown
    // quest type, and an object where the list belongs.
    const char* bad[] = {
        R"({"listQuestModel": [{"id": 1, "SequenceType": "Weekly"}]})",
        R"({"listQuestModel": [{"id": "one"}]})",
        R"({"listQuestModel": [{"listQuestType": [{"questType": "Dance"}]}]})",
        R"({"listQuestModel": {"id": 1}})",
    };
    for (const char* text : bad)
        EXPECT_THROW(engine::json::Parse<ListQuestModel>(text), engine::json::JsonMappingError) << text;
}

TEST(QuestModelTest, CountersStoreTheKindByName) {
    // The text must match the enumerator letter for letter, odd spellings included. 42 has no name
    // and falls back to its digits.
    const std::pair<QuestType, const char*> cases[] = {
        {QuestType::Kill, "Kill"},     {QuestType::Using, "Using"},         {QuestType::Developement, "Developement"},
        {QuestType::Evovle, "Evovle"}, {QuestType::LuckySpin, "LuckySpin"}, {static_cast<QuestType>(42), "42"}};
    for (auto [type, name] : cases) {
        PlayerQuestData row(type, 1, 2, 3);
        EXPECT_EQ(row.Type, name);
        EXPECT_FALSE(row.DailyDate);
        EXPECT_EQ(row.DailyCurrentValue, 0);
    }
}

TEST(QuestModelTest, CopyingARewardCopiesItsFields) {
    QuestBonusItem a, b;
    a.numb = 7;
    a.itemRate = GameItemsType::Epic;
    a.items.itemID = 601;
    a.items.bonusItemTypes = BonusItems::BonusItemType::Material;
    b.CopyFromOther(a);
    EXPECT_EQ(b.numb, 7);
    EXPECT_EQ(b.itemRate, GameItemsType::Epic);
    // The nested item is checked too, so copying just the outer fields would fail.
    EXPECT_EQ(b.items.itemID, 601);
    EXPECT_EQ(b.items.bonusItemTypes, BonusItems::BonusItemType::Material);
}

}  // namespace
