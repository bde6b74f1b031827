#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/ui/NumberCulture.h"

namespace game {

// Short display texts for numbers, as the currency counter shows them: values below the
// thresholds in full ("999", "1,500"), larger ones divided by 1000 as often as needed and
// followed by a space and a short-scale name or symbol ("1.5 K", "2.5 million").
//
// A value is shortened only when its magnitude is at least 1000 and at least startShortScale.
// The shown number is cut to `precision` decimals by flooring the signed value, so positive
// values move towards zero (1,999.99 -> "1.9 K") and negative ones away from it (-1,550 ->
// "-1.6 K"). Past the last table entry (10^33 for symbols, 10^303 for names) the quotient is
// shown in full with the last suffix ("1,000 D" for 10^36). Zero and NaN give "0".
//
// precision is the number of decimals shown at most and must be 0 or more; a negative one
// throws std::out_of_range. ParseInt shows no decimals whatever the precision.
//
// The overloads without a culture write in NumberCulture::Current().
class ShortScaleString {
public:
    static std::string ParseDouble(double value, int precision, double startShortScale,
                                   bool useSymbol);
    static std::string ParseDouble(double value, int precision, double startShortScale,
                                   bool useSymbol, const NumberCulture& culture);

    // ParseDouble in single precision: sign, thresholds and divisions are float; the cut is
    // made on the widened value.
    static std::string ParseFloat(float value, int precision, float startShortScale,
                                  bool useSymbol);
    static std::string ParseFloat(float value, int precision, float startShortScale, bool useSymbol,
                                  const NumberCulture& culture);

    // Integer division by 1000 drops the remainder: 1,999 -> "1 K".
    static std::string ParseInt(int32_t value, int precision, int32_t startShortScale,
                                bool useSymbol);
    static std::string ParseInt(int32_t value, int precision, int32_t startShortScale,
                                bool useSymbol, const NumberCulture& culture);

private:
    template <class Real>
    static std::string ParseReal(Real value, int precision, Real startShortScale, bool useSymbol,
                                 const NumberCulture& culture);
    static std::span<const std::string_view> SuffixTable(bool useSymbol);

    // Entry i names 1000^(i+1): "thousand" .. "centillion" (10^303).
    static const std::array<std::string_view, 101> ShortScaleReference;
    // Entry i is the symbol of 1000^(i+1): "K" .. "D" (10^33); case matters ("q" < "Q").
    static const std::array<std::string_view, 11> ShortScaleSymbolReference;
};

}  // namespace game
