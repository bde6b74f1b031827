#pragma once

#include <cstdint>
#include <string_view>

namespace app {

// The CRC-32 of zlib (and of PNG and gzip) over `bytes`.
uint32_t Crc32(std::string_view bytes);

}  // namespace app
