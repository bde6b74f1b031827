/*
 * Builds paths under the content folder and reads whole files into a byte vector through SDL,
 * reporting a failure as false plus a message that starts with the path.
 */
#include "ContentFile.h"

#include <SDL.h>

namespace app {

std::string ContentPath(const std::string& root, std::string_view relativePath) {
    if (root.empty())
        return std::string(relativePath);
    std::string path = root;
    if (path.back() != '/')
        path += '/';
    path += relativePath;
    return path;
}

bool ReadContentFile(const std::string& root, std::string_view relativePath,
                     std::vector<uint8_t>& out, std::string& error) {
    std::string path = ContentPath(root, relativePath);
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        error = path + ": file not found or unreadable";
        return false;
    }
    Sint64 size = SDL_RWsize(file);
    bool ok = size >= 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        // An empty file succeeds without a read; otherwise a short read fails, although `out` has
        // already been resized.
        ok = size == 0 || SDL_RWread(file, out.data(), 1, out.size()) == out.size();
    }
    SDL_RWclose(file);
    if (!ok)
        error = path + ": could not be read";
    return ok;
}

}  // namespace app
