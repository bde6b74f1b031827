#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace game {

// Random player names for screens that show opponents or players, drawn from the "GamerTags"
// text resource (content/text/GamerTags.txt): one name per line feed. A carriage return before
// a line feed stays part of the name, and every empty line, including the one after a final
// line feed, is an empty name that can be drawn like any other.
class GamerTagLoader : public engine::Component {
    COMPONENT_TYPE(GamerTagLoader)

public:
    static constexpr const char* kResourceName = "GamerTags";

    // Loads the text resource "GamerTags" from the scene's resources (a missing one is logged
    // by the resources and leaves the loader without names).
    void Awake() override;

    // Replaces the names (tests, or a screen that brings its own list).
    void SetTextData(std::string text) { _txtData = std::move(text); }
    bool HasTextData() const { return _txtData.has_value(); }

    // One line of the resource, each line equally likely, drawn from the scene's random
    // numbers (or the given ones). The list is split anew on every call. Throws
    // std::runtime_error naming the object when there is no text.
    std::string GetRandomName() const;
    std::string GetRandomName(engine::Random& random) const;

private:
    // The text split at every line feed, in file order, empty pieces kept; never empty.
    static std::vector<std::string> TextAssetToList(const std::string& text);

    std::optional<std::string> _txtData;
};

}  // namespace game
