/*
 * Fills the function table by expanding the shared macro list into one SDL lookup and null check
 * per entry.
 */
#include "GlApi.h"

#include <SDL.h>

namespace app {

bool GlApi::Load(std::string& error) {
// Entries after the first missing one are left as they were.
#define APP_GL_LOAD(type, name, symbol)                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(symbol));         \
    if (!name) {                                                          \
        error = std::string("OpenGL function ") + symbol + " is missing"; \
        return false;                                                     \
    }
    APP_GL_FUNCTIONS(APP_GL_LOAD)
#undef APP_GL_LOAD
    return true;
}

}  // namespace app
