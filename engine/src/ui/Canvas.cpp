#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution,
                          float matchWidthOrHeight) {
    if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * Clamp01(matchWidthOrHeight));
}

void Canvas::Reflect(Reflector& r) {
    r.Enum("renderMode", renderMode);
    r.Value("referenceResolution", referenceResolution);
    r.Value("matchWidthOrHeight", matchWidthOrHeight);
    r.Value("sortingOrder", sortingOrder);
    r.Require(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f, "referenceResolution",
              "must be positive in both directions");
}

void Canvas::OnEnable() {
    scene().System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = scene().FindSystem<UiSystem>())
        ui->RemoveCanvas(*this);
}

}  // namespace engine
