#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// One named value of an enumeration as content may write it.
struct EnumEntry {
    std::string_view name;
    int32_t value;
};

// Specialise for every enumeration that content sets:
//   template <> struct EnumInfo<Direction> {
//       static constexpr EnumEntry entries[] = {{"plusX", 0}, {"minusX", 1}, ...};
//   };
template <class E>
struct EnumInfo;

}  // namespace engine
