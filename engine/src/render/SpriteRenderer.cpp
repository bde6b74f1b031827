/*
 * Works out a sprite's size in units and keeps its renderer in RenderWorld's roster while enabled.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Sprite.h"

namespace engine {

glm::vec2 SpriteRenderer::Size() const {
    // No sprite, or a scale that can't be divided by, gives zero size; a 64 by 32 sprite at 32
    // pixels per unit gives 2 by 1.
    if (!sprite || sprite->pixelsPerUnit <= 0.0f)
        return glm::vec2(0.0f);
    return glm::vec2(static_cast<float>(sprite->width), static_cast<float>(sprite->height)) /
           sprite->pixelsPerUnit;
}

void SpriteRenderer::Reflect(Reflector& r) {
    r.Asset("sprite", sprite);
    r.Value("color", color);
    r.Value("flipX", flipX);
    r.Value("flipY", flipY);
}

void SpriteRenderer::OnEnable() {
    scene().System<RenderWorld>().sprites.Add(this, _rosterSlot);
}

void SpriteRenderer::OnDisable() {
    scene().System<RenderWorld>().sprites.Remove(_rosterSlot);
}

}  // namespace engine
