/*
 * Exposes the image's fields to the reflector by name; the sprite goes through Asset instead of
 * Value.
 */
#include "engine/ui/Image.h"

#include "engine/content/Reflector.h"
#include "engine/render/Sprite.h"

namespace engine {

void Image::Reflect(Reflector& r) {
    r.Value("color", color);
    r.Asset("sprite", sprite);
    r.Value("filled", filled);
    r.Value("fillAmount", fillAmount);
    r.Value("raycastTarget", raycastTarget);
}

}  // namespace engine
