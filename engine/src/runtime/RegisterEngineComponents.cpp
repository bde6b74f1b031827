/*
 * Passes one component registry to seven module functions in turn, from physics to pool, so that a
 * caller needs a single call to have the components of all of them registered.
 */
#include "engine/audio/RegisterAudio.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/mesh/RegisterMesh.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/pool/RegisterPool.h"
#include "engine/render/RegisterRender.h"
#include "engine/spline/RegisterSpline.h"
#include "engine/ui/RegisterUi.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterPhysicsComponents(registry);
    RegisterMeshComponents(registry);
    RegisterRenderComponents(registry);
    RegisterSplineComponents(registry);
    RegisterUiComponents(registry);
    RegisterAudioComponents(registry);
    RegisterPoolComponents(registry);
}

}  // namespace engine
