#pragma once

#include <optional>

#include "AppOptions.h"
#include "Frontend.h"
#include "PlayBot.h"

namespace app {

// --bot in the window (or the browser page): the bot plays the level in view, every frame a
// fixed step as headless, prints its line once the next level has spawned and leaves the game
// to the player. Attach() hooks it into the frontend's frames; it must outlive the run.
class WindowBot {
public:
    void Attach(const AppOptions& options, FrontendOptions& frontend);

private:
    void BeforeTick(engine::Scene& scene);
    void AfterTick();

    PlayBotSettings _settings;
    std::optional<PlayBot> _bot;
    bool _playing = true;  // the frame being ticked is one of the bot's
};

}  // namespace app
