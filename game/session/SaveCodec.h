#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The text forms of the two values the game keeps in the key-value save store.
//
// "CURRENCY": culture-independent decimal text of a double, a point as decimal separator and
// no grouping; a whole amount is its digits alone (1250 -> "1250").
//
// "TIME": the decimal text of a signed 64-bit local date-time in its standard binary form:
// bit 63 set and bit 62 clear mark a local time, bits 0-61 hold the moment as UTC ticks
// (100 ns units since 0001-01-01 00:00:00 UTC), a negative tick count having 2^62 added
// first. The stored value is therefore negative. Before the first save the key holds
// "NotSet". Spans between two saved moments are taken between the UTC moments, so a
// daylight-saving change in between neither adds nor loses an hour.
class SaveCodec {
public:
    static constexpr std::string_view kCurrencyKey = "CURRENCY";
    static constexpr std::string_view kTimeKey = "TIME";
    static constexpr std::string_view kTimeNotSet = "NotSet";

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 1970-01-01 00:00:00 UTC in ticks.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // UTC tick counts whose local date-time form reads back unchanged: from just under one day
    // before 0001-01-01 (a local midnight east of Greenwich) to 2^62 minus one day.
    static constexpr int64_t kMinEncodableTicks = -kTicksPerDay + 1;
    static constexpr int64_t kMaxEncodableTicks = (int64_t{1} << 62) - kTicksPerDay;

    // Shortest text that reads back to the same double, never in exponent form.
    // Throws std::invalid_argument for NaN and infinities, which must never reach a save.
    static std::string FormatCurrency(double currency);
    // False, leaving `out` alone, for empty text, trailing or leading garbage, text out of
    // range, NaN and infinities.
    static bool ParseCurrency(std::string_view text, double& out);

    // The local date-time form of a UTC moment. Throws std::out_of_range outside
    // [kMinEncodableTicks, kMaxEncodableTicks].
    static int64_t EncodeLocalTime(int64_t utcTicks);
    // The UTC ticks held in bits 0-61 (a value just under 2^62 stands for a negative count).
    static int64_t DecodeUtcTicks(int64_t stored);

    // The "TIME" text of a UTC moment.
    static std::string FormatTime(int64_t utcTicks);
    // Reads "TIME" text back into UTC ticks. False, leaving `utcTicks` alone, for "NotSet",
    // text that is not a whole signed 64-bit number, or a value without the local-time mark.
    static bool ParseTime(std::string_view text, int64_t& utcTicks);

    // Moments of the system clock as UTC ticks, rounded down to a whole tick.
    static int64_t UtcTicksFromTimePoint(std::chrono::system_clock::time_point moment);
    // Throws std::out_of_range outside the encodable range and for moments the system clock
    // cannot hold (a 64-bit nanosecond clock spans 1677 to 2262).
    static std::chrono::system_clock::time_point TimePointFromUtcTicks(int64_t utcTicks);

    // Whole seconds from one UTC moment to another, truncated towards zero (-1.5 s -> -1).
    // Both moments must lie in the encodable range.
    static int64_t WholeSecondsBetween(int64_t fromUtcTicks, int64_t toUtcTicks);
};

}  // namespace game
