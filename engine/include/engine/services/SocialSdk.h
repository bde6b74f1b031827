#pragma once

#include <functional>

namespace engine {

// The social network's SDK: initialised at start-up, told when the app is activated, and
// able to hide the game behind its own screens (the game then freezes its time).
// Callbacks run on the main loop: an implementation whose SDK answers on another thread
// hands them over to the main loop first.
class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using VisibilityCallback = std::function<void(bool gameShown)>;

    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Starts initialising; `onInitialised` runs when that ends (successfully or not: ask
    // IsInitialized), `onVisibilityChanged` whenever the SDK hides or shows the game.
    virtual void Init(InitCallback onInitialised, VisibilityCallback onVisibilityChanged) = 0;
    virtual void ActivateApp() = 0;
    virtual void EnableAutoLogAppEvents() = 0;
};

}  // namespace engine
