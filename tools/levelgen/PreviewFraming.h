#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace levelgen {

// An axis-aligned box in world space; empty until something is added.
struct WorldBounds {
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
    bool empty = true;

    void Add(glm::vec3 point);
    glm::vec3 Center() const { return 0.5f * (low + high); }
    glm::vec3 Size() const { return high - low; }
};

// What a level shows from above: every mesh under `level` but the grass field, which reaches
// far past the track on purpose.
WorldBounds VisibleBounds(const engine::GameObject& level);

// A camera looking straight down on `bounds`, the track's +X running up the picture, placed so
// the whole box fits a picture of `aspect` (width / height) with a small margin.
struct TopView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float farClip = 100.0f;  // past the ground under the box
};
TopView FrameFromAbove(const WorldBounds& bounds, float aspect, float fieldOfViewDegrees);

// The two pictures of a preview: "shots/l0.png" -> "shots/l0-top.png" and "shots/l0-start.png"
// (".png" is added when the name has no extension).
struct PreviewFiles {
    std::string top;
    std::string start;
};
PreviewFiles PreviewFilesFor(const std::string& screenshot);

}  // namespace levelgen
