// The debug overlay where Dear ImGui is not built (the browser): F1 does nothing and nothing
// is drawn, so the frame loop stays the same everywhere.

#include "DebugOverlay.h"

namespace app {

DebugOverlay::DebugOverlay(SDL_Window*, SDL_GLContext, const char*) {}

DebugOverlay::~DebugOverlay() = default;

bool DebugOverlay::HandleEvent(const SDL_Event&) {
    return false;
}

void DebugOverlay::Draw(const OverlayStats&, engine::Scene&) {}

}  // namespace app
