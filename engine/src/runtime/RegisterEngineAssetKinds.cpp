#include "engine/audio/RegisterAudio.h"
#include "engine/content/AssetStore.h"
#include "engine/mesh/RegisterMesh.h"
#include "engine/render/RegisterRender.h"

namespace engine {

// Each module that owns an asset kind (mesh: meshes; render: materials, sprites, fonts; audio:
// clips) registers it here, beside RegisterEngineComponents.
void RegisterEngineAssetKinds(AssetStore& store) {
    RegisterMeshAssets(store);
    RegisterRenderAssets(store);
    RegisterAudioAssets(store);
}

}  // namespace engine
