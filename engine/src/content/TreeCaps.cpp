/*
 * Walks a parsed tree once and adds an error for each object with too many components, for the
 * first grid cell that holds too many bodies, and for too many bodies in total. A node's world
 * matrix is built from its parent's, so the walk needs parents to stand before their children in
 * the node list. The position in that matrix picks the cell where the body is counted.
 */
#include "content/TreeCaps.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/content/ContentLimits.h"

namespace engine::content_detail {

namespace {

// Stops at the first match, so a node with two body components still counts as one body.
bool HasBody(const NodeData& node) {
    for (const ComponentData& c : node.components) {
        if (c.type && c.type->name == ContentLimits::kBodyComponent)
            return true;
    }
    return false;
}

// The cube of kOverlapCell metres a point lies in, packed into one key (21 bits an axis covers
// the float fields' whole range of a million metres at this cell size).
uint64_t CellKey(glm::vec3 p) {
    // floor keeps the cells equally wide on both sides of zero; truncation would merge the two
    // around it. The mask keeps the low 21 bits, so cell -1 becomes 2097151.
    auto axis = [](float v) {
        const auto cell = static_cast<int64_t>(std::floor(v / ContentLimits::kOverlapCell));
        return static_cast<uint64_t>(cell) & ((uint64_t{1} << 21) - 1);
    };
    return axis(p.x) << 42 | axis(p.y) << 21 | axis(p.z);
}

// Centimetres are enough to find the spot.
std::string Number(float v) {
    // to_string writes six decimals: 1.5 gives "1.500000" and ends as "1.5", while 100 gives
    // "100.000000", then "100." and "100". The point stops the erasing before it reaches the zeros
    // of the whole part.
    std::string text = std::to_string(std::round(v * 100.0f) / 100.0f);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

std::string Describe(glm::vec3 p) {
    return "[" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + "]";
}

}  // namespace

bool CheckTreeCaps(LoadContext& ctx, const TemplateData& data) {
    const size_t errorsBefore = ctx.errors.Count();
    // Parents come before their children, so each world transform is ready when needed.
    std::vector<glm::mat4> world(data.nodes.size(), glm::mat4(1.0f));
    std::unordered_map<uint64_t, size_t> bodiesInCell;
    size_t bodies = 0;
    bool pileReported = false;
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        const NodeData& node = data.nodes[i];
        const int index = static_cast<int>(i);
        if (node.components.size() > ContentLimits::kMaxComponentsPerObject) {
            ctx.errors.Add(*data.file, ObjectPath(data, index), "components",
                           std::to_string(node.components.size()) + " components, more than the " +
                               std::to_string(ContentLimits::kMaxComponentsPerObject) +
                               " one object may carry");
        }
        if (i == 0 && data.sceneTop)
            continue;  // the top of a scene file is no object and has no transform
        glm::mat4 local = glm::translate(glm::mat4(1.0f), node.position) *
                          glm::mat4_cast(node.rotation) * glm::scale(glm::mat4(1.0f), node.scale);
        // The top of a scene keeps its identity matrix, so the objects under it get their local
        // transform as their world transform.
        world[i] = node.parent >= 0 ? world[static_cast<size_t>(node.parent)] * local : local;
        if (!HasBody(node))
            continue;
        ++bodies;
        const glm::vec3 at(world[i][3]);
        // The count comes first in the condition, so it goes on after the one report. With a cap
        // of N, body N + 1 in a cell triggers it.
        if (++bodiesInCell[CellKey(at)] > ContentLimits::kMaxBodiesAtOneSpot && !pileReported) {
            pileReported = true;
            ctx.errors.Add(*data.file, ObjectPath(data, index), "position",
                           "more than " + std::to_string(ContentLimits::kMaxBodiesAtOneSpot) +
                               " bodies in one " + Number(ContentLimits::kOverlapCell) +
                               " m cube, at " + Describe(at) +
                               " (bodies piled on one spot all collide with each other)");
        }
    }
    if (bodies > ContentLimits::kMaxBodies) {
        const int root = data.sceneTop ? -1 : 0;
        ctx.errors.Add(*data.file, root >= 0 ? ObjectPath(data, root) : std::string(), "",
                       std::to_string(bodies) + " physics bodies (" +
                           std::string(ContentLimits::kBodyComponent) +
                           " components), more than the " +
                           std::to_string(ContentLimits::kMaxBodies) + " one file may create");
    }
    // The context may already hold errors from earlier steps, so only growth counts as failure.
    return ctx.errors.Count() == errorsBefore;
}

}  // namespace engine::content_detail
