#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The scene's directional light, shining along its transform's forward. The renderer uses the
// first enabled one; its ambient colour lights what the sun does not reach.
class Light : public Component {
    COMPONENT_TYPE(Light)
public:
    Color color = Color32(255, 244, 214);
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.8f;   // 0 no darkening, 1 full
    float shadowDistance = 60.0f;  // world units from the camera that receive shadows
    Color ambientColor = Color32(110, 118, 135);

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _rosterSlot = -1;
};

}  // namespace engine
