#pragma once

#include "engine/core/Component.h"
#include "engine/mesh/Mesh.h"

namespace engine {

// Says which mesh an object shows (drawn by its MeshRenderer, used by a MeshCollider).
class MeshFilter : public Component {
    COMPONENT_TYPE(MeshFilter)
public:
    Mesh* mesh = nullptr;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
