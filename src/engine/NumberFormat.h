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

}  // namespace engine::numfmt
