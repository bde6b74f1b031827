/*
 * Plays stored field values back into a component through the same Reflector calls that its
 * Reflect makes for any reader. Each call finds the entry by name, checks that it holds the type
 * asked for and copies it into the field. A field with no matching entry is left alone, so the
 * component's own default stands. Nothing is reported here, as the values were checked beforehand.
 */
#pragma once

#include <vector>

#include "content/PendingLinks.h"
#include "content/TemplateData.h"
#include "engine/content/Reflector.h"

namespace engine::content_detail {

// Assigns a component's checked values at instantiation. The values are stored in the order
// Reflect declares its fields, so each lookup is normally the next entry; a name mismatch
// falls back to a search. Links and handlers are queued for after the tree is built.
class ValueApplier final : public Reflector {
public:
    // Keeps references to the values and the link queue, so both must outlive the applier. Use a
    // new applier for each component, because the cursor starts at the first entry and is not
    // reset.
    ValueApplier(const std::vector<FieldValue>& values, int node, PendingLinks& links)
        : _values(values), _node(node), _links(links) {}

    void Value(std::string_view name, bool& v) override { Assign(name, v); }
    void Value(std::string_view name, int32_t& v) override { Assign(name, v); }
    void Value(std::string_view name, float& v) override { Assign(name, v); }
    void Value(std::string_view name, double& v) override { Assign(name, v); }
    void Value(std::string_view name, std::string& v) override { Assign(name, v); }
    void Value(std::string_view name, glm::vec2& v) override { Assign(name, v); }
    void Value(std::string_view name, glm::vec3& v) override { Assign(name, v); }
    void Value(std::string_view name, glm::vec4& v) override { Assign(name, v); }
    void Value(std::string_view name, glm::quat& v) override { Assign(name, v); }
    void Value(std::string_view name, std::vector<float>& v) override { Assign(name, v); }
    void Value(std::string_view name, std::vector<int32_t>& v) override { Assign(name, v); }
    void Value(std::string_view name, std::vector<glm::vec3>& v) override { Assign(name, v); }
    void Value(std::string_view name, std::vector<std::string>& v) override { Assign(name, v); }
    void Value(std::string_view name, LayerMask& v) override { Assign(name, v); }
    // Enums are stored as their int32_t number, so the table of names is not needed here.
    void EnumValue(std::string_view name, int32_t& v, std::span<const EnumEntry>) override {
        Assign(name, v);
    }
    void LinkValue(std::string_view name, std::string_view typeLabel, LinkAssign assign) override;
    void LinkListValue(std::string_view name, std::string_view typeLabel,
                       std::function<void(size_t)> resize,
                       std::function<bool(size_t, GameObject&)> assign) override;
    void AssetValue(std::string_view name, std::type_index type, void*& asset) override;
    void AssetListValue(std::string_view name, std::type_index type,
                        std::vector<void*>& assets) override;
    void Handler(std::string_view name, std::function<void()>& handler) override;
    void Require(bool, std::string_view, std::string_view) override {}  // checked at load
    bool IsLoading() const override { return true; }

private:
    const FieldData* Find(std::string_view name);
    template <class T>
    const T* FindAs(std::string_view name) {
        // get_if gives null when the entry holds another type, so a mismatch is treated like a
        // missing value.
        const FieldData* data = Find(name);
        return data ? std::get_if<T>(data) : nullptr;
    }
    template <class T>
    void Assign(std::string_view name, T& field) {
        if (const T* v = FindAs<T>(name))
            field = *v;
    }

    const std::vector<FieldValue>& _values;
    // Index of the entry expected next; it moves on only when a request matches that entry.
    size_t _cursor = 0;
    int _node;
    PendingLinks& _links;
};

}  // namespace engine::content_detail
