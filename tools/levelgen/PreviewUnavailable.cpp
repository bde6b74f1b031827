// The level tool built without the SDL2 + OpenGL frontend (BRICKTRACK_BUILD_APP off): every
// other command works; previews need the renderer.
#include <ostream>

#include "Preview.h"

namespace levelgen {

int PreviewLevel(const PreviewRequest&, std::ostream&, std::ostream& err) {
    err << "preview: this build of bricktrack-levels has no renderer (configure with "
           "BRICKTRACK_BUILD_APP=ON)\n";
    return 1;
}

}  // namespace levelgen
