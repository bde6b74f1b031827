#include <gtest/gtest.h>

#include "PointerInput.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class PointerInputTest : public testing::Test {
protected:
    PointerInputTest() { pointer.SetSizes(540, 960, 1080, 1920); }  // a 2x dense display
    app::PointerInput pointer;
    engine::Input input;
};

TEST_F(PointerInputTest, LeftMouseButtonIsThePointerInPixelsFromTheBottomLeft) {
    EXPECT_TRUE(pointer.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 959), input));
    EXPECT_TRUE(input.pointerDown);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_EQ(input.pointerPosition, glm::vec2(1.0f, 1.0f));  // pixel centres, y flipped
    pointer.Handle(Mouse(SDL_MOUSEMOTION, 270, 0), input);
    EXPECT_EQ(input.pointerPosition, glm::vec2(541.0f, 1919.0f));
    pointer.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 100), input);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_FALSE(input.pointerHeld);

    input.ClearEdges();
    EXPECT_FALSE(pointer.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), input));
    EXPECT_FALSE(input.pointerDown);
}

TEST_F(PointerInputTest, FirstFingerOnlyAndNoDoubleCountFromMadeUpMouseEvents) {
    pointer.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), input);
    EXPECT_TRUE(input.pointerDown);
    EXPECT_EQ(input.pointerPosition, glm::vec2(270.0f, 480.0f));
    input.ClearEdges();

    // SDL also reports the touch as a mouse press; it must not count twice.
    EXPECT_FALSE(pointer.Handle(
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), input));
    EXPECT_FALSE(pointer.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), input)) << "a second finger";
    EXPECT_FALSE(pointer.Handle(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f), input));
    EXPECT_FALSE(input.pointerDown);

    pointer.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), input);
    EXPECT_EQ(input.pointerPosition, glm::vec2(540.0f, 960.0f));
    EXPECT_FALSE(pointer.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), input));
    EXPECT_TRUE(input.pointerHeld);
    pointer.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), input);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_FALSE(input.pointerHeld);

    // The next finger down becomes the pointer.
    input.ClearEdges();
    EXPECT_TRUE(pointer.Handle(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f), input));
    EXPECT_EQ(input.pointerPosition, glm::vec2(0.0f, 0.0f));
}

// A finger lifted and put down again between two frames: the new touch is the next frame's
// press, not a press lifted in the same frame as the old touch; moves before that frame follow
// it, and a touch lifted again before it is a tap there.
TEST_F(PointerInputTest, APressAfterAReleaseInOneFrameWaitsForTheNextFrame) {
    pointer.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), input);
    input.ClearEdges();
    pointer.BeginFrame(input);
    pointer.Handle(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), input);
    pointer.Handle(Finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f), input);
    pointer.Handle(Finger(SDL_FINGERMOTION, 2, 0.75f, 0.5f), input);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_FALSE(input.pointerDown);
    EXPECT_FALSE(input.pointerHeld);
    EXPECT_EQ(input.pointerPosition, glm::vec2(540.0f, 960.0f));

    input.ClearEdges();
    pointer.BeginFrame(input);
    EXPECT_TRUE(input.pointerDown);
    EXPECT_FALSE(input.pointerUp);
    EXPECT_TRUE(input.pointerHeld);
    EXPECT_EQ(input.pointerPosition, glm::vec2(810.0f, 960.0f));

    // Lifted, down and lifted again within one frame: the last touch is the next frame's tap.
    pointer.Handle(Finger(SDL_FINGERUP, 2, 0.75f, 0.5f), input);
    input.ClearEdges();
    pointer.BeginFrame(input);
    pointer.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), input);
    pointer.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10), input);
    pointer.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 20), input);
    pointer.Handle(Mouse(SDL_MOUSEBUTTONUP, 30, 30), input);
    input.ClearEdges();
    pointer.BeginFrame(input);
    EXPECT_TRUE(input.pointerDown);
    EXPECT_TRUE(input.pointerUp);
    EXPECT_FALSE(input.pointerHeld);
    EXPECT_EQ(input.pointerPosition, glm::vec2(61.0f, 1859.0f));
}

}  // namespace
