#pragma once

#include <string_view>

namespace engine {

// The device's vibration library: set up once at start-up, then clips loaded by name.
class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void Initialise() = 0;
    virtual void LoadClip(std::string_view name) = 0;
};

}  // namespace engine
