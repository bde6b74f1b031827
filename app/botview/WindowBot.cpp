#include "WindowBot.h"

#include <iostream>

namespace app {

void WindowBot::Attach(const AppOptions& options, FrontendOptions& frontend) {
    _settings.steer = options.steer;
    frontend.fixedStep = true;
    frontend.beforeTick = [this](engine::Scene& scene, float) { BeforeTick(scene); };
    frontend.afterTick = [this](engine::Scene&) { AfterTick(); };
}

void WindowBot::BeforeTick(engine::Scene& scene) {
    if (!_bot)
        _bot.emplace(scene, _settings);
    if (_playing)
        _bot->BeforeFrame();
}

void WindowBot::AfterTick() {
    if (!_playing)
        return;
    // As headless: the frame in which the bot finds the next level is its last.
    _bot->AfterFrame();
    if (_bot->Done()) {
        _playing = false;
        std::cout << _bot->Report().Line() << std::endl;
    }
}

}  // namespace app
