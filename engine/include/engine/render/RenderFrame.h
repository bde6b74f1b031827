#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

namespace engine {

class Scene;
struct Mesh;
struct Sprite;

// What one frame of the 3D scene looks like, as plain values: built from a scene by
// BuildRenderFrame once per frame and drawn by the frontend, which needs nothing else from
// the scene. Lists keep their capacity from frame to frame, so a steady scene builds its
// frame without allocating. Pointers (meshes, sprites, texts) stay valid until the scene
// next changes, i.e. for the draw that follows.

// Everything that needs the same GL state and buffers, drawn with one instanced call.
struct MeshBatchKey {
    const Mesh* mesh = nullptr;
    const Sprite* texture = nullptr;
    bool unlit = false;
    bool castShadows = true;
    friend bool operator==(const MeshBatchKey&, const MeshBatchKey&) = default;
};

// One drawn copy of a mesh. emission.a carries receive-shadows (1 or 0).
struct MeshInstance {
    glm::mat4 model{1.0f};
    Color color{1.0f};
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
};

struct MeshBatch {
    MeshBatchKey key;
    std::vector<MeshInstance> instances;  // may be empty: the batch is then skipped
};

// A blended mesh instance, drawn after the opaque ones from far to near.
struct SortedMeshInstance {
    MeshBatchKey key;
    MeshInstance instance;
    float depth = 0.0f;  // distance along the camera's forward
};

// A line's points are linePoints[firstPoint .. firstPoint + pointCount), in world space.
struct LineStrip {
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
    Color startColor{1.0f};
    Color endColor{1.0f};
    float startWidth = 0.1f;
    float endWidth = 0.1f;
};

struct ParticleBillboard {
    glm::vec3 position{0.0f};
    float size = 1.0f;  // world units across
    Color color{1.0f};
};

// Consecutive billboards that share a texture (null: a soft round dot).
struct ParticleRun {
    const Sprite* texture = nullptr;
    uint32_t first = 0;
    uint32_t count = 0;
};

struct TextItem {
    glm::mat4 model{1.0f};
    std::string_view text;  // points into the TextMesh
    Color color{1.0f};
    float emSize = 1.0f;  // the font size in world units, before `model`
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float depth = 0.0f;
};

struct SpriteItem {
    glm::mat4 model{1.0f};
    const Sprite* sprite = nullptr;
    Color color{1.0f};
    glm::vec2 size{1.0f};  // world units before `model`
    bool flipX = false;
    bool flipY = false;
    float depth = 0.0f;
};

struct CameraView {
    bool valid = false;  // false: no enabled camera; only the clear colour is drawn
    glm::mat4 eyeFromWorld{1.0f};
    glm::mat4 clipFromEye{1.0f};
    glm::mat4 clipFromWorld{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};  // also the fog's colour
    float fogStart = 0.0f;  // distance fog from here to fogEnd; none when fogStart >= fogEnd
    float fogEnd = 0.0f;
    int screenWidth = 0;  // pixels
    int screenHeight = 0;
};

struct LightView {
    bool valid = false;  // false: surfaces show their colour under ambient light only
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    Color color{1.0f};
    float intensity = 1.0f;
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
    bool shadows = false;
    float shadowStrength = 1.0f;
    glm::mat4 shadowClipFromWorld{1.0f};  // world -> the shadow map's clip space
};

// The shadow map's size in texels (square); the frame's shadow box is snapped to its texels so
// shadows do not shimmer while the camera moves.
constexpr int kShadowMapSize = 2048;

struct RenderFrame {
    CameraView camera;
    LightView light;
    std::vector<MeshBatch> opaqueBatches;
    std::vector<SortedMeshInstance> transparentMeshes;  // far to near
    std::vector<glm::vec3> linePoints;
    std::vector<LineStrip> lines;
    std::vector<ParticleBillboard> particles;
    std::vector<ParticleRun> particleRuns;
    std::vector<SpriteItem> sprites;  // far to near
    std::vector<TextItem> texts;      // far to near

    size_t OpaqueInstanceCount() const;
    size_t NonEmptyBatchCount() const;
};

// Fills `frame` from the scene's enabled render components (see RenderWorld) and particle
// systems, for a screen of scene.Input() size. Reuses the frame's lists.
void BuildRenderFrame(Scene& scene, RenderFrame& frame);

}  // namespace engine
