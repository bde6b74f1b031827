#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

// Haptics where nothing vibrates (desktop, tests): remembers what it was asked, does nothing.
class DesktopHaptics final : public Haptics {
public:
    void Initialise() override { _initialised = true; }
    void LoadClip(std::string_view name) override { _clips.emplace_back(name); }

    bool IsInitialised() const { return _initialised; }
    const std::vector<std::string>& LoadedClips() const { return _clips; }

private:
    bool _initialised = false;
    std::vector<std::string> _clips;
};

}  // namespace engine
