#pragma once

#include <memory>

#include "engine/content/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

// Asset loaders of the render module, registered by RegisterRenderAssets.
//
// Sprite "Coin": content/sprites/Coin.png (RGBA, any PNG colour type).
// Material "Brick": content/materials/Brick.json, an object with optional fields
//   "color"        [r, g, b, a] in 0..1 or "#RRGGBB[AA]"   (white)
//   "texture"      a Sprite name                           (none)
//   "transparent"  true for blended, fading surfaces       (false)
//   "emission"     a colour added after lighting           (black)
//   "unlit"        true to skip lighting and shadows       (false)
// Unknown fields and values of the wrong type are errors naming the file and the field.
std::unique_ptr<Sprite> LoadSpriteAsset(const AssetRequest& request);
std::unique_ptr<Material> LoadMaterialAsset(const AssetRequest& request);

}  // namespace engine
