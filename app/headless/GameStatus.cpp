#include "GameStatus.h"

#include <cstdio>

#include "engine/spline/SplineFollower.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"

namespace app {

std::string GameStatusJson() {
    const game::GameController* controller = game::GameController::Instance;
    if (!controller)
        return R"({"level":-1})";
    double percent = 0.0;
    float offset = 0.0f;
    if (const game::Player* player = controller->Player()) {
        if (const engine::SplineFollower* follower = player->Follower()) {
            percent = follower->Percent();
            offset = follower->motionOffset.x;
        }
    }
    char text[160];
    std::snprintf(text, sizeof text,
                  R"({"level":%d,"state":%d,"percent":%.4f,"offset":%.3f,"tappable":%s})",
                  controller->Level(), static_cast<int>(controller->gameState), percent,
                  static_cast<double>(offset), controller->CanInteract() ? "true" : "false");
    return text;
}

}  // namespace app
