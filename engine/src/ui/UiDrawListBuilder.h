#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Button;
class Image;
class UiLayout;
struct UiNode;

// Turns a layout into draw items. Items and their strings are reused from frame to frame, so
// once the UI has been at its largest a rebuild allocates nothing.
class UiDrawListBuilder {
public:
    // `pressed` is the button held down right now (drawn with its pressed tint), or null.
    void Build(const UiLayout& layout, const Button* pressed, UiDrawList& out);

private:
    // Writes items over an existing vector, keeping the strings of items that fall off the
    // end for the next time the vector grows.
    class ItemWriter {
    public:
        void Begin(std::vector<UiDrawItem>& items);
        UiDrawItem& Next();
        void End();
        uint32_t Count() const { return _count; }

    private:
        std::vector<UiDrawItem>* _items = nullptr;
        std::vector<std::string> _spareText;
        uint32_t _count = 0;
    };

    void CollectTints(const UiLayout& layout, const Button* pressed);
    void Emit(const UiNode& node, Color imageTint, ItemWriter& writer);

    std::vector<Color> _imageTint;  // per layout node: what its image's colour is multiplied by
    ItemWriter _screen;
    ItemWriter _world;
};

}  // namespace engine
