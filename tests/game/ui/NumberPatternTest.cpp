/*
 * Checks the text that NumberPattern makes of integers and doubles, and the separators that
 * NumberCulture picks for a locale name. The pattern has no mandatory digit, so zero becomes an
 * empty string and a fraction below one starts with its separator. The cases are tables run
 * through one loop each, with extreme values and multi-byte separators added to cover overflow,
 * exact digits and string handling.
 */
#include "game/ui/NumberPattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace game {
namespace {

const NumberCulture kEnglish = NumberCulture::English();

TEST(NumberPattern, GroupsIntegersByTheCultureSizes) {
    // Sizes count from the right and the last one repeats: {3, 2} cuts 1234567 into 567, then 34,
    // then 12. A final 0 ends the grouping, so {3, 0} leaves 1234 whole, and an empty list does
    // not group at all.
    constexpr int kIndian[] = {3, 2};
    constexpr int kOnceOnly[] = {3, 0};
    constexpr int kPairs[] = {2};
    struct Case {
        // A span only views its sizes, so the arrays above must live as long as the table.
        std::span<const int> sizes;
        int64_t value;
        const char* expected;
    };
    // The smallest int64_t is in the table because its magnitude does not fit the type, so simply
    // negating it would overflow.
    const Case cases[] = {
        {NumberCulture::kThreeDigitGroups, 0, ""},
        {NumberCulture::kThreeDigitGroups, 7, "7"},
        {NumberCulture::kThreeDigitGroups, 999, "999"},
        {NumberCulture::kThreeDigitGroups, 1000, "1,000"},
        {NumberCulture::kThreeDigitGroups, -1234567, "-1,234,567"},
        {NumberCulture::kThreeDigitGroups, std::numeric_limits<int64_t>::min(),
         "-9,223,372,036,854,775,808"},
        {kIndian, 1234567, "12,34,567"},
        {kOnceOnly, 1234567, "1234,567"},
        {kPairs, 12345, "1,23,45"},
        {{}, 1234567, "1234567"},
    };
    for (const Case& c : cases) {
        // Only the group sizes are replaced; the comma and the minus sign expected above are those
        // of a default culture.
        NumberCulture culture;
        culture.groupSizes = c.sizes;
        EXPECT_EQ(NumberPattern::GroupedInteger(c.value, culture), c.expected) << c.value;
    }
}

TEST(NumberPattern, DecimalTable) {
    struct Case {
        double value;
        int precision;
        const char* expected;
    };
    const Case cases[] = {
        {0, 1, ""},
        {0.5, 1, ".5"},
        {-0.5, 1, "-.5"},
        {12, 1, "12"},  // no separator without a fractional digit
        {12.30, 3, "12.3"},
        {0.04, 1, ""},  // rounds to nothing
        {0.06, 1, ".1"},
        {1234567.25, 2, "1,234,567.25"},
        {1234567.25, 0, "1,234,567"},
        {1e21, 1, "1,000,000,000,000,000,000,000"},
        // Far more digits than a double has: the exact binary value, then no trailing zeros.
        {0.1, 100, ".1000000000000000055511151231257827021181583404541015625"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "NaN"},
        {-std::numeric_limits<double>::infinity(), 1, "-∞"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberPattern::Decimal(c.value, c.precision, kEnglish), c.expected)
            << c.value << " at precision " << c.precision;
    }
}

TEST(NumberPattern, DecimalAtTheExtremes) {
    // The smallest subnormal has 1074 fractional digits; asking for more adds nothing.
    const std::string tiny =
        NumberPattern::Decimal(std::numeric_limits<double>::denorm_min(), 100000, kEnglish);
    // One separator plus the digits; the zero before the separator is not written.
    EXPECT_EQ(tiny.size(), 1 + 1074u);
    EXPECT_EQ(tiny.substr(0, 5), ".0000");
    // The last four digits of powers of five repeat every four exponents, and 1074 leaves
    // remainder 2 like 5^6 = 15625, hence 5625. A result padded with zeros or cut to double
    // precision would not end this way.
    EXPECT_EQ(tiny.substr(tiny.size() - 4), "5625");  // 2^-1074 = 5^1074 / 10^1074

    const std::string huge =
        NumberPattern::Decimal(std::numeric_limits<double>::max(), 5, kEnglish);
    // Between 103 groups stand 102 separators. The value is a whole number, so the precision of 5
    // adds nothing.
    EXPECT_EQ(huge.size(), 309u + 102u);  // 309 digits in 103 groups
    EXPECT_EQ(huge.substr(0, 8), "179,769,");
}

TEST(NumberPattern, UsesTheCultureSeparatorsAndSign) {
    constexpr int kThree[] = {3};
    const NumberCulture custom{"\u202f", kThree, "\u066b", "\u2212"};  // multi-byte separators
    // The separators take several bytes each in UTF-8, so they must be inserted as whole strings;
    // code that reversed the text byte by byte would scramble them.
    EXPECT_EQ(NumberPattern::Decimal(-1234.5, 1, custom), "\u22121\u202f234\u066b5");
    EXPECT_EQ(NumberPattern::Decimal(1234.5, 1, NumberCulture::German()), "1.234,5");
}

TEST(NumberPattern, NegativePrecisionIsRejected) {
    EXPECT_THROW(NumberPattern::Decimal(1, -1, kEnglish), std::out_of_range);
}

// The language is the part before the first '_', '-', '.' or '@' and must match as a whole, so
// "deu" is not taken for "de". Names that match no listed language get the decimal point and the
// comma. The bytes C2 A0 are a no-break space in UTF-8.
TEST(NumberCulture, FromLocaleName) {
    const struct {
        const char* name;
        const char* decimalSeparator;
        const char* groupSeparator;
    } cases[] = {
        {"de_DE.UTF-8", ",", "."},
        {"de_AT@euro", ",", "."},
        {"de-DE", ",", "."},
        {"de", ",", "."},
        {"C", ".", ","},
        {"C.UTF-8", ".", ","},
        {"POSIX", ".", ","},
        {"en_US.UTF-8", ".", ","},
        {"en_GB", ".", ","},
        {"", ".", ","},
        {"deu", ".", ","},
        {"xx_YY", ".", ","},
        // Every language that writes a decimal comma, with its own thousands separator.
        {"fr_FR.UTF-8", ",", "\xC2\xA0"},
        {"fr-CA", ",", "\xC2\xA0"},
        {"es_ES.UTF-8", ",", "."},
        {"it_IT", ",", "."},
        {"pt_BR.UTF-8", ",", "."},
        {"nl_NL", ",", "."},
        {"ru_RU.UTF-8", ",", "\xC2\xA0"},
        {"tr_TR", ",", "."},
        {"pl_PL", ",", "\xC2\xA0"},
        {"sv_SE", ",", "\xC2\xA0"},
        {"da_DK", ",", "."},
        {"uk_UA", ",", "\xC2\xA0"},
        {"cs_CZ", ",", "\xC2\xA0"},
        {"el_GR", ",", "."},
        {"id_ID", ",", "."},
        {"sr@latin", ",", "."},
        {"ja_JP.UTF-8", ".", ","},
        {"zh_CN", ".", ","},
    };
    for (const auto& c : cases) {
        const NumberCulture culture = NumberCulture::FromLocaleName(c.name);
        EXPECT_EQ(culture.decimalSeparator, c.decimalSeparator) << c.name;
        EXPECT_EQ(culture.groupSeparator, c.groupSeparator) << c.name;
        EXPECT_EQ(culture.negativeSign, "-") << c.name;
    }
}

}  // namespace
}  // namespace game
