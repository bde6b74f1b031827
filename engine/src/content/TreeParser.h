#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/LoadContext.h"
#include "content/TemplateData.h"

namespace engine::content_detail {

// Reads the JSON of one content file into an object tree: names, tags, layers, transforms,
// component entries (their fields kept as written, for the checker) and children, with every
// template instance expanded in place and its overrides applied. Problems go to the context's
// errors; a tree with errors must not be built.
class TreeParser {
public:
    TreeParser(LoadContext& ctx, TemplateData& data) : _ctx(ctx), _data(data) {}

    // A template file: one object, the tree's root.
    void ParseTemplateFile(const nlohmann::json& doc);
    // A scene file: {"objects": [...]}, the scene's root objects under a top that is not built.
    void ParseSceneFile(const nlohmann::json& doc);

private:
    enum class Body { Plain, Instance, Patch };

    int ParseObject(const nlohmann::json& j, int parent, const std::string& where);
    int ExpandInstance(const nlohmann::json& j, int parent, const std::string& where);
    int CopyTree(const TemplateData& source, int parent);
    void ApplyBody(int node, const nlohmann::json& j, Body body);
    // Applies one object key; false for a key objects do not have.
    bool ApplyKey(int node, const std::string& key, const nlohmann::json& value, Body body);
    void ApplyComponents(int node, const nlohmann::json& list, bool merge);
    void ApplyOverrides(int root, const nlohmann::json& overrides, std::string_view templateName);
    int AddNode(int parent);
    // False, with one error, when `more` objects would take the file over the object cap.
    bool RoomFor(size_t more, int parent, const std::string& field, const std::string& instance,
                 const TemplateData* source);
    void Flatten();

    NodeData& Node(int index) { return _data.nodes[static_cast<size_t>(index)]; }
    void Error(int node, std::string_view field, std::string message);

    LoadContext& _ctx;
    TemplateData& _data;
    bool _overObjectCap = false;  // reported once; the rest of the file is skipped
};

}  // namespace engine::content_detail
