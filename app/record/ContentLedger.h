#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RunRecord.h"
#include "engine/content/FileSource.h"

namespace app {

// The content files a run reads, noted on their way from the content folder to the asset
// store, so a recording can name what it was played with and a replay can tell which of them
// changed since.
class ContentLedger final : public engine::FileSource {
public:
    explicit ContentLedger(std::unique_ptr<engine::FileSource> files) : _files(std::move(files)) {}

    engine::FileReadResult Read(std::string_view relativePath, size_t maxBytes) const override;

    // Every file read so far, with the hash of its bytes as they were read, sorted by path.
    std::vector<ContentStamp> Stamps() const;

    // The files of `recorded` that differ here: "Levels/Level3.json (changed)",
    // "templates/Gate.json (missing)". Empty when all are as recorded.
    std::vector<std::string> Differences(const std::vector<ContentStamp>& recorded) const;

private:
    std::unique_ptr<engine::FileSource> _files;
    // Read() is const for the asset store; what it notes is the ledger's own bookkeeping.
    mutable std::vector<ContentStamp> _read;
    mutable std::set<std::string, std::less<>> _paths;
};

// The hash a content file is stamped with (64-bit FNV-1a of its bytes).
uint64_t ContentHash(std::string_view bytes);

}  // namespace app
