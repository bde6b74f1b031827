/*
 * Holds one checked object tree and creates copies of it in scenes. The ways to make a copy differ
 * only in the Placement they hand to InstantiateTree, and each returns the first object of the
 * result, the root.
 */
#include "engine/content/Template.h"

#include "content/TemplateData.h"
#include "content/TreeBuilder.h"

namespace engine {

using content_detail::InstantiateTree;
using content_detail::Placement;

Template::Template(std::unique_ptr<content_detail::TemplateData> data) : _data(std::move(data)) {
    // Node 0 must be a real object: the methods below dereference the first built entry, which is
    // null for a scene top.
    ENGINE_ASSERT(_data && !_data->sceneTop && !_data->nodes.empty(),
                  "a template holds one checked object tree");
}

Template::~Template() = default;

const std::string& Template::Name() const {
    return _data->name;
}

size_t Template::ObjectCount() const {
    return _data->nodes.size();
}

bool Template::RootHasComponent(std::string_view typeName) const {
    for (const content_detail::ComponentData& component : _data->nodes.front().components) {
        if (component.type && component.type->name == typeName)
            return true;
    }
    return false;
}

GameObject& Template::Instantiate(Scene& scene, Transform* parent, glm::vec3 position,
                                  glm::quat rotation) const {
    Placement placement;
    placement.parent = parent;
    placement.setPose = true;
    placement.position = position;
    placement.rotation = rotation;
    return *InstantiateTree(scene, *_data, placement)[0];
}

GameObject& Template::Instantiate(Scene& scene, Transform* parent) const {
    // With setPose left alone, the root keeps the local pose from its node.
    Placement placement;
    placement.parent = parent;
    return *InstantiateTree(scene, *_data, placement)[0];
}

Template::Factory Template::MakeFactory() const {
    // The lambda captures this, so the template must outlive the factory. The new root comes back
    // inactive.
    return [this](Scene& scene, Transform* parent) -> GameObject& {
        Placement placement;
        placement.parent = parent;
        placement.rootInactive = true;
        return *InstantiateTree(scene, *_data, placement)[0];
    };
}

}  // namespace engine
