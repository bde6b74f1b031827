#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The outcome of reading one content file: its text, or a sentence saying why not.
struct FileReadResult {
    std::optional<std::string> text;
    std::string error;      // set when text is empty
    bool notFound = false;  // no such file (as opposed to one that could not be read)
};

// Where content files come from. Paths are relative to the content root and use '/'
// ("templates/Gate.json"). Desktop builds and tests read a folder (DirectorySource) or memory
// (MemorySource); a phone build reads its packaged assets through its own implementation.
class FileSource {
public:
    virtual ~FileSource() = default;

    // Reads a whole file. Files larger than maxBytes are refused without being read.
    virtual FileReadResult Read(std::string_view relativePath, size_t maxBytes) const = 0;
};

// Reads a file from disk, refusing it unread when it is larger than maxBytes.
FileReadResult ReadDiskFile(const std::filesystem::path& path, size_t maxBytes);

// "the file has 20971520 bytes; content files are capped at 16777216"
std::string FileTooLargeMessage(uintmax_t size, size_t maxBytes);

// True for a relative path that stays inside the content root: no leading '/', no "..",
// no empty segments and no backslashes (content must not name files outside its folder).
bool IsSafeContentPath(std::string_view relativePath);

}  // namespace engine
