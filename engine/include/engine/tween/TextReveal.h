#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text reveal: the end text replaces the start text one character at a time. Characters are
// UTF-8 code points, so a gamer tag with accents never shows half a character.

// Number of code points in the text.
size_t CountCharacters(std::string_view text);

// Writes the first `revealed` characters of `end` followed by what is left of `start` after
// its own first `revealed` characters.
void ComposeRevealedText(std::string_view start, std::string_view end, size_t revealed,
                         std::string& out);

}  // namespace engine
