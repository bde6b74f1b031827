/*
 * Wraps a file source, passing reads through while stamping the files read with a hash of their
 * bytes. Read fills the list that Stamps copies and sorts; Differences reads through the wrapped
 * source directly, so checking a recording adds no stamps.
 */
#include "ContentLedger.h"

#include <algorithm>

#include "Fnv1a.h"
#include "engine/content/ContentLimits.h"

namespace app {

uint64_t ContentHash(std::string_view bytes) {
    Fnv1a hash;
    hash.Add(bytes);
    return hash.Value();
}

engine::FileReadResult ContentLedger::Read(std::string_view relativePath, size_t maxBytes) const {
    engine::FileReadResult result = _files->Read(relativePath, maxBytes);
    // Failed reads leave no stamp, and a path read twice keeps the hash of its first read.
    if (result.text && _paths.insert(std::string(relativePath)).second)
        _read.push_back({std::string(relativePath), ContentHash(*result.text)});
    return result;
}

std::vector<ContentStamp> ContentLedger::Stamps() const {
    std::vector<ContentStamp> stamps = _read;
    std::sort(stamps.begin(), stamps.end(),
              [](const ContentStamp& a, const ContentStamp& b) { return a.path < b.path; });
    return stamps;
}

std::vector<std::string> ContentLedger::Differences(
    const std::vector<ContentStamp>& recorded) const {
    std::vector<std::string> differences;
    for (const ContentStamp& stamp : recorded) {
        const engine::FileReadResult now =
            _files->Read(stamp.path, engine::ContentLimits::kMaxFileBytes);
        // A read that fails for whatever reason is listed as missing.
        if (!now.text)
            differences.push_back(stamp.path + " (missing)");
        else if (ContentHash(*now.text) != stamp.hash)
            differences.push_back(stamp.path + " (changed)");
    }
    return differences;
}

}  // namespace app
