#pragma once

#include <cstring>

namespace engine {

// The bits of one type as another of its size, as std::bit_cast does (the browser build's
// standard library has none yet).
template <class To, class From>
To BitsAs(From value) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &value, sizeof to);
    return to;
}

}  // namespace engine
