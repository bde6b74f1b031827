#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Maps the class names that content uses ("BoxCollider", "Player") to factories. Each layer
// registers its own classes (RegisterEngineComponents, the game's RegisterGameComponents);
// content naming an unregistered class is an error.
class ComponentRegistry {
public:
    template <class T>
    void Register() {
        _entries.push_back({T::kTypeName, [](GameObject& object) -> Component* {
                                return object.AddComponent<T>();
                            }});
    }

    // Adds a new component of the named class, or returns null for an unknown name.
    Component* Add(GameObject& object, std::string_view typeName) const {
        for (const auto& e : _entries) {
            if (e.name == typeName) return e.add(object);
        }
        return nullptr;
    }
    bool Knows(std::string_view typeName) const {
        for (const auto& e : _entries) {
            if (e.name == typeName) return true;
        }
        return false;
    }
    std::vector<std::string_view> Names() const {
        std::vector<std::string_view> names;
        for (const auto& e : _entries) names.push_back(e.name);
        return names;
    }

private:
    struct Entry {
        std::string_view name;
        Component* (*add)(GameObject&);
    };
    std::vector<Entry> _entries;
};

// Registers every component class of the engine (physics, render, UI, audio, spline, ...).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
