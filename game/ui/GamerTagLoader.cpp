/*
 * Keeps the names as one text and splits it on each draw, so a replaced text counts from the next
 * draw on.
 */
#include "game/ui/GamerTagLoader.h"

#include <stdexcept>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

std::vector<std::string> GamerTagLoader::TextAssetToList(const std::string& text) {
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t lineFeed; (lineFeed = text.find('\n', start)) != std::string::npos;) {
        names.push_back(text.substr(start, lineFeed - start));
        // After a final line feed, start equals the text's size, which substr accepts, giving an
        // empty string.
        start = lineFeed + 1;
    }
    names.push_back(text.substr(start));  // the last line, empty after a final line feed
    return names;
}

void GamerTagLoader::Awake() {
    // A loaded resource overwrites text set before this runs; a missing one leaves that text in
    // place.
    if (const auto* text = scene().System<engine::Resources>().Load<std::string>(kResourceName))
        _txtData = *text;
}

std::string GamerTagLoader::GetRandomName() const {
    return GetRandomName(scene().Random());
}

std::string GamerTagLoader::GetRandomName(engine::Random& random) const {
    if (!_txtData) {
        throw std::runtime_error("GamerTagLoader on '" + gameObject().Name() +
                                 "': the text resource \"" + kResourceName + "\" is missing");
    }
    std::vector<std::string> names = TextAssetToList(*_txtData);
    // Even an empty text splits into one piece, so the range holds at least index 0.
    const int index = random.Range(0, static_cast<int>(names.size()));
    return std::move(names[index]);
}

}  // namespace game
