/*
 * Counts and cuts UTF-8 text by code point, and composes a text in which the first characters of a
 * new string replace as many of the old one.
 */
#include "engine/tween/TextReveal.h"

namespace engine {
namespace {

bool IsContinuationByte(char c) {
    // Continuation bytes have the form 10xxxxxx, so the top two bits identify them.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Byte offset just past the first `count` characters (the whole text if it has fewer).
size_t OffsetAfter(std::string_view text, size_t count) {
    size_t offset = 0;
    for (size_t seen = 0; seen < count && offset < text.size(); ++seen) {
        ++offset;
        while (offset < text.size() && IsContinuationByte(text[offset]))
            ++offset;
    }
    return offset;
}

}  // namespace

size_t CountCharacters(std::string_view text) {
    size_t count = 0;
    for (char c : text) {
        if (!IsContinuationByte(c))
            ++count;
    }
    return count;
}

void ComposeRevealedText(std::string_view start, std::string_view end, size_t revealed,
                         std::string& out) {
    // Revealing 2 of "WXYZ" over "abc" gives "WXc". out must not hold the text behind start, which
    // is read after this write.
    out.assign(end.substr(0, OffsetAfter(end, revealed)));
    out.append(start.substr(OffsetAfter(start, revealed)));
}

}  // namespace engine
