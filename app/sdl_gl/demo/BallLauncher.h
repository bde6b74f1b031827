#pragma once

#include "engine/core/Component.h"

namespace engine {
struct Material;
struct Mesh;
}  // namespace engine

namespace app {

// The demo's cannon: every `interval` seconds it throws a heavy ball from its position along
// its forward, a little off aim each time (scene.Random()), and removes balls after
// `ballLifetime` seconds.
class BallLauncher : public engine::Component {
    COMPONENT_TYPE(BallLauncher)
public:
    float interval = 1.5f;      // seconds
    float speed = 18.0f;        // metres per second
    float ballLifetime = 6.0f;  // seconds
    float spreadDegrees = 4.0f;
    engine::Mesh* ballMesh = nullptr;
    engine::Material* ballMaterial = nullptr;

    void Start() override;
    void Reflect(engine::Reflector& r) override;
    void Fire();
};

}  // namespace app
