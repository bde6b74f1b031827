#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SpriteCanvas.h"

namespace assetgen {

// One picture of the game: its file name under content/sprites (without ".png"), its size in
// pixels and how to paint it.
struct SpriteRecipe {
    std::string name;
    int width;
    int height;
    std::function<void(SpriteCanvas&)> paint;
};

// Every sprite the game's content names: flat white shapes that widgets tint (panels,
// buttons, bars, knobs, stars, icons), the emoji faces and rays of the end screen, the gate
// signs, and the soft blobs and decals of particles and materials. Rounded panels are drawn
// at the aspect of the widget that shows them, since widgets stretch their sprite.
std::vector<SpriteRecipe> GameSprites();

}  // namespace assetgen
