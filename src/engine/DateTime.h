#pragma once
// A local wall-clock date-time held as exact ticks: 100-nanosecond units since
// 0001-01-01 00:00:00 (proleptic Gregorian calendar, no time zone attached).
// 2024-03-05 10:00:00 is 638452296000000000; the last valid instant is
// 9999-12-31 23:59:59.9999999.
//
// Text forms are read and written with invariant rules through a small
// pattern language (see ParseExact). The named forms below are the ones the
// game stores; the en-US forms are the English display forms.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    static constexpr int64_t kMinTicks = 0;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // Stored text forms.
    static constexpr std::string_view kFormatDateTime = "MM/dd/yyyy HH:mm:ss";
    static constexpr std::string_view kFormatDateTimeDesignator = "MM/dd/yyyy HH:mm:ss tt";
    static constexpr std::string_view kFormatDate = "MM/dd/yyyy";
    // English (en-US) display forms: general date-time and short date.
    static constexpr std::string_view kFormatEnUsGeneral = "M/d/yyyy h:mm:ss tt";
    static constexpr std::string_view kFormatEnUsShortDate = "M/d/yyyy";

    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    // Throws std::out_of_range for a date or time that does not exist.
    // `fraction` is the 100 ns units within the second (0 to 9,999,999).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int fraction = 0);

    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                                int second = 0, int fraction = 0);
    // Empty for ticks outside [kMinTicks, kMaxTicks].
    static std::optional<DateTime> FromTicks(int64_t ticks);
    static bool TryFromTicks(int64_t ticks, DateTime& out);

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    // 100 ns units within the second.
    int Fraction() const { return static_cast<int>(ticks_ % kTicksPerSecond); }
    engine::DayOfWeek DayOfWeek() const;
    // Midnight of the same day.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }
    // Ticks since midnight.
    int64_t TimeOfDayTicks() const { return ticks_ % kTicksPerDay; }

    // Throw std::out_of_range when the result leaves the valid range.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddDays(int64_t days) const;

    // this - other.
    int64_t TicksSince(DateTime other) const { return ticks_ - other.ticks_; }
    double SecondsSince(DateTime other) const {
        return static_cast<double>(TicksSince(other)) / static_cast<double>(kTicksPerSecond);
    }

    constexpr auto operator<=>(const DateTime&) const = default;

    // Pattern language for ParseExact and Format (invariant culture):
    //   yyyy  four-digit year          MM / M  month, two digits / one or two
    //   dd / d  day                    HH / H  hour 0-23
    //   hh / h  hour 1-12 (with tt)    mm / m  minute, ss / s  second
    //   tt    "AM" or "PM"
    // Any other non-letter character must appear as written; other letters
    // are not supported (std::invalid_argument). Parsing reads the whole text
    // with nothing before or after; two-letter fields take exactly two digits,
    // one-letter fields one or two.
    // Designator rules: with h/hh the hour is 1-12 and AM/PM picks the half of
    // the day (no tt reads as AM). With H/HH the hour is taken as written and
    // must agree with the designator (AM: 00-11, PM: 12-23), so
    // "03/23/2021 14:05:00 PM" reads as 14:05 and "... 14:05:00 AM" does not
    // read. The designator is read without regard to case and written in
    // capitals. Parts not in the pattern are those of 0001-01-01 00:00:00.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    std::string Format(std::string_view pattern) const;

    // The whole text as a signed 64-bit decimal (white space around it and a
    // leading '+' or '-' allowed) taken as ticks; empty when it does not read
    // or lies outside the valid range.
    static std::optional<DateTime> ParseTicks(std::string_view text);
    // Ticks as decimal text.
    std::string ToTicksString() const { return std::to_string(ticks_); }

private:
    explicit constexpr DateTime(int64_t ticks) : ticks_(ticks) {}
    int64_t ticks_ = 0;
};

// The device clock.
class WallClock {
public:
    // Local wall-clock now; the installed provider when one is set.
    static DateTime LocalNow();
    // UTC now from the system clock, or from the UTC provider when one is set
    // (never the local provider).
    static DateTime UtcNow();
    // Midnight of LocalNow().
    static DateTime Today() { return LocalNow().Date(); }

    // Replaces LocalNow for tests (deterministic day boundaries).
    static void SetNowProvider(std::function<DateTime()> provider);
    static void ResetNowProvider();
    // Replaces UtcNow for tests (gaps measured in UTC).
    static void SetUtcProvider(std::function<DateTime()> provider);
    static void ResetUtcProvider() { SetUtcProvider(nullptr); }
};

}  // namespace engine
