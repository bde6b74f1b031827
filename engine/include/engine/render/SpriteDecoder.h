#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

// Decodes a PNG into `out` (RGBA8, top row first). On failure returns false, sets `reason`
// ("not a readable PNG (bad zlib header)") for the caller to report with the file's name, and
// leaves `out` untouched.
bool DecodeSpritePng(std::span<const uint8_t> png, Sprite& out, std::string& reason);

// Reads and decodes a PNG file; the sprite is named `name`. A missing or unreadable file is an
// error that names the path.
bool LoadSpriteFile(const std::string& path, const std::string& name, Sprite& out,
                    std::string& error);

}  // namespace engine
