/*
 * Builds the parsed tree in a throwaway scene with a filler that reads each component's fields
 * from JSON, then resolves the queued links against the built objects, so field and link problems
 * both land in the context's errors.
 */
#include "content/TreeChecker.h"

#include "content/JsonFieldReader.h"
#include "content/TreeBuilder.h"

namespace engine::content_detail {
namespace {

class CheckingFiller final : public ComponentFiller {
public:
    CheckingFiller(LoadContext& ctx, TemplateData& data) : _ctx(ctx), _data(data) {}

    void Fill(int node, size_t index, Component& component, PendingLinks& links) override {
        ComponentData& entry = _data.nodes[static_cast<size_t>(node)].components[index];
        JsonFieldReader reader(_ctx, _data, node, entry, links);
        component.Reflect(reader);
        // Must follow Reflect: a key is known to be left over only after the component has asked
        // for its fields.
        reader.ReportUnknownFields();
    }

private:
    LoadContext& _ctx;
    TemplateData& _data;
};

}  // namespace

bool CheckTree(LoadContext& ctx, TemplateData& data) {
    const size_t errorsBefore = ctx.errors.Count();
    // The scratch scene stays under construction: nothing in it ever wakes, and its
    // destructor frees the objects without running a hook.
    Scene scratch;
    scratch.BeginConstruction();
    CheckingFiller filler(ctx, data);
    PendingLinks links;
    std::vector<GameObject*> objects = BuildTree(scratch, data, Placement{}, filler, links);
    // Links wait until here because a link may point to an object built after its owner.
    links.Resolve(objects, [&](const LinkFailure& failure) {
        std::string message = "'";
        message.append(ObjectPath(data, failure.target)).append("' ").append(failure.problem);
        ctx.errors.Add(failure.file ? *failure.file : *data.file, ObjectPath(data, failure.owner),
                       failure.field, std::move(message));
    });
    return ctx.errors.Count() == errorsBefore;
}

}  // namespace engine::content_detail
