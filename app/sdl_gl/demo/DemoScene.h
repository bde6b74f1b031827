#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/mesh/Mesh.h"

namespace engine {
class Scene;
}

namespace app {

// A scene built in code for the window before the game's content exists: a ground, a wall of
// loose bricks, a launcher that throws a ball at it every second and a half, a particle
// fountain, a 3D title, an aiming line and a small screen UI. Owns the meshes and materials
// the scene uses, so it must outlive the scene's objects.
//
//   app::DemoScene demo;
//   app::RunWindowed(options, [&](engine::Scene& s, const std::string&) { demo.Build(s); return
//   true; });
class DemoScene {
public:
    DemoScene();
    void Build(engine::Scene& scene);

    static constexpr int kWallColumns = 10;
    static constexpr int kWallRows = 8;

private:
    engine::Material& NewMaterial(const char* name, engine::Color color);

    std::vector<std::unique_ptr<engine::Mesh>> _meshes;
    std::vector<std::unique_ptr<engine::Material>> _materials;
};

}  // namespace app
