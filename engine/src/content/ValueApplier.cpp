/*
 * Looks up a component's stored values by field name, writing assets straight into the component
 * and queuing links and handlers with their node until the objects they point to exist.
 */
#include "content/ValueApplier.h"

namespace engine::content_detail {

const FieldData* ValueApplier::Find(std::string_view name) {
    if (_values.empty())
        return nullptr;
    // Only a hit here moves the cursor. With values a, b, c and requests a, x, b, the miss on x
    // leaves the cursor at b, which is then found at once.
    if (_cursor < _values.size() && _values[_cursor].name == name)
        return &_values[_cursor++].data;
    for (const FieldValue& v : _values) {
        if (v.name == name)
            return &v.data;
    }
    return nullptr;
}

void ValueApplier::LinkValue(std::string_view name, std::string_view typeLabel, LinkAssign assign) {
    if (const auto* link = FindAs<LinkTarget>(name)) {
        _links.AddLink(_node, name, typeLabel, std::move(assign), link->node);
    }
}

void ValueApplier::LinkListValue(std::string_view name, std::string_view typeLabel,
                                 std::function<void(size_t)> resize,
                                 std::function<bool(size_t, GameObject&)> assign) {
    if (const auto* list = FindAs<LinkListTarget>(name)) {
        _links.AddLinkList(_node, name, typeLabel, std::move(resize), std::move(assign),
                           list->nodes);
    }
}

void ValueApplier::AssetValue(std::string_view name, std::type_index, void*& asset) {
    if (const auto* ref = FindAs<AssetRef>(name))
        asset = ref->asset;
}

void ValueApplier::AssetListValue(std::string_view name, std::type_index,
                                  std::vector<void*>& assets) {
    if (const auto* list = FindAs<AssetListRef>(name))
        assets = list->assets;
}

void ValueApplier::Handler(std::string_view name, std::function<void()>& handler) {
    if (const auto* target = FindAs<HandlerTarget>(name)) {
        // Queues the handler's address, so the component must stay where it is until the links are
        // resolved.
        _links.AddHandler(_node, name, &handler, *target);
    }
}

}  // namespace engine::content_detail
