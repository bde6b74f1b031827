#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"
#include "engine/render/ComponentRoster.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;

// The enabled render components of a scene, kept up to date by their OnEnable/OnDisable, so
// building a frame touches only what is drawn. Reached by scene.System<RenderWorld>().
class RenderWorld : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::kRender;  // see SystemOrder.h

    explicit RenderWorld(Scene& /*scene*/) {}

    ComponentRoster<MeshRenderer> meshRenderers;
    ComponentRoster<Camera> cameras;
    ComponentRoster<Light> lights;
    ComponentRoster<LineRenderer> lines;
    ComponentRoster<TextMesh> texts;
    ComponentRoster<SpriteRenderer> sprites;
};

}  // namespace engine
