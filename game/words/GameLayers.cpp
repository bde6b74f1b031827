/*
 * Looks a layer number up in the game's table first, then in the engine's names.
 */
#include "game/words/GameLayers.h"

namespace game {

std::string_view LayerName(int layer) {
    for (const LayerEntry& entry : kLayerNames) {
        if (entry.layer == layer)
            return entry.name;
    }
    return engine::Layers::EngineName(layer);
}

}  // namespace game
