/*
 * Puts the demo's component types into a registry, through which loaded content can create them.
 */
#include "RegisterDemo.h"

#include "BallLauncher.h"
#include "Expiry.h"
#include "engine/content/ComponentRegistry.h"

namespace app {

void RegisterDemoComponents(engine::ComponentRegistry& registry) {
    registry.Register<BallLauncher>();
    registry.Register<Expiry>();
}

}  // namespace app
