/*
 * Computes the checksum with zlib, whose crc32 returns the starting value for a null buffer.
 */
#include "Crc32.h"

#include <zlib.h>

namespace app {

uint32_t Crc32(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return static_cast<uint32_t>(crc);
}

}  // namespace app
