#pragma once

#include <string_view>

#include "engine/core/Tags.h"

namespace game {

// The game's tags. Content writes the names ("tag": "Brick"); the loader turns them into these
// numbers once, so frame code compares numbers: `other.CompareTag(Tag::Brick)`.
enum class Tag : engine::TagId {
    Brick = engine::Tags::kFirstGameTag,  // standing and loose bricks
    Ground,                               // surfaces where balls come to rest
    LevelStart,                           // the start line trigger
    LevelEnd,                             // the finish trigger
    StopFiring,                           // the marker after which the cannon holds fire
    Turn,                                 // a bend of the track the camera swings through
    Gate,                                 // a gate's trigger
    PowerBox,                             // a power box's trigger
};

struct TagEntry {
    Tag tag;
    std::string_view name;
};

// Every game tag with the name content writes for it, in enumeration order.
inline constexpr TagEntry kTagNames[] = {
    {Tag::Brick, "Brick"},       {Tag::Ground, "Ground"},         {Tag::LevelStart, "LevelStart"},
    {Tag::LevelEnd, "LevelEnd"}, {Tag::StopFiring, "StopFiring"}, {Tag::Turn, "Turn"},
    {Tag::Gate, "Gate"},         {Tag::PowerBox, "PowerBox"},
};

// The content name of a tag number, the engine's own tags included ("" when unknown): for
// messages, never for comparing.
std::string_view TagName(engine::TagId tag);
inline std::string_view TagName(Tag tag) {
    return TagName(static_cast<engine::TagId>(tag));
}

}  // namespace game
