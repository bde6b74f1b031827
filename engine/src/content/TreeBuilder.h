#pragma once

#include <vector>

#include "content/PendingLinks.h"
#include "content/TemplateData.h"
#include "engine/core/Scene.h"

namespace engine::content_detail {

// How a build fills each new component: from JSON while a file is checked, from the checked
// values when it is instantiated.
class ComponentFiller {
public:
    virtual void Fill(int node, size_t index, Component& component, PendingLinks& links) = 0;

protected:
    ~ComponentFiller() = default;
};

// Where the root of a built tree goes.
struct Placement {
    Transform* parent = nullptr;
    bool setPose = false;  // place the root at this world pose instead of its file pose
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool rootInactive = false;  // pools build parked instances
};

// Creates the objects and components of `data` in `scene`, which must be constructing.
// Returns one object per node (null for a scene top). Links are queued in `links`.
std::vector<GameObject*> BuildTree(Scene& scene, const TemplateData& data,
                                   const Placement& placement, ComponentFiller& filler,
                                   PendingLinks& links);

// Builds checked data inside Begin/EndConstruction, links resolved before any Awake runs.
std::vector<GameObject*> InstantiateTree(Scene& scene, const TemplateData& data,
                                         const Placement& placement);

}  // namespace engine::content_detail
