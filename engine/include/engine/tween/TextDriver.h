#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/tween/TextReveal.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

// Reveals the end text over the pass: after a fraction p of it, round(p * n) of the end
// text's n characters have replaced the start text's first characters (each one appears
// half way through its share of the time). The setter is called only when the shown text
// changes; at the end the text is exactly the end text.
template <class Get, class Set>
class TextDriver final : public TweenDriver {
public:
    TextDriver(Get get, Set set, std::string end)
        : _get(std::move(get)),
          _set(std::move(set)),
          _end(std::move(end)),
          _endCharacters(CountCharacters(_end)) {}

    void Begin(Scene&) override {
        _start = _get();
        _startCharacters = CountCharacters(_start);
    }

    void Apply(float eased, float) override {
        size_t revealed = RevealedCount(eased);
        if (revealed == _shown)
            return;
        // Once every character of both texts is replaced, the text shown is the end text.
        bool showingEnd = _shown != kNone && _shown >= std::max(_startCharacters, _endCharacters);
        _shown = revealed;
        if (revealed == kAll) {
            if (!showingEnd)
                _set(_end);
            return;
        }
        ComposeRevealedText(_start, _end, revealed, _text);
        _set(_text);
    }

private:
    // The end state is its own count so that an empty end text still replaces the start.
    static constexpr size_t kAll = static_cast<size_t>(-1);
    static constexpr size_t kNone = static_cast<size_t>(-2);

    size_t RevealedCount(float eased) const {
        if (eased >= 1.0f)
            return kAll;
        if (eased <= 0.0f)
            return 0;
        return static_cast<size_t>(std::lround(eased * static_cast<float>(_endCharacters)));
    }

    Get _get;
    Set _set;
    std::string _end;
    size_t _endCharacters;
    std::string _start;
    size_t _startCharacters = 0;
    std::string _text;
    size_t _shown = kNone;
};

}  // namespace engine
