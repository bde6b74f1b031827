#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes every game component class known to content by its class name ("GameController",
// "Player"), with the game's tag and layer names. Call it once, beside
// engine::RegisterEngineComponents, before loading content.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
