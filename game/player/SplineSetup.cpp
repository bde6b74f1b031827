/*
 * Turns the markers found under a hierarchy root into the control points of a spline.
 * ApplyEditorSwitch picks the root and the target spline and hands them to Build, which works only
 * on its arguments and so needs no component instance. Both log an error and return 0 when
 * something they need is lacking.
 */
#include "game/player/SplineSetup.h"

#include <vector>

#include "engine/content/Reflector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineComputer.h"
#include "game/player/SPoint.h"

namespace game {

int SplineSetup::Build(const engine::Transform& markerRoot, engine::SplineComputer& spline,
                       engine::Transform* stopFiring) {
    std::vector<SPoint*> markers;
    markerRoot.gameObject().GetComponentsInChildren(markers);
    const int n = static_cast<int>(markers.size());
    if (n < kStopFiringFromEnd) {
        engine::Log::Error("SplineSetup under '", markerRoot.gameObject().Name(),
                           "': needs at least ", kStopFiringFromEnd,
                           " active SPoint markers, found ", n, "; the track was not rebuilt");
        return 0;
    }

    std::vector<engine::SplinePoint> points;
    points.reserve(markers.size());
    for (const SPoint* marker : markers)
        points.push_back({marker->transform().Position(), engine::kUp, 1.0f});

    if (stopFiring) {
        // With five markers this reads index 2; the count check above keeps the index from going
        // negative.
        glm::vec3 p = points[n - kStopFiringFromEnd].position;
        stopFiring->SetPosition({p.x + kStopFiringShiftX, p.y, p.z});
    }
    // Gives the points away, so the stop marker has to be placed before this.
    spline.SetPoints(std::move(points));
    return n;
}

int SplineSetup::ApplyEditorSwitch() {
    if (!buildSpline)
        return 0;
    // Cleared ahead of the checks, so a failed build also uses up the request.
    buildSpline = false;
    auto* spline = GetComponent<engine::SplineComputer>();
    if (!spline) {
        engine::Log::Error("SplineSetup on '", gameObject().Name(),
                           "': the object has no SplineComputer to build");
        return 0;
    }
    const engine::Transform* parent = transform().Parent();
    return Build(parent ? *parent : transform(), *spline, stopFiring.Get());
}

void SplineSetup::Reflect(engine::Reflector& r) {
    r.Link("stopFiring", stopFiring);
    r.Value("buildSpline", buildSpline);
}

}  // namespace game
