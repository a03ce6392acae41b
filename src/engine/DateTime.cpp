/*
 * Turns calendar dates, text and the system clock into a single tick count and back. Parts and
 * parsed text go through TryFromParts, which checks the ranges before DaysFromCivil turns the date
 * into a day number; CivilFromDays undoes that step for the getters and Format. ParseExact and
 * Format both run a pattern through Compile first, so the two accept the same pattern language.
 * The wall clock asks an installed provider first and falls back to the system clock; the two
 * provider slots are shared state guarded by one mutex.
 */
#include "engine/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719'162;

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be 1 to 12, because it indexes the table directly. TryFromParts tests the
// month before it calls this.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days since 0001-01-01 of a valid civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day becomes the last day of its year. No later month then shifts because of it.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Taking 399 off a
    // negative year makes the division round down instead of towards zero, which keeps yoe within
    // 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0. (153 * n + 2) / 5 gives the days before month n
    // counted from March: 0, 31, 61, 92 and so on.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 when counting from 0000-03-01; taking it off and
    // adding kUnixEpochDays moves the origin to 0001-01-01. For 1970-01-01, era 4 and doe 135080
    // give 584388 + 135080 - 719468 + 719162 = 719162.
    return era * 146097 + doe - 719468 + kUnixEpochDays;
}

struct Civil {
    int year, month, day;
};

// Inverse of DaysFromCivil. Day 0 gives z 306, yoe 0, doy 306, mp 10 and d 1, which is month 1;
// the January and February correction then raises year 0 to 1, so the result is 0001-01-01.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days - kUnixEpochDays + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The three corrections take out the leap days met so far in the era, so that dividing by 365
    // does not reach the next year too early on the last day of a leap year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March, so 0 to 9 are March to December and 10 and 11 are January and
    // February, which belong to the next calendar year.
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t y = yoe + era * 400 + (m <= 2);
    return {static_cast<int>(y), m, d};
}

// --- pattern language -------------------------------------------------------

enum class Tok {
    Literal,
    Year4,
    Month2,
    Month1,
    Day2,
    Day1,
    Hour24_2,
    Hour24_1,
    Hour12_2,
    Hour12_1,
    Minute2,
    Minute1,
    Second2,
    Second1,
    Designator
};

// One step of a compiled pattern. The literal character has a meaning only when tok is Literal;
// the other steps store 0 there.
struct Field {
    Tok tok;
    char literal;
};

// Splits a pattern into steps, one for each non-letter character and one for each run of the same
// letter. "M/d/yyyy" becomes Month1, '/', Day1, '/', Year4. A letter or run length outside the
// language throws, so a bad pattern is an exception while bad text is only an empty result from
// ParseExact.
std::vector<Field> Compile(std::string_view pattern) {
    std::vector<Field> fields;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter) {
            fields.push_back({Tok::Literal, c});
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        Tok tok;
        bool ok = true;
        switch (c) {
            case 'y':
                // Only a run of exactly four is a year; "yy" is refused rather than read as a
                // short year.
                ok = run == 4;
                tok = Tok::Year4;
                break;
            case 'M':
                ok = run <= 2;
                tok = run == 2 ? Tok::Month2 : Tok::Month1;
                break;
            case 'd':
                ok = run <= 2;
                tok = run == 2 ? Tok::Day2 : Tok::Day1;
                break;
            case 'H':
                ok = run <= 2;
                tok = run == 2 ? Tok::Hour24_2 : Tok::Hour24_1;
                break;
            case 'h':
                ok = run <= 2;
                tok = run == 2 ? Tok::Hour12_2 : Tok::Hour12_1;
                break;
            case 'm':
                ok = run <= 2;
                tok = run == 2 ? Tok::Minute2 : Tok::Minute1;
                break;
            case 's':
                ok = run <= 2;
                tok = run == 2 ? Tok::Second2 : Tok::Second1;
                break;
            case 't':
                ok = run == 2;
                tok = Tok::Designator;
                break;
            default:
                ok = false;
                tok = Tok::Literal;
                break;
        }
        if (!ok) {
            throw std::invalid_argument("unsupported date pattern: " + std::string(pattern));
        }
        fields.push_back({tok, 0});
        i += run;
    }
    return fields;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly `count` digits, or with count 0 one or two digits (greedy).
bool ReadNumber(std::string_view text, size_t& pos, int count, int& value) {
    // With count 0 one digit is required here and the line after the loop takes a second if there
    // is one. "123" then reads as 12 and leaves the 3 for the next step. On failure pos may
    // already have moved, so the caller has to give up the whole parse.
    const int want = count == 0 ? 1 : count;
    value = 0;
    int read = 0;
    while (read < want) {
        if (pos >= text.size() || !IsDigit(text[pos])) return false;
        value = value * 10 + (text[pos++] - '0');
        ++read;
    }
    if (count == 0 && pos < text.size() && IsDigit(text[pos])) value = value * 10 + (text[pos++] - '0');
    return true;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The width is a minimum with zero padding: 5 at width 2 gives "05", while 12 at width 1 still
// gives "12".
void AppendNumber(std::string& out, int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    out += buf;
}

// The mutex and both providers are function-local statics, built on first use, so they work even
// when called during another file's static initialisation. The references from Provider and
// UtcProvider may be used only while this mutex is held.
std::mutex& ProviderMutex() {
    static std::mutex m;
    return m;
}
std::function<DateTime()>& Provider() {
    static std::function<DateTime()> p;
    return p;
}
std::function<DateTime()>& UtcProvider() {
    static std::function<DateTime()> p;
    return p;
}

DateTime FromSystemClock(bool local) {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - secs).count();
    // The cast to seconds truncates towards zero, so a time before 1970 leaves a negative
    // remainder. Borrowing a second fixes that: -0.25 s becomes -1 s plus 750,000,000 ns, and the
    // fraction passed on stays within 0 to 9,999,999.
    if (sub < 0) {
        secs -= std::chrono::seconds(1);
        sub += 1'000'000'000;
    }
    const std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm tm{};
    if (local) {
        localtime_r(&t, &tm);
    } else {
        gmtime_r(&t, &tm);
    }
    const int second = tm.tm_sec > 59 ? 59 : tm.tm_sec;  // a leap second reads as :59
    auto dt = DateTime::TryFromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, second,
                                     static_cast<int>(sub / 100));
    if (!dt) throw std::runtime_error("system clock is outside the date range");
    return *dt;
}

}  // namespace

// Shares every check with TryFromParts and only turns its empty result into an exception.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int fraction) {
    auto dt = TryFromParts(year, month, day, hour, minute, second, fraction);
    if (!dt) throw std::out_of_range("date or time does not exist");
    ticks_ = dt->ticks_;
}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute, int second,
                                               int fraction) {
    // The order matters: DaysInMonth may be called only once the month is known to be valid.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fraction < 0 || fraction >= kTicksPerSecond) return std::nullopt;
    const int64_t days = DaysFromCivil(year, month, day);
    // The largest valid parts add up to exactly kMaxTicks, so no range check is needed on the sum.
    // 2024-03-05 10:00 is day 738949 times kTicksPerDay plus ten hours, or 638452296000000000.
    return DateTime(days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
                    fraction);
}

std::optional<DateTime> DateTime::FromTicks(int64_t ticks) {
    if (ticks < kMinTicks || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks);
}

// Leaves `out` unchanged when the ticks are out of range.
bool DateTime::TryFromTicks(int64_t ticks, DateTime& out) {
    auto dt = FromTicks(ticks);
    if (dt) out = *dt;
    return dt.has_value();
}

int DateTime::Year() const { return CivilFromDays(ticks_ / kTicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / kTicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / kTicksPerDay).day; }

// Adding 1 puts day 0 on the enum value for Monday. Day 738949 (2024-03-05) gives 738950 % 7 = 2,
// a Tuesday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

// Compares the change with the room left on each side instead of adding first, so even an extreme
// int64 argument cannot overflow before it is refused.
DateTime DateTime::AddTicks(int64_t ticks) const {
    // Both sides are bounded well inside int64 once the range checks pass.
    if (ticks > kMaxTicks - ticks_ || ticks < kMinTicks - ticks_) {
        throw std::out_of_range("date-time arithmetic leaves the date range");
    }
    return DateTime(ticks_ + ticks);
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    // This bound only keeps the multiplication below from overflowing; whether the result is a
    // valid date is decided by AddTicks. AddDays works the same way.
    if (seconds > kMaxTicks / kTicksPerSecond || seconds < -kMaxTicks / kTicksPerSecond) {
        throw std::out_of_range("date-time arithmetic leaves the date range");
    }
    return AddTicks(seconds * kTicksPerSecond);
}

DateTime DateTime::AddDays(int64_t days) const {
    if (days > kMaxTicks / kTicksPerDay || days < -kMaxTicks / kTicksPerDay) {
        throw std::out_of_range("date-time arithmetic leaves the date range");
    }
    return AddTicks(days * kTicksPerDay);
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    const std::vector<Field> fields = Compile(pattern);
    // Parts the pattern does not mention keep these values, so a date-only pattern gives midnight.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool hour12 = false;
    int designator = -1;  // -1 none, 0 AM, 1 PM
    size_t pos = 0;
    for (const Field& p : fields) {
        bool ok = true;
        switch (p.tok) {
            case Tok::Literal:
                ok = pos < text.size() && text[pos] == p.literal;
                if (ok) ++pos;
                break;
            case Tok::Year4: ok = ReadNumber(text, pos, 4, year); break;
            case Tok::Month2: ok = ReadNumber(text, pos, 2, month); break;
            case Tok::Month1: ok = ReadNumber(text, pos, 0, month); break;
            case Tok::Day2: ok = ReadNumber(text, pos, 2, day); break;
            case Tok::Day1: ok = ReadNumber(text, pos, 0, day); break;
            case Tok::Hour24_2: ok = ReadNumber(text, pos, 2, hour); break;
            case Tok::Hour24_1: ok = ReadNumber(text, pos, 0, hour); break;
            case Tok::Hour12_2:
                ok = ReadNumber(text, pos, 2, hour);
                hour12 = true;
                break;
            case Tok::Hour12_1:
                ok = ReadNumber(text, pos, 0, hour);
                hour12 = true;
                break;
            case Tok::Minute2: ok = ReadNumber(text, pos, 2, minute); break;
            case Tok::Minute1: ok = ReadNumber(text, pos, 0, minute); break;
            case Tok::Second2: ok = ReadNumber(text, pos, 2, second); break;
            case Tok::Second1: ok = ReadNumber(text, pos, 0, second); break;
            case Tok::Designator:
                // The length is tested first, so both characters can be read.
                ok = pos + 2 <= text.size() && Upper(text[pos + 1]) == 'M' &&
                     (Upper(text[pos]) == 'A' || Upper(text[pos]) == 'P');
                if (ok) {
                    designator = Upper(text[pos]) == 'P' ? 1 : 0;
                    pos += 2;
                }
                break;
        }
        if (!ok) return std::nullopt;
    }
    // Text left over after the last step makes the whole parse fail.
    if (pos != text.size()) return std::nullopt;
    // The hour is settled only after all steps have run, so the designator may stand before or
    // after it in the pattern.
    if (hour12) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 3 PM is 15.
        hour = hour % 12 + (designator == 1 ? 12 : 0);  // no designator reads as AM
    } else if (designator >= 0) {
        // Without an hour field the hour is still 0, so "PM" is refused and "AM" accepted.
        if ((designator == 0) != (hour < 12)) return std::nullopt;
    }
    return TryFromParts(year, month, day, hour, minute, second);
}

// No pattern letter stands for the fraction, so text read back with ParseExact has lost everything
// below a second.
std::string DateTime::Format(std::string_view pattern) const {
    const std::vector<Field> fields = Compile(pattern);
    const Civil c = CivilFromDays(ticks_ / kTicksPerDay);
    const int h = Hour();
    // Midnight and noon are both written as 12; the designator tells them apart.
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    std::string out;
    for (const Field& p : fields) {
        switch (p.tok) {
            case Tok::Literal: out += p.literal; break;
            case Tok::Year4: AppendNumber(out, c.year, 4); break;
            case Tok::Month2: AppendNumber(out, c.month, 2); break;
            case Tok::Month1: AppendNumber(out, c.month, 1); break;
            case Tok::Day2: AppendNumber(out, c.day, 2); break;
            case Tok::Day1: AppendNumber(out, c.day, 1); break;
            case Tok::Hour24_2: AppendNumber(out, h, 2); break;
            case Tok::Hour24_1: AppendNumber(out, h, 1); break;
            case Tok::Hour12_2: AppendNumber(out, h12, 2); break;
            case Tok::Hour12_1: AppendNumber(out, h12, 1); break;
            case Tok::Minute2: AppendNumber(out, Minute(), 2); break;
            case Tok::Minute1: AppendNumber(out, Minute(), 1); break;
            case Tok::Second2: AppendNumber(out, Second(), 2); break;
            case Tok::Second1: AppendNumber(out, Second(), 1); break;
            case Tok::Designator: out += h < 12 ? "AM" : "PM"; break;
        }
    }
    return out;
}

std::optional<DateTime> DateTime::ParseTicks(std::string_view text) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    auto isSpace = [](char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); };
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) {
        negative = text[b] == '-';
        ++b;
    }
    if (b == e) return std::nullopt;
    // Accumulate the magnitude; anything past kMaxTicks is out of range anyway,
    // so stopping there also keeps the sum from overflowing.
    int64_t value = 0;
    bool tooLarge = false;
    for (size_t i = b; i < e; ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        const int digit = text[i] - '0';
        // Tests before multiplying. With value 315537897599999999 a next digit of 9 lands exactly
        // on kMaxTicks and is accepted, while one more digit after that sets the flag.
        if (!tooLarge && value > (kMaxTicks - digit) / 10) tooLarge = true;
        if (!tooLarge) value = value * 10 + digit;
    }
    if (tooLarge) return std::nullopt;
    // The smallest tick is 0, so "-0" is the only kind of negative number that reads.
    if (negative && value != 0) return std::nullopt;
    return DateTime(value);
}

DateTime WallClock::LocalNow() {
    std::function<DateTime()> provider;
    {
        std::lock_guard<std::mutex> lock(ProviderMutex());
        // The provider is copied under the lock and called after it is released. A provider may
        // therefore install another one without deadlocking, and the copy stays valid if another
        // thread replaces it meanwhile.
        provider = Provider();
    }
    if (provider) return provider();
    return FromSystemClock(true);
}

DateTime WallClock::UtcNow() {
    std::function<DateTime()> provider;
    {
        std::lock_guard<std::mutex> lock(ProviderMutex());
        provider = UtcProvider();
    }
    if (provider) return provider();
    return FromSystemClock(false);
}

// An empty function brings the system clock back.
void WallClock::SetUtcProvider(std::function<DateTime()> provider) {
    std::lock_guard<std::mutex> lock(ProviderMutex());
    UtcProvider() = std::move(provider);
}

void WallClock::SetNowProvider(std::function<DateTime()> provider) {
    std::lock_guard<std::mutex> lock(ProviderMutex());
    Provider() = std::move(provider);
}

// Leaves the UTC provider in place; that one has its own reset.
void WallClock::ResetNowProvider() { SetNowProvider(nullptr); }

}  // namespace engine
