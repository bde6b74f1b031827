/*
 * Registers the mesh component, and the Mesh asset kind together with the built-in shapes.
 */
#include "engine/mesh/RegisterMesh.h"

#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/mesh/BuiltinMeshes.h"
#include "engine/mesh/MeshFilter.h"

namespace engine {

void RegisterMeshComponents(ComponentRegistry& registry) {
    registry.Register<MeshFilter>();
}

void RegisterMeshAssets(AssetStore& store) {
    store.RegisterKind<Mesh>("Mesh");
    for (auto& mesh : MakeBuiltinMeshes()) {
        // Copied out first, because the call below gives the mesh itself away.
        std::string name = mesh->name;
        store.Add<Mesh>(std::move(name), std::move(mesh));
    }
}

}  // namespace engine
