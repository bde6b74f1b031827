/*
 * Gathers what a scene shows into one RenderFrame of lists for drawing. BuildRenderFrame picks a
 * camera and a light, fills their views, then runs the collectors over the rosters in RenderWorld
 * and the particle simulation. The camera view has to come first, because the shadow box and the
 * depths are worked out from it. The collectors empty their lists before refilling them, so the
 * same frame object can be reused. Transparent meshes, sprites and texts are sorted far to near at
 * the end.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipSpace.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// A renderer without a material still shows up, in a neutral grey.
constexpr Color kNoMaterialColor{0.75f, 0.75f, 0.75f, 1.0f};

// Batches whose key stopped being drawn are kept (with their capacity) so an effect that comes
// and goes does not allocate each time; past this many, the empty ones are dropped.
constexpr size_t kMaxIdleBatches = 64;

void FillCamera(const Camera* camera, const Input& input, CameraView& view) {
    // Starts from defaults so nothing from the last frame remains; the screen size is set even
    // without a camera.
    view = CameraView{};
    view.screenWidth = input.screenWidth;
    view.screenHeight = input.screenHeight;
    if (!camera)
        return;
    const Transform& t = camera->transform();
    view.valid = true;
    view.eyeFromWorld = camera->EyeFromWorldMatrix();
    view.clipFromEye = camera->ClipFromEyeMatrix();
    // Applied right to left: world to eye, then eye to clip.
    view.clipFromWorld = view.clipFromEye * view.eyeFromWorld;
    view.position = t.Position();
    view.forward = t.Forward();
    view.right = t.Right();
    view.up = t.Up();
    view.clearColor = camera->clearColor;
    view.fogStart = camera->fogStart;
    // Fog has no end distance of its own; it ends at the far plane.
    view.fogEnd = camera->farClipPlane;
}

void FillLight(const Light* light, const Camera* camera, LightView& view,
               const CameraView& cameraView) {
    view = LightView{};
    if (!light)
        return;
    const Transform& t = light->transform();
    view.valid = true;
    view.direction = glm::normalize(t.Forward());
    view.color = light->color;
    view.intensity = light->intensity;
    view.ambient = light->ambientColor;
    // The box is fitted to the camera's view, so without a camera there are no shadows; this test
    // also guards the pointer used below.
    view.shadows = light->shadows && camera != nullptr;
    view.shadowStrength = Clamp01(light->shadowStrength);
    if (view.shadows) {
        // Shadows are not fitted past the far plane: a distance of 80 with a far plane of 50 uses
        // 50.
        view.shadowClipFromWorld = FitShadowBox(
            cameraView, camera->fieldOfView, camera->nearClipPlane,
            std::min(light->shadowDistance, camera->farClipPlane), t.Rotation(), kShadowMapSize);
    }
}

// The camera tagged "MainCamera" when there is one, otherwise any enabled camera (scenes
// normally have exactly one).
const Camera* PickCamera(const RenderWorld& world) {
    for (size_t i = 0; i < world.cameras.Size(); ++i) {
        if (world.cameras[i]->gameObject().CompareTag(Tags::kMainCamera))
            return world.cameras[i];
    }
    return world.cameras.Size() > 0 ? world.cameras[0] : nullptr;
}

// When neighbours in the roster share a key, hint spares the search. The returned reference holds
// only until the next batch is added, which may move the vector's contents.
MeshBatch& BatchFor(std::vector<MeshBatch>& batches, const MeshBatchKey& key, size_t& hint) {
    if (hint < batches.size() && batches[hint].key == key)
        return batches[hint];
    for (size_t i = 0; i < batches.size(); ++i) {
        if (batches[i].key == key) {
            hint = i;
            return batches[i];
        }
    }
    batches.push_back(MeshBatch{key, {}});
    hint = batches.size() - 1;
    return batches.back();
}

// Distance along the view direction, not straight-line distance; it is negative behind the camera.
float DepthOf(const CameraView& camera, glm::vec3 position) {
    return glm::dot(position - camera.position, camera.forward);
}

void CollectMeshes(const RenderWorld& world, RenderFrame& frame) {
    for (MeshBatch& b : frame.opaqueBatches)
        b.instances.clear();
    frame.transparentMeshes.clear();
    size_t hint = 0;
    for (size_t i = 0; i < world.meshRenderers.Size(); ++i) {
        MeshRenderer& r = *world.meshRenderers[i];
        const MeshFilter* filter = r.Filter();
        if (!filter || !filter->mesh)
            continue;
        const Material* m = r.ActiveMaterial();
        // Instances drawn together must agree on these. Colour and emission travel with each
        // instance, so materials that differ only there share a batch.
        MeshBatchKey key{filter->mesh, m ? m->texture : nullptr, m && m->unlit, r.castShadows};
        MeshInstance instance;
        instance.model = r.transform().LocalToWorld();
        instance.color = m ? m->color : kNoMaterialColor;
        // The fourth part carries receiveShadows as 1 or 0, which keeps it out of the key.
        instance.emission =
            glm::vec4(m ? glm::vec3(m->emission) : glm::vec3(0.0f), r.receiveShadows ? 1.0f : 0.0f);
        if (m && m->transparent) {
            // Column 3 of the matrix is the object's origin in the world, so a mesh is sorted by
            // its origin, not its nearest point.
            float depth = DepthOf(frame.camera, glm::vec3(instance.model[3]));
            frame.transparentMeshes.push_back({key, instance, depth});
        } else {
            BatchFor(frame.opaqueBatches, key, hint).instances.push_back(instance);
        }
    }
    // Runs after filling, so batches used in this frame survive even past the limit: of 70 with 10
    // empty, 60 remain.
    if (frame.opaqueBatches.size() > kMaxIdleBatches) {
        std::erase_if(frame.opaqueBatches, [](const MeshBatch& b) { return b.instances.empty(); });
    }
}

void CollectLines(const RenderWorld& world, RenderFrame& frame) {
    frame.linePoints.clear();
    frame.lines.clear();
    for (size_t i = 0; i < world.lines.Size(); ++i) {
        const LineRenderer& l = *world.lines[i];
        // A line needs two points to have a segment.
        if (l.positions.size() < 2)
            continue;
        // The start index is taken before the points are appended to the list all strips share.
        LineStrip strip{static_cast<uint32_t>(frame.linePoints.size()),
                        static_cast<uint32_t>(l.positions.size()),
                        l.startColor,
                        l.endColor,
                        l.startWidth,
                        l.endWidth};
        if (l.useWorldSpace) {
            frame.linePoints.insert(frame.linePoints.end(), l.positions.begin(), l.positions.end());
        } else {
            const glm::mat4& toWorld = l.transform().LocalToWorld();
            for (glm::vec3 p : l.positions)
                frame.linePoints.emplace_back(toWorld * glm::vec4(p, 1.0f));
        }
        frame.lines.push_back(strip);
    }
}

void CollectParticles(const ParticleSimulation* simulation, RenderFrame& frame) {
    frame.particles.clear();
    frame.particleRuns.clear();
    if (!simulation)
        return;
    for (size_t i = 0; i < simulation->Count(); ++i) {
        const ParticleSystem& ps = *simulation->At(i);
        if (ps.ParticleCount() == 0)
            continue;
        const Sprite* texture = ps.material ? ps.material->texture : nullptr;
        Color tint = ps.material ? ps.material->color : Color(1.0f);
        auto first = static_cast<uint32_t>(frame.particles.size());
        for (const Particle& p : ps.Particles()) {
            frame.particles.push_back({p.position, p.size, ps.ColorOf(p) * tint});
        }
        auto count = static_cast<uint32_t>(frame.particles.size()) - first;
        // Only the latest run is compared, which keeps roster order: textures A, A, B with 10, 5
        // and 8 particles give A from 0 for 15, then B from 15 for 8.
        if (!frame.particleRuns.empty() && frame.particleRuns.back().texture == texture) {
            frame.particleRuns.back().count += count;
        } else {
            frame.particleRuns.push_back({texture, first, count});
        }
    }
}

void CollectSpritesAndTexts(const RenderWorld& world, RenderFrame& frame) {
    frame.sprites.clear();
    for (size_t i = 0; i < world.sprites.Size(); ++i) {
        const SpriteRenderer& s = *world.sprites[i];
        if (!s.sprite)
            continue;
        const glm::mat4& model = s.transform().LocalToWorld();
        frame.sprites.push_back({model, s.sprite, s.color, s.Size(), s.flipX, s.flipY,
                                 DepthOf(frame.camera, glm::vec3(model[3]))});
    }
    frame.texts.clear();
    for (size_t i = 0; i < world.texts.Size(); ++i) {
        const TextMesh& t = *world.texts[i];
        if (t.text.empty() || t.color.w <= 0.0f)
            continue;
        const glm::mat4& model = t.transform().LocalToWorld();
        frame.texts.push_back({model, t.text, t.color, t.EmSize(), t.lineSpacing, t.anchor,
                               t.alignment, DepthOf(frame.camera, glm::vec3(model[3]))});
    }
}

template <class T>
void SortFarToNear(std::vector<T>& items) {
    // Farther items come first so nearer ones blend over them; items of equal depth have no fixed
    // order.
    std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.depth > b.depth; });
}

}  // namespace

size_t RenderFrame::OpaqueInstanceCount() const {
    size_t n = 0;
    for (const MeshBatch& b : opaqueBatches)
        n += b.instances.size();
    return n;
}

size_t RenderFrame::NonEmptyBatchCount() const {
    // Batches kept empty for reuse are not counted.
    return static_cast<size_t>(
        std::count_if(opaqueBatches.begin(), opaqueBatches.end(),
                      [](const MeshBatch& b) { return !b.instances.empty(); }));
}

void BuildRenderFrame(Scene& scene, RenderFrame& frame) {
    const RenderWorld& world = scene.System<RenderWorld>();
    const Camera* camera = PickCamera(world);
    const Light* light = world.lights.Size() > 0 ? world.lights[0] : nullptr;
    FillCamera(camera, scene.Input(), frame.camera);
    FillLight(light, camera, frame.light, frame.camera);
    CollectMeshes(world, frame);
    CollectLines(world, frame);
    // A null simulation is accepted, and CollectParticles then leaves the particle lists empty.
    CollectParticles(scene.FindSystem<ParticleSimulation>(), frame);
    CollectSpritesAndTexts(world, frame);
    SortFarToNear(frame.transparentMeshes);
    SortFarToNear(frame.sprites);
    SortFarToNear(frame.texts);
}

}  // namespace engine
