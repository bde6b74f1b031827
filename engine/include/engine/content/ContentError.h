#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One problem found in content. Every part is meant for the level designer reading the log:
//   file     where the bad text is, relative to the content root ("templates/Gate.json")
//   object   the path of the object it lands on, root name first ("Level0/Structures/Wall1")
//   field    the component field or object key ("BoxCollider.size", "layer"), may be empty
//   message  what is wrong, in a sentence ("expected an array of 3 numbers, got a string")
struct ContentError {
    std::string file;
    std::string object;
    std::string field;
    std::string message;

    // "templates/Gate.json: Gate/Panel: TextMesh.text: expected a string, got a number (3)"
    std::string ToString() const;
};

// The errors of one load. Keeps the first kMaxKept in full and counts the rest, so a level
// whose 1,200 bricks repeat one typo reports it a hundred times, not a thousand.
class ContentErrors {
public:
    static constexpr size_t kMaxKept = 100;

    void Add(ContentError error);
    void Add(std::string_view file, std::string_view object, std::string_view field,
             std::string message);

    bool Empty() const { return _total == 0; }
    // Every error reported, including the ones not kept.
    size_t Count() const { return _total; }
    const std::vector<ContentError>& List() const { return _kept; }
    // One error per line, and a last line for the ones not kept.
    std::string ToString() const;

private:
    std::vector<ContentError> _kept;
    size_t _total = 0;
};

}  // namespace engine
