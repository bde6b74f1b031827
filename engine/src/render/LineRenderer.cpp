/*
 * Holds the points and style of a line and keeps it in RenderWorld's roster while enabled, from
 * which CollectLines copies it each time a frame is built.
 */
#include "engine/render/LineRenderer.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    // An index out of range is ignored, so this never adds a point.
    if (index >= 0 && index < PositionCount())
        positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    // Out of range gives the origin, which looks the same as a real point there.
    if (index < 0 || index >= PositionCount())
        return glm::vec3(0.0f);
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::Reflect(Reflector& r) {
    r.Value("positions", positions);
    r.Value("useWorldSpace", useWorldSpace);
    r.Value("startColor", startColor);
    r.Value("endColor", endColor);
    r.Value("startWidth", startWidth);
    r.Value("endWidth", endWidth);
    r.Require(startWidth >= 0.0f && endWidth >= 0.0f, "startWidth", "widths must not be negative");
}

void LineRenderer::OnEnable() {
    scene().System<RenderWorld>().lines.Add(this, _rosterSlot);
}

void LineRenderer::OnDisable() {
    scene().System<RenderWorld>().lines.Remove(_rosterSlot);
}

}  // namespace engine
