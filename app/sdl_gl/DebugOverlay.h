#pragma once

#include <SDL.h>

namespace engine {
class Scene;
}

namespace app {

struct OverlayStats {
    double frameSeconds = 0.0;    // whole frame, wait excluded
    double physicsSeconds = 0.0;  // the scene's physics phase
    double renderSeconds = 0.0;   // frame extraction and GL submission
    int drawCalls = 0;
    size_t objects = 0;
};

// The F1 debug window (Dear ImGui): frame, physics and render times, draw calls, object count
// and the scene tree with each object's components. Owns the ImGui context; at most one
// overlay exists at a time. Needs the window's GL context to be current.
class DebugOverlay {
public:
    DebugOverlay(SDL_Window* window, SDL_GLContext context, const char* glslVersion);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // Feeds an event to the overlay; F1 shows or hides it. Returns true when the overlay
    // takes the event (the game should not see it).
    bool HandleEvent(const SDL_Event& event);
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    // Draws over the current frame when visible.
    void Draw(const OverlayStats& stats, engine::Scene& scene);

private:
    bool _visible = false;
};

}  // namespace app
