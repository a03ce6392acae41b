/*
 * Builds counter rows under their kind's name and starts a new day by zeroing only the daily
 * total.
 */
#include "data/PlayerQuestData.h"

namespace quorvel::data {

PlayerQuestData::PlayerQuestData(QuestType type, int value1, int value2, int target)
    : Type(QuestTypeName(type)), Value1(value1), Value2(value2), TargetID(target) {}

void PlayerQuestData::ResetDaily(const std::string& date) {
    DailyDate = date;
    DailyCurrentValue = 0;
}

}  // namespace quorvel::data
