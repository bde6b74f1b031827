#pragma once

#include <cstdint>
#include <string>

#include "game/ui/NumberCulture.h"

namespace game {

// The two number patterns of the game's texts, written in a given culture. Both use optional
// digits only, so a zero integer part is written as nothing.
class NumberPattern {
public:
    // "#,#": the integer with digit groups and the culture's negative sign; 0 gives "".
    static std::string GroupedInteger(int64_t value, const NumberCulture& culture);

    // "#,#." followed by `precision` "#": the grouped integer part (nothing when it is zero),
    // then the decimal separator and at most `precision` fractional digits without trailing
    // zeros, the separator left out when no digit remains. The value is rounded to the
    // nearest such decimal: 0.5 -> ".5", 12.0 -> "12", 0.04 at precision 1 -> "". A value that
    // rounds to zero gives "". NaN gives "NaN", infinities "∞" with the sign.
    // Throws std::out_of_range when precision is negative.
    static std::string Decimal(double value, int precision, const NumberCulture& culture);

    // Throws std::out_of_range naming the value when precision is negative; the callers that
    // take a precision check it before doing any work.
    static void CheckPrecision(int precision);
};

}  // namespace game
