#pragma once

#include "engine/services/SocialSdk.h"

namespace engine {

// The SDK where there is none (desktop, tests): Init succeeds at once and calls its callback
// before it returns; the game is shown until a test says otherwise with SetGameShown.
class DefaultSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override { return _initialized; }
    void Init(InitCallback onInitialised, VisibilityCallback onVisibilityChanged) override;
    void ActivateApp() override { ++_activations; }
    void EnableAutoLogAppEvents() override { _autoLogAppEvents = true; }

    // Hides or shows the game as the SDK's own screens would; tells the visibility callback
    // when that changes.
    void SetGameShown(bool shown);
    bool IsGameShown() const { return _gameShown; }
    int ActivationCount() const { return _activations; }
    bool AutoLogAppEventsEnabled() const { return _autoLogAppEvents; }

private:
    VisibilityCallback _onVisibilityChanged;
    bool _initialized = false;
    bool _gameShown = true;
    bool _autoLogAppEvents = false;
    int _activations = 0;
};

}  // namespace engine
