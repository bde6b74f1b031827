/*
 * Connects content files to the asset store and to scenes. The constructor registers loaders for
 * templates and texts, which the store runs when a name is first looked up; scenes are not stored,
 * so each call reads and builds them anew. Both templates and scenes go through ReadContentFile,
 * and a failed load leaves its reasons in an error list. The loader keeps references to the
 * registry and the store, and its destructor still uses the store, so both must outlive it.
 */
#include "engine/content/ContentLoader.h"

#include "content/ContentFile.h"
#include "content/TemplateData.h"
#include "content/TreeBuilder.h"
#include "engine/content/ContentLimits.h"

namespace engine {

using content_detail::FileKind;
using content_detail::LoadContext;

namespace {

// Reads a template file: parsed, expanded and checked once, then kept by the store.
std::unique_ptr<Template> LoadTemplateAsset(const AssetRequest& request,
                                            const ComponentRegistry& registry, AssetStore& store) {
    const std::string file = std::string(request.Name()) + ".json";
    // Without this test "Door.json" would be looked up as "Door.json.json" and end as a plain
    // unknown name, with no hint at the mistake.
    if (request.Name().ends_with(".json")) {
        request.Fail(file, "template names leave out \".json\"");
        return nullptr;
    }
    if (!IsSafeContentPath(file)) {
        request.Fail(file, "a template name is a path inside the content folder");
        return nullptr;
    }
    std::optional<std::string> text = request.ReadFile(file);
    if (!text)
        return nullptr;
    LoadContext ctx{registry, store, request.Errors()};
    auto data = content_detail::ReadContentFile(ctx, *text, std::string(request.Name()), file,
                                                FileKind::Template);
    if (!data)
        return nullptr;
    return std::make_unique<Template>(std::move(data));
}

std::unique_ptr<std::string> LoadTextAsset(const AssetRequest& request) {
    // The name "intro" becomes "text/intro.txt". The path check sees the joined path, so "../x" is
    // refused for its ".." step.
    const std::string file = "text/" + std::string(request.Name()) + ".txt";
    if (!IsSafeContentPath(file)) {
        request.Fail(file, "a text name is a file name under text/");
        return nullptr;
    }
    std::optional<std::string> text = request.ReadFile(file);
    if (!text)
        return nullptr;
    return std::make_unique<std::string>(std::move(*text));
}

}  // namespace

ContentLoader::ContentLoader(const ComponentRegistry& registry, AssetStore& store)
    : _registry(registry), _store(store) {
    // The lambda captures this, so it must not stay registered after the loader is gone; the
    // destructor replaces it with a kind that has no loader. The text loader captures nothing and
    // can stay.
    _store.RegisterKind<Template>("Template", [this](const AssetRequest& request) {
        return LoadTemplateAsset(request, _registry, _store);
    });
    _store.RegisterKind<std::string>("Text", LoadTextAsset);
}

ContentLoader::~ContentLoader() {
    // Templates already loaded stay usable; new ones cannot be read without this loader.
    _store.RegisterKind<Template>("Template");
}

SceneLoadResult ContentLoader::LoadScene(Scene& scene, std::string_view name) {
    const std::string file = std::string(name) + ".json";
    FileReadResult read;
    if (IsSafeContentPath(file)) {
        read = _store.Files().Read(file, ContentLimits::kMaxFileBytes);
    } else {
        // The refusal is put where a read error would be, so the block below reports both in the
        // same way.
        read.error = "a scene name is a path inside the content folder";
    }
    if (!read.text) {
        SceneLoadResult result;
        result.errors.Add(file, "", "", read.notFound ? "no such scene file" : read.error);
        return result;
    }
    return LoadSceneText(scene, *read.text, file);
}

SceneLoadResult ContentLoader::LoadSceneText(Scene& scene, std::string_view text,
                                             std::string_view fileLabel) {
    SceneLoadResult result;
    LoadContext ctx{_registry, _store, result.errors};
    auto data = content_detail::ReadContentFile(ctx, text, std::string(fileLabel),
                                                std::string(fileLabel), FileKind::Scene);
    // The scene has not been touched up to this point, so a file with errors adds no objects to
    // it.
    if (!data)
        return result;
    std::vector<GameObject*> objects =
        content_detail::InstantiateTree(scene, *data, content_detail::Placement{});
    // Node 0 stands for the scene itself, so its children are the roots. The objects are indexed
    // by node number, and ReadContentFile returns null for an empty tree, so node 0 exists here.
    for (int root : data->nodes[0].children) {
        result.roots.push_back(objects[static_cast<size_t>(root)]);
    }
    return result;
}

const Template* ContentLoader::LoadTemplate(std::string_view name, ContentErrors& errors) {
    AssetStore::Lookup found = _store.Find(typeid(Template), name, errors);
    // Added on top of the loader's own errors. When the failure was cached by an earlier lookup,
    // the loader does not run again and this line is what tells the caller.
    if (!found.asset)
        errors.Add(std::string(name) + ".json", "", "",
                   _store.Describe(typeid(Template), name, found.status));
    return static_cast<const Template*>(found.asset);
}

}  // namespace engine
