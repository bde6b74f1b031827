// Fuzzes the text of the two saved values the game decodes at start-up: the input is read as
// a "TIME" text and as a "CURRENCY" text, and each decoded value is used the way the game
// uses it (the offline span from the saved moment, the counter text of the saved amount).
// Whatever decodes must also encode again and read back unchanged.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/session/SaveCodec.h"
#include "game/ui/NumberCulture.h"
#include "game/ui/ShortScaleString.h"

namespace {

using game::SaveCodec;

void Check(bool condition, const char* what, std::string_view input) {
    if (condition)
        return;
    std::fprintf(stderr, "save codec fuzzer: %s (input '%.*s')\n", what,
                 static_cast<int>(input.size()), input.data());
    std::abort();
}

void FuzzTime(std::string_view text) {
    int64_t ticks = 0;
    if (!SaveCodec::ParseTime(text, ticks))
        return;
    Check(ticks >= SaveCodec::kMinEncodableTicks && ticks <= SaveCodec::kMaxEncodableTicks,
          "a decoded time is outside the encodable range", text);
    int64_t again = 0;
    Check(SaveCodec::ParseTime(SaveCodec::FormatTime(ticks), again) && again == ticks,
          "a decoded time does not survive encoding", text);

    // The offline and session spans, from and to either end of the range.
    for (int64_t other : {SaveCodec::kMinEncodableTicks, SaveCodec::kUnixEpochTicks,
                          SaveCodec::kMaxEncodableTicks}) {
        Check(SaveCodec::WholeSecondsBetween(ticks, other) ==
                  -SaveCodec::WholeSecondsBetween(other, ticks),
              "spans are not symmetric", text);
    }
    try {
        auto moment = SaveCodec::TimePointFromUtcTicks(ticks);
        Check(SaveCodec::UtcTicksFromTimePoint(moment) <= ticks,
              "a clock moment lies after the saved time", text);
    } catch (const std::out_of_range&) {
        // Past what the system clock holds: documented, and the game never asks for it.
    }
}

void FuzzCurrency(std::string_view text) {
    double amount = 0;
    if (!SaveCodec::ParseCurrency(text, amount))
        return;
    Check(std::isfinite(amount), "a decoded currency is not finite", text);
    const std::string written = SaveCodec::FormatCurrency(amount);
    Check(written.find_first_of("eE") == std::string::npos, "currency written with an exponent",
          text);
    double again = 0;
    Check(SaveCodec::ParseCurrency(written, again) &&
              std::bit_cast<uint64_t>(again) == std::bit_cast<uint64_t>(amount),
          "a decoded currency does not survive encoding", text);

    // The counter, as the controller sets it from the loaded amount, in both cultures.
    for (const game::NumberCulture& culture :
         {game::NumberCulture::Invariant(), game::NumberCulture::German()}) {
        const std::string shown =
            game::ShortScaleString::ParseDouble(amount, 1, 1000, true, culture);
        Check(shown.find("NaN") == std::string::npos && shown.find("∞") == std::string::npos,
              "the counter shows a finite amount as not a number", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzTime(text);
    FuzzCurrency(text);
    return 0;
}
