#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A saved value: the store keeps 32-bit ints and strings, one type per key.
using SaveValue = std::variant<int32_t, std::string>;
// Keyed values in key order; the transparent comparator lets lookups take a string_view.
using SaveValues = std::map<std::string, SaveValue, std::less<>>;

// What one save file holds.
struct SaveContents {
    uint64_t generation = 0;  // grows by one with every save attempt of a store
    SaveValues values;

    bool operator==(const SaveContents&) const = default;
};

}  // namespace engine
