#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

// The demo scene's own component classes (the ball launcher and its timed clean-up), for
// content/scenes/Demo.json.
void RegisterDemoComponents(engine::ComponentRegistry& registry);

}  // namespace app
