/*
 * Keeps the initialised and shown states in memory and reports them through callbacks that may be
 * empty. SetGameShown stores a change before notifying, and ignores repeats.
 */
#include "engine/services/DefaultSocialSdk.h"

namespace engine {

void DefaultSocialSdk::Init(InitCallback onInitialised, VisibilityCallback onVisibilityChanged) {
    _initialized = true;  // before the callback, which asks
    _onVisibilityChanged = std::move(onVisibilityChanged);
    if (onInitialised)
        onInitialised();
}

void DefaultSocialSdk::SetGameShown(bool shown) {
    if (shown == _gameShown)
        return;
    _gameShown = shown;
    if (_onVisibilityChanged)
        _onVisibilityChanged(shown);
}

}  // namespace engine
