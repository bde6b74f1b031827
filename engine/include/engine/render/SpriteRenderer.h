#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Sprite;

// A picture on a quad in the object's XY plane, facing -Z, centred on the object, sized
// sprite pixels / pixelsPerUnit world units. Always blended and sorted with other
// transparent things.
class SpriteRenderer : public Component {
    COMPONENT_TYPE(SpriteRenderer)
public:
    Sprite* sprite = nullptr;  // nothing is drawn while null
    Color color{1.0f};
    bool flipX = false;
    bool flipY = false;

    glm::vec2 Size() const;  // world units before the transform's scale

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _rosterSlot = -1;
};

}  // namespace engine
