/*
 * Converts the JSON written for one component into typed values, driven by the calls its Reflect
 * makes. A method that reads a field starts with Take, which finds the source and marks it used.
 * On success the value is assigned, or a link is queued, and a checked copy is recorded in the
 * component data; on failure an error is reported and the field keeps what it had. Links and
 * handlers refer to nodes by number and go to PendingLinks. ReportUnknownFields reads the marks
 * left by Take, so it has to run after Reflect.
 */
#include "content/JsonFieldReader.h"

#include <type_traits>

#include "engine/content/JsonValues.h"

namespace engine::content_detail {

using nlohmann::json;

// The used flags match the component's sources by index, so the source list must not change while
// this reader is in use. Old values are cleared so that the records come from this reading alone.
JsonFieldReader::JsonFieldReader(LoadContext& ctx, const TemplateData& data, int node,
                                 ComponentData& component, PendingLinks& links)
    : _ctx(ctx),
      _data(data),
      _node(node),
      _component(component),
      _links(links),
      _used(component.sources.size(), false) {
    _component.values.clear();
}

const FieldSource* JsonFieldReader::Take(std::string_view name) {
    // Keeps a view, not a copy, so the name must stay valid until ReportUnknownFields has run.
    _declared.push_back(name);
    for (size_t i = 0; i < _component.sources.size(); ++i) {
        if (_component.sources[i].name != name)
            continue;
        // Marked before the null test, so "speed": null leaves the default in place and is not
        // reported as an unknown field.
        _used[i] = true;
        const FieldSource& source = _component.sources[i];
        return source.value.is_null() ? nullptr : &source;
    }
    return nullptr;
}

std::string JsonFieldReader::FieldLabel(std::string_view name) const {
    return std::string(_component.type->name) + "." + std::string(name);
}

void JsonFieldReader::Fail(const FieldSource* source, std::string_view name, std::string message) {
    // A source carries its own file label, so the error names the file that wrote the field, which
    // need not be the component's file. Without a source the component's file is the best place to
    // name.
    const FileLabel& file = source ? source->file : _component.file;
    _ctx.errors.Add(*file, ObjectPath(_data, _node), FieldLabel(name), std::move(message));
}

void JsonFieldReader::Record(std::string_view name, FieldData data) {
    _component.values.push_back({std::string(name), std::move(data)});
}

template <class T>
void JsonFieldReader::Read(std::string_view name, T& field) {
    const FieldSource* source = Take(name);
    if (!source)
        return;
    // The JSON is converted into a temporary, so a value that fails halfway, such as an array with
    // one bad item, does not reach the field.
    T value{};
    std::string problem;
    bool read = false;
    // A layer mask is converted with the registry's layer table, which the other types do not
    // need.
    if constexpr (std::is_same_v<T, LayerMask>)
        read = ReadJson(source->value, _ctx.registry.LayerTable(), value, problem);
    else
        read = ReadJson(source->value, value, problem);
    if (!read) {
        Fail(source, name, problem);
        return;
    }
    // The field takes a copy first, because the next line moves the value into the record. The
    // in_place tag names the stored type outright, so no implicit conversion can pick another.
    field = value;
    Record(name, FieldData(std::in_place_type<T>, std::move(value)));
}

void JsonFieldReader::EnumValue(std::string_view name, int32_t& value,
                                std::span<const EnumEntry> entries) {
    const FieldSource* source = Take(name);
    if (!source)
        return;
    std::string problem;
    int32_t read = 0;
    if (!ReadEnum(source->value, entries, read, problem)) {
        Fail(source, name, problem);
        return;
    }
    value = read;
    // An enum is recorded as its plain int32_t number, in the same form as an integer field.
    Record(name, FieldData(std::in_place_type<int32_t>, read));
}

int JsonFieldReader::ResolvePath(const FieldSource& source, std::string_view name,
                                 const json& path) {
    if (!path.is_string()) {
        Fail(&source, name,
             "expected an object path such as \"Cannon/Barrel\", got " + DescribeJson(path));
        return -1;
    }
    const std::string text = path.get<std::string>();
    // The start is the ancestor that source.up selects, not the component's own node, so a path
    // counts from the top of the file that wrote it.
    int base = Ancestor(_data.nodes, _node, source.up);
    int target = FindByPath(_data.nodes, base, text);
    if (target < 0) {
        Fail(&source, name,
             "no object at path '" + text + "' (paths start at the top of " + *source.file + ")");
        return -1;
    }
    // Finding a node is not enough: if the path could mean more than one, it is refused instead of
    // settling for the node found.
    if (std::string shared = PathAmbiguity(_data, base, text); !shared.empty()) {
        Fail(&source, name, "the path '" + text + "' is ambiguous: " + shared);
        return -1;
    }
    // In a scene, node 0 is the scene itself and has no object that a link could hold.
    if (target == 0 && _data.sceneTop) {
        Fail(&source, name, "the path '" + text + "' names the scene itself, not an object");
        return -1;
    }
    return target;
}

void JsonFieldReader::LinkValue(std::string_view name, std::string_view typeLabel,
                                LinkAssign assign) {
    const FieldSource* source = Take(name);
    if (!source)
        return;
    int target = ResolvePath(*source, name, source->value);
    if (target < 0)
        return;
    // Nothing is assigned to the field here. The record keeps the node number, and the assign
    // callback is queued together with the type label and the target.
    Record(name, LinkTarget{target});
    _links.AddLink(_node, FieldLabel(name), typeLabel, std::move(assign), target,
                   source->file.get());
}

void JsonFieldReader::LinkListValue(std::string_view name, std::string_view typeLabel,
                                    std::function<void(size_t)> resize,
                                    std::function<bool(size_t, GameObject&)> assign) {
    const FieldSource* source = Take(name);
    if (!source)
        return;
    if (!source->value.is_array()) {
        Fail(source, name, "expected an array of object paths, got " + DescribeJson(source->value));
        return;
    }
    LinkListTarget list;
    for (const json& item : source->value) {
        int target = ResolvePath(*source, name, item);
        // One bad path drops the whole list, so a list with a gap is neither queued nor recorded.
        // ResolvePath has already reported the reason.
        if (target < 0)
            return;
        list.nodes.push_back(target);
    }
    // The queue has to be given the nodes before Record moves the list away.
    _links.AddLinkList(_node, FieldLabel(name), typeLabel, std::move(resize), std::move(assign),
                       list.nodes, source->file.get());
    Record(name, std::move(list));
}

void* JsonFieldReader::FindAsset(const FieldSource& source, std::string_view name,
                                 std::type_index type, const json& j) {
    if (!j.is_string()) {
        Fail(&source, name, "expected an asset name, got " + DescribeJson(j));
        return nullptr;
    }
    const std::string assetName = j.get<std::string>();
    // This may run the asset's loader, whose errors go into the same list; the line added below
    // then ties the failure to this component's field.
    AssetStore::Lookup found = _ctx.store.Find(type, assetName, _ctx.errors);
    if (!found.asset)
        Fail(&source, name, _ctx.store.Describe(type, assetName, found.status));
    return found.asset;
}

void JsonFieldReader::AssetValue(std::string_view name, std::type_index type, void*& asset) {
    const FieldSource* source = Take(name);
    if (!source)
        return;
    void* found = FindAsset(*source, name, type, source->value);
    if (!found)
        return;
    asset = found;
    Record(name, AssetRef{found});
}

void JsonFieldReader::AssetListValue(std::string_view name, std::type_index type,
                                     std::vector<void*>& assets) {
    const FieldSource* source = Take(name);
    if (!source)
        return;
    if (!source->value.is_array()) {
        Fail(source, name, "expected an array of asset names, got " + DescribeJson(source->value));
        return;
    }
    AssetListRef list;
    for (const json& item : source->value) {
        void* found = FindAsset(*source, name, type, item);
        if (!found)
            return;
        list.assets.push_back(found);
    }
    // Set only once every name has been found, so the component sees the full list or its old one.
    // The copy comes before the move into the record.
    assets = list.assets;
    Record(name, std::move(list));
}

bool JsonFieldReader::ReadBinding(const FieldSource& source, std::string_view name, const json& j,
                                  HandlerBinding& out) {
    if (!j.is_object()) {
        Fail(
            &source, name,
            "expected a binding such as {\"target\": \"Canvas/Menu\", \"method\": \"Open\"}, got " +
                DescribeJson(j));
        return false;
    }
    // A bad key does not end the loop, so one reading lists the mistakes in the other keys as
    // well; ok remembers that there was one.
    bool ok = true;
    bool hasTarget = false;
    for (const auto& [key, value] : j.items()) {
        std::string problem;
        if (key == "target") {
            // Set even if the path turns out to be bad, so that a target already reported by
            // ResolvePath is not reported again as missing.
            hasTarget = true;
            out.node = ResolvePath(source, name, value);
            ok = ok && out.node >= 0;
            continue;
        }
        bool read = true;
        if (key == "method") {
            read = ReadJson(value, out.method, problem);
        } else if (key == "component") {
            read = ReadJson(value, out.component, problem);
            // The component key is optional, but a name given here must be a registered type, so a
            // misspelling is caught while loading.
            if (read && !_ctx.registry.Knows(out.component)) {
                read = false;
                problem = "unknown component type '" + out.component + "'";
            }
        } else if (key == "arg") {
            read = ReadJson(value, out.arg, problem);
            out.hasArg = true;
        } else {
            read = false;
            problem = "unknown key '" + key + "' (a binding takes target, method, component, arg)";
        }
        if (!read) {
            Fail(&source, name, key + ": " + problem);
            ok = false;
        }
    }
    // An empty method name counts as missing: {"target": "Menu", "method": ""} is refused like a
    // binding without the key.
    if (!hasTarget || out.method.empty()) {
        Fail(&source, name, "a binding needs a \"target\" path and a \"method\" name");
        ok = false;
    }
    return ok;
}

void JsonFieldReader::Handler(std::string_view name, std::function<void()>& handler) {
    const FieldSource* source = Take(name);
    if (!source)
        return;
    HandlerTarget target;
    const json& v = source->value;
    // Both forms end up as a list: a single object becomes one binding, and an array gives its
    // bindings in the order written. One bad binding drops the whole handler.
    if (v.is_array()) {
        for (const json& item : v) {
            HandlerBinding binding;
            if (!ReadBinding(*source, name, item, binding))
                return;
            target.bindings.push_back(std::move(binding));
        }
    } else {
        HandlerBinding binding;
        if (!ReadBinding(*source, name, v, binding))
            return;
        target.bindings.push_back(std::move(binding));
    }
    // Queued before Record, which moves the bindings out of target.
    _links.AddHandler(_node, FieldLabel(name), &handler, target, source->file.get());
    Record(name, std::move(target));
}

void JsonFieldReader::Require(bool ok, std::string_view name, std::string_view problem) {
    if (ok)
        return;
    // Searches the sources directly instead of calling Take, since a check does not declare a
    // field. If the file left the field out, source stays null and the error names the component's
    // file.
    const FieldSource* source = nullptr;
    for (const FieldSource& s : _component.sources) {
        if (s.name == name)
            source = &s;
    }
    Fail(source, name, std::string(problem));
}

// A source not marked by Take has a key that Reflect did not ask for. If Door declares speed and
// open, the key "sped" gives "unknown field (Door has: speed, open)", listed in the order of
// declaration.
void JsonFieldReader::ReportUnknownFields() {
    for (size_t i = 0; i < _component.sources.size(); ++i) {
        if (_used[i])
            continue;
        std::string known;
        for (std::string_view d : _declared) {
            if (!known.empty())
                known += ", ";
            known += d;
        }
        const FieldSource& source = _component.sources[i];
        Fail(&source, source.name,
             "unknown field (" + std::string(_component.type->name) +
                 (known.empty() ? " has no fields)" : " has: " + known + ")"));
    }
}

}  // namespace engine::content_detail
