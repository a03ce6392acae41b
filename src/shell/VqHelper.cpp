/*
 * Turns numbers, times and stored strings into display text or values, makes random decisions and
 * finds sprites by stored path. The money formats share one routine that differs only in where
 * thousands begin, and the parsers try one form after another before falling back.
 */
#include "shell/VqHelper.h"

#include <climits>
#include <cmath>

#include "engine/Device.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "shell/StringExtensions.h"

namespace quorvel::shell {
namespace {

// With a step of 50,000, 49,999 stays grouped in full, 50,000 gives "50K" and 1,500,000 gives
// "1.5M". Negative numbers fail every range test and are grouped.
std::string ShortNumber(double num, double thousandsFrom) {
    if (num >= thousandsFrom && num < 1'000'000) return VqHelper::FormatNumber(num / 1000) + "K";
    if (num >= 1'000'000 && num < 1'000'000'000) return engine::numfmt::UpToTwoDecimals(num / 1'000'000) + "M";
    if (num >= 1'000'000'000) return engine::numfmt::UpToTwoDecimals(num / 1'000'000'000) + "B";
    return engine::numfmt::Grouped(num);
}

std::string D2(int64_t v) { return engine::numfmt::MinDigits(v, 2); }

}  // namespace

std::string VqHelper::FormatGameMoney(double num) { return ShortNumber(num, 50'000); }

std::string VqHelper::FormatRandomNumber(double num) { return ShortNumber(num, 10'000); }

std::string VqHelper::FormatNumber(double num) {
    if (num >= 1'000'000'000) return engine::numfmt::UpToTwoDecimals(num / 1'000'000'000) + "B";
    if (num >= 1'000'000) return engine::numfmt::UpToTwoDecimals(num / 1'000'000) + "M";
    return engine::numfmt::Grouped(num);
}

std::string VqHelper::FormatMoney(double money) { return FormatNumber(money); }

std::string VqHelper::ForMatTimeCounter(int seconds) {
    if (seconds <= 59) return D2(seconds);
    const int64_t s = seconds;
    if (s <= 3'599) return D2(s / 60 % 60) + ":" + D2(s % 60);
    // The hours wrap at 24: 90,061 seconds shows as "01:01:01".
    return D2(s / 3'600 % 24) + ":" + D2(s / 60 % 60) + ":" + D2(s % 60);
}

std::string VqHelper::ForMatTimeCounterPVPSeason(int seconds) {
    if (seconds <= 59) return D2(seconds);
    const int64_t s = seconds;
    if (s <= 3'599) return D2(s / 60 % 60) + ":" + D2(s % 60);
    if (s <= 86'399) return D2(s / 3'600) + ":" + D2(s / 60 % 60) + ":" + D2(s % 60);
    // Here the day is kept and the seconds dropped: 90,061 gives "01day 01h 01m".
    return D2(s / 86'400) + "day " + D2(s / 3'600 % 24) + "h " + D2(s / 60 % 60) + "m";
}

std::string VqHelper::FormatMinutes(int seconds) { return engine::numfmt::Integer(seconds / 60) + " Minutes"; }

int VqHelper::GetRemainSec() {
    const engine::DateTime now = engine::WallClock::LocalNow();
    // Seconds of the current minute are not subtracted, so the result runs from 86,400 at 00:00
    // down to 60 at 23:59.
    return 86'400 - now.Hour() * 3'600 - now.Minute() * 60;
}

engine::DateTime VqHelper::ParseDateTime(const std::string& stDateTime, engine::DateTime dfDate) {
    if (auto ticks = engine::DateTime::ParseTicks(stDateTime)) return *ticks;
    if (auto dt = engine::DateTime::ParseExact(stDateTime, engine::DateTime::kFormatDateTime)) return *dt;
    if (auto d = engine::DateTime::ParseExact(stDateTime, engine::DateTime::kFormatDate)) return *d;
    return dfDate;
}

bool VqHelper::RandomPercent(float percent) { return percent >= engine::Random::Shared().Value(); }

// Takes 25 for a quarter, where RandomPercent takes 0.25.
bool VqHelper::GetDecision(float percent) { return percent >= engine::Random::Shared().Range(0.0f, 100.0f); }

int VqHelper::GetInt(double value) {
    // NaN compares false with both limits, so it needs its own test; casting it or an out-of-range
    // value to int is undefined.
    if (std::isnan(value)) return 0;
    if (value > static_cast<double>(INT_MAX)) return INT_MAX;
    if (value < static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);  // cuts toward zero
}

void VqHelper::DebugLog(std::string_view) {}

bool VqHelper::checkInternetAvail() { return engine::Device::IsNetworkReachable(); }

std::optional<engine::Sprite> VqHelper::LoadSkillImage(const std::string& fullPath) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t plus = fullPath.find('+', start);
        // Splits at each plus sign; only the first two pieces are used, so "x+y+z" reads as sheet
        // x and sprite y.
        parts.push_back(fullPath.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    const std::string sheet = quorvel::shell::StringExtensions::RemoveRedundantResourceLink(parts[0]);
    // A sheet may also be a folder of pictures, one per sprite, named after it.
    const std::string own = sheet + "/" + parts[1];
    // A picture of its own wins over the sheet: "Assets/Resources/UI/Skill.png+fire" first tries
    // "UI/Skill/fire". Once such a file resolves, its result is final, even when empty.
    if (!engine::Resources::ResolveWith(own, {".svg", ".png"}).empty()) {
        auto sprite = engine::SpriteSheet::LoadSprite(own);
        if (sprite) sprite->name = parts[1];
        return sprite;
    }
    const std::vector<engine::Sprite> sprites = engine::SpriteSheet::LoadAll(sheet);
    if (sprites.empty()) return std::nullopt;
    const engine::Sprite* found = engine::SpriteSheet::Find(sprites, parts[1]);
    if (!found) return std::nullopt;
    // Returned as a copy, because the list of sprites ends with this call.
    return *found;
}

}  // namespace quorvel::shell
