#pragma once

namespace engine {

class AssetStore;
class ComponentRegistry;

// Makes the render component classes known to content: MeshRenderer, Camera, Light,
// LineRenderer, ParticleSystem, TextMesh, SpriteRenderer.
void RegisterRenderComponents(ComponentRegistry& registry);

// Declares the render asset kinds with the store: Sprite (sprites/<Name>.png) and Material
// (materials/<Name>.json; the format is described in src/render/RenderAssets.h).
void RegisterRenderAssets(AssetStore& store);

}  // namespace engine
