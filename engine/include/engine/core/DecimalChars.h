#pragma once

#include <charconv>

namespace engine {

// Doubles to and from decimal text the way std::to_chars and std::from_chars do it: the C
// locale's digits whatever the device's language, no leading whitespace or '+', the whole
// number or nothing. One home because the browser build's C++ library has these for integers
// only; there the same results come from the C library's printf and strtod.

// Fixed notation with the fewest digits that read back as exactly `value`.
std::to_chars_result FormatFixed(char* first, char* last, double value);
// Fixed notation rounded to `fractionDigits` digits after the point.
std::to_chars_result FormatFixed(char* first, char* last, double value, int fractionDigits);
// Reads a decimal number (digits, point, exponent; "inf" and "nan" as from_chars does).
std::from_chars_result ParseDecimal(const char* first, const char* last, double& value);

}  // namespace engine
