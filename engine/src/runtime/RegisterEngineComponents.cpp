#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& /*registry*/) {}

}  // namespace engine
