/*
 * Picks callables out of a component's declarations by name and signature. The caller passes the
 * finder to a component's Reflect, where each Method call lands in one of the two overrides at the
 * bottom, then checks Found and takes the function that was filled.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/content/Reflector.h"

namespace engine {

// Walks a component's Reflect looking for one method it declares with Reflector::Method;
// every field declaration is ignored. This is how content bindings and buttons find the
// handler they name: the class's own Reflect is the one list of what may be bound.
class MethodFinder final : public Reflector {
public:
    explicit MethodFinder(std::string_view method) : _method(method) {}

    // Neither function holds a component: the caller passes one in, and it must be of the class
    // that declared the method, because Reflector::Method casts it with an unchecked static_cast.
    std::function<void(Component&)> plain;
    std::function<void(Component&, int)> withInt;
    // Both can be set at once, when a class declares a no-argument and an int method under the
    // same name.
    bool Found() const { return plain || withInt; }

    // The empty bodies leave the component as it was: Enum and Asset, for example, write back the
    // same value they passed in.
    void Value(std::string_view, bool&) override {}
    void Value(std::string_view, int32_t&) override {}
    void Value(std::string_view, float&) override {}
    void Value(std::string_view, double&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, glm::vec2&) override {}
    void Value(std::string_view, glm::vec3&) override {}
    void Value(std::string_view, glm::vec4&) override {}
    void Value(std::string_view, glm::quat&) override {}
    void Value(std::string_view, std::vector<float>&) override {}
    void Value(std::string_view, std::vector<int32_t>&) override {}
    void Value(std::string_view, std::vector<glm::vec3>&) override {}
    void Value(std::string_view, std::vector<std::string>&) override {}
    void Value(std::string_view, LayerMask&) override {}
    void EnumValue(std::string_view, int32_t&, std::span<const EnumEntry>) override {}
    void LinkValue(std::string_view, std::string_view, LinkAssign) override {}
    void LinkListValue(std::string_view, std::string_view, std::function<void(size_t)>,
                       std::function<bool(size_t, GameObject&)>) override {}
    void AssetValue(std::string_view, std::type_index, void*&) override {}
    void AssetListValue(std::string_view, std::type_index, std::vector<void*>&) override {}
    void Require(bool, std::string_view, std::string_view) override {}
    bool IsLoading() const override { return false; }

    void MethodValue(std::string_view name, std::function<void(Component&)> method) override {
        // The first declaration of a name wins; later ones with the same signature are ignored.
        if (name == _method && !plain)
            plain = std::move(method);
    }
    void MethodWithIntValue(std::string_view name,
                            std::function<void(Component&, int)> method) override {
        if (name == _method && !withInt)
            withInt = std::move(method);
    }

private:
    // An owned copy, so the caller's string need not outlive the constructor call.
    std::string _method;
};

}  // namespace engine
