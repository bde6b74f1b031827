#pragma once

#include <iosfwd>
#include <string>

namespace levelgen {

// One `bricktrack-levels preview` run: level N of the game, pictured from above and from the
// start camera.
struct PreviewRequest {
    std::string content = "content";
    int level = 0;           // Levels/Level<level>
    std::string screenshot;  // FILE: writes FILE-top and FILE-start (see PreviewFilesFor)
    int width = 540;         // each picture's size in pixels, portrait like the phone
    int height = 960;
};

// Loads the game's scene at the level, lets it spawn, and writes two PNGs: the whole level
// from straight above (no interface), and the start camera with the interface as the player
// first sees it. Prints the files written to `out` and every problem to `err`. Returns 0 when
// both pictures were written, 1 otherwise (no such level, no graphics, a file not written).
// A build of the tool without the renderer reports that and returns 1.
int PreviewLevel(const PreviewRequest& request, std::ostream& out, std::ostream& err);

}  // namespace levelgen
