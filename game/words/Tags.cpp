/*
 * Searches the game's tag table row by row and leaves unmatched numbers to the engine.
 */
#include "game/words/Tags.h"

namespace game {

std::string_view TagName(engine::TagId tag) {
    for (const TagEntry& entry : kTagNames) {
        if (static_cast<engine::TagId>(entry.tag) == tag)
            return entry.name;
    }
    return engine::Tags::EngineName(tag);
}

}  // namespace game
