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

    // Hands over the text of the "GamerTags" resource; the content layer calls it when the
    // component is created.
    void SetTextData(std::string text) { _txtData = std::move(text); }
    bool HasTextData() const { return _txtData.has_value(); }

    // One line of the resource, each line equally likely. The list is split anew on every call.
    // Throws std::runtime_error naming the object when no text has been handed over.
    std::string GetRandomName(engine::Random& random) const;

private:
    // The text split at every line feed, in file order, empty pieces kept; never empty.
    static std::vector<std::string> TextAssetToList(const std::string& text);

    std::optional<std::string> _txtData;
};

}  // namespace game
