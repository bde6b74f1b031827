#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A ribbon through a list of points (the aim's predicted path), facing the camera. Colour and
// width run linearly from the first point to the last, by distance along the line.
class LineRenderer : public Component {
    COMPONENT_TYPE(LineRenderer)
public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;  // false: points are in this object's local space
    Color startColor{1.0f};
    Color endColor{1.0f};
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Resizing keeps the capacity, so a line that is rebuilt every frame does not allocate.
    void SetPositionCount(int count) {
        positions.resize(count > 0 ? static_cast<size_t>(count) : 0);
    }
    void SetPosition(int index, glm::vec3 position);  // out-of-range indices are ignored
    glm::vec3 GetPosition(int index) const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _rosterSlot = -1;
};

}  // namespace engine
