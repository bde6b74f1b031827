#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An object's tag is a small number, so frame code compares numbers, never text. Content
// writes tags by name; the loader turns the name into its number once, through TagNames.
using TagId = uint16_t;

class Tags {
public:
    static constexpr TagId kUntagged = 0;
    static constexpr TagId kMainCamera = 1;  // the camera the renderer draws through
    // Tags below this number are the engine's; a game registers its own from here on.
    static constexpr TagId kFirstGameTag = 8;

    // The engine's name of one of its own tags ("" for any other number).
    static std::string_view EngineName(TagId tag);
};

// The tag names content may use. Starts with the engine's own ("Untagged", "MainCamera"); a
// game registers the rest before loading content. A name nobody registered is a content error.
class TagNames {
public:
    TagNames();

    // Names tag `tag`; a second name for a number, or a name on two numbers, is an error.
    void Register(TagId tag, std::string_view name);

    std::optional<TagId> FromName(std::string_view name) const;
    // The name of a tag ("" for an unregistered number).
    std::string_view Name(TagId tag) const;

private:
    std::vector<std::string> _names;  // by tag number
};

}  // namespace engine
