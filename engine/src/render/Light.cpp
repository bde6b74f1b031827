/*
 * Reads and checks a light's settings through the Reflector and keeps the light in RenderWorld's
 * roster while it is enabled. BuildRenderFrame takes the roster's first light alone, so further
 * enabled lights add nothing to the frame.
 */
#include "engine/render/Light.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Light::Reflect(Reflector& r) {
    r.Value("color", color);
    r.Value("intensity", intensity);
    r.Value("shadows", shadows);
    r.Value("shadowStrength", shadowStrength);
    r.Value("shadowDistance", shadowDistance);
    r.Value("ambientColor", ambientColor);
    r.Require(intensity >= 0.0f, "intensity", "must not be negative");
    r.Require(shadowDistance > 0.0f, "shadowDistance", "must be positive");
}

void Light::OnEnable() {
    scene().System<RenderWorld>().lights.Add(this, _rosterSlot);
}

void Light::OnDisable() {
    scene().System<RenderWorld>().lights.Remove(_rosterSlot);
}

}  // namespace engine
