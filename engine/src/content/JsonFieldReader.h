#pragma once

#include <string>
#include <vector>

#include "content/LoadContext.h"
#include "content/PendingLinks.h"
#include "content/TemplateData.h"
#include "engine/content/Reflector.h"

namespace engine::content_detail {

// Reads one component's fields from the JSON a file wrote for it, through the component's own
// Reflect: every declared field present in the JSON is converted, stored in the component (so
// Require sees it) and recorded as a checked value for later instantiations. Absent fields keep
// the class's defaults. Anything wrong, and any key that Reflect never declared, is reported.
class JsonFieldReader final : public Reflector {
public:
    JsonFieldReader(LoadContext& ctx, const TemplateData& data, int node, ComponentData& component,
                    PendingLinks& links);

    void Value(std::string_view name, bool& v) override { Read(name, v); }
    void Value(std::string_view name, int32_t& v) override { Read(name, v); }
    void Value(std::string_view name, float& v) override { Read(name, v); }
    void Value(std::string_view name, double& v) override { Read(name, v); }
    void Value(std::string_view name, std::string& v) override { Read(name, v); }
    void Value(std::string_view name, glm::vec2& v) override { Read(name, v); }
    void Value(std::string_view name, glm::vec3& v) override { Read(name, v); }
    void Value(std::string_view name, glm::vec4& v) override { Read(name, v); }
    void Value(std::string_view name, glm::quat& v) override { Read(name, v); }
    void Value(std::string_view name, std::vector<float>& v) override { Read(name, v); }
    void Value(std::string_view name, std::vector<int32_t>& v) override { Read(name, v); }
    void Value(std::string_view name, std::vector<glm::vec3>& v) override { Read(name, v); }
    void Value(std::string_view name, std::vector<std::string>& v) override { Read(name, v); }
    void Value(std::string_view name, LayerMask& v) override { Read(name, v); }
    void EnumValue(std::string_view name, int32_t& value,
                   std::span<const EnumEntry> entries) override;
    void LinkValue(std::string_view name, std::string_view typeLabel, LinkAssign assign) override;
    void LinkListValue(std::string_view name, std::string_view typeLabel,
                       std::function<void(size_t)> resize,
                       std::function<bool(size_t, GameObject&)> assign) override;
    void AssetValue(std::string_view name, std::type_index type, void*& asset) override;
    void AssetListValue(std::string_view name, std::type_index type,
                        std::vector<void*>& assets) override;
    void Handler(std::string_view name, std::function<void()>& handler) override;
    void Require(bool ok, std::string_view name, std::string_view problem) override;
    bool IsLoading() const override { return true; }

    // Reports the keys that Reflect did not declare. Call once, after Reflect.
    void ReportUnknownFields();

private:
    // The source of a declared field, or null when the file leaves it at its default (JSON
    // null counts as absent). Records the declaration either way.
    const FieldSource* Take(std::string_view name);
    void Fail(const FieldSource* source, std::string_view name, std::string message);
    std::string FieldLabel(std::string_view name) const;
    void Record(std::string_view name, FieldData data);
    // The node a link path names, or -1 after reporting why there is none.
    int ResolvePath(const FieldSource& source, std::string_view name, const nlohmann::json& path);
    bool ReadBinding(const FieldSource& source, std::string_view name, const nlohmann::json& j,
                     HandlerBinding& out);
    void* FindAsset(const FieldSource& source, std::string_view name, std::type_index type,
                    const nlohmann::json& j);

    template <class T>
    void Read(std::string_view name, T& field);

    LoadContext& _ctx;
    const TemplateData& _data;
    int _node;
    ComponentData& _component;
    PendingLinks& _links;
    std::vector<bool> _used;
    std::vector<std::string_view> _declared;
};

}  // namespace engine::content_detail
