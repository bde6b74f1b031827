#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Reads a whole file that ships with the game (shaders, fonts) through SDL_RWops, which also
// reads packaged assets on a phone. `root` is the content folder ("" for the working folder on
// a phone, where paths are relative to the package). A missing or unreadable file is an error
// naming it.
bool ReadContentFile(const std::string& root, std::string_view relativePath,
                     std::vector<uint8_t>& out, std::string& error);

// root + '/' + relativePath, or relativePath alone when root is empty.
std::string ContentPath(const std::string& root, std::string_view relativePath);

}  // namespace app
