#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/mesh/MeshFilter.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object with a material. Renderers that share a
// mesh and a material kind (texture, unlit, shadow casting) are drawn together as one
// instanced batch, whatever their colours.
class MeshRenderer : public Component {
    COMPONENT_TYPE(MeshRenderer)
public:
    Material* sharedMaterial = nullptr;  // content: "material" (asset name)
    bool castShadows = true;
    bool receiveShadows = true;

    // The material this renderer draws with: its own copy once MaterialInstance() was called,
    // otherwise the shared one (null draws the renderer's default grey).
    const Material* ActiveMaterial() const {
        return _ownMaterial ? _ownMaterial.get() : sharedMaterial;
    }
    // A private copy of the shared material, made on first use, so one renderer can change
    // colour or fade without touching every other user of the asset. Setting sharedMaterial
    // afterwards does not drop the copy; ReleaseMaterialInstance() does.
    Material& MaterialInstance();
    void ReleaseMaterialInstance() { _ownMaterial.reset(); }

    // The MeshFilter on the same object (looked up once and remembered; null if none).
    const MeshFilter* Filter();

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<Material> _ownMaterial;
    Ref<MeshFilter> _filter;
    int _rosterSlot = -1;
};

}  // namespace engine
