#include "game/ui/ShortScaleString.h"

#include <cfloat>
#include <cmath>

#include "game/ui/NumberPattern.h"

namespace game {

// Some of the game's names are spelled the way the counter has always shown them
// ("quinvigitillion"); the text is part of the look, so it stays.
constinit const std::array<std::string_view, 101> ShortScaleString::ShortScaleReference =
    std::to_array<std::string_view>(
        {// 0-9
         "thousand", "million", "billion", "trillion", "quadrillion", "quintillion", "sextillion",
         "septillion", "octillion", "nonillion",
         // 10-19
         "decillion", "undecillion", "duodecillion", "tredecillion", "quattuordecillion",
         "quindecillion", "sexdecillion", "septendecillion", "octodecillion", "novemdecillion",
         // 20-29
         "vigintillion", "unvigintillion", "duovigintillion", "trevigintillion",
         "quattuorvigintillion", "quinvigitillion", "sexvigintillion", "septenvigitillion",
         "octovigintillion", "novemvigitillion",
         // 30-39
         "trigintillion", "untrigintillion", "duotrigintillion", "tretrigintillion",
         "quattuortrigintillion", "quintrigintillion", "sextrigintillion", "septentrigintillion",
         "octotrigintillion", "novemtrigintillion",
         // 40-49
         "quadragintillion", "unquadragintillion", "duoquadragintillion", "trequadragintillion",
         "quattuorquadragintillion", "quinquadragintillion", "sexquadragintillion",
         "septenquadragintillion", "octoquadragintillion", "novemquadragintillion",
         // 50-59
         "quinquagintillion", "unquinquagintillion", "duoquinquagintillion", "trequinquagintillion",
         "quattuorquinquagintillion", "quinquinquagintillion", "sexquinquagintillion",
         "septenquinquagintillion", "octoquinquagintillion", "novemquinquagintillion",
         // 60-69
         "sexagintillion", "unsexagintillion", "duosexagintillion", "tresexagintillion",
         "quattuorsexagintillion", "quinsexagintillion", "sexsexagintillion",
         "septensexagintillion", "octosexagintillion", "novemsexagintillion",
         // 70-79
         "septuagintillion", "unseptuagintillion", "duoseptuagintillion", "treseptuagintillion",
         "quattuorseptuagintillion", "quinseptuagintillion", "sexseptuagintillion",
         "septenseptuagintillion", "octoseptuagintillion", "novemseptuagintillion",
         // 80-89
         "octogintillion", "unoctogintillion", "duooctogintillion", "treoctogintillion",
         "quattuoroctogintillion", "quinoctogintillion", "sexoctogintillion",
         "septenoctogintillion", "octooctogintillion", "novemoctogintillion",
         // 90-99
         "nonagintillion", "unnonagintillion", "duononagintillion", "trenonagintillion",
         "quattuornonagintillion", "quinnonagintillion", "sexnonagintillion",
         "septennonagintillion", "octononagintillion", "novemnonagintillion",
         // 100
         "centillion"});

constinit const std::array<std::string_view, 11> ShortScaleString::ShortScaleSymbolReference =
    std::to_array<std::string_view>({"K", "M", "B", "T", "q", "Q", "s", "S", "O", "N", "D"});

namespace {

// Divides the magnitude by 1000 until it is below 1000 or the last suffix is reached, and
// returns the index of the suffix. The caller has checked that the magnitude is at least 1000,
// so at least one division happens.
template <class Number>
int DivideByThousands(Number& magnitude, size_t suffixCount) {
    int index = -1;
    while (index < static_cast<int>(suffixCount) - 1) {
        magnitude /= Number(1000);
        ++index;
        if (magnitude < Number(1000))
            break;
    }
    return index;
}

// 10^precision as the counter has always computed it: in single precision, then widened.
// From 10^39 on it no longer fits a float and becomes infinite, as a float overflow does.
double ScaleFactor(int precision) {
    const double exact = std::pow(10.0, precision);
    return exact > FLT_MAX ? HUGE_VAL : static_cast<double>(static_cast<float>(exact));
}

std::string WithSuffix(std::string number, std::string_view suffix) {
    number.reserve(number.size() + 1 + suffix.size());
    number.append(" ").append(suffix);
    return number;
}

}  // namespace

std::span<const std::string_view> ShortScaleString::SuffixTable(bool useSymbol) {
    if (useSymbol)
        return ShortScaleSymbolReference;
    return ShortScaleReference;
}

template <class Real>
std::string ShortScaleString::ParseReal(Real value, int precision, Real startShortScale,
                                        bool useSymbol, const NumberCulture& culture) {
    NumberPattern::CheckPrecision(precision);
    const double scale = ScaleFactor(precision);
    Real sign;
    if (value < Real(0)) {
        value = -value;
        sign = Real(-1);
    } else if (value > Real(0)) {
        sign = Real(1);
    } else {
        return "0";  // zero, and NaN, which compares neither way
    }
    // Cut to `precision` decimals by flooring the signed value (away from zero when negative).
    const auto cut = [&] {
        const double shown = std::floor(static_cast<double>(sign * value) * scale) / scale;
        return NumberPattern::Decimal(shown, precision, culture);
    };

    if (value < Real(1000) || value < startShortScale)
        return cut();
    const std::span<const std::string_view> suffixes = SuffixTable(useSymbol);
    const int index = DivideByThousands(value, suffixes.size());
    return WithSuffix(cut(), suffixes[index]);
}

std::string ShortScaleString::ParseDouble(double value, int precision, double startShortScale,
                                          bool useSymbol, const NumberCulture& culture) {
    return ParseReal(value, precision, startShortScale, useSymbol, culture);
}

std::string ShortScaleString::ParseDouble(double value, int precision, double startShortScale,
                                          bool useSymbol) {
    return ParseReal(value, precision, startShortScale, useSymbol, NumberCulture::Current());
}

std::string ShortScaleString::ParseFloat(float value, int precision, float startShortScale,
                                         bool useSymbol, const NumberCulture& culture) {
    return ParseReal(value, precision, startShortScale, useSymbol, culture);
}

std::string ShortScaleString::ParseFloat(float value, int precision, float startShortScale,
                                         bool useSymbol) {
    return ParseReal(value, precision, startShortScale, useSymbol, NumberCulture::Current());
}

std::string ShortScaleString::ParseInt(int32_t value, int precision, int32_t startShortScale,
                                       bool useSymbol, const NumberCulture& culture) {
    NumberPattern::CheckPrecision(precision);
    if (value == 0)
        return "0";
    // The magnitude in 64 bits, so the most negative int has one too (2,147,483,648).
    int64_t magnitude = value;
    int64_t sign = 1;
    if (magnitude < 0) {
        magnitude = -magnitude;
        sign = -1;
    }
    // An integer has no fractional digits, so the decimal pattern writes exactly what the
    // grouped-integer pattern does: both cases use GroupedInteger.
    if (magnitude < 1000 || magnitude < startShortScale) {
        return NumberPattern::GroupedInteger(sign * magnitude, culture);
    }
    const std::span<const std::string_view> suffixes = SuffixTable(useSymbol);
    const int index = DivideByThousands(magnitude, suffixes.size());
    return WithSuffix(NumberPattern::GroupedInteger(sign * magnitude, culture), suffixes[index]);
}

std::string ShortScaleString::ParseInt(int32_t value, int precision, int32_t startShortScale,
                                       bool useSymbol) {
    return ParseInt(value, precision, startShortScale, useSymbol, NumberCulture::Current());
}

}  // namespace game
