#pragma once

#include <cstdint>

#include "engine/content/EnumInfo.h"

namespace engine {

// How a body's motion is checked between steps. Every continuous mode maps to Bullet's swept
// sphere test (per body); the names are kept so content can say what it wants.
enum class CollisionDetectionMode : int32_t {
    Discrete = 0,               // positions tested at the end of each step only
    Continuous = 1,             // fast bodies are swept against the world
    ContinuousDynamic = 2,      // same sweep (the cannon ball's mode)
    ContinuousSpeculative = 3,  // same sweep
};

// Axes a body may not move or turn along, as bit flags (world axes). Content lists the flags
// by name: "constraints": ["FreezePositionX", "FreezePositionZ", "FreezeRotation"].
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

// How AddForce/AddTorque read their argument. Force and Acceleration act over one fixed step.
enum class ForceMode : int32_t {
    Force = 0,           // newtons: impulse = force * fixed step
    Acceleration = 1,    // m/s^2, mass ignored
    Impulse = 2,         // newton-seconds, applied at once
    VelocityChange = 3,  // m/s, applied at once, mass ignored
};

template <>
struct EnumInfo<CollisionDetectionMode> {
    static constexpr EnumEntry entries[] = {
        {"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}};
};

template <>
struct EnumInfo<RigidbodyConstraints> {
    static constexpr EnumEntry entries[] = {{"None", 0},
                                            {"FreezePositionX", 2},
                                            {"FreezePositionY", 4},
                                            {"FreezePositionZ", 8},
                                            {"FreezeRotationX", 16},
                                            {"FreezeRotationY", 32},
                                            {"FreezeRotationZ", 64},
                                            {"FreezePosition", 14},
                                            {"FreezeRotation", 112},
                                            {"FreezeAll", 126}};
};

template <>
struct EnumInfo<ForceMode> {
    static constexpr EnumEntry entries[] = {
        {"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}};
};

}  // namespace engine
