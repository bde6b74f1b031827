/*
 * Turns a JSON document into a flat list of nodes that refer to each other by index. ParseObject
 * appends a node, or ExpandInstance copies in a loaded template's nodes, then ApplyBody writes the
 * JSON keys over the result and calls ParseObject again for children. Overrides can append
 * children far from their parent, so both entry points end with Flatten, which restores
 * depth-first order. Most problems are recorded and parsing goes on, so one pass can report
 * several. Appending can move the node array: hold indices, not references, across calls that add
 * nodes.
 */
#include "content/TreeParser.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/content/JsonValues.h"
#include "engine/content/ContentLimits.h"
#include "engine/content/Template.h"

namespace engine::content_detail {

using nlohmann::json;

namespace {
constexpr std::string_view kObjectKeys =
    "name, tag, layer, active, position, rotation, scale, components, children";
}  // namespace

// A node of -1 gives an empty path, for problems that belong to the file and not to one object.
void TreeParser::Error(int node, std::string_view field, std::string message) {
    std::string path = node >= 0 ? ObjectPath(_data, node) : std::string();
    _ctx.errors.Add(*_data.file, path, field, std::move(message));
}

// Links parent and child in both directions. Nodes are looked up by index after the append, since
// emplace_back may have moved them.
int TreeParser::AddNode(int parent) {
    int index = static_cast<int>(_data.nodes.size());
    _data.nodes.emplace_back();
    Node(index).parent = parent;
    if (parent >= 0)
        Node(parent).children.push_back(index);
    return index;
}

// Call before adding nodes. Reaching the cap exactly is allowed. Once a request is refused, later
// ones are refused too, even if they would fit, and without a second error. The top of a scene
// file takes up one place in the count.
bool TreeParser::RoomFor(size_t more, int parent, const std::string& field,
                         const std::string& instance, const TemplateData* source) {
    if (_overObjectCap)
        return false;
    const size_t total = _data.nodes.size() + more;
    if (total <= ContentLimits::kMaxObjects)
        return true;
    _overObjectCap = true;
    std::string message = "the file would create more than " +
                          std::to_string(ContentLimits::kMaxObjects) + " objects (" +
                          std::to_string(total) + " by here";
    // Shows how the nested templates add up: if file A places B, and B's largest chain is C, D,
    // the message reads "A -> B -> C -> D".
    if (source) {
        std::string chain = _data.name + " -> " + instance;
        for (const std::string& inner : source->largestInstanceChain)
            chain += " -> " + inner;
        message += "; this instance alone makes " + std::to_string(source->nodes.size()) +
                   ", through " + chain;
    }
    Error(parent, field, message + ")");
    return false;
}

void TreeParser::ParseTemplateFile(const json& doc) {
    // Catches a scene file loaded as a template. If the document also has a "name", it is parsed
    // as an object and "objects" is reported as an unknown key.
    if (doc.is_object() && doc.contains("objects") && !doc.contains("name") &&
        !doc.contains("template")) {
        Error(-1, "",
              "this is a scene file (it lists \"objects\"); a template file holds one object");
        return;
    }
    if (!doc.is_object()) {
        Error(-1, "", "a template file holds one object, got " + DescribeJson(doc));
        return;
    }
    ParseObject(doc, -1, "");
    Flatten();
}

void TreeParser::ParseSceneFile(const json& doc) {
    // The top is added before the shape of the document is checked, so node 0 exists even when the
    // document is refused.
    _data.sceneTop = true;
    AddNode(-1);
    if (!doc.is_object() || !doc.contains("objects")) {
        Error(-1, "", "a scene file holds {\"objects\": [...]}, got " + DescribeJson(doc));
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "objects")
            Error(-1, key, "unknown key (a scene file holds only \"objects\")");
    }
    const json& objects = doc["objects"];
    if (!objects.is_array()) {
        Error(-1, "objects", "expected an array of objects, got " + DescribeJson(objects));
        return;
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        ParseObject(objects[i], 0, "objects[" + std::to_string(i) + "]");
    }
    Flatten();
}

// Returns the new node's index, or -1 when nothing was added. Until the object has a node, its
// errors are put on the parent, with `where` telling which entry is meant, such as "children[2]".
int TreeParser::ParseObject(const json& j, int parent, const std::string& where) {
    if (!j.is_object()) {
        Error(parent, where, "expected an object, got " + DescribeJson(j));
        return -1;
    }
    // Tested before the name, because an instance may leave "name" out and keep the one its
    // template has.
    if (j.contains("template"))
        return ExpandInstance(j, parent, where);
    if (!RoomFor(1, parent, where, {}, nullptr))
        return -1;
    int node = AddNode(parent);
    auto name = j.find("name");
    if (name == j.end()) {
        Error(parent, where, "an object needs a \"name\"");
        Node(node).name = where.empty() ? "<root>" : where;  // keeps later paths readable
    }
    ApplyBody(node, j, Body::Plain);
    return node;
}

// The order matters: the cap is checked before the copy, the instance's own keys go onto the
// copied root, and overrides come last.
int TreeParser::ExpandInstance(const json& j, int parent, const std::string& where) {
    const json& nameValue = j["template"];
    std::string field = where.empty() ? "template" : where + ".template";
    if (!nameValue.is_string()) {
        Error(parent, field, "expected a template name, got " + DescribeJson(nameValue));
        return -1;
    }
    const std::string name = nameValue.get<std::string>();
    AssetStore::Lookup found = _ctx.store.Find(typeid(Template), name, _ctx.errors);
    if (!found.asset) {
        Error(parent, field, _ctx.store.Describe(typeid(Template), name, found.status));
        return -1;
    }
    // A loaded template has its own instances expanded already, so its node count covers every
    // level and one copy brings in the whole tree.
    const TemplateData& source = static_cast<const Template*>(found.asset)->Data();
    if (!RoomFor(source.nodes.size(), parent, field, name, &source))
        return -1;
    // Keeps the chain of the biggest instance so that a file placing this one can name it in a cap
    // error. On a tie the first stays.
    if (source.nodes.size() > _data.largestInstanceObjects) {
        _data.largestInstanceObjects = source.nodes.size();
        _data.largestInstanceChain = {name};
        _data.largestInstanceChain.insert(_data.largestInstanceChain.end(),
                                          source.largestInstanceChain.begin(),
                                          source.largestInstanceChain.end());
    }
    int root = CopyTree(source, parent);
    ApplyBody(root, j, Body::Instance);
    // The instance's own children are in the tree by now, so override paths can reach them too.
    if (auto overrides = j.find("overrides"); overrides != j.end()) {
        ApplyOverrides(root, *overrides, name);
    }
    return root;
}

// Appends the source as one block and shifts its indices by the block's start. With base 10,
// source node 2 under parent 1 becomes node 12 under 11, and the source root, whose parent is
// negative, goes under `parent`. Field sources are copied along, so later overrides can replace
// them one by one.
int TreeParser::CopyTree(const TemplateData& source, int parent) {
    const int base = static_cast<int>(_data.nodes.size());
    for (const NodeData& from : source.nodes) {
        NodeData& to = _data.nodes.emplace_back(from);
        to.parent = from.parent < 0 ? parent : from.parent + base;
        for (int& child : to.children)
            child += base;
        // The values are checked again in this file's tree, overrides included.
        for (ComponentData& c : to.components)
            c.values.clear();
    }
    // The source's root is its node 0, so it lands exactly at base.
    if (parent >= 0)
        Node(parent).children.push_back(base);
    return base;
}

// Plain fills a new object, Instance changes the root of a copied template and Patch changes an
// object named in overrides. Keys that are left out keep what the node already has, and "children"
// adds to the existing children instead of replacing them.
void TreeParser::ApplyBody(int node, const json& j, Body body) {
    // The name first, so errors below already carry this object's path.
    if (auto name = j.find("name"); name != j.end())
        ApplyKey(node, "name", *name, body);
    for (const auto& [key, value] : j.items()) {
        if (key == "name" || key == "children")
            continue;
        // Skipped here for an instance because ExpandInstance handles both keys itself.
        if (key == "template" || key == "overrides") {
            if (body != Body::Instance) {
                Error(
                    node, key,
                    "only a template instance (an object with \"template\") takes \"" + key + "\"");
            }
            continue;
        }
        if (!ApplyKey(node, key, value, body)) {
            Error(node, key,
                  "unknown key (an object takes " + std::string(kObjectKeys) +
                      (body == Body::Plain ? "" : ", template, overrides") + ")");
        }
    }
    // Children last: adding nodes moves the node array.
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) {
            Error(node, "children", "expected an array of objects, got " + DescribeJson(*children));
            return;
        }
        for (size_t i = 0; i < children->size(); ++i) {
            ParseObject((*children)[i], node, "children[" + std::to_string(i) + "]");
        }
    }
}

// False means only that the key is unknown. A known key with a bad value reports its own error and
// returns true, so ApplyBody does not report it again.
bool TreeParser::ApplyKey(int node, const std::string& key, const json& value, Body body) {
    std::string problem;
    bool ok = true;
    // This reference holds for the whole call because no branch adds a node; ApplyComponents only
    // grows the node's component list.
    NodeData& n = Node(node);
    if (key == "name") {
        // Read into a local first, so a refused name leaves the old one in place for the error's
        // path.
        std::string name;
        ok = ReadJson(value, name, problem);
        if (ok && (name.empty() || name.find('/') != std::string::npos)) {
            ok = false;
            problem = "a name must be non-empty and cannot hold '/' (paths use it)";
        }
        if (ok)
            n.name = std::move(name);
    } else if (key == "tag") {
        std::string tag;
        ok = ReadJson(value, tag, problem);
        // Looked up only after a good read, so the reader's message is not replaced by "unknown
        // tag".
        const std::optional<TagId> id = ok ? _ctx.registry.TagTable().FromName(tag) : std::nullopt;
        if (ok && !id) {
            ok = false;
            problem = "unknown tag '" + tag + "'";
        }
        if (ok)
            n.tag = *id;
    } else if (key == "layer") {
        std::string layer;
        ok = ReadJson(value, layer, problem);
        const int number = ok ? _ctx.registry.LayerTable().FromName(layer) : -1;
        if (ok && number < 0) {
            ok = false;
            problem = "unknown layer '" + layer + "'";
        }
        if (ok)
            n.layer = number;
    } else if (key == "active") {
        ok = ReadJson(value, n.active, problem);
    } else if (key == "position") {
        ok = ReadJson(value, n.position, problem);
    } else if (key == "rotation") {
        ok = ReadJson(value, n.rotation, problem);
    } else if (key == "scale") {
        ok = ReadScale(value, n.scale, problem);
    } else if (key == "components") {
        ApplyComponents(node, value, body != Body::Plain);
    } else {
        return false;
    }
    // ApplyComponents reports its own errors and leaves ok true, so nothing is added for it here.
    if (!ok)
        Error(node, key, problem);
    return true;
}

// Adds or merges a list of component entries. A bad entry is reported and skipped while the rest
// still apply. With merge off each valid entry makes a new component, even when two name the same
// class.
void TreeParser::ApplyComponents(int node, const json& list, bool merge) {
    if (!list.is_array()) {
        Error(node, "components", "expected an array of components, got " + DescribeJson(list));
        return;
    }
    const int up = Depth(_data.nodes, node);
    std::map<const ComponentType*, size_t> seen;  // entries of each class so far in this list
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string where = "components[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            Error(node, where, "expected a component object, got " + DescribeJson(entry));
            continue;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            Error(node, where + ".type", "a component needs a \"type\" naming its class");
            continue;
        }
        const std::string typeName = typeIt->get<std::string>();
        const ComponentType* type = _ctx.registry.Find(typeName);
        if (!type) {
            Error(node, where + ".type", "unknown component type '" + typeName + "'");
            continue;
        }
        // On an instance, the n-th entry of a class overrides the n-th component of that class
        // and adds a new one when there is none.
        ComponentData* target = nullptr;
        if (merge) {
            // Counts down over components of this class only. If the template has one component of
            // a class and the list has two entries, the first entry has wanted 0 and matches; the
            // second has wanted 1, passes that component and adds a new one.
            size_t wanted = seen[type]++;
            for (ComponentData& c : Node(node).components) {
                if (c.type == type && wanted-- == 0) {
                    target = &c;
                    break;
                }
            }
        }
        if (!target) {
            // The pointer is good only until this node gets another component, so it is found anew
            // for each entry.
            target = &Node(node).components.emplace_back();
            target->type = type;
            target->file = _data.file;
        }
        // Fields go beside "type", or in a "fields" object when a field's name is one of the
        // entry's own keys (a gate's field "type").
        struct Written {
            std::string key;
            const json* value;
            bool nested;
        };
        // Gathers both spellings into one list so they share the code below. The nested flag keeps
        // a field called "type" or "enabled" apart from the entry's own key of that name.
        std::vector<Written> fields;
        for (const auto& [key, value] : entry.items()) {
            if (key != "fields") {
                fields.push_back({key, &value, false});
            } else if (value.is_object()) {
                for (const auto& [name, nested] : value.items())
                    fields.push_back({name, &nested, true});
            } else {
                Error(node, where + ".fields",
                      "expected an object of fields, got " + DescribeJson(value));
            }
        }
        for (const Written& written : fields) {
            const std::string& key = written.key;
            const json& value = *written.value;
            if (key == "type" && !written.nested)
                continue;
            if (key == "enabled" && !written.nested) {
                // Not a field of the class: every component can start switched off (a level's
                // start trigger waits for the vehicle to switch it on).
                if (value.is_boolean())
                    target->enabled = value.get<bool>();
                else
                    Error(node, where + ".enabled",
                          "expected true or false, got " + DescribeJson(value));
                continue;
            }
            FieldSource source{key, value, up, _data.file};
            // Replaces a field as a whole and leaves the others alone: over a template with speed
            // 5 and mass 2, an entry with speed 8 gives speed 8 and mass 2. If a name occurs both
            // beside "type" and in "fields", the one met last wins.
            auto same = std::find_if(target->sources.begin(), target->sources.end(),
                                     [&key](const FieldSource& s) { return s.name == key; });
            if (same != target->sources.end()) {
                *same = std::move(source);
            } else {
                target->sources.push_back(std::move(source));
            }
        }
    }
}

// Works in two passes: find every target, then apply. A path that is missing or ambiguous, or a
// patch that is no object, is reported and dropped without stopping the others.
void TreeParser::ApplyOverrides(int root, const json& overrides, std::string_view templateName) {
    if (!overrides.is_object()) {
        Error(root, "overrides",
              "expected an object of {\"path/to/child\": {...}}, got " + DescribeJson(overrides));
        return;
    }
    // Paths name objects as the template names them: resolve all before renaming any.
    std::vector<std::pair<int, const json*>> patches;
    // If one patch renames "arm" to "boom", another for "arm/hand" still finds its object, since
    // no name has changed yet.
    for (const auto& [path, patch] : overrides.items()) {
        const std::string field = "overrides[\"" + path + "\"]";
        int target = FindByPath(_data.nodes, root, path);
        std::string shared = target < 0 ? std::string() : PathAmbiguity(_data, root, path);
        if (target < 0) {
            Error(root, field, "no object at this path in " + std::string(templateName));
        } else if (!shared.empty()) {
            Error(root, field, "the path is ambiguous: " + shared);
        } else if (!patch.is_object()) {
            Error(root, field, "expected an object of changes, got " + DescribeJson(patch));
        } else {
            patches.emplace_back(target, &patch);
        }
    }
    // Targets are kept as indices because a patch may add children, which can move the node array
    // but does not renumber existing nodes.
    for (const auto& [target, patch] : patches)
        ApplyBody(target, *patch, Body::Patch);
}

// Sorts the nodes so that a parent stands before its children and a subtree is one unbroken block.
// CopyTree and CheckTreeCaps rely on this. Node 0 must be the root or the scene top, since the
// walk starts there.
void TreeParser::Flatten() {
    if (_data.nodes.empty())
        return;
    // Depth first from the top, children in order: the order objects are created and woken.
    std::vector<int> order;
    order.reserve(_data.nodes.size());
    std::vector<int> stack{0};
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        order.push_back(n);
        const auto& children = Node(n).children;
        // Pushed in reverse so that the first child is popped first.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    // Maps old index to new. If root 0 has children 1 and 2 and a patch put node 3 under 1, the
    // order is 0, 1, 3, 2, so old 3 becomes 2 and old 2 becomes 3.
    std::vector<int> newIndex(_data.nodes.size(), -1);
    for (size_t i = 0; i < order.size(); ++i)
        newIndex[static_cast<size_t>(order[i])] = static_cast<int>(i);
    std::vector<NodeData> flat;
    flat.reserve(order.size());
    for (int old : order) {
        // Each node is moved out once, and its links are rewritten on the moved copy, so the old
        // array is not read for them again.
        NodeData& n = flat.emplace_back(std::move(Node(old)));
        if (n.parent >= 0)
            n.parent = newIndex[static_cast<size_t>(n.parent)];
        for (int& child : n.children)
            child = newIndex[static_cast<size_t>(child)];
    }
    _data.nodes = std::move(flat);
}

}  // namespace engine::content_detail
