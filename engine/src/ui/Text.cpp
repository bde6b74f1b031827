/*
 * Exposes the text's fields to the reflector and requires a font size of at least zero; at zero
 * the draw list builder skips the text.
 */
#include "engine/ui/Text.h"

#include "engine/content/Reflector.h"

namespace engine {

void Text::Reflect(Reflector& r) {
    r.Value("text", text);
    r.Value("color", color);
    r.Value("fontSize", fontSize);
    r.Enum("alignment", alignment);
    r.Value("raycastTarget", raycastTarget);
    r.Require(fontSize >= 0.0f, "fontSize", "must not be negative");
}

}  // namespace engine
