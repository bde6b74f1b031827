#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Every cap on what content may ask of the game, in one place (docs/content-format.md lists
// them). Each is far above anything the game's own content needs and far below what would
// exhaust memory or time on a phone; content past one is a load error naming the file.
struct ContentLimits {
    // Checked before any JSON is parsed. The JSON library parses, copies and prints values
    // recursively, so very deep input would overflow the stack: the depth is measured first
    // with a byte scan. The size cap keeps a stray binary or log file from being read whole.
    static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;
    static constexpr int kMaxJsonDepth = 64;  // nested arrays and objects
    // The largest magnitude a float field takes. Nothing in a level is a million metres,
    // metres per second or seconds; past it a float is coarser than 6 cm, so physics and
    // splines stop making sense long before the float itself overflows. A typo such as 1e30
    // is caught here instead.
    static constexpr double kMaxFloatMagnitude = 1e6;

    // Objects one file (a scene, a level, any template) creates, its template instances
    // counted in full. Templates instancing templates multiply: eight of them, ten instances
    // each, would be a hundred million objects. The largest level has about 1,300.
    static constexpr size_t kMaxObjects = 20'000;
    // Components on one object (colliders included): a compound body's colliders are rebuilt
    // together, and no object of the game carries more than five components.
    static constexpr size_t kMaxComponentsPerObject = 64;
    // Colliders one physics body gathers (from its own object and those below it), however
    // they were added; past it a collider is left out with an error line.
    static constexpr size_t kMaxCollidersPerBody = 1'024;
    // Physics bodies one file creates; the largest level has about 400 bricks.
    static constexpr std::string_view kBodyComponent = "Rigidbody";
    static constexpr size_t kMaxBodies = 4'000;
    // Bodies whose centres share one cube of kOverlapCell metres (a brick is 0.5 m across, so
    // two of a real wall never do). Bodies piled into one spot all touch each other: the
    // contacts, and the solver's memory, grow with the square of their number.
    static constexpr float kOverlapCell = 0.1f;
    static constexpr size_t kMaxBodiesAtOneSpot = 4;
    // Parked instances one pool entry builds when its scene loads.
    static constexpr int kMaxPoolPreload = 1'000;
};

}  // namespace engine
