#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/TemplateData.h"
#include "engine/content/Reflector.h"

namespace engine::content_detail {

// A link that could not be assigned: the target has no component of the linked class, or no
// method of that name. Found when a file is checked; cannot happen when it is instantiated.
struct LinkFailure {
    int owner = -1;  // node of the component holding the link
    int target = -1;
    std::string field;                  // "Cannon.muzzle"
    const std::string* file = nullptr;  // where the link was written
    std::string problem;                // "has no Rigidbody"
};
using LinkFailureSink = std::function<void(const LinkFailure&)>;

// Links, link lists and handlers met while the components of a tree were filled. They are
// assigned once every object of the tree exists, so a link may point forward in the file.
class PendingLinks {
public:
    void AddLink(int owner, std::string_view field, std::string_view typeLabel,
                 Reflector::LinkAssign assign, int target, const std::string* file = nullptr);
    void AddLinkList(int owner, std::string_view field, std::string_view typeLabel,
                     std::function<void(size_t)> resize,
                     std::function<bool(size_t, GameObject&)> assign, std::vector<int> targets,
                     const std::string* file = nullptr);
    void AddHandler(int owner, std::string_view field, std::function<void()>* slot,
                    HandlerTarget target, const std::string* file = nullptr);

    // Assigns everything; `objects` holds one object per node. Failures go to `onFailure`.
    void Resolve(const std::vector<GameObject*>& objects, const LinkFailureSink& onFailure);

private:
    struct Origin {
        int owner;
        std::string field;
        std::string_view typeLabel;
        const std::string* file;
    };
    struct Link {
        Origin origin;
        Reflector::LinkAssign assign;
        int target;
    };
    struct LinkList {
        Origin origin;
        std::function<void(size_t)> resize;
        std::function<bool(size_t, GameObject&)> assign;
        std::vector<int> targets;
    };
    struct Handler {
        Origin origin;
        std::function<void()>* slot;
        HandlerTarget target;
    };

    static void Report(const Origin& origin, int target, std::string problem,
                       const LinkFailureSink& onFailure);
    static void BindHandler(const Handler& handler, const std::vector<GameObject*>& objects,
                            const LinkFailureSink& onFailure);

    std::vector<Link> _links;
    std::vector<LinkList> _lists;
    std::vector<Handler> _handlers;
};

}  // namespace engine::content_detail
