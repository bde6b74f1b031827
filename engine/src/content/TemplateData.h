#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Tags.h"

// The parsed form of a content file, shared by the parser, the checker and the builder.
namespace engine::content_detail {

// Content file names are shared by every field written in that file.
using FileLabel = std::shared_ptr<const std::string>;

// One component field as a file wrote it, before the component's Reflect has seen it.
struct FieldSource {
    std::string name;
    nlohmann::json value;
    // Links in the value are paths from the top of the file that wrote it: that top is `up`
    // levels above the owning object. The count survives when the tree is copied into another
    // file as a template instance, which is why it is relative.
    int up = 0;
    FileLabel file;
};

// Checked field values, ready to be assigned at every instantiation.
struct LinkTarget {
    int node = -1;
};
struct LinkListTarget {
    std::vector<int> nodes;
};
struct HandlerBinding {
    int node = -1;
    std::string component;  // empty: the first component of the target declaring the method
    std::string method;
    bool hasArg = false;
    int32_t arg = 0;
};
struct HandlerTarget {
    std::vector<HandlerBinding> bindings;
};
struct AssetRef {
    void* asset = nullptr;
};
struct AssetListRef {
    std::vector<void*> assets;
};

using FieldData = std::variant<bool, int32_t, float, double, std::string, glm::vec2, glm::vec3,
                               glm::vec4, glm::quat, std::vector<float>, std::vector<int32_t>,
                               std::vector<glm::vec3>, std::vector<std::string>, LayerMask,
                               LinkTarget, LinkListTarget, HandlerTarget, AssetRef, AssetListRef>;

struct FieldValue {
    std::string name;
    FieldData data;
};

struct ComponentData {
    const ComponentType* type = nullptr;
    FileLabel file;                    // where the component entry was written
    std::vector<FieldSource> sources;  // as written; kept so the tree can be re-checked when it
                                       // is instanced, with overrides, in another file
    std::vector<FieldValue> values;    // checked, in the order Reflect declares them
    bool enabled = true;               // "enabled": false builds the component switched off
};

struct NodeData {
    std::string name;
    TagId tag = Tags::kUntagged;
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int parent = -1;
    std::vector<int> children;
    std::vector<ComponentData> components;
};

struct TemplateData {
    std::string name;  // asset name ("templates/Gate"), or the scene file's label
    FileLabel file;
    // True for a scene file: node 0 is then the file's top, not an object, and its children
    // are the scene's root objects.
    bool sceneTop = false;
    std::vector<NodeData> nodes;  // depth first, parents before children; node 0 is the top
    // The chain of template instances the most objects come through, outermost first
    // ("templates/Wall", "templates/Brick"), and the objects of its first instance: what an
    // error over the object cap names.
    std::vector<std::string> largestInstanceChain;
    size_t largestInstanceObjects = 0;
};

// The path of a node from the file's top, root name first ("Level0/Structures/Wall1"); a scene
// top is left out, so a scene's objects start with their own names.
std::string ObjectPath(const TemplateData& data, int node);
// The node at `path` below `base` ("Barrel/Muzzle"; "" is `base` itself), or -1. Each step takes
// the first child of that name, in child order.
int FindByPath(const std::vector<NodeData>& nodes, int base, std::string_view path);
// Why `path` below `base` does not name one object for sure: the first step where more than
// one child has that step's name ("Level0 has 2 children named 'Track'"), or empty when every
// step is unique. FindByPath would silently take the first; links and override paths must not.
std::string PathAmbiguity(const TemplateData& data, int base, std::string_view path);
// The node `up` levels above `node` (stops at the top).
int Ancestor(const std::vector<NodeData>& nodes, int node, int up);
// Levels between the node and the top (0 for the top).
int Depth(const std::vector<NodeData>& nodes, int node);

}  // namespace engine::content_detail
