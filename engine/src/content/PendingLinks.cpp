/*
 * Collects references between objects while a tree is being filled, then connects them. The Add
 * methods only queue what they are given, together with an origin for messages. Resolve walks
 * links, then lists, then handlers, calling the stored assign functions or writing a callable into
 * a handler's slot; a failure goes to the sink and the rest carry on. Slots, type labels and file
 * pointers are not owned here, so they must stay valid until Resolve has run.
 */
#include "content/PendingLinks.h"

#include "engine/content/MethodFinder.h"
#include "engine/core/Ref.h"

namespace engine::content_detail {

void PendingLinks::AddLink(int owner, std::string_view field, std::string_view typeLabel,
                           Reflector::LinkAssign assign, int target, const std::string* file) {
    _links.push_back({{owner, std::string(field), typeLabel, file}, std::move(assign), target});
}

void PendingLinks::AddLinkList(int owner, std::string_view field, std::string_view typeLabel,
                               std::function<void(size_t)> resize,
                               std::function<bool(size_t, GameObject&)> assign,
                               std::vector<int> targets, const std::string* file) {
    _lists.push_back({{owner, std::string(field), typeLabel, file},
                      std::move(resize),
                      std::move(assign),
                      std::move(targets)});
}

void PendingLinks::AddHandler(int owner, std::string_view field, std::function<void()>* slot,
                              HandlerTarget target, const std::string* file) {
    _handlers.push_back({{owner, std::string(field), {}, file}, slot, std::move(target)});
}

void PendingLinks::Report(const Origin& origin, int target, std::string problem,
                          const LinkFailureSink& onFailure) {
    if (!onFailure)
        return;
    onFailure({origin.owner, target, origin.field, origin.file, std::move(problem)});
}

void PendingLinks::Resolve(const std::vector<GameObject*>& objects,
                           const LinkFailureSink& onFailure) {
    // Node numbers index objects directly, without a check, so each target must be a node that has
    // an object; the entry of a scene top is null.
    auto object = [&objects](int node) -> GameObject& {
        return *objects[static_cast<size_t>(node)];
    };
    for (Link& link : _links) {
        if (!link.assign(object(link.target))) {
            Report(link.origin, link.target, "has no " + std::string(link.origin.typeLabel),
                   onFailure);
        }
    }
    for (LinkList& list : _lists) {
        // Sized before assigning, so item i lands at index i even when an earlier item failed.
        list.resize(list.targets.size());
        for (size_t i = 0; i < list.targets.size(); ++i) {
            if (!list.assign(i, object(list.targets[i]))) {
                Report(list.origin, list.targets[i],
                       "has no " + std::string(list.origin.typeLabel) + " (item " +
                           std::to_string(i) + ")",
                       onFailure);
            }
        }
    }
    for (const Handler& handler : _handlers)
        BindHandler(handler, objects, onFailure);
}

void PendingLinks::BindHandler(const Handler& handler, const std::vector<GameObject*>& objects,
                               const LinkFailureSink& onFailure) {
    std::vector<std::function<void()>> calls;
    for (const HandlerBinding& b : handler.target.bindings) {
        GameObject& target = *objects[static_cast<size_t>(b.node)];
        // The finder is passed to each candidate's Reflect and keeps the callable it meets.
        // Stopping at the first hit ties that callable to found, the component the calls below
        // use.
        MethodFinder finder(b.method);
        Component* found = nullptr;
        for (const auto& c : target.Components()) {
            if (!b.component.empty() && b.component != c->TypeName())
                continue;
            c->Reflect(finder);
            if (finder.Found()) {
                found = c.get();
                break;
            }
        }
        const std::string on = b.component.empty() ? "component" : b.component;
        if (!found) {
            Report(handler.origin, b.node, "has no " + on + " declaring method '" + b.method + "'",
                   onFailure);
            continue;
        }
        // A handler may run long after it was bound, so the call holds a Ref and looks the
        // component up each time; when Get returns null, it does nothing.
        Ref<Component> ref(found);
        // Binding and signature must agree: one with an arg needs the int form, one without needs
        // the plain form. A mismatch is reported and adds no call.
        if (b.hasArg && finder.withInt) {
            calls.push_back([ref, method = finder.withInt, arg = b.arg] {
                if (Component* c = ref.Get())
                    method(*c, arg);
            });
        } else if (!b.hasArg && finder.plain) {
            calls.push_back([ref, method = finder.plain] {
                if (Component* c = ref.Get())
                    method(*c);
            });
        } else {
            Report(handler.origin, b.node,
                   b.hasArg
                       ? "declares method '" + b.method +
                             "' without an int argument, but an 'arg' is given"
                       : "declares method '" + b.method + "' with an int argument: give an 'arg'",
                   onFailure);
        }
    }
    // A single call is stored directly, several are wrapped to run in binding order, and with none
    // the slot keeps what it had.
    if (calls.size() == 1) {
        *handler.slot = std::move(calls.front());
    } else if (!calls.empty()) {
        *handler.slot = [calls = std::move(calls)] {
            for (const auto& call : calls)
                call();
        };
    }
}

}  // namespace engine::content_detail
