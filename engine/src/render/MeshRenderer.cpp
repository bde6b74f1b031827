/*
 * Ties a mesh's material and shadow settings to RenderWorld's roster while enabled. CollectMeshes
 * asks Filter for the mesh and skips the renderer when there is none.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Reflector.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Material& MeshRenderer::MaterialInstance() {
    if (!_ownMaterial) {
        // Copied once, on the first call, so later changes to sharedMaterial do not reach this
        // copy.
        _ownMaterial = sharedMaterial ? std::make_unique<Material>(*sharedMaterial)
                                      : std::make_unique<Material>();
        _ownMaterial->name += " (instance)";
    }
    return *_ownMaterial;
}

const MeshFilter* MeshRenderer::Filter() {
    // The cached reference is tried first, which spares a component search on each frame.
    if (MeshFilter* f = _filter.Get())
        return f;
    // Not found yet (the filter may be added after the renderer) or gone: look again.
    if (MeshFilter* f = GetComponent<MeshFilter>()) {
        _filter = Ref<MeshFilter>(f);
        return f;
    }
    return nullptr;
}

void MeshRenderer::Reflect(Reflector& r) {
    r.Asset("material", sharedMaterial);
    r.Value("castShadows", castShadows);
    r.Value("receiveShadows", receiveShadows);
}

void MeshRenderer::OnEnable() {
    scene().System<RenderWorld>().meshRenderers.Add(this, _rosterSlot);
}

void MeshRenderer::OnDisable() {
    scene().System<RenderWorld>().meshRenderers.Remove(_rosterSlot);
}

}  // namespace engine
