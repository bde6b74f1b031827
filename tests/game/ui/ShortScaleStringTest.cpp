/*
 * Pins down how numbers become short-scale text such as "1.5 K" or "2.5 million", for double,
 * float and 32-bit integer input. Table tests run rows of inputs against exact strings under a
 * fixed English culture, so they don't depend on the machine's settings. Later tests walk the unit
 * list by rank, switch cultures, and change the LC_ALL environment variable for the overloads that
 * take no culture. The last ones cover rejected and extreme precisions.
 */
#include "game/ui/ShortScaleString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace game {
namespace {

const NumberCulture kEnglish = NumberCulture::English();

// One row for both the double and the float table; the float test narrows value and
// startShortScale at the call.
struct RealCase {
    double value;
    int precision;
    // Magnitude from which the short form is used: 1500 reads "1.5 K" with 1000 here but "1,500"
    // with 10000. The sign doesn't count, so -1550 is shortened too.
    double startShortScale;
    bool useSymbol;
    const char* expected;
};

TEST(ShortScaleString, DoubleTable) {
    // Digits past the precision are floored, not rounded. At precision 1, 1550 becomes 1.55, then
    // floor(15.5) = 15, giving "1.5 K", while -1550 gives floor(-15.5) = -16. Below one the
    // leading zero is left out, and 0.04, which is cut to zero, gives empty text, unlike an exact
    // 0.
    const RealCase cases[] = {
        {0, 1, 1000, true, "0"},
        {999, 1, 1000, true, "999"},
        {1500, 1, 1000, true, "1.5 K"},
        {1550, 1, 1000, true, "1.5 K"},
        {-1550, 1, 1000, true, "-1.6 K"},  // floored away from zero
        {1999.99, 1, 1000, true, "1.9 K"},
        {999999.99, 1, 1000, true, "999.9 K"},
        {1000000, 1, 1000, true, "1 M"},
        {12345678, 1, 1000, true, "12.3 M"},
        {2500000, 1, 1000, false, "2.5 million"},
        {1500, 1, 10000, true, "1,500"},  // below startShortScale
        {1500, 1, 10, true, "1.5 K"},     // a threshold below 1000 changes nothing
        {999, 1, 10, true, "999"},
        {0.5, 1, 1000, true, ".5"},
        {0.04, 1, 1000, true, ""},
        {-0.04, 1, 1000, true, "-.1"},
        {1e36, 1, 1000, true, "1,000 D"},  // the symbols end at 10^33
        {1.5e307, 0, 1000, false, "15,000 centillion"},
        {1234.5678, 3, 1e6, true, "1,234.567"},
        {12345678, 0, 1000, true, "12 M"},
        {-999.99, 0, 1000, true, "-1,000"},  // below the threshold, floored to -1000
        {std::nan(""), 1, 1000, true, "0"},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " precision " + std::to_string(c.precision));
        EXPECT_EQ(ShortScaleString::ParseDouble(c.value, c.precision, c.startShortScale,
                                                c.useSymbol, kEnglish),
                  c.expected);
    }
}

TEST(ShortScaleString, FloatCutsTheWidenedValue) {
    const RealCase cases[] = {
        {0, 1, 1000, true, "0"},
        {999, 1, 1000, true, "999"},
        {1500, 1, 1000, true, "1.5 K"},
        {-1550, 1, 1000, true, "-1.6 K"},
        {1999.99, 1, 1000, true, "1.9 K"},
        {2500000, 1, 1000, false, "2.5 million"},
        {1500, 1, 10000, true, "1,500"},
        // 0.7f is 0.69999998..., widened before the scaling: 6.9999998 floors to 6. Scaling
        // in single precision would round it up to exactly 7 first.
        {0.7, 1, 1000, true, ".6"},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        // The cast is what makes the 0.7 row meaningful: the table holds the double 0.7, and only
        // narrowing produces the slightly smaller 0.7f.
        EXPECT_EQ(ShortScaleString::ParseFloat(static_cast<float>(c.value), c.precision,
                                               static_cast<float>(c.startShortScale), c.useSymbol,
                                               kEnglish),
                  c.expected);
    }
}

TEST(ShortScaleString, IntTable) {
    struct IntCase {
        int32_t value;
        int precision;
        int32_t startShortScale;
        bool useSymbol;
        const char* expected;
    };
    // Integers are cut toward zero, unlike the floored doubles: -2500 gives "-2 K", where flooring
    // -2.5 would give -3. INT_MIN is included because its magnitude doesn't fit in an int32_t.
    const IntCase cases[] = {
        {0, 1, 1000, true, "0"},
        {999, 1, 1000, true, "999"},
        {-999, 1, 1000, true, "-999"},
        {1999, 2, 1000, true, "1 K"},  // the remainder is dropped
        {-2500, 1, 1000, true, "-2 K"},
        {1234, 1, 5000, true, "1,234"},
        {1234567, 5, 1000, true, "1 M"},  // no decimals whatever the precision
        {INT_MAX, 1, 1000, false, "2 billion"},
        {INT_MIN, 1, 1000, false, "-2 billion"},
        {-1234567, 1, INT_MAX, true, "-1,234,567"},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ShortScaleString::ParseInt(c.value, c.precision, c.startShortScale, c.useSymbol,
                                             kEnglish),
                  c.expected);
    }
}

// 2.5 x 1000^(i+1) at precision 0 reads "2 <entry i>" (repeated division leaves 2.4999...).
std::string TwoAndAHalfAtRank(int index, bool useSymbol) {
    // The extra half is a margin: a plain 2 that came out of the divisions as 1.999... would be
    // floored to 1. The highest rank used, 100, gives 2.5 x 10^303, still within double range.
    return ShortScaleString::ParseDouble(2.5 * std::pow(10.0, 3 * (index + 1)), 0, 1000, useSymbol,
                                         kEnglish);
}

TEST(ShortScaleString, EverySymbolInScaleOrder) {
    // Case matters here: q is 10^15 and Q is 10^18, s is 10^21 and S is 10^24.
    const char* symbols[] = {"K", "M", "B", "T", "q", "Q", "s", "S", "O", "N", "D"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(TwoAndAHalfAtRank(i, true), std::string("2 ") + symbols[i]) << "rank " << i;
    }
}

TEST(ShortScaleString, NamesAtTheirRanks) {
    // Rank i stands for 10^(3(i+1)), so rank 9 is 10^30 and rank 100 is 10^303.
    const std::pair<int, const char*> names[] = {
        {0, "thousand"},
        {1, "million"},
        {9, "nonillion"},
        {10, "decillion"},
        {25, "quinvigitillion"},
        {27, "septenvigitillion"},
        {29, "novemvigitillion"},
        {55, "quinquinquagintillion"},
        {88, "octooctogintillion"},
        {99, "novemnonagintillion"},
        {100, "centillion"},
    };
    for (const auto& [rank, name] : names) {
        EXPECT_EQ(TwoAndAHalfAtRank(rank, false), std::string("2 ") + name) << "rank " << rank;
    }
}

TEST(ShortScaleString, WritesInTheGivenCulture) {
    const NumberCulture german = NumberCulture::German();
    EXPECT_EQ(ShortScaleString::ParseDouble(1500, 1, 1000, true, german), "1,5 K");
    // The threshold of 10000 keeps 1500.5 in full, so the grouping point and the decimal comma
    // both show.
    EXPECT_EQ(ShortScaleString::ParseDouble(1500.5, 1, 10000, true, german), "1.500,5");
    EXPECT_EQ(ShortScaleString::ParseInt(-1234, 1, 5000, true, german), "-1.234");
    EXPECT_EQ(ShortScaleString::ParseFloat(2500000, 1, 1000, false, german), "2,5 million");
}

// The short form takes its decimal separator from the player's language, for every language
// that writes a comma.
TEST(ShortScaleString, DecimalCommaLanguagesWriteOneAndAHalfThousandWithAComma) {
    for (const char* locale : {"de_DE", "fr_FR", "es_ES", "it_IT", "pt_PT", "pt_BR", "nl_NL",
                               "ru_RU", "tr_TR", "pl_PL", "sv_SE", "fi_FI", "cs_CZ", "uk_UA",
                               "ro_RO", "hu_HU", "da_DK", "nb_NO", "el_GR", "id_ID", "vi_VN"}) {
        const NumberCulture culture = NumberCulture::FromLocaleName(locale);
        EXPECT_EQ(ShortScaleString::ParseDouble(1500, 1, 1000, true, culture), "1,5 K") << locale;
    }
    for (const char* locale : {"en_US", "en_GB", "ja_JP", "zh_CN", "ko_KR", "he_IL", "C"}) {
        const NumberCulture culture = NumberCulture::FromLocaleName(locale);
        EXPECT_EQ(ShortScaleString::ParseDouble(1500, 1, 1000, true, culture), "1.5 K") << locale;
    }
    // French groups digits with a no-break space, the UTF-8 bytes C2 A0. The expected literal is
    // split because a hex escape takes in every hex digit after it, so "500" would otherwise
    // become part of the escape.
    EXPECT_EQ(ShortScaleString::ParseDouble(1500.5, 1, 10000, true,
                                            NumberCulture::FromLocaleName("fr_FR")),
              "1\xC2\xA0"
              "500,5");
}

// Sets a variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string because the setenv below may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name))
            _old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            // A variable that was unset before is removed, not left as an empty string.
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(ShortScaleString, OverloadsWithoutCultureUseThePlatformLocale) {
    {
        // The inner block restores LC_ALL before the second part sets it to "C". Both parts run in
        // one process, so the overloads must notice a locale change between calls.
        ScopedEnv locale("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(ShortScaleString::ParseDouble(1500, 1, 1000, true), "1,5 K");
        EXPECT_EQ(ShortScaleString::ParseFloat(1500, 1, 1000, true), "1,5 K");
        EXPECT_EQ(ShortScaleString::ParseInt(1500, 1, 5000, true), "1.500");
    }
    ScopedEnv locale("LC_ALL", "C");
    EXPECT_EQ(ShortScaleString::ParseDouble(1500, 1, 1000, true), "1.5 K");
}

TEST(ShortScaleString, NegativePrecisionIsRejected) {
    EXPECT_THROW(ShortScaleString::ParseDouble(1500, -1, 1000, true, kEnglish), std::out_of_range);
    // The value 5 is below the threshold, so the precision is checked even when no short form is
    // written. ParseInt checks it too, though it writes no decimals.
    EXPECT_THROW(ShortScaleString::ParseFloat(5, -1, 1000, true, kEnglish), std::out_of_range);
    EXPECT_THROW(ShortScaleString::ParseInt(5, -1, 1000, true, kEnglish), std::out_of_range);
}

TEST(ShortScaleString, HugePrecisionStaysWellDefined) {
    // 10^39 overflows the single-precision scale factor: the cut becomes NaN.
    EXPECT_EQ(ShortScaleString::ParseDouble(1.5, 39, 1000, true, kEnglish), "NaN");
    // 10^38 is the largest power of ten that fits in single precision, whose maximum is about 3.4
    // x 10^38.
    EXPECT_EQ(ShortScaleString::ParseDouble(1.5, 38, 1000, true, kEnglish), "1.5");
    EXPECT_EQ(ShortScaleString::ParseInt(1500, 100000, 1000, true, kEnglish), "1 K");
}

}  // namespace
}  // namespace game
