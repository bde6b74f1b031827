/*
 * Copies the rows of the game's tag and layer tables into the registry, so a row added to either
 * table needs no change here.
 */
#include "game/words/GameWords.h"

#include "engine/content/ComponentRegistry.h"
#include "game/words/GameLayers.h"
#include "game/words/Tags.h"

namespace game {

void RegisterGameWords(engine::ComponentRegistry& registry) {
    for (const TagEntry& entry : kTagNames)
        registry.TagTable().Register(static_cast<engine::TagId>(entry.tag), entry.name);
    for (const LayerEntry& entry : kLayerNames)
        registry.LayerTable().Register(entry.layer, entry.name);
}

}  // namespace game
