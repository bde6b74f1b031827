/*
 * Reads the live game controller, its player's spline follower and the end screen's button, and
 * formats them as one line of JSON. It only reads, and copes with a controller, player or follower
 * that is not there.
 */
#include "GameStatus.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/ui/RectTransform.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"

namespace app {

std::string GameStatusJson() {
    const game::GameController* controller = game::GameController::Instance;
    if (!controller)
        return R"({"level":-1})";
    // Without a player or follower these zeros are reported, so 0 need not mean a vehicle at the
    // start.
    double percent = 0.0;
    float offset = 0.0f;
    if (const game::Player* player = controller->Player()) {
        if (const engine::SplineFollower* follower = player->Follower()) {
            percent = follower->Percent();
            offset = follower->motionOffset.x;
        }
    }
    // The end screen counts as up while its button is active in the hierarchy.
    const engine::RectTransform* endButton = controller->overButton.Get();
    const bool endScreen = endButton && endButton->gameObject().ActiveInHierarchy();
    char text[192];
    std::snprintf(
        text, sizeof text,
        R"({"level":%d,"state":%d,"percent":%.4f,"offset":%.3f,"tappable":%s,"endScreen":%s})",
        controller->Level(), static_cast<int>(controller->gameState), percent,
        static_cast<double>(offset), controller->CanInteract() ? "true" : "false",
        endScreen ? "true" : "false");
    return text;
}

}  // namespace app
