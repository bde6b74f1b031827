#pragma once

#include <span>
#include <string_view>

namespace game {

// How a culture writes numbers: the separators and signs the number patterns use. Cultures are
// small views over constant text; the presets point at literals, and a hand-made culture must
// keep the text and group sizes it points at alive while it is in use.
struct NumberCulture {
    // Digits per group counted leftwards from the decimal point. The last size repeats; a
    // last size of 0 leaves the remaining digits in one group; no sizes means no grouping.
    // {3} gives 1,234,567; {3, 2} gives 12,34,567.
    static constexpr int kThreeDigitGroups[] = {3};

    std::string_view groupSeparator = ",";
    std::span<const int> groupSizes = kThreeDigitGroups;
    std::string_view decimalSeparator = ".";
    std::string_view negativeSign = "-";

    static NumberCulture Invariant() { return {}; }
    static NumberCulture English() { return {}; }
    static NumberCulture German() { return {".", kThreeDigitGroups, ",", "-"}; }

    // The culture for a POSIX or BCP 47 locale name, chosen by its language alone: every
    // language that writes a decimal comma gets it, with its own thousands separator
    // ("de_DE.UTF-8", "de-DE" and "de" give German, "fr_FR" a comma and a no-break space);
    // "C", "POSIX", "en_*", an empty name and every other language give Invariant.
    static NumberCulture FromLocaleName(std::string_view localeName);

    // The running app's culture, from the first non-empty of LC_ALL, LC_NUMERIC and LANG
    // ("C" when none is set). On Android none is set by the system: the frontend exports
    // LC_NUMERIC from the device locale at start-up.
    static NumberCulture Current();
};

}  // namespace game
