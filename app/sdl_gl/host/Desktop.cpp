// The desktop and phone host: a blocking frame loop, the per-user folder, plain file calls.

#include <SDL.h>

#include "GameWindow.h"
#include "Host.h"
#include "PhaseTimer.h"
#include "engine/core/Log.h"

namespace app::host {

// Owns the window, which is destroyed on return, after the exit code has been read from it.
int RunFrames(std::unique_ptr<GameWindow> window) {
    while (window->Frame(NowSeconds())) {
        // The clock is read again here, so the time the frame itself took counts towards the wait.
        const double wait = window->WaitSeconds(NowSeconds());
        if (wait > 0.0)
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return window->ExitCode();
}

std::string DataFolder() {
    char* folder = SDL_GetPrefPath("Bricktrack", "Bricktrack");
    if (!folder) {
        engine::Log::Warning("no per-user data folder (", SDL_GetError(), "); nothing is saved");
        return {};
    }
    // Copied before the buffer SDL allocated is given back with SDL_free.
    std::string path = folder;
    SDL_free(folder);
    return path;
}

std::unique_ptr<engine::FileSystem> SaveFileSystem() {
    return nullptr;
}

void FitWindow(SDL_Window*) {}

engine::ScreenInsets SafeInsets(SDL_Window*) {
    return {};
}

void BeforeWindowOpens() {}

// The target frame rate goes unused here, since RunFrames already sleeps for as long as the window
// asks.
void ApplyFrameSettings(GlWindow& window, int, int vSyncCount) {
    window.SetVsync(vSyncCount);
}

}  // namespace app::host
