/*
 * Checks the stored forms of money and moments that SaveCodec produces. Currency goes from a
 * double to text and back, and must match bit for bit; a moment goes from UTC ticks of 100 ns to a
 * negative 64-bit value, then to decimal text, and back to the same ticks. The two parsers answer
 * bad text with false and leave the output as it was, while formatting and encoding throw for
 * values that have no stored form. Several expected numbers are worked out by hand, because a
 * round trip alone would also pass if both directions shared one mistake.
 */
#include "game/session/SaveCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace game {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

constexpr int64_t kTicksPerHour = 3600 * SaveCodec::kTicksPerSecond;

int64_t TicksAt(sys_days day, system_clock::duration timeOfDay = {}) {
    return SaveCodec::UtcTicksFromTimePoint(day + timeOfDay);
}

TEST(SaveCodecCurrency, WholeAmountsAreDigitsAlone) {
    // 1e21 guards against a switch to exponent notation for large amounts, and 0.1 against
    // printing the digits of its inexact binary value.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},     {1250, "1250"},     {-3, "-3"}, {1e21, "1000000000000000000000"},
        {0.1, "0.1"}, {1234.5, "1234.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(SaveCodec::FormatCurrency(value), text);
}

TEST(SaveCodecCurrency, RoundTripsExactly) {
    // 9007199254740993 is 2^53 + 1, which no double can hold: the compiler rounds it to
    // 9007199254740992, and that is the value the round trip has to keep.
    const double values[] = {0.1,
                             1.0 / 3.0,
                             9007199254740993.0,
                             1e-300,
                             -std::numeric_limits<double>::denorm_min(),  // longest text
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max()};
    for (double value : values) {
        double read = 0;
        ASSERT_TRUE(SaveCodec::ParseCurrency(SaveCodec::FormatCurrency(value), read)) << value;
        // Comparing bits is stricter than ==, which would accept 0.0 for -0.0.
        EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(value)) << value;
    }
}

TEST(SaveCodecCurrency, RejectsWhatItNeverWrites) {
    EXPECT_THROW(SaveCodec::FormatCurrency(std::nan("")), std::invalid_argument);
    EXPECT_THROW(SaveCodec::FormatCurrency(-HUGE_VAL), std::invalid_argument);

    // The whole text has to be a number, so a space, a unit or a separator at either end or in the
    // middle fails it.
    for (const char* text : {"", " 1", "1 ", "12a", "1,250", "+5", "0x10", "nan", "inf", "-inf",
                             "infinity", "1e400", "NotSet", "--1", "."}) {
        // No text in the list stands for 7, so a changed value can only come from a failed parse
        // writing to its output.
        double out = 7;
        EXPECT_FALSE(SaveCodec::ParseCurrency(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, 7) << "failed parse changed the value for \"" << text << '"';
    }
    double out = 0;
    // Exponent notation is accepted, so "1e400" above fails for its size and not for its form.
    EXPECT_TRUE(SaveCodec::ParseCurrency("1e3", out));
    EXPECT_EQ(out, 1000);
}

TEST(SaveCodecTime, HandComputedEncodings) {
    // 0001-01-01 00:00 UTC is tick 0: only the local mark, bit 63.
    EXPECT_EQ(SaveCodec::EncodeLocalTime(0), std::numeric_limits<int64_t>::min());
    // 1970-01-01 00:00 UTC: 621355968000000000 - 2^63 = -8602016068854775808.
    EXPECT_EQ(SaveCodec::EncodeLocalTime(SaveCodec::kUnixEpochTicks), -8602016068854775808);
    // 2026-03-29 00:30 UTC: 739703 days since 0001-01-01 x 864000000000 + 1800 s x 10^7
    // = 639103410000000000 ticks; minus 2^63 = -8584268626854775808.
    const int64_t springChange = TicksAt(2026y / March / 29, 30min);
    // Pinned apart from the encoding, so that a failure shows whether the calendar conversion or
    // the encoding is off.
    EXPECT_EQ(springChange, 639103410000000000);
    EXPECT_EQ(SaveCodec::EncodeLocalTime(springChange), -8584268626854775808);
    // One tick before 0001-01-01 UTC (local midnight east of Greenwich): -1 + 2^62 with
    // bit 63 set = 4611686018427387903 - 2^63 = -4611686018427387905.
    EXPECT_EQ(SaveCodec::EncodeLocalTime(-1), -4611686018427387905);
}

TEST(SaveCodecTime, DecodesEveryEncodableMoment) {
    // Both ends of the range, and both sides of tick 0, where the encoding starts to add 2^62 for
    // negative ticks.
    const int64_t moments[] = {SaveCodec::kMinEncodableTicks, -1, 0, 1, SaveCodec::kUnixEpochTicks,
                               SaveCodec::kMaxEncodableTicks};
    for (int64_t ticks : moments) {
        const int64_t stored = SaveCodec::EncodeLocalTime(ticks);
        EXPECT_LT(stored, 0) << ticks;
        EXPECT_EQ(SaveCodec::DecodeUtcTicks(stored), ticks);

        int64_t read = 12345;
        const std::string text = SaveCodec::FormatTime(ticks);
        EXPECT_EQ(text.front(), '-') << text;
        ASSERT_TRUE(SaveCodec::ParseTime(text, read)) << text;
        EXPECT_EQ(read, ticks) << text;
    }
    EXPECT_THROW(SaveCodec::EncodeLocalTime(SaveCodec::kMinEncodableTicks - 1), std::out_of_range);
    EXPECT_THROW(SaveCodec::EncodeLocalTime(SaveCodec::kMaxEncodableTicks + 1), std::out_of_range);
}

TEST(SaveCodecTime, ParseRejectsPlaceholderAndForeignValues) {
    // Without its leading space, -9223372036854775808 would be valid: it is the encoding of tick
    // 0. Only the space makes it fail.
    for (const char* text : {"NotSet", "", "-", "12x", " -9223372036854775808",
                             "-9223372036854775809",  // below int64
                             "621355968000000000",    // no local mark
                             "-1"}) {                 // bit 62 set too: not a local time
        int64_t out = 99;
        EXPECT_FALSE(SaveCodec::ParseTime(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, 99);
    }
}

TEST(SaveCodecTime, SpansIgnoreDaylightSavingChanges) {
    // EU clocks go forward at 01:00 UTC on 2026-03-29 and back at 01:00 UTC on 2026-10-25:
    // an hour apart in UTC is an hour, even though the local clock reads 2 h or 0 h later.
    for (sys_days day : {sys_days(2026y / March / 29), sys_days(2026y / October / 25)}) {
        int64_t saved = 0;
        // From 00:30 to 01:30 UTC the span straddles the change at 01:00, so a codec that stored
        // local clock readings would be an hour off.
        ASSERT_TRUE(SaveCodec::ParseTime(SaveCodec::FormatTime(TicksAt(day, 30min)), saved));
        EXPECT_EQ(SaveCodec::WholeSecondsBetween(saved, TicksAt(day, 90min)), 3600);
    }
}

TEST(SaveCodecTime, WholeSecondsTruncateTowardsZero) {
    const int64_t t = SaveCodec::kUnixEpochTicks;
    // Flooring would give -2 for -15,000,000 ticks and -1 for -9,999,999; truncation gives -1 and
    // 0.
    const std::pair<int64_t, int64_t> cases[] = {
        {15'000'000, 1},
        {-15'000'000, -1},
        {9'999'999, 0},
        {-9'999'999, 0},
        // 2 days, 3 h, 4 min, 5 s = 172800 + 10800 + 240 + 5.
        {2 * SaveCodec::kTicksPerDay + 3 * kTicksPerHour +
             (4 * 60 + 5) * SaveCodec::kTicksPerSecond,
         183'845},
    };
    for (const auto& [span, seconds] : cases) {
        EXPECT_EQ(SaveCodec::WholeSecondsBetween(t, t + span), seconds) << span;
    }
}

// 1 us + 1 ns is 10.01 ticks. Before 1970 rounding down moves away from the epoch, hence 11 ticks
// and not 10.
TEST(SaveCodecTime, SystemClockConversions) {
    EXPECT_EQ(SaveCodec::UtcTicksFromTimePoint(system_clock::time_point{}),
              SaveCodec::kUnixEpochTicks);
    // Rounded down to a whole tick, also before 1970.
    EXPECT_EQ(SaveCodec::UtcTicksFromTimePoint(system_clock::time_point{} - 1us - 1ns),
              SaveCodec::kUnixEpochTicks - 11);

    // 1234 us is exactly 12340 ticks, so nothing is rounded away and the moment must come back
    // equal.
    const system_clock::time_point moment = sys_days(2026y / March / 29) + 30min + 1234us;
    EXPECT_EQ(SaveCodec::TimePointFromUtcTicks(SaveCodec::UtcTicksFromTimePoint(moment)), moment);

    EXPECT_THROW(SaveCodec::TimePointFromUtcTicks(SaveCodec::kMaxEncodableTicks + 1),
                 std::out_of_range);
    // A signed 64-bit count of nanoseconds reaches only about 292 years to either side of 1970.
    // Clocks with a period of 100 ns or longer skip this check.
    if constexpr (std::ratio_less_v<system_clock::period, std::ratio<1, 10'000'000>>) {
        // A nanosecond clock cannot reach year 1.
        EXPECT_THROW(SaveCodec::TimePointFromUtcTicks(0), std::out_of_range);
    }
}

}  // namespace
}  // namespace game
