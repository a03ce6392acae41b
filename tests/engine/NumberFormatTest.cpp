/*
 * Pins the exact text that the number formatters give, through tables of values and expected
 * strings. Whole numbers are grouped by thousands, fractions are cut to at most two decimals, and
 * integers are padded with zeros. The formatters are called directly and share no state between
 * cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/NumberFormat.h"

namespace numfmt = engine::numfmt;

TEST(NumberFormat, GroupedWholeNumbers) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.4, "0"},
        {-0.4, "0"},
        {0.5, "1"},
        {-0.5, "-1"},
        {1.5, "2"},
        {2.5, "3"},
        {-2.5, "-3"},
        {999, "999"},
        {999.5, "1,000"},
        {1000, "1,000"},
        {49999, "49,999"},
        {-75000, "-75,000"},
        {123456.789, "123,457"},
        {1234567, "1,234,567"},
        {-1234567.5, "-1,234,568"},
        {2147483647.0, "2,147,483,647"},
        {1e15, "1,000,000,000,000,000"},
        {1e20, "100,000,000,000,000,000,000"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(numfmt::Grouped(c.v), c.text) << c.v;
}

// 1.005 is stored slightly below its decimal value, yet must give 1.01, so rounding works on the
// decimal digits and not on the binary value.
TEST(NumberFormat, UpToTwoDecimalsRoundsAsDecimals) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {2.0, "2"},
        {1.5, "1.5"},
        {1.234567, "1.23"},
        {1.235, "1.24"},
        {1.005, "1.01"},
        {2.675, "2.68"},
        {0.125, "0.13"},
        {0.005, "0.01"},
        {0.004, "0"},
        {-0.004, "0"},
        {-1.235, "-1.24"},
        {0.1 + 0.2, "0.3"},
        {999.995, "1000"},
        {999.994, "999.99"},
        {1234567.891, "1234567.89"},
        {1.1, "1.1"},
        {10.10, "10.1"},
        {0.999, "1"},
        {1e-300, "0"},
        {1e16, "10000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(numfmt::UpToTwoDecimals(c.v), c.text) << c.v;
}

// The minimum counts digits without the sign: -5 at 2 gives -05. INT64_MIN is there because its
// magnitude does not fit in int64_t, so plain negation would overflow.
TEST(NumberFormat, MinimumDigitsAndPlainIntegers) {
    struct Case {
        int64_t v;
        int digits;
        const char* text;
    } cases[] = {
        {0, 2, "00"},    {7, 2, "07"},   {59, 2, "59"},
        {123, 2, "123"}, {-5, 2, "-05"}, {-123, 2, "-123"},
        {5, 0, "5"},     {5, 4, "0005"}, {INT64_MIN, 2, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(numfmt::MinDigits(c.v, c.digits), c.text) << c.v;
    EXPECT_EQ(numfmt::Integer(-2), "-2");
    EXPECT_EQ(numfmt::Integer(0), "0");
    EXPECT_EQ(numfmt::Integer(1234567), "1234567");
}
