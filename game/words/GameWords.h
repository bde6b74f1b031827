#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the game's tag and layer names known to content, so a level may write
// "tag": "Brick" and "layer": "Obstacle" and a misspelt one is a load error. Called by
// RegisterGameComponents.
void RegisterGameWords(engine::ComponentRegistry& registry);

}  // namespace game
