/*
 * Turns a parsed tree into live scene objects. InstantiateTree opens a construction, lets
 * BuildTree create the objects and components, resolves the links and closes the construction.
 * BuildTree leaves field values to a ComponentFiller; the one here replays checked values through
 * Reflect, with a PendingLinks at hand for references to other objects. The returned list has one
 * entry per node at the node's own index, because link targets are node numbers.
 */
#include "content/TreeBuilder.h"

#include "content/ValueApplier.h"
#include "engine/core/Log.h"

namespace engine::content_detail {
namespace {

class ApplyingFiller final : public ComponentFiller {
public:
    explicit ApplyingFiller(const TemplateData& data) : _data(data) {}

    // The index counts components within the node. BuildTree adds them in stored order and passes
    // the same index, so values and component belong together.
    void Fill(int node, size_t index, Component& component, PendingLinks& links) override {
        const auto& values = _data.nodes[static_cast<size_t>(node)].components[index].values;
        ValueApplier applier(values, node, links);
        component.Reflect(applier);
    }

private:
    const TemplateData& _data;
};

}  // namespace

std::vector<GameObject*> BuildTree(Scene& scene, const TemplateData& data,
                                   const Placement& placement, ComponentFiller& filler,
                                   PendingLinks& links) {
    ENGINE_ASSERT(scene.IsConstructing(), "content trees are built inside a construction");
    std::vector<GameObject*> objects(data.nodes.size(), nullptr);
    for (size_t i = 0; i < data.nodes.size(); ++i) {
        // The entry of a scene top stays null, which makes its children fall back to
        // placement.parent below.
        if (i == 0 && data.sceneTop)
            continue;
        // Nodes are stored with parents before children, so the parent's entry is already filled
        // here.
        const NodeData& node = data.nodes[i];
        GameObject* parentObject =
            node.parent >= 0 ? objects[static_cast<size_t>(node.parent)] : nullptr;
        Transform* parent = parentObject ? &parentObject->transform() : placement.parent;
        GameObject& object = scene.CreateObject(node.name, parent);
        object.SetTag(node.tag);
        object.SetLayer(node.layer);
        Transform& t = object.transform();
        t.SetLocalPositionAndRotation(node.position, node.rotation);
        t.SetLocalScale(node.scale);
        if (!node.active)
            object.SetActive(false);  // before its children, which inherit it
        for (size_t k = 0; k < node.components.size(); ++k) {
            Component* component = node.components[k].type->add(object);
            filler.Fill(static_cast<int>(i), k, *component, links);
            if (!node.components[k].enabled)
                component->SetEnabled(false);  // during construction: no hook runs
        }
        objects[i] = &object;
    }
    if (!data.sceneTop && objects[0]) {
        GameObject& root = *objects[0];
        // Replaces the pose the root took from its node. The descendants were given local poses,
        // so they move with it.
        if (placement.setPose)
            root.transform().SetPositionAndRotation(placement.position, placement.rotation);
        if (placement.rootInactive)
            root.SetActive(false);
    }
    return objects;
}

std::vector<GameObject*> InstantiateTree(Scene& scene, const TemplateData& data,
                                         const Placement& placement) {
    scene.BeginConstruction();
    ApplyingFiller filler(data);
    PendingLinks links;
    std::vector<GameObject*> objects = BuildTree(scene, data, placement, filler, links);
    // Has to follow BuildTree, since a target may come later in the tree than the component
    // linking to it, and precede EndConstruction, so that links are in place when construction
    // ends.
    links.Resolve(objects, [&data](const LinkFailure& failure) {
        // The same tree passed its check when it was loaded; only a Reflect that declares
        // different fields from one call to the next gets here.
        Log::Error(data.name, ": ", ObjectPath(data, failure.owner), ": ", failure.field,
                   ": link target ", failure.problem);
    });
    scene.EndConstruction();
    return objects;
}

}  // namespace engine::content_detail
