#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// A component's editor fields, declared once in its Reflect(Reflector&) and walked by the
// content loader (and by tools that print or check content). Absent keys leave a field at
// its default; a key of the wrong type, an enum value out of range, an unknown link or asset,
// or a failed Require() is a content error naming the file, the object path and the field.
class Reflector {
public:
    virtual ~Reflector() = default;

    // Plain values.
    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int32_t& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, double& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, glm::vec2& v) = 0;
    virtual void Value(std::string_view name, glm::vec3& v) = 0;
    // Colours: [r,g,b,a] 0..1 or "#RRGGBBAA".
    virtual void Value(std::string_view name, glm::vec4& v) = 0;
    virtual void Value(std::string_view name, glm::quat& v) = 0;  // content writes Euler degrees
    virtual void Value(std::string_view name, std::vector<float>& v) = 0;
    virtual void Value(std::string_view name, std::vector<int32_t>& v) = 0;
    virtual void Value(std::string_view name, std::vector<glm::vec3>& v) = 0;
    virtual void Value(std::string_view name, std::vector<std::string>& v) = 0;
    // Layer masks: content writes layer names, ["Obstacle", "Ground"]. Readers that have no
    // use for masks may leave the default, which ignores the field.
    virtual void Value(std::string_view /*name*/, LayerMask& /*v*/) {}

    // Enumerations: content writes the value's name or its number.
    template <class E>
    void Enum(std::string_view name, E& value) {
        static_assert(std::is_enum_v<E>);
        auto raw = static_cast<int32_t>(value);
        EnumValue(name, raw, std::span<const EnumEntry>(EnumInfo<E>::entries));
        value = static_cast<E>(raw);
    }
    virtual void EnumValue(std::string_view name, int32_t& value,
                           std::span<const EnumEntry> entries) = 0;

    // Links to objects of the same content file, written as a path from the file's root
    // ("Cannon1/Barrel/Muzzle", "" for the root itself); resolved once the whole file is
    // built. T is a component type, GameObject or Transform.
    template <class T>
    void Link(std::string_view name, Ref<T>& ref) {
        LinkValue(name, TypeLabel<T>(), [&ref](GameObject& target) {
            T* t = Pick<T>(target);
            if (t)
                ref = Ref<T>(t);
            return t != nullptr;
        });
    }
    template <class T>
    void Link(std::string_view name, T*& ptr) {
        LinkValue(name, TypeLabel<T>(), [&ptr](GameObject& target) {
            ptr = Pick<T>(target);
            return ptr != nullptr;
        });
    }
    template <class T>
    void Links(std::string_view name, std::vector<Ref<T>>& refs) {
        LinkListValue(
            name, TypeLabel<T>(), [&refs](size_t count) { refs.assign(count, Ref<T>()); },
            [&refs](size_t i, GameObject& target) {
                T* t = Pick<T>(target);
                if (t)
                    refs[i] = Ref<T>(t);
                return t != nullptr;
            });
    }
    using LinkAssign = std::function<bool(GameObject& target)>;
    virtual void LinkValue(std::string_view name, std::string_view typeLabel,
                           LinkAssign assign) = 0;
    virtual void LinkListValue(std::string_view name, std::string_view typeLabel,
                               std::function<void(size_t)> resize,
                               std::function<bool(size_t, GameObject&)> assign) = 0;

    // Shared assets by name (materials, meshes, clips, sprites, fonts, texts, templates).
    // A is the asset class; it lives as long as the asset store.
    template <class A>
    void Asset(std::string_view name, A*& asset) {
        void* raw = asset;
        AssetValue(name, typeid(A), raw);
        asset = static_cast<A*>(raw);
    }
    template <class A>
    void Assets(std::string_view name, std::vector<A*>& assets) {
        std::vector<void*> raw(assets.begin(), assets.end());
        AssetListValue(name, typeid(A), raw);
        assets.clear();
        for (void* r : raw)
            assets.push_back(static_cast<A*>(r));
    }
    virtual void AssetValue(std::string_view name, std::type_index type, void*& asset) = 0;
    virtual void AssetListValue(std::string_view name, std::type_index type,
                                std::vector<void*>& assets) = 0;

    // Methods that content may bind to (button handlers).
    template <class T>
    void Method(std::string_view name, void (T::*method)()) {
        MethodValue(name, [method](Component& self) { (static_cast<T&>(self).*method)(); });
    }
    template <class T>
    void Method(std::string_view name, void (T::*method)(int)) {
        MethodWithIntValue(
            name, [method](Component& self, int arg) { (static_cast<T&>(self).*method)(arg); });
    }
    virtual void MethodValue(std::string_view, std::function<void(Component&)>) {}
    virtual void MethodWithIntValue(std::string_view, std::function<void(Component&, int)>) {}

    // A call bound by content to a method that another component declares with Method()
    // (a button's click). Content writes {"target": "Canvas/Menu", "method": "OpenSettings"},
    // with "component": "GameController" to pick one class on the target object and "arg": 2
    // for a method that takes an int, or a list of such bindings, called in order. Resolved
    // with the links; the bound call does nothing once its target component is destroyed.
    virtual void Handler(std::string_view /*name*/, std::function<void()>& /*handler*/) {}

    // Reports `problem` for field `name` when `ok` is false (e.g. a size that must be positive).
    virtual void Require(bool ok, std::string_view name, std::string_view problem) = 0;

    // True while loading (values flow from content into fields).
    virtual bool IsLoading() const = 0;

private:
    template <class T>
    static T* Pick(GameObject& target) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return &target;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return &target.transform();
        } else {
            return target.GetComponent<T>();
        }
    }
    template <class T>
    static std::string_view TypeLabel() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return "GameObject";
        } else if constexpr (std::is_same_v<T, Transform>) {
            return "Transform";
        } else {
            return T::kTypeName;
        }
    }
};

}  // namespace engine
