/*
 * Keeps assets by type and name, loads them on first lookup and remembers the outcome, failures
 * included. A kind has to be registered before assets are added to it; assets then come from
 * AddErased or from the loader that Find runs. A loader gets a request that reads through the
 * store's file source and reports into the list of whoever called Find. Loaders may call Find for
 * further assets, and the loading flag on each entry guards that recursion.
 */
#include "engine/content/AssetStore.h"

#include "engine/content/ContentLimits.h"
#include "engine/core/Log.h"

namespace engine {

std::optional<std::string> AssetRequest::ReadFile(std::string_view relativePath) const {
    // A missing file is not reported here: if the loader then returns null without an error of its
    // own, Find ends in Unknown. Another kind of read failure adds an error, which turns the same
    // null into Broken.
    FileReadResult read = _store->Files().Read(relativePath, ContentLimits::kMaxFileBytes);
    if (read.text)
        return std::move(read.text);
    if (!read.notFound)
        _errors->Add(relativePath, "", "", read.error);
    return std::nullopt;
}

void AssetRequest::Fail(std::string_view file, std::string message) const {
    _errors->Add(file, "", "", std::move(message));
}

AssetStore::AssetStore(std::unique_ptr<FileSource> files) : _files(std::move(files)) {
    ENGINE_ASSERT(_files != nullptr, "an asset store needs a file source");
}

AssetStore::~AssetStore() = default;

void AssetStore::RegisterErasedKind(
    std::type_index type, std::string label,
    std::function<std::shared_ptr<void>(const AssetRequest&)> load) {
    // Registering a type again replaces its label and loader but keeps its entries, so assets
    // already stored can still be found.
    Kind& kind = _kinds[type];
    kind.label = std::move(label);
    kind.load = std::move(load);
}

void AssetStore::AddErased(std::type_index type, std::string name, std::shared_ptr<void> asset) {
    auto it = _kinds.find(type);
    ENGINE_ASSERT(it != _kinds.end(), "register an asset kind before adding assets to it");
    // Creates the entry or reuses an old one, so adding an asset under a name that failed to load
    // before turns that entry into Found.
    Entry& entry = it->second.entries[std::move(name)];
    ENGINE_ASSERT(!entry.loading, "an asset cannot be replaced while it is loading");
    entry.asset = std::move(asset);
    entry.status = Status::Found;
}

void AssetStore::Release(std::type_index type, std::string_view name) {
    auto kindIt = _kinds.find(type);
    if (kindIt == _kinds.end())
        return;
    auto& entries = kindIt->second.entries;
    auto it = entries.find(name);
    if (it == entries.end())
        return;
    ENGINE_ASSERT(!it->second.loading, "an asset cannot be released while it is loading");
    // Erasing forgets the status along with the asset, so the next Find runs the loader again,
    // also for a name whose failure was cached.
    entries.erase(it);
}

AssetStore::Lookup AssetStore::Find(std::type_index type, std::string_view name,
                                    ContentErrors& errors) {
    auto kindIt = _kinds.find(type);
    if (kindIt == _kinds.end())
        return {nullptr, Status::NoKind};
    Kind& kind = kindIt->second;
    if (auto it = kind.entries.find(name); it != kind.entries.end()) {
        // Reached when a loader asks for an asset that is still being loaded, directly or through
        // others: A needs B and B needs A. Answering Cycle here ends what would be endless
        // recursion.
        if (it->second.loading)
            return {nullptr, Status::Cycle};
        return {it->second.asset.get(), it->second.status};
    }
    // Unknown names of a kind without a loader are not cached: Add() may still supply them.
    if (!kind.load)
        return {nullptr, Status::Unknown};

    auto [it, inserted] = kind.entries.emplace(std::string(name), Entry{});
    Entry& entry = it->second;  // map nodes stay put while the loader adds more entries
    // Must be set before the loader runs, because nested lookups of the same name find this entry
    // and test the flag.
    entry.loading = true;
    size_t errorsBefore = errors.Count();
    AssetRequest request(*this, it->first, errors);
    std::shared_ptr<void> asset = kind.load(request);
    entry.loading = false;
    if (asset) {
        entry.asset = std::move(asset);
        entry.status = Status::Found;
    } else {
        // A null asset alone does not say why. If the loader raised the count from 2 to 3, the
        // asset exists but is Broken; if it stayed at 2, the name is Unknown. Either status stays
        // cached, so a later lookup returns it without repeating the loader's errors.
        entry.status = errors.Count() > errorsBefore ? Status::Broken : Status::Unknown;
    }
    return {entry.asset.get(), entry.status};
}

void* AssetStore::GetOrLog(std::type_index type, std::string_view name) {
    ContentErrors errors;
    Lookup found = Find(type, name, errors);
    if (found.asset)
        return found.asset;
    // The loader's errors come first and the summary last, so the log gives the causes before the
    // asset they spoiled.
    for (const ContentError& e : errors.List())
        Log::Error(e.ToString());
    Log::Error(Describe(type, name, found.status));
    return nullptr;
}

std::string_view AssetStore::KindLabel(std::type_index type) const {
    auto it = _kinds.find(type);
    // The general word stands in for an unregistered type, so a message can be built for that case
    // too.
    return it == _kinds.end() ? std::string_view("asset") : std::string_view(it->second.label);
}

std::string AssetStore::Describe(std::type_index type, std::string_view name, Status status) const {
    // Built by appending: GCC 12 misreports `"text" + std::string` as overlapping (-Wrestrict).
    std::string subject(KindLabel(type));
    subject.append(" '").append(name).append("'");
    switch (status) {
        case Status::Found:
            return subject;
        case Status::NoKind:
            return "no asset kind is registered for this field's type";
        case Status::Unknown:
            return std::string("unknown ").append(subject);
        case Status::Broken:
            return subject.append(" failed to load");
        case Status::Cycle:
            return subject.append(" is needed while it is itself loading (it includes itself)");
    }
    return subject;
}

}  // namespace engine
