#pragma once

namespace engine {

class AssetStore;
class ComponentRegistry;

// Makes MeshFilter known to content.
void RegisterMeshComponents(ComponentRegistry& registry);

// Declares the Mesh asset kind with the store and adds the built-in meshes by name ("Cube",
// "Sphere", "Cylinder", "Plane", "Quad", "Coin").
void RegisterMeshAssets(AssetStore& store);

}  // namespace engine
