/*
 * Pins down DateTime, a count of ticks from 0001-01-01 with 10,000,000 ticks to the second, and
 * WallClock, which supplies the current one. Calendar parts, ticks and text are converted both
 * ways, mostly from tables whose rows run through one loop. Bad input shows up in two ways:
 * TryFromParts, FromTicks, TryFromTicks, ParseExact and ParseTicks give an empty or false result,
 * while the constructor and the Add methods throw out_of_range and an unsupported pattern throws
 * invalid_argument. The now provider of WallClock is shared by the process, so its tests use a
 * fixture that resets it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/DateTime.h"

using engine::DateTime;
using engine::DayOfWeek;
using engine::WallClock;

TEST(DateTime, TicksOfKnownInstants) {
    struct Case {
        int y, mo, d, h, mi, s, f;
        // Day number times ticks per day: 1970-01-01 is day 719162 counted from 0, and 719162 *
        // 864,000,000,000 = 621355968000000000.
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000},
        {2024, 3, 5, 10, 0, 0, 0, 638452296000000000},
        {2000, 2, 29, 0, 0, 0, 0, 630873792000000000},
        {9999, 12, 31, 23, 59, 59, 9999999, DateTime::kMaxTicks},
    };
    // Both directions are held against the fixed number, since a plain round trip would miss an
    // error that cancels out.
    for (const auto& c : cases) {
        const DateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s, c.f);
        EXPECT_EQ(dt.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        const auto back = DateTime::FromTicks(c.ticks);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Year(), c.y);
        EXPECT_EQ(back->Month(), c.mo);
        EXPECT_EQ(back->Day(), c.d);
        EXPECT_EQ(back->Hour(), c.h);
        EXPECT_EQ(back->Minute(), c.mi);
        EXPECT_EQ(back->Second(), c.s);
        EXPECT_EQ(back->Fraction(), c.f);
    }
}

TEST(DateTime, CalendarRoundTripsEveryDayAcrossCenturyRules) {
    // 1899-12-30 .. 2101-01-02 covers 1900 (not leap), 2000 (leap), 2100 (not leap).
    DateTime day(1899, 12, 30);
    // One day back, so the gap check holds on the first pass too.
    int64_t prevTicks = day.Ticks() - DateTime::kTicksPerDay;
    while (day < DateTime(2101, 1, 3)) {
        ASSERT_EQ(day.Ticks() - prevTicks, DateTime::kTicksPerDay);
        ASSERT_EQ(DateTime(day.Year(), day.Month(), day.Day()), day);
        prevTicks = day.Ticks();
        day = day.AddDays(1);
    }
    // A leap rule that is wrong the same way in both directions would pass the loop, so the
    // century years are asked for directly.
    EXPECT_FALSE(DateTime::TryFromParts(1900, 2, 29));
    EXPECT_TRUE(DateTime::TryFromParts(2000, 2, 29));
    EXPECT_FALSE(DateTime::TryFromParts(2100, 2, 29));
}

TEST(DateTime, InvalidPartsAndTicksAreRejected) {
    // Each row has one part just outside its range: hour 24 and second 60 are refused, and a
    // fraction of 10000000 would be a whole second.
    struct Case {
        int y, mo, d, h, mi, s, f;
    } bad[] = {
        {0, 1, 1, 0, 0, 0, 0},           {10000, 1, 1, 0, 0, 0, 0}, {2021, 0, 1, 0, 0, 0, 0},
        {2021, 13, 1, 0, 0, 0, 0},       {2021, 4, 31, 0, 0, 0, 0}, {2021, 1, 0, 0, 0, 0, 0},
        {2021, 1, 1, 24, 0, 0, 0},       {2021, 1, 1, 0, 60, 0, 0}, {2021, 1, 1, 0, 0, 60, 0},
        {2021, 1, 1, 0, 0, 0, 10000000}, {2021, 1, 1, -1, 0, 0, 0},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(DateTime::TryFromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.f)) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.f), std::out_of_range);
    }
    EXPECT_FALSE(DateTime::FromTicks(-1));
    EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1));
    // A known value to start from shows that a failed TryFromTicks leaves out untouched.
    DateTime out(2020, 1, 1);
    EXPECT_FALSE(DateTime::TryFromTicks(-1, out));
    EXPECT_EQ(out, DateTime(2020, 1, 1));
    EXPECT_TRUE(DateTime::TryFromTicks(5, out));
    EXPECT_EQ(out.Ticks(), 5);
}

TEST(DateTime, DayOfWeekDateAndArithmetic) {
    // Day 0 is a Monday, so the day number modulo 7 gives the weekday: 2024-03-05 is day 738949,
    // remainder 1, a Tuesday.
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2024, 3, 5).DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(2021, 3, 27).DayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime(2021, 3, 28).DayOfWeek(), DayOfWeek::Sunday);

    // 30 seconds before midnight plus 1234 ticks: 30 seconds more lands 1234 ticks into March 6,
    // and Date() cuts those off.
    const DateTime t(2024, 3, 5, 23, 59, 30, 1234);
    EXPECT_EQ(t.Date(), DateTime(2024, 3, 5));
    EXPECT_EQ(t.AddSeconds(30).Date(), DateTime(2024, 3, 6));
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2025, 1, 1));
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(t.AddTicks(-1234), DateTime(2024, 3, 5, 23, 59, 30));
    EXPECT_EQ(DateTime(2024, 3, 6).TicksSince(DateTime(2024, 3, 5)), DateTime::kTicksPerDay);
    // The argument is subtracted from the object, so an earlier object gives a negative number.
    EXPECT_DOUBLE_EQ(DateTime(2024, 3, 5).SecondsSince(DateTime(2024, 3, 6)), -86400.0);
    EXPECT_LT(DateTime(2024, 3, 5), DateTime(2024, 3, 5, 0, 0, 0, 1));

    EXPECT_THROW(DateTime(9999, 12, 31).AddDays(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddTicks(-1), std::out_of_range);
    // INT64_MAX seconds times 10,000,000 does not fit in an int64, so the range has to be settled
    // without that product wrapping round to a valid tick count.
    EXPECT_THROW(DateTime().AddSeconds(INT64_MAX), std::out_of_range);
    EXPECT_THROW(DateTime().AddDays(INT64_MIN), std::out_of_range);
    EXPECT_EQ(DateTime().AddTicks(DateTime::kMaxTicks).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTimeParse, StoredFormsReadExactly) {
    // The stored forms take fixed-width fields, single separators and nothing before or after. A
    // rejected row leaves want at its default, which is not looked at.
    struct Case {
        const char* text;
        std::string_view form;
        bool ok;
        DateTime want;
    } cases[] = {
        {"03/23/2021 11:11:32", DateTime::kFormatDateTime, true, DateTime(2021, 3, 23, 11, 11, 32)},
        {"12/31/2025 23:59:59", DateTime::kFormatDateTime, true, DateTime(2025, 12, 31, 23, 59, 59)},
        {"02/29/2024 00:00:00", DateTime::kFormatDateTime, true, DateTime(2024, 2, 29)},
        {"02/29/2023 00:00:00", DateTime::kFormatDateTime, false, {}},
        {"3/23/2021 11:11:32", DateTime::kFormatDateTime, false, {}},
        {"03/23/2021 11:11:32 AM", DateTime::kFormatDateTime, false, {}},
        {" 03/23/2021 11:11:32", DateTime::kFormatDateTime, false, {}},
        {"03/23/2021 11:11:32 ", DateTime::kFormatDateTime, false, {}},
        {"03/23/2021  11:11:32", DateTime::kFormatDateTime, false, {}},
        {"03-23-2021 11:11:32", DateTime::kFormatDateTime, false, {}},
        {"03/23/21 11:11:32", DateTime::kFormatDateTime, false, {}},
        {"03/23/2021 24:00:00", DateTime::kFormatDateTime, false, {}},
        {"13/01/2021 00:00:00", DateTime::kFormatDateTime, false, {}},
        {"03/23/2021", DateTime::kFormatDateTime, false, {}},
        {"03/23/2021", DateTime::kFormatDate, true, DateTime(2021, 3, 23)},
        {"3/23/2021", DateTime::kFormatDate, false, {}},
        {"03/23/2021 00:00:00", DateTime::kFormatDate, false, {}},
        {"", DateTime::kFormatDate, false, {}},
        // HH with a designator: the hour as written, and it must agree with AM/PM.
        {"03/23/2021 11:11:32 AM", DateTime::kFormatDateTimeDesignator, true, DateTime(2021, 3, 23, 11, 11, 32)},
        {"03/23/2021 14:05:00 PM", DateTime::kFormatDateTimeDesignator, true, DateTime(2021, 3, 23, 14, 5, 0)},
        {"03/23/2021 12:00:00 PM", DateTime::kFormatDateTimeDesignator, true, DateTime(2021, 3, 23, 12, 0, 0)},
        {"03/23/2021 00:30:00 am", DateTime::kFormatDateTimeDesignator, true, DateTime(2021, 3, 23, 0, 30, 0)},
        {"03/23/2021 14:05:00 AM", DateTime::kFormatDateTimeDesignator, false, {}},
        {"03/23/2021 02:05:00 PM", DateTime::kFormatDateTimeDesignator, false, {}},
        {"03/23/2021 11:11:32", DateTime::kFormatDateTimeDesignator, false, {}},
        {"03/23/2021 11:11:32 XM", DateTime::kFormatDateTimeDesignator, false, {}},
    };
    for (const auto& c : cases) {
        const auto got = DateTime::ParseExact(c.text, c.form);
        // ASSERT, because the next step dereferences got; a row that fails ends the table here.
        ASSERT_EQ(got.has_value(), c.ok) << "'" << c.text << "' as " << c.form;
        if (c.ok) {
            EXPECT_EQ(*got, c.want) << c.text;
        }
    }
}

TEST(DateTimeParse, EnUsFormsRoundTrip) {
    // 12-hour clock: hour 0 is written 12 AM, 12 is 12 PM and 23 becomes 11 PM, with no leading
    // zeros on month, day or hour.
    struct Case {
        DateTime dt;
        const char* general;
        const char* shortDate;
    } cases[] = {
        {DateTime(2021, 3, 23, 0, 5, 9), "3/23/2021 12:05:09 AM", "3/23/2021"},
        {DateTime(2021, 3, 23, 11, 59, 59), "3/23/2021 11:59:59 AM", "3/23/2021"},
        {DateTime(2021, 3, 23, 12, 0, 0), "3/23/2021 12:00:00 PM", "3/23/2021"},
        {DateTime(2021, 12, 1, 23, 1, 2), "12/1/2021 11:01:02 PM", "12/1/2021"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.dt.Format(DateTime::kFormatEnUsGeneral), c.general);
        EXPECT_EQ(c.dt.Format(DateTime::kFormatEnUsShortDate), c.shortDate);
        EXPECT_EQ(DateTime::ParseExact(c.general, DateTime::kFormatEnUsGeneral), c.dt);
        EXPECT_EQ(DateTime::ParseExact(c.shortDate, DateTime::kFormatEnUsShortDate), c.dt.Date());
    }
    // Reading is looser than writing: leading zeros pass here, and 01 PM gives hour 13.
    EXPECT_EQ(DateTime::ParseExact("03/23/2021 01:05:09 PM", DateTime::kFormatEnUsGeneral),
              DateTime(2021, 3, 23, 13, 5, 9));
    // This form wants an hour from 1 to 12, unlike the stored form with a designator, where 14 PM
    // is right.
    EXPECT_FALSE(DateTime::ParseExact("3/23/2021 0:05:09 AM", DateTime::kFormatEnUsGeneral));
    EXPECT_FALSE(DateTime::ParseExact("3/23/2021 13:05:09 PM", DateTime::kFormatEnUsGeneral));
    EXPECT_FALSE(DateTime::ParseExact("3/123/2021", DateTime::kFormatEnUsShortDate));
}

TEST(DateTimeParse, StoredFormsWriteAndReadBack) {
    // Whole seconds, since the stored forms have no place for the fraction and would not bring it
    // back.
    const DateTime dates[] = {DateTime(1, 1, 1), DateTime(2021, 3, 23, 11, 11, 32), DateTime(2024, 7, 4, 18, 0, 1),
                              DateTime(9999, 12, 31, 23, 59, 59)};
    for (const DateTime& dt : dates) {
        for (std::string_view form : {DateTime::kFormatDateTime, DateTime::kFormatDateTimeDesignator}) {
            EXPECT_EQ(DateTime::ParseExact(dt.Format(form), form), dt) << dt.Format(form);
        }
        EXPECT_EQ(DateTime::ParseExact(dt.Format(DateTime::kFormatDate), DateTime::kFormatDate), dt.Date());
    }
    // The hour stays on the 24-hour clock beside the designator; the year below is padded to four
    // digits.
    EXPECT_EQ(DateTime(2021, 3, 23, 14, 5, 0).Format(DateTime::kFormatDateTimeDesignator), "03/23/2021 14:05:00 PM");
    EXPECT_EQ(DateTime(1, 1, 1).Format(DateTime::kFormatDate), "01/01/0001");
}

// A bad pattern is the caller's mistake and throws, where text that does not match gives an empty
// result. The text x fits none of these patterns, yet ParseExact still reports the pattern.
TEST(DateTimeParse, UnsupportedPatternIsAnArgumentError) {
    for (const char* pattern : {"yy/MM/dd", "MMM dd", "yyyy-MM-ddTHH", "dddd", "fff"}) {
        EXPECT_THROW(DateTime::ParseExact("x", pattern), std::invalid_argument) << pattern;
        EXPECT_THROW(DateTime().Format(pattern), std::invalid_argument) << pattern;
    }
}

TEST(DateTimeParse, Ticks) {
    // Blanks around the number, one sign and leading zeros are fine, so the digit count alone
    // cannot decide on overflow. 9223372036854775807 still fits an int64 but lies above kMaxTicks;
    // one more does not even fit.
    struct Case {
        const char* text;
        bool ok;
        int64_t ticks;
    } cases[] = {
        {"638452296000000000", true, 638452296000000000},
        {"  638452296000000000\n", true, 638452296000000000},
        {"+638452296000000000", true, 638452296000000000},
        {"\t0 ", true, 0},
        {"-0", true, 0},
        {"000000000000000000000000000042", true, 42},
        {"3155378975999999999", true, DateTime::kMaxTicks},
        {"3155378975999999998", true, DateTime::kMaxTicks - 1},
        {"3155378976000000000", false, 0},
        {"9223372036854775807", false, 0},
        {"9223372036854775808", false, 0},
        {"99999999999999999999999", false, 0},
        {"-1", false, 0},
        {"-9223372036854775808", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"+-1", false, 0},
        {"1 2", false, 0},
        {"12a", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
        {"1,000", false, 0},
        {"03/23/2021", false, 0},
    };
    for (const auto& c : cases) {
        const auto got = DateTime::ParseTicks(c.text);
        ASSERT_EQ(got.has_value(), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(got->Ticks(), c.ticks) << c.text;
        }
    }
    EXPECT_EQ(DateTime(2024, 3, 5, 10, 0, 0).ToTicksString(), "638452296000000000");
    // The largest value survives the trip through text, so nothing in between rounds it, as a
    // double would.
    EXPECT_EQ(DateTime::ParseTicks(DateTime::FromTicks(DateTime::kMaxTicks)->ToTicksString())->Ticks(),
              DateTime::kMaxTicks);
}

class WallClockTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so a fixed clock cannot leak into later tests.
    void TearDown() override { WallClock::ResetNowProvider(); }
};

TEST_F(WallClockTest, ProviderReplacesLocalNowUntilReset) {
    const DateTime fixed(2024, 3, 5, 23, 59, 30);
    WallClock::SetNowProvider([fixed] { return fixed; });
    EXPECT_EQ(WallClock::LocalNow(), fixed);
    EXPECT_EQ(WallClock::Today(), DateTime(2024, 3, 5));
    WallClock::ResetNowProvider();
    EXPECT_NE(WallClock::LocalNow(), fixed);
}

TEST_F(WallClockTest, SystemClockIsInAPlausibleRange) {
    for (const DateTime now : {WallClock::LocalNow(), WallClock::UtcNow()}) {
        EXPECT_GT(now, DateTime(2020, 1, 1));
        EXPECT_LT(now, DateTime(2200, 1, 1));
    }
    // Local and UTC differ by a whole time-zone offset of at most 14 hours.
    const double apart = WallClock::LocalNow().SecondsSince(WallClock::UtcNow());
    // Either side may be ahead, hence the absolute value; the extra 60 seconds cover the two
    // clocks being read one after the other.
    EXPECT_LE(apart < 0 ? -apart : apart, 14 * 3600.0 + 60);
}
