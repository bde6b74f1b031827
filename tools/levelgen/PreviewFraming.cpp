#include "PreviewFraming.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace levelgen {

namespace {

// Room around the box, as a share of the picture, so the track does not touch the edges.
constexpr float kMargin = 1.08f;
// The name the level writer gives the field of grass under the whole level.
constexpr const char* kGrassField = "Grass";

}  // namespace

void WorldBounds::Add(glm::vec3 point) {
    low = empty ? point : glm::min(low, point);
    high = empty ? point : glm::max(high, point);
    empty = false;
}

WorldBounds VisibleBounds(const engine::GameObject& level) {
    WorldBounds bounds;
    std::vector<engine::MeshRenderer*> renderers;
    level.GetComponentsInChildren<engine::MeshRenderer>(renderers);
    for (engine::MeshRenderer* renderer : renderers) {
        if (renderer->gameObject().Name() == kGrassField)
            continue;
        const engine::MeshFilter* filter = renderer->Filter();
        if (!filter || !filter->mesh || filter->mesh->positions.empty())
            continue;
        WorldBounds local;
        for (glm::vec3 p : filter->mesh->positions)
            local.Add(p);
        const glm::mat4& toWorld = renderer->transform().LocalToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1) ? local.high.x : local.low.x,
                              (corner & 2) ? local.high.y : local.low.y,
                              (corner & 4) ? local.high.z : local.low.z);
            bounds.Add(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
        }
    }
    return bounds;
}

TopView FrameFromAbove(const WorldBounds& bounds, float aspect, float fieldOfViewDegrees) {
    const glm::vec3 size = bounds.Size();
    const float halfTan = std::tan(glm::radians(0.5f * fieldOfViewDegrees));
    // The picture's height holds the length along X, its width the breadth along Z.
    const float height =
        kMargin * std::max(0.5f * size.x / halfTan, 0.5f * size.z / (halfTan * aspect));
    const glm::vec3 center = bounds.Center();
    TopView view;
    view.position = glm::vec3(center.x, bounds.high.y + std::max(height, 1.0f), center.z);
    // Pitched straight down, then turned so the picture's up is +X.
    view.rotation = engine::Euler(90.0f, 90.0f, 0.0f);
    view.farClip = view.position.y - bounds.low.y + 10.0f;
    return view;
}

PreviewFiles PreviewFilesFor(const std::string& screenshot) {
    const std::filesystem::path path(screenshot);
    const std::string extension = path.has_extension() ? path.extension().string() : ".png";
    std::filesystem::path stem = path;
    stem.replace_extension();
    return {stem.string() + "-top" + extension, stem.string() + "-start" + extension};
}

}  // namespace levelgen
