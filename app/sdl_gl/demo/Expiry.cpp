/*
 * Hands the owning object to its scene for destruction once the armed delay has passed.
 */
#include "Expiry.h"

#include "engine/core/Scene.h"

namespace app {

void Expiry::Expire() {
    scene().Destroy(gameObject());
}

}  // namespace app
