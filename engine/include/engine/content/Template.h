#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace engine {

namespace content_detail {
struct TemplateData;
}

// A loaded object tree (a template file such as "templates/Gate" or "Levels/Level3"), parsed
// and checked once; every instantiation builds from that parsed form and cannot fail.
// Templates are assets: get them from the AssetStore (or through a Reflector::Asset field) by
// name; they live as long as the store.
class Template {
public:
    explicit Template(std::unique_ptr<content_detail::TemplateData> data);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // The asset name ("templates/Gate").
    const std::string& Name() const;
    // Objects one instance creates.
    size_t ObjectCount() const;
    // Whether the root object carries a component of that content name ("Player").
    bool RootHasComponent(std::string_view typeName) const;

    // Builds one instance under `parent` (null = scene root), its root placed at the given
    // world position and rotation; the root keeps the template's scale. The tree is built
    // inside Scene::BeginConstruction()/EndConstruction(): when this returns, every active new
    // object has run Awake and OnEnable, and each of them already saw its loaded fields and
    // resolved links. Safe inside hooks, Awake included (a level instantiating its finish).
    GameObject& Instantiate(Scene& scene, Transform* parent, glm::vec3 position,
                            glm::quat rotation) const;
    // Same, keeping the root's position and rotation from the template file (as local values).
    GameObject& Instantiate(Scene& scene, Transform* parent = nullptr) const;

    // For object pools: builds one fresh instance whose root is inactive (no Awake yet; it
    // runs when the pool activates it), at the template's own local pose under `parent`.
    using Factory = std::function<GameObject&(Scene&, Transform* parent)>;
    Factory MakeFactory() const;

    const content_detail::TemplateData& Data() const { return *_data; }

private:
    std::unique_ptr<content_detail::TemplateData> _data;
};

}  // namespace engine
