#include "game/ui/NumberCulture.h"

#include <array>
#include <cstdlib>

namespace game {

namespace {

// Languages that write a decimal comma, with the separator they group thousands with: a dot,
// or a no-break space (which the game's font draws; some of these languages now prefer a
// narrower space). Only the separators matter to the game's texts, so a language maps to one
// way of writing rather than to every regional variant. Every other language writes the
// invariant way.
struct LanguageCulture {
    std::string_view language;
    std::string_view groupSeparator;
};
constexpr std::string_view kDot = ".";
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";  // U+00A0 in UTF-8
constexpr std::string_view kDecimalComma = ",";
constexpr std::array kDecimalCommaLanguages = {
    LanguageCulture{"af", kNoBreakSpace}, LanguageCulture{"az", kDot},
    LanguageCulture{"be", kNoBreakSpace}, LanguageCulture{"bg", kNoBreakSpace},
    LanguageCulture{"bs", kDot},          LanguageCulture{"ca", kDot},
    LanguageCulture{"cs", kNoBreakSpace}, LanguageCulture{"da", kDot},
    LanguageCulture{"de", kDot},          LanguageCulture{"el", kDot},
    LanguageCulture{"es", kDot},          LanguageCulture{"et", kNoBreakSpace},
    LanguageCulture{"eu", kDot},          LanguageCulture{"fi", kNoBreakSpace},
    LanguageCulture{"fr", kNoBreakSpace}, LanguageCulture{"gl", kDot},
    LanguageCulture{"hr", kDot},          LanguageCulture{"hu", kNoBreakSpace},
    LanguageCulture{"hy", kNoBreakSpace}, LanguageCulture{"id", kDot},
    LanguageCulture{"is", kDot},          LanguageCulture{"it", kDot},
    LanguageCulture{"ka", kNoBreakSpace}, LanguageCulture{"kk", kNoBreakSpace},
    LanguageCulture{"ky", kNoBreakSpace}, LanguageCulture{"lt", kNoBreakSpace},
    LanguageCulture{"lv", kNoBreakSpace}, LanguageCulture{"mk", kDot},
    LanguageCulture{"nb", kNoBreakSpace}, LanguageCulture{"nl", kDot},
    LanguageCulture{"nn", kNoBreakSpace}, LanguageCulture{"no", kNoBreakSpace},
    LanguageCulture{"pl", kNoBreakSpace}, LanguageCulture{"pt", kDot},
    LanguageCulture{"ro", kDot},          LanguageCulture{"ru", kNoBreakSpace},
    LanguageCulture{"sk", kNoBreakSpace}, LanguageCulture{"sl", kDot},
    LanguageCulture{"sq", kNoBreakSpace}, LanguageCulture{"sr", kDot},
    LanguageCulture{"sv", kNoBreakSpace}, LanguageCulture{"tr", kDot},
    LanguageCulture{"uk", kNoBreakSpace}, LanguageCulture{"uz", kNoBreakSpace},
    LanguageCulture{"vi", kDot},
};

// "de_DE.UTF-8" -> "de", "de-AT" -> "de", "C.UTF-8" -> "C", "sr@latin" -> "sr".
std::string_view LanguageOf(std::string_view localeName) {
    return localeName.substr(0, localeName.find_first_of("_-.@"));
}

}  // namespace

NumberCulture NumberCulture::FromLocaleName(std::string_view localeName) {
    const std::string_view language = LanguageOf(localeName);
    for (const LanguageCulture& entry : kDecimalCommaLanguages) {
        if (entry.language == language)
            return {entry.groupSeparator, kThreeDigitGroups, kDecimalComma, "-"};
    }
    return Invariant();
}

NumberCulture NumberCulture::Current() {
    // POSIX precedence: LC_ALL overrides LC_NUMERIC, which overrides LANG.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
            return FromLocaleName(value);
    }
    return Invariant();
}

}  // namespace game
