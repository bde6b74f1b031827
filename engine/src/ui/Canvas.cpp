/*
 * Computes how many screen pixels one canvas unit covers, and keeps the canvas listed in the
 * scene's UiSystem while it is enabled. UiLayout divides the screen size by this factor, so sizes
 * that are not positive fall back to 1 rather than yield zero or an undefined logarithm.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool BothPositive(glm::vec2 a, glm::vec2 b) {
    return a.x > 0.0f && a.y > 0.0f && b.x > 0.0f && b.y > 0.0f;
}

}  // namespace

float Canvas::ScaleFactor(glm::vec2 screenPixels) const {
    if (scaleMode == CanvasScaleMode::ShortSide)
        return ShortSideScaleFactor(screenPixels, referenceResolution);
    return ScaleFactor(screenPixels, referenceResolution, matchWidthOrHeight);
}

float Canvas::ShortSideScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution) {
    if (!BothPositive(screenPixels, referenceResolution))
        return 1.0f;
    // The same in portrait and landscape: 1080 x 1920 pixels on a 540 x 960 reference give 1080 /
    // 540 = 2, and so do 1920 x 1080.
    return std::min(screenPixels.x, screenPixels.y) /
           std::min(referenceResolution.x, referenceResolution.y);
}

float Canvas::ScaleFactor(glm::vec2 screenPixels, glm::vec2 referenceResolution,
                          float matchWidthOrHeight) {
    if (!BothPositive(screenPixels, referenceResolution))
        return 1.0f;
    float logWidth = std::log2(screenPixels.x / referenceResolution.x);
    float logHeight = std::log2(screenPixels.y / referenceResolution.y);
    // Blending logarithms makes opposite ratios cancel: width ratio 2 and height ratio 0.5 at
    // match 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * Clamp01(matchWidthOrHeight));
}

void Canvas::Reflect(Reflector& r) {
    r.Enum("renderMode", renderMode);
    r.Value("referenceResolution", referenceResolution);
    r.Enum("scaleMode", scaleMode);
    r.Value("matchWidthOrHeight", matchWidthOrHeight);
    r.Value("sortingOrder", sortingOrder);
    r.Require(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f, "referenceResolution",
              "must be positive in both directions");
}

void Canvas::OnEnable() {
    scene().System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // Looks the system up without assuming it exists; if there is none, there is no list to leave.
    if (auto* ui = scene().FindSystem<UiSystem>())
        ui->RemoveCanvas(*this);
}

}  // namespace engine
