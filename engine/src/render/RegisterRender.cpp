/*
 * Enters the render module's component types and asset kinds in the content system's registries,
 * pairing each asset kind with the loader that builds it. LoadMaterialAsset finds its texture
 * through the store as a Sprite, so textured materials rely on the Sprite kind being registered in
 * the same store.
 */
#include "engine/render/RegisterRender.h"

#include "RenderAssets.h"
#include "engine/content/AssetStore.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>();
    registry.Register<Camera>();
    registry.Register<Light>();
    registry.Register<LineRenderer>();
    registry.Register<ParticleSystem>();
    registry.Register<TextMesh>();
    registry.Register<SpriteRenderer>();
}

void RegisterRenderAssets(AssetStore& store) {
    store.RegisterKind<Sprite>("Sprite", AssetStore::Loader<Sprite>(&LoadSpriteAsset));
    store.RegisterKind<Material>("Material", AssetStore::Loader<Material>(&LoadMaterialAsset));
}

}  // namespace engine
