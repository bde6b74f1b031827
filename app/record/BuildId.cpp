/*
 * Returns the build id that the generated header defines.
 */
#include "BuildId.h"

#include "GeneratedBuildId.h"

namespace app {

std::string BuildId() {
    return BRICKTRACK_BUILD_ID;
}

}  // namespace app
