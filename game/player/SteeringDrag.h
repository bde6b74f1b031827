#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SplineFollower;
}

namespace game {

class Player;

// The finger steers the vehicle sideways. The drag is absolute: the target offset is the
// offset at touch-down plus ten times the pointer's horizontal travel in screen widths, so
// lifting and touching again never moves the vehicle by itself. The vehicle's offsets ease
// toward their targets every frame and the camera rig's follower eases after it; while the
// level waits for the first input, the first real drag starts the level instead.
class SteeringDrag {
public:
    explicit SteeringDrag(Player& vehicle) : _vehicle(vehicle) {}

    // The vehicle has been put on its track: the camera rig's follower that steering moves
    // along with it, and the sideways limits of the lane.
    void Bind(engine::SplineFollower* camFollower);

    // One frame of the finger, after the frame's updates.
    void CheckInput();

    bool Dragging() const { return _dragging; }
    // Size of the current drag, in tenths of the screen width.
    float DeltaAbsolute() const { return _deltaAbsolute; }

private:
    void MouseDown();

    Player& _vehicle;
    engine::Ref<engine::SplineFollower> _camFollower;
    bool _dragging = false;
    float _referenceX = 0.0f;  // the vehicle's sideways offset when the drag began
    float _deltaAbsolute = 0.0f;
    float _leftClamp = 0.0f;
    float _rightClamp = 0.0f;
    glm::vec3 _previousPosition{0.0f};  // the pointer at drag start, in screen fractions
    glm::vec3 _screenPoint{0.0f};
};

}  // namespace game
