/*
 * Turns numbers into text by working on decimal digits rather than on binary fractions. The
 * fixed-point formatters first let Special answer for NaN and infinities, then have RoundDecimal
 * split the magnitude into digit strings, and add sign, separators and decimal mark themselves.
 * General7 leaves its digits to printf, and the integer formatters never pass through double.
 */
#include "engine/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine::numfmt {
namespace {

// A non-negative decimal: digits of the integer part and of the fraction.
struct Decimal {
    std::string whole;     // no leading zeros; "0" for zero
    std::string fraction;  // exactly `decimals` digits
    bool zero = true;
};

// |value| rounded to `decimals` places, halves away from zero, from its
// 15-significant-digit decimal form.
Decimal RoundDecimal(double value, int decimals) {
    // Preset to zero at the requested width for the early returns. `decimals` must not be
    // negative, as it becomes a string length.
    Decimal result{std::string(1, '0'), std::string(static_cast<size_t>(decimals), '0'), true};
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return result;

    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", magnitude);  // d.dddddddddddddde+XX
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        // Keeping digits only skips the decimal mark, whichever one the C locale prints.
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    int exponent = std::atoi(p + 1);  // value = d.ddd... x 10^exponent

    // Digits before the rounding point.
    const int keep = exponent + 1 + decimals;
    // The value is below a tenth of the last place kept, so it rounds to zero: 0.0009 at two
    // decimals has exponent -4 and keep -1.
    if (keep < 0) return result;
    // With keep at 15 or more there is nothing to cut, and the loops below fill the missing places
    // with zeros.
    if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                // Every kept digit was 9, or none was kept. 999.5 at no decimals goes "999" to
                // "000" to "1000" with exponent 3; 0.005 at two decimals goes from no digits to
                // "1" with exponent -2, giving "0.01".
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    // Place the digits: the integer part has exponent + 1 of them.
    const int intCount = exponent + 1;
    std::string whole, fraction;
    for (int pos = 0; pos < intCount; ++pos) {
        whole += pos < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(pos)] : '0';
    }
    for (int k = 0; k < decimals; ++k) {
        const int pos = intCount + k;
        // A negative position is a zero between the decimal mark and the first digit.
        fraction += pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(pos)] : '0';
    }
    const size_t nz = whole.find_first_not_of('0');
    result.whole = nz == std::string::npos ? std::string(1, '0') : whole.substr(nz);
    // Judged after rounding, so callers can drop the sign of a value such as -0.004.
    result.zero = result.whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    result.fraction = std::move(fraction);
    return result;
}

// Must run before RoundDecimal, whose parsing relies on the exponent that printf writes for finite
// values only.
bool Special(double value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

}  // namespace

std::string Grouped(double value) {
    std::string out;
    if (Special(value, out)) return out;
    const Decimal d = RoundDecimal(value, 0);
    if (value < 0 && !d.zero) out += '-';
    const size_t n = d.whole.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes where a multiple of three digits is left: in "1235" at i = 1, with three to
        // go.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += d.whole[i];
    }
    return out;
}

std::string UpToTwoDecimals(double value) {
    std::string out;
    if (Special(value, out)) return out;
    Decimal d = RoundDecimal(value, 2);
    if (value < 0 && !d.zero) out += '-';
    out += d.whole;
    while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.pop_back();
    if (!d.fraction.empty()) {
        out += '.';
        out += d.fraction;
    }
    return out;
}

std::string TwoDecimals(double value) {
    std::string out;
    if (Special(value, out)) return out;
    const Decimal d = RoundDecimal(value, 2);
    if (value < 0 && !d.zero) out += '-';
    return out + d.whole + "." + d.fraction;
}

std::string General7(double value) {
    std::string out;
    if (Special(value, out)) return out;
    // Also catches negative zero, which printf would write as "-0".
    if (value == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", value);
    return buf;
}

std::string MinDigits(int64_t value, int digits) {
    // The magnitude as unsigned so that INT64_MIN has one too.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string body = std::to_string(magnitude);
    // The sign is not counted in `digits`: -5 with two digits pads "5" to "05", then becomes
    // "-05".
    if (static_cast<int>(body.size()) < digits) body.insert(0, static_cast<size_t>(digits) - body.size(), '0');
    if (value >= 0) return body;
    std::string out;
    out.reserve(body.size() + 1);
    out += '-';
    out += body;
    return out;
}

std::string Integer(int64_t value) { return std::to_string(value); }

}  // namespace engine::numfmt
