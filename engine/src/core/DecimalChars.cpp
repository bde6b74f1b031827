#include "engine/core/DecimalChars.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::to_chars_result FormatFixed(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}

std::to_chars_result FormatFixed(char* first, char* last, double value, int fractionDigits) {
    return std::to_chars(first, last, value, std::chars_format::fixed, fractionDigits);
}

std::from_chars_result ParseDecimal(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

#else

namespace {

// The longest fixed text of a double: "-", 309 integer digits, ".", 1074 fraction digits.
constexpr int kFixedMax = 1400;

std::to_chars_result Copy(const char* text, int length, char* first, char* last) {
    if (length < 0 || length > last - first)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

}  // namespace

std::to_chars_result FormatFixed(char* first, char* last, double value, int fractionDigits) {
    static thread_local char text[kFixedMax];
    const int length = std::snprintf(text, sizeof text, "%.*f", fractionDigits, value);
    return Copy(text, length, first, last);
}

std::to_chars_result FormatFixed(char* first, char* last, double value) {
    // The fewest fraction digits whose correctly rounded text reads back exactly; the nearest
    // decimal at each length is the one printf writes, so the first that reads back wins.
    static thread_local char text[kFixedMax];
    for (int digits = 0; digits <= 1074; ++digits) {
        const int length = std::snprintf(text, sizeof text, "%.*f", digits, value);
        if (length < 0)
            break;
        if (std::strtod(text, nullptr) == value || value != value)
            return Copy(text, length, first, last);
    }
    return {last, std::errc::value_too_large};
}

std::from_chars_result ParseDecimal(const char* first, const char* last, double& value) {
    // strtod also takes leading spaces, a '+' and hexadecimal, which from_chars does not.
    const std::string text(first, last);
    const char* start = text.c_str();
    const bool refused = text.empty() || text[0] == '+' || text[0] == ' ' ||
                         (text[0] >= '\t' && text[0] <= '\r') ||
                         text.find_first_of("xX") != std::string::npos;
    char* end = nullptr;
    const double parsed = refused ? 0.0 : std::strtod(start, &end);
    if (refused || end == start)
        return {first, std::errc::invalid_argument};
    value = parsed;
    return {first + (end - start), std::errc()};
}

#endif

}  // namespace engine
