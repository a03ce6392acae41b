/*
 * Keeps three integers per event as text in the key-value game properties. A getter builds the
 * event's key, fetches the text and parses it; a setter builds the same key and hands over the
 * number as decimal text. Missing and unreadable values both read as 0, so callers cannot tell
 * them from a stored zero.
 */
#include "data/EventCollectDBAsset.h"

#include <charconv>

#include "data/GamePropertiesManager.h"
#include "engine/Text.h"

namespace quorvel::data {

namespace {

int Get(const std::string& key) {
    auto text = GamePropertiesManager::GetInstance()->GetValue(key, std::string("0"));
    return text ? EventCollectDBAsset::ParseInt(*text) : 0;
}

void Set(const std::string& key, int value) {
    GamePropertyDB row;
    row.pKey = key;
    row.pValue = std::to_string(value);
    GamePropertiesManager::GetInstance()->SetData(row);
}

}  // namespace

// Event 7 uses event.collect.7.value; changing the text of a key leaves values stored under the
// old one unread.
std::string EventCollectDBAsset::ValueKey(int eventID) { return "event.collect." + std::to_string(eventID) + ".value"; }
std::string EventCollectDBAsset::TodayValueKey(int eventID) {
    return "event.collect." + std::to_string(eventID) + ".todayvalue";
}
std::string EventCollectDBAsset::TodayStatusKey(int eventID) {
    return "event.collect." + std::to_string(eventID) + ".todaystatus";
}

int EventCollectDBAsset::GetEventValue(int eventID) { return Get(ValueKey(eventID)); }
int EventCollectDBAsset::GetEventTodayValue(int eventID) { return Get(TodayValueKey(eventID)); }
int EventCollectDBAsset::GetEventTodayStatus(int eventID) { return Get(TodayStatusKey(eventID)); }
void EventCollectDBAsset::SetEventValue(int candy, int eventID) { Set(ValueKey(eventID), candy); }
void EventCollectDBAsset::SetEventTodayValue(int candy, int eventID) { Set(TodayValueKey(eventID), candy); }
void EventCollectDBAsset::SetEventTodayStatus(int eventStatus, int eventID) {
    Set(TodayStatusKey(eventID), eventStatus);
}

int EventCollectDBAsset::ParseInt(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return 0;
    size_t end = text.find_last_not_of(" \t\r\n") + 1;
    // For " +12 " begin is 1 and end is 4, so the view holds +12 and dropping the sign leaves 12.
    // The view is not empty here, because blank text has already returned 0.
    std::string_view digits(text.data() + begin, end - begin);
    if (digits.front() == '+') digits.remove_prefix(1);
    return engine::text::ParseWhole<int>(digits).value_or(0);
}

}  // namespace quorvel::data
