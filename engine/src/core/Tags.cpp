/*
 * Keeps a one-to-one table of tag numbers and names, filled first with the engine's own tags and
 * extended by Register. The table grows to the highest registered number, and gaps are empty
 * strings.
 */
#include "engine/core/Tags.h"

#include "engine/core/Log.h"

namespace engine {

std::string_view Tags::EngineName(TagId tag) {
    switch (tag) {
        case kUntagged:
            return "Untagged";
        case kMainCamera:
            return "MainCamera";
        default:
            return {};
    }
}

TagNames::TagNames() {
    for (TagId tag : {Tags::kUntagged, Tags::kMainCamera})
        Register(tag, Tags::EngineName(tag));
}

void TagNames::Register(TagId tag, std::string_view name) {
    ENGINE_ASSERT(!name.empty(), "a tag needs a name");
    const std::optional<TagId> known = FromName(name);
    ENGINE_ASSERT(!known || *known == tag, "one tag name on two numbers");
    // Tag 5 on a table of 2 grows it to 6. This comes before taking the slot reference, because
    // resizing may move the strings.
    if (tag >= _names.size())
        _names.resize(size_t{tag} + 1);
    std::string& slot = _names[tag];
    ENGINE_ASSERT(slot.empty() || slot == name, "two names for one tag number");
    slot = name;
}

std::optional<TagId> TagNames::FromName(std::string_view name) const {
    // Without this test an empty name would match the first gap.
    if (name.empty())
        return std::nullopt;
    for (size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name)
            return static_cast<TagId>(i);
    }
    return std::nullopt;
}

// The returned view may dangle once Register grows the table.
std::string_view TagNames::Name(TagId tag) const {
    return tag < _names.size() ? std::string_view(_names[tag]) : std::string_view();
}

}  // namespace engine
