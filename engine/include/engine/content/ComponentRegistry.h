#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Tags.h"

namespace engine {

// One class that content may name: its name and how to add it to an object.
struct ComponentType {
    std::string_view name;
    Component* (*add)(GameObject&);
};

// The names content may use: class names ("BoxCollider", "Player") mapped to factories, and
// the tag and layer names the loader turns into numbers. Each layer of the program registers
// its own (RegisterEngineComponents, the game's RegisterGameComponents); content naming an
// unregistered class, tag or layer is an error. Register every class before loading
// content; loaded templates keep pointers to the registry's entries, so the registry must
// outlive them.
class ComponentRegistry {
public:
    template <class T>
    void Register() {
        Component* (*add)(GameObject&) = [](GameObject& object) -> Component* {
            return object.AddComponent<T>();
        };
        if (const ComponentType* known = Find(T::kTypeName)) {
            ENGINE_ASSERT(known->add == add, "two component classes share one content name");
            return;
        }
        _entries.push_back({T::kTypeName, add});
    }

    // The registered class of that name, or null.
    const ComponentType* Find(std::string_view typeName) const {
        for (const auto& e : _entries) {
            if (e.name == typeName)
                return &e;
        }
        return nullptr;
    }

    // Adds a new component of the named class, or returns null for an unknown name.
    Component* Add(GameObject& object, std::string_view typeName) const {
        const ComponentType* type = Find(typeName);
        return type ? type->add(object) : nullptr;
    }
    bool Knows(std::string_view typeName) const { return Find(typeName) != nullptr; }
    std::vector<std::string_view> Names() const {
        std::vector<std::string_view> names;
        for (const auto& e : _entries)
            names.push_back(e.name);
        return names;
    }

    TagNames& TagTable() { return _tags; }
    const TagNames& TagTable() const { return _tags; }
    LayerNames& LayerTable() { return _layers; }
    const LayerNames& LayerTable() const { return _layers; }

private:
    std::deque<ComponentType> _entries;  // a deque, so entry pointers survive registration
    TagNames _tags;
    LayerNames _layers;
};

// Registers every component class of the engine (physics, render, UI, audio, spline, ...).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
