#include "game/ui/NumberCulture.h"

#include <array>
#include <cstdlib>

namespace game {

namespace {

// Languages whose numbers differ from the invariant way of writing them. Only the separators
// matter to the game's texts, so a language maps to a preset rather than to every regional
// variant.
struct LanguageCulture {
    std::string_view language;
    NumberCulture (*culture)();
};
constexpr std::array kLanguageCultures = {
    LanguageCulture{"de", &NumberCulture::German},
};

// "de_DE.UTF-8" -> "de", "de-AT" -> "de", "C.UTF-8" -> "C", "sr@latin" -> "sr".
std::string_view LanguageOf(std::string_view localeName) {
    return localeName.substr(0, localeName.find_first_of("_-.@"));
}

}  // namespace

NumberCulture NumberCulture::FromLocaleName(std::string_view localeName) {
    const std::string_view language = LanguageOf(localeName);
    for (const LanguageCulture& entry : kLanguageCultures) {
        if (entry.language == language)
            return entry.culture();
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
