#include "game/session/SaveCodec.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <ratio>
#include <stdexcept>
#include <system_error>

#include "engine/core/DecimalChars.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Bits 62-63 of the binary date-time form hold its kind: 10 local, 01 UTC, 00 unspecified.
constexpr uint64_t kLocalKindBit = uint64_t{1} << 63;
constexpr uint64_t kUtcKindBit = uint64_t{1} << 62;
constexpr uint64_t kTicksMask = kUtcKindBit - 1;
constexpr int64_t kTicksCeiling = int64_t{1} << 62;

using Ticks = std::chrono::duration<int64_t, std::ratio<1, SaveCodec::kTicksPerSecond>>;

// Parses the whole text or nothing.
std::from_chars_result Parse(const char* first, const char* last, int64_t& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result Parse(const char* first, const char* last, double& value) {
    return engine::ParseDecimal(first, last, value);
}
template <class Number>
bool ParseWhole(std::string_view text, Number& out) {
    Number value{};
    const auto [end, error] = Parse(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

}  // namespace

std::string SaveCodec::FormatCurrency(double currency) {
    if (!std::isfinite(currency)) {
        throw std::invalid_argument("currency to save is not a finite number");
    }
    // Fixed notation keeps whole amounts as plain digits (1e21 as 22 digits, not "1e+21");
    // without a precision it still writes the shortest digits that read back exactly.
    // The longest fixed form is a tiny subnormal: "-0." followed by 324 digits.
    std::array<char, 330> buffer;
    const auto [end, error] =
        engine::FormatFixed(buffer.data(), buffer.data() + buffer.size(), currency);
    ENGINE_ASSERT(error == std::errc(), "currency text buffer too small");
    return std::string(buffer.data(), end);
}

bool SaveCodec::ParseCurrency(std::string_view text, double& out) {
    double value = 0;
    if (!ParseWhole(text, value) || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

int64_t SaveCodec::EncodeLocalTime(int64_t utcTicks) {
    if (utcTicks < kMinEncodableTicks || utcTicks > kMaxEncodableTicks) {
        throw std::out_of_range("save time of " + std::to_string(utcTicks) +
                                " UTC ticks is outside the local date-time range");
    }
    const int64_t wrapped = utcTicks < 0 ? utcTicks + kTicksCeiling : utcTicks;
    return static_cast<int64_t>(static_cast<uint64_t>(wrapped) | kLocalKindBit);
}

int64_t SaveCodec::DecodeUtcTicks(int64_t stored) {
    const auto ticks = static_cast<int64_t>(static_cast<uint64_t>(stored) & kTicksMask);
    // Counts within a day below 2^62 were negative before they were wrapped.
    return ticks > kTicksCeiling - kTicksPerDay ? ticks - kTicksCeiling : ticks;
}

std::string SaveCodec::FormatTime(int64_t utcTicks) {
    return std::to_string(EncodeLocalTime(utcTicks));
}

bool SaveCodec::ParseTime(std::string_view text, int64_t& utcTicks) {
    int64_t stored = 0;
    if (!ParseWhole(text, stored))
        return false;
    const auto bits = static_cast<uint64_t>(stored);
    if ((bits & kLocalKindBit) == 0 || (bits & kUtcKindBit) != 0)
        return false;
    utcTicks = DecodeUtcTicks(stored);
    return true;
}

int64_t SaveCodec::UtcTicksFromTimePoint(std::chrono::system_clock::time_point moment) {
    return std::chrono::floor<Ticks>(moment.time_since_epoch()).count() + kUnixEpochTicks;
}

std::chrono::system_clock::time_point SaveCodec::TimePointFromUtcTicks(int64_t utcTicks) {
    using Clock = std::chrono::system_clock;
    // A clock finer than a tick (nanoseconds on desktop Linux) multiplies the count on the way
    // and holds a shorter span; a coarser one (microseconds on Android) holds every tick count
    // of the encodable range.
    using TicksPerClockUnit = std::ratio_divide<Ticks::period, Clock::period>;
    constexpr int64_t kClockLimit = std::numeric_limits<Clock::rep>::max() / TicksPerClockUnit::num;
    if (utcTicks >= kMinEncodableTicks && utcTicks <= kMaxEncodableTicks) {
        const int64_t sinceUnixEpoch = utcTicks - kUnixEpochTicks;
        if (sinceUnixEpoch >= -kClockLimit && sinceUnixEpoch <= kClockLimit) {
            return Clock::time_point(std::chrono::floor<Clock::duration>(Ticks(sinceUnixEpoch)));
        }
    }
    throw std::out_of_range("moment of " + std::to_string(utcTicks) +
                            " UTC ticks is outside the system clock's range");
}

int64_t SaveCodec::WholeSecondsBetween(int64_t fromUtcTicks, int64_t toUtcTicks) {
    // Days, hours, minutes and seconds of a span share its sign and are each truncated, so
    // together they are the span's whole seconds truncated towards zero: one division.
    return (toUtcTicks - fromUtcTicks) / kTicksPerSecond;
}

}  // namespace game
