#pragma once
// English-culture number texts (group separator ',', decimal mark '.').
//
// Floating-point values are first written with 15 significant digits and then
// rounded as decimals, halves away from zero, so 1.235 rounds to 1.24 even
// though its binary value lies just below 1.235. A value that rounds to zero
// shows no sign. NaN shows "NaN", infinities "Infinity" and "-Infinity".
#include <cstdint>
#include <string>

namespace engine::numfmt {

// "#,0": a whole number with a ',' every three digits and a leading '-'
// (1234.5 -> "1,235", -75000 -> "-75,000", 0 -> "0").
std::string Grouped(double value);

// "0.##": at most two decimals, no trailing zeros or decimal mark, no groups
// (1.5 -> "1.5", 2.0 -> "2", 1234567.891 -> "1234567.89").
std::string UpToTwoDecimals(double value);

// "D<n>" and "0...0": at least `digits` digits, a '-' in front of them for
// negative values (7 -> "07", -5 -> "-05", 123 -> "123").
std::string MinDigits(int64_t value, int digits);

// Plain integer text.
std::string Integer(int64_t value);

// "F2": exactly two decimals, no groups (61.25 -> "61.25", 3 -> "3.00",
// -0.004 -> "0.00").
std::string TwoDecimals(double value);

// "G7" of a single-precision value: at most 7 significant digits without
// trailing zeros; exponent form (mantissa, 'E', sign, at least two digits)
// from 10^7 up and below 10^-5 (12345678 -> "1.234568E+07", 1234.5 ->
// "1234.5", 0.00001 -> "1E-05").
std::string General7(double value);

}  // namespace engine::numfmt
