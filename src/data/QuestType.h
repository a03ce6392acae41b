#pragma once
// The kinds of player action the quests count, and whether a quest is judged
// on lifetime or today's totals. A counter row stores its kind by name.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::data {

enum class QuestType {
    Kill = 0,
    CompleteStage = 1,
    Gather = 2,
    Using = 3,
    Developement = 4,
    Upgrade = 5,
    Evovle = 6,
    Chest = 7,
    Shop = 8,
    CompleteAllDaily = 9,
    LuckySpin = 10,
};

enum class QuestSequenceType { Complete = 0, Daily = 1 };

inline constexpr std::array<std::string_view, 11> kQuestTypeNames = {
    "Kill",  "CompleteStage", "Gather",           "Using",    "Developement", "Upgrade", "Evovle",
    "Chest", "Shop",          "CompleteAllDaily", "LuckySpin"};

// The member name; a number outside 0 to 10 is written as its decimal digits.
inline std::string QuestTypeName(QuestType type) {
    const int v = static_cast<int>(type);
    if (v >= 0 && v < static_cast<int>(kQuestTypeNames.size()))
        return std::string(kQuestTypeNames[static_cast<size_t>(v)]);
    return std::to_string(v);
}

inline std::optional<QuestType> QuestTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kQuestTypeNames.size(); ++i) {
        if (kQuestTypeNames[i] == name) return static_cast<QuestType>(i);
    }
    return std::nullopt;
}

inline constexpr std::array<std::string_view, 2> kQuestSequenceTypeNames = {"Complete", "Daily"};

}  // namespace quorvel::data
