#include "game/ui/NumberPattern.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/core/DecimalChars.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// A double has at most 1074 significant fractional binary digits, hence at most 1074 decimal
// ones: asking for more only appends zeros, which the pattern strips anyway.
constexpr int kMaxFractionDigits = 1074;
// The largest double has 309 integer digits.
constexpr size_t kMaxIntegerDigits = 309;
constexpr size_t kFixedBufferSize = kMaxIntegerDigits + 1 + kMaxFractionDigits;

// Appends plain decimal digits with the culture's group separators between the groups.
void AppendGrouped(std::string& out, std::string_view digits, const NumberCulture& culture) {
    // Group boundaries, as digit counts from the right, in ascending order.
    std::array<size_t, kMaxIntegerDigits> boundaries;
    size_t boundaryCount = 0;
    size_t covered = 0;
    for (size_t group = 0; !culture.groupSizes.empty(); ++group) {
        const int size = culture.groupSizes[std::min(group, culture.groupSizes.size() - 1)];
        if (size <= 0)
            break;
        covered += static_cast<size_t>(size);
        if (covered >= digits.size())
            break;
        boundaries[boundaryCount++] = covered;
    }
    // Write left to right: the leftmost boundary is the last one found.
    size_t next = 0;
    for (size_t i = boundaryCount; i-- > 0;) {
        const size_t groupStart = digits.size() - boundaries[i];
        out.append(digits.substr(next, groupStart - next));
        out.append(culture.groupSeparator);
        next = groupStart;
    }
    out.append(digits.substr(next));
}

}  // namespace

void NumberPattern::CheckPrecision(int precision) {
    if (precision < 0) {
        throw std::out_of_range("number precision must be 0 or more, got " +
                                std::to_string(precision));
    }
}

std::string NumberPattern::GroupedInteger(int64_t value, const NumberCulture& culture) {
    std::string out;
    if (value == 0)
        return out;
    // The magnitude as unsigned, so the most negative value needs no special case.
    const uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::array<char, 20> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude).ptr;
    if (value < 0)
        out.append(culture.negativeSign);
    AppendGrouped(out, std::string_view(digits.data(), end - digits.data()), culture);
    return out;
}

std::string NumberPattern::Decimal(double value, int precision, const NumberCulture& culture) {
    CheckPrecision(precision);
    if (std::isnan(value))
        return "NaN";
    std::string out;
    if (std::isinf(value)) {
        if (value < 0)
            out.append(culture.negativeSign);
        return out.append("∞");
    }

    std::array<char, kFixedBufferSize> buffer;
    const auto [end, error] =
        engine::FormatFixed(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                            std::min(precision, kMaxFractionDigits));
    ENGINE_ASSERT(error == std::errc(), "decimal text buffer too small");
    const std::string_view fixed(buffer.data(), end - buffer.data());
    const size_t point = fixed.find('.');
    std::string_view integerDigits = fixed.substr(0, point);
    std::string_view fractionDigits =
        point == std::string_view::npos ? std::string_view() : fixed.substr(point + 1);
    if (integerDigits == "0")
        integerDigits = {};
    fractionDigits = fractionDigits.substr(0, fractionDigits.find_last_not_of('0') + 1);
    if (integerDigits.empty() && fractionDigits.empty())
        return out;

    if (value < 0)
        out.append(culture.negativeSign);
    AppendGrouped(out, integerDigits, culture);
    if (!fractionDigits.empty()) {
        out.append(culture.decimalSeparator);
        out.append(fractionDigits);
    }
    return out;
}

}  // namespace game
