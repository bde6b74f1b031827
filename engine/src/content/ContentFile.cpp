#include "content/ContentFile.h"

#include "engine/content/JsonText.h"
#include "content/TreeCaps.h"
#include "content/TreeChecker.h"
#include "content/TreeParser.h"

namespace engine::content_detail {

std::unique_ptr<TemplateData> ReadContentFile(LoadContext& ctx, std::string_view text,
                                              std::string name, std::string fileLabel,
                                              FileKind kind) {
    const size_t errorsBefore = ctx.errors.Count();
    auto data = std::make_unique<TemplateData>();
    data->name = std::move(name);
    data->file = std::make_shared<const std::string>(std::move(fileLabel));
    std::optional<nlohmann::json> doc = ParseContentJson(text, *data->file, ctx.errors);
    if (!doc)
        return nullptr;
    TreeParser parser(ctx, *data);
    if (kind == FileKind::Scene) {
        parser.ParseSceneFile(*doc);
    } else {
        parser.ParseTemplateFile(*doc);
    }
    if (data->nodes.empty())
        return nullptr;
    // Check the fields even when the tree has holes (a skipped component, a missing instance),
    // so one load lists every mistake; a link into a hole is then reported as well.
    // The checker's scratch scene never wakes, so a tree over the body caps costs it nothing
    // to build; both report, so a level scaled to zero is told why its bricks all meet.
    bool checked = CheckTree(ctx, *data);
    checked = CheckTreeCaps(ctx, *data) && checked;
    if (!checked || ctx.errors.Count() != errorsBefore)
        return nullptr;
    return data;
}

}  // namespace engine::content_detail
