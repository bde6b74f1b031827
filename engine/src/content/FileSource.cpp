/*
 * Reads whole files from disk under a size cap and tests the form of content paths. ReadDiskFile
 * does not apply that test itself, so a caller that takes names from content has to do so first.
 * Failures come back as text in the result, and text is set only when the whole file was read.
 */
#include "engine/content/FileSource.h"

#include <fstream>
#include <system_error>

namespace engine {

FileReadResult ReadDiskFile(const std::filesystem::path& path, size_t maxBytes) {
    FileReadResult result;
    std::error_code ec;
    // The error_code overloads report trouble without throwing. A folder at this path exists, so
    // it gives "not a regular file" and leaves notFound false.
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.notFound = !std::filesystem::exists(path, ec);
        result.error = result.notFound ? "no such file" : "not a regular file";
        return result;
    }
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        result.error = "cannot read its size: " + ec.message();
        return result;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes) {
        result.error = FileTooLargeMessage(size, maxBytes);
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "cannot open the file";
        return result;
    }
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // The count falls short if the file shrank after its size was taken; the partial text is then
    // dropped.
    if (static_cast<uintmax_t>(in.gcount()) != size) {
        result.error = "the file could not be read whole";
        return result;
    }
    result.text = std::move(text);
    return result;
}

std::string FileTooLargeMessage(uintmax_t size, size_t maxBytes) {
    return "the file has " + std::to_string(size) + " bytes; content files are capped at " +
           std::to_string(maxBytes);
}

// Checks the path one step at a time: "a/b.json" passes, while "/a", "a//b", "a/../b" and "a/" are
// refused. Backslashes are refused because Windows takes them as separators, which would hide a
// ".." from the loop.
bool IsSafeContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        if (step.empty() || step == "." || step == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
        if (path.empty())
            return false;  // trailing '/'
    }
    return true;
}

}  // namespace engine
