#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "GlWindow.h"
#include "engine/core/Input.h"
#include "engine/save/FileSystem.h"

namespace app {

class GameWindow;

// What differs between the desktop (and phone) build and the browser build, and nothing
// else: the same window, renderer, input and game run on both. host/Desktop.cpp and
// host/Browser.cpp each define these; the build picks one.
namespace host {

// Runs the window's frames until the game ends and returns its exit code. The desktop loops
// here, waiting between frames for the game's frame rate. The browser never blocks: it hands
// the window to the page's frame timer at the game's frame rate and does not return (the page
// lives on), keeping the caller's stack alive for the frames that follow.
int RunFrames(std::unique_ptr<GameWindow> window);

// The folder the game saves in; empty when there is none (nothing is then saved).
std::string DataFolder();

// The file calls the save store should make, where the host needs its own (the browser copies
// each finished save to its lasting storage); null for the plain POSIX ones.
std::unique_ptr<engine::FileSystem> SaveFileSystem();

// Called at the start of every frame: the browser sizes the canvas to the page in device
// pixels, within the render-scale cap.
void FitWindow(SDL_Window* window);

// Pixels of the window at each edge that the device's notch, rounded corners and system bars
// cover: the browser reads the page's safe-area insets (the page draws under them), the
// desktop knows of none.
engine::ScreenInsets SafeInsets(SDL_Window* window);

// Called once before the window is made, for the host's own video settings.
void BeforeWindowOpens();

// The game's frame settings (Application targetFrameRate and vSyncCount), whenever they
// change: the desktop sets the swap interval (the wait in between is RunFrames'); the browser
// sets its frame timer.
void ApplyFrameSettings(GlWindow& window, int targetFrameRate, int vSyncCount);

}  // namespace host
}  // namespace app
