#pragma once

// The fixture of the interface and audio tests: the session scene (its whole head-up display,
// the controller, the audio controller and the "Audio" pool), where every sound played shows
// as a one-shot player out of the pool for its short clip's length.

#include <gtest/gtest.h>

#include <cmath>

#include "../session/SessionTest.h"
#include "support/AudioTestKit.h"

namespace ui_test {

using game::Constants;
using game::GameController;
using game::GameTestAccess;

inline bool Near(float a, float b, float tolerance = 1e-3f) {
    return std::abs(a - b) < tolerance;
}
inline bool Near(glm::vec2 a, glm::vec2 b) {
    return glm::length(a - b) < 1e-3f;
}
inline bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 1e-3f;
}
inline bool Near(glm::vec4 a, glm::vec4 b) {
    return glm::length(a - b) < 1e-3f;
}

class UiTest : public session_test::SessionTest {
protected:
    // Sounds started within about the last tenth of a second (the scene's clip is short).
    int SoundsPlaying() { return testing_support::ClipEffectsOut(game.Scene()); }
};

}  // namespace ui_test
