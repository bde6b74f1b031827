/*
 * Collects content errors and turns them into readable lines, keeping at most kMaxKept of them
 * while counting the rest, so that a badly broken file cannot grow the list without limit.
 */
#include "engine/content/ContentError.h"

namespace engine {

std::string ContentError::ToString() const {
    // Empty parts are left out along with their separator: file "a.json", object "Door", no field
    // and message "bad" give "a.json: Door: bad".
    std::string out = file.empty() ? std::string("<content>") : file;
    if (!object.empty())
        out += ": " + object;
    if (!field.empty())
        out += ": " + field;
    out += ": " + message;
    return out;
}

void ContentErrors::Add(ContentError error) {
    ++_total;
    if (_kept.size() < kMaxKept)
        _kept.push_back(std::move(error));
}

void ContentErrors::Add(std::string_view file, std::string_view object, std::string_view field,
                        std::string message) {
    Add(ContentError{std::string(file), std::string(object), std::string(field),
                     std::move(message)});
}

std::string ContentErrors::ToString() const {
    std::string out;
    for (const auto& e : _kept)
        out += e.ToString() + "\n";
    // With 100 kept out of 130 added, the last line reads "... and 30 more errors".
    if (_total > _kept.size()) {
        out += "... and " + std::to_string(_total - _kept.size()) + " more errors\n";
    }
    return out;
}

}  // namespace engine
