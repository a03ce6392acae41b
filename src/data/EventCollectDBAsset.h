#pragma once
// Per-event collect counters kept as integer properties of the save.
#include <string>

namespace quorvel::data {

class EventCollectDBAsset {
public:
    static std::string ValueKey(int eventID);
    static std::string TodayValueKey(int eventID);
    static std::string TodayStatusKey(int eventID);

    // The stored number, or 0 when missing or not a 32-bit integer.
    static int GetEventValue(int eventID);
    static int GetEventTodayValue(int eventID);
    static int GetEventTodayStatus(int eventID);
    static void SetEventValue(int candy, int eventID);
    static void SetEventTodayValue(int candy, int eventID);
    static void SetEventTodayStatus(int eventStatus, int eventID);

    // Reads a decimal 32-bit integer (white space around it and a sign allowed).
    static int ParseInt(const std::string& text);
};

}  // namespace quorvel::data
