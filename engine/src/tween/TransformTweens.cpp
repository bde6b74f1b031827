// The transform shorthands of Tweens. Plain moves, rotations and scales are generic value
// tweens over the transform's getters and setters; jumps and shakes have their own drivers.

#include "JumpDriver.h"
#include "ShakeDriver.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

// The getter and setter capture the transform by reference and do not keep it alive, so they are
// usable only while it exists. The other value tweens below do the same.
Tween Tweens::Move(Transform& t, glm::vec3 end, float duration) {
    return To(
        t, [&t] { return t.Position(); }, [&t](glm::vec3 p) { t.SetPosition(p); }, end, duration);
}

Tween Tweens::LocalMove(Transform& t, glm::vec3 end, float duration) {
    return To(
        t, [&t] { return t.LocalPosition(); }, [&t](glm::vec3 p) { t.SetLocalPosition(p); }, end,
        duration);
}

// Shared body of the six single-axis moves. It tweens one float, with axis indexing the vector (0
// is X, 1 is Y, 2 is Z), so other values are out of range. The world flag has to choose the same
// space for reading and writing.
Tween Tweens::MoveAxis(Transform& t, int axis, bool world, float end, float duration) {
    auto get = [&t, axis, world] { return (world ? t.Position() : t.LocalPosition())[axis]; };
    // Reads the other axes each time, so a tween on another axis can run alongside.
    auto set = [&t, axis, world](float v) {
        // If an X tween has just reached (3, 0, 0), a Y tween writing 5 gives (3, 5, 0); a
        // position remembered from the start would undo the X move.
        glm::vec3 p = world ? t.Position() : t.LocalPosition();
        p[axis] = v;
        if (world) {
            t.SetPosition(p);
        } else {
            t.SetLocalPosition(p);
        }
    };
    return To(t, get, set, end, duration);
}

Tween Tweens::MoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, true, end, duration);
}
Tween Tweens::MoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, true, end, duration);
}
Tween Tweens::MoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, 2, true, end, duration);
}
// The end is in the parent's space: under an unrotated, unscaled parent at x = 10, an end of 2
// lands at world x = 12.
Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, 0, false, end, duration);
}
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, 1, false, end, duration);
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, 2, false, end, duration);
}

// Shared body of Rotate and LocalRotate. Fast tweens a quaternion, which holds an orientation and
// not a number of turns, so an end of 360 degrees looks the same as 0. Other modes tween the three
// angles as plain numbers, which keeps full turns in the end angles.
Tween Tweens::RotateTo(Transform& t, bool world, glm::vec3 endEuler, float duration,
                       RotateMode mode) {
    if (mode == RotateMode::Fast) {
        auto get = [&t, world] { return world ? t.Rotation() : t.LocalRotation(); };
        auto set = [&t, world](glm::quat q) {
            if (world) {
                t.SetRotation(q);
            } else {
                t.SetLocalRotation(q);
            }
        };
        return To(t, get, set, Euler(endEuler), duration);
    }
    // The start angles are read back in 0..360, as the transform reports them.
    auto get = [&t, world] { return world ? t.EulerAngles() : t.LocalEulerAngles(); };
    auto set = [&t, world](glm::vec3 degrees) {
        if (world) {
            t.SetEulerAngles(degrees);
        } else {
            t.SetLocalEulerAngles(degrees);
        }
    };
    // From a start of 350 degrees, an end of 10 runs back through 340 degrees, while an end of 370
    // goes forward by 20.
    return To(t, get, set, endEuler, duration);
}

Tween Tweens::Rotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode) {
    return RotateTo(t, true, endEuler, duration, mode);
}

Tween Tweens::LocalRotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode) {
    return RotateTo(t, false, endEuler, duration, mode);
}

// Both Scale forms work on the local scale, so a parent's scale still applies on top.
Tween Tweens::Scale(Transform& t, glm::vec3 end, float duration) {
    return To(
        t, [&t] { return t.LocalScale(); }, [&t](glm::vec3 s) { t.SetLocalScale(s); }, end,
        duration);
}

Tween Tweens::Scale(Transform& t, float end, float duration) {
    return Scale(t, glm::vec3(end), duration);
}

// Shared body of Jump and LocalJump. It does not go through To: Acquire supplies the record and
// the handle, and the driver placed in the record reads its own start in Begin and writes the
// transform itself.
Tween Tweens::JumpTo(Transform& t, bool world, glm::vec3 end, float power, int jumps,
                     float duration, bool snapping) {
    Tween handle;
    TweenRecord& r = Acquire(t, duration, handle);
    r.driver.Emplace<JumpDriver>(t, world, end, power, jumps, snapping);
    return handle;
}

Tween Tweens::Jump(Transform& t, glm::vec3 end, float power, int jumps, float duration,
                   bool snapping) {
    return JumpTo(t, true, end, power, jumps, duration, snapping);
}

Tween Tweens::LocalJump(Transform& t, glm::vec3 end, float power, int jumps, float duration,
                        bool snapping) {
    return JumpTo(t, false, end, power, jumps, duration, snapping);
}

// Shared body of the rotation and position shakes. The duration goes both to the record and to the
// driver, which derives its keyframe count from it: a vibrato of 10 over 0.5 s gives 5 keyframes.
Tween Tweens::Shake(Transform& t, bool position, float duration, glm::vec3 strength, int vibrato,
                    float randomness, bool fadeOut) {
    Tween handle;
    TweenRecord& r = Acquire(t, duration, handle);
    const auto shaken =
        position ? ShakeDriver::Shaken::LocalPosition : ShakeDriver::Shaken::LocalRotation;
    r.driver.Emplace<ShakeDriver>(t, shaken, duration, strength, vibrato, randomness, fadeOut);
    // The driver spaces its keyframes evenly over the eased value, so only a linear ease keeps
    // them evenly spaced in time.
    r.ease = Ease::Linear;
    return handle;
}

Tween Tweens::ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    return Shake(t, false, duration, strength, vibrato, randomness, fadeOut);
}

// One strength for all three axes. To shake about fewer axes, use the vector form with zeros,
// which the driver leaves out of its directions.
Tween Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// Each step writes the start position plus an offset, so a position set by other code during the
// shake is overwritten, while movement of the parent still carries the transform along.
Tween Tweens::ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    return Shake(t, true, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace engine
