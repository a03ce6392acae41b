#pragma once
// Shared display and chance helpers: short money and number texts, time
// counters, stored-date reading, random chances. No state of its own.
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"
#include "engine/render/SpriteSheet.h"

namespace quorvel::shell {

class VqHelper {
public:
    // Money: "#,0" below 50,000; whole thousands + "K" from 50,000; "0.##"
    // millions + "M" from 1,000,000; "0.##" billions + "B" from 1,000,000,000.
    static std::string FormatGameMoney(double num);
    // As FormatGameMoney with the thousands step from 10,000.
    static std::string FormatRandomNumber(double num);
    // "#,0", with millions ("M") and billions ("B") in "0.##"; no thousands step.
    static std::string FormatNumber(double num);
    static std::string FormatMoney(double money);

    // "ss" (at least two digits, -5 -> "-05"), "mm:ss", or "hh:mm:ss" with
    // the hours of the day only (whole days are not shown).
    static std::string ForMatTimeCounter(int seconds);
    // As ForMatTimeCounter up to 86,399 s, then "DDday HHh MMm".
    static std::string ForMatTimeCounterPVPSeason(int seconds);
    // Whole minutes (cut toward zero) + " Minutes".
    static std::string FormatMinutes(int seconds);

    // Seconds to the next local midnight at minute precision, from the device
    // clock (engine::WallClock::LocalNow): 86,400 - hour * 3,600 - minute * 60.
    static int GetRemainSec();

    // Ticks (whole text as a signed 64-bit number in the date range), else
    // "MM/dd/yyyy HH:mm:ss", else "MM/dd/yyyy", else dfDate. Logs nothing.
    static engine::DateTime ParseDateTime(const std::string& stDateTime, engine::DateTime dfDate);

    // Whether the device reports a network (carrier or local); makes no
    // connection.
    static bool checkInternetAvail();
    // The sprite a stored path names: "<sheet path>+<sprite name>", the sheet
    // path as stored in the definitions (with "Assets/Resources/" and the
    // extension). Empty when the path has no "+", the sheet has no sprites,
    // or no sprite has exactly that name.
    static std::optional<engine::Sprite> LoadSkillImage(const std::string& fullPath);

    // True with the chance `percent` as a fraction (1 = always), from the
    // shared generator: percent >= u, u uniform in [0, 1].
    static bool RandomPercent(float percent);
    // True with the chance `percent` in percent (100 = always):
    // percent >= u, u uniform in [0, 100].
    static bool GetDecision(float percent);
    // The value cut toward zero and clamped to the 32-bit range (NaN gives 0).
    static int GetInt(double value);
    // The debug-output hook: discards the text.
    static void DebugLog(std::string_view text);
};

}  // namespace quorvel::shell
