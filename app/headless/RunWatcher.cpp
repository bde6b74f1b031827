/*
 * Follows one level by stages, with each frame split in two. BeforeFrame reads the controller and
 * moves the report on: vehicle waiting at the start, play begun, end button showing, result
 * readable, a different vehicle present. AfterFrame counts the frame and, while the run is being
 * played, samples coins and shots. Both lean on the vehicle's id taken at the start, and flags
 * once set stay set, so no stage is gone back on.
 */
#include "RunWatcher.h"

#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/firing/Brick.h"
#include "game/firing/Coin.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"

namespace app {

using game::Constants;

std::string BotReport::Line() const {
    char text[256];
    if (!started) {
        std::snprintf(text, sizeof text,
                      "bot: level=%d result=not-started (%s) frames=%d simulated=%.3fs", level,
                      notStarted.c_str(), frames, seconds);
        return text;
    }
    // The won flag means nothing before resultShown, so a run cut short reads unfinished, not
    // lost.
    std::snprintf(text, sizeof text,
                  "bot: level=%d result=%s coins=%d bricks=%d shots=%d quiet=%.3fs frames=%d "
                  "simulated=%.3fs",
                  level, !resultShown ? "unfinished" : (won ? "won" : "lost"), coins, bricks, shots,
                  quiet, frames, seconds);
    return text;
}

RunWatcher::RunWatcher(engine::Scene& scene) : _scene(scene), _startSeconds(scene.Time().time) {}

void RunWatcher::BeforeFrame() {
    // Kept from before the checks below, so the frame in which they find the level finished is
    // still counted by AfterFrame.
    _doneBefore = Done();
    game::GameController* controller = game::GameController::Instance;
    if (!controller || Done())
        return;
    game::Player* player = controller->Player();
    game::Level* level = controller->CurrentLevel();
    if (!_report.started) {
        _report.level = controller->Level();
        _report.notStarted = !level    ? "no level spawned"
                             : !player ? "the level has no vehicle"
                                       : "the vehicle never stopped at the start line";
        if (player && controller->gameState == Constants::GameState::WaitingForInput &&
            controller->CanInteract()) {
            _player = player->gameObject().Id();
            _report.started = true;
        }
        return;
    }
    if (!_paceStarted && player && controller->gameState == Constants::GameState::Playing) {
        // The run is on: the shots from here on are counted.
        _paceStarted = true;
        // Balls already fired are the baseline: with a count of 2 here and 5 later, 3 shots are
        // reported.
        _pace.Start(_scene.Time().time, player->ShotsFired());
    }
    engine::RectTransform* over = controller->overButton.Get();
    _runOver = _runOver || (over && over->gameObject().ActiveInHierarchy());
    if (!_runOver)
        return;
    if (!_report.resultShown) {
        const auto* button = over->GetComponent<engine::Button>();
        // The caption and the bricks are read once, only when the button can be pressed.
        if (!button || !button->interactable)
            return;
        _report.resultShown = true;
        const auto* caption = over->GetComponentInChildren<engine::Text>(true);
        _report.won = caption && caption->text == "CLAIM";
        std::vector<game::Brick*> bricks;
        if (level)
            level->gameObject().GetComponentsInChildren(bricks, true);
        _report.bricks = 0;
        for (const game::Brick* brick : bricks)
            _report.bricks += brick->AlreadyHit() ? 1 : 0;
        return;
    }
    // A missing vehicle is not enough; only one with another id ends the watch.
    if (player && player->gameObject().Id() != _player)
        _report.finished = true;
}

void RunWatcher::CountCoins() {
    game::Player* player = game::GameController::Instance->Player();
    if (!player)
        return;
    std::vector<game::Coin*> coins;
    player->gameObject().GetComponentsInChildren(coins);
    for (const game::Coin* coin : coins) {
        if (coin->endCoin)
            continue;
        // One coin can be seen in many frames, so its id is the key: index 5, generation 2 gives
        // 21474836482, and the set holds it once.
        const engine::ObjectId id = coin->gameObject().Id();
        _coinLives.insert((static_cast<uint64_t>(id.index) << 32) | id.generation);
    }
    _report.coins = static_cast<int>(_coinLives.size());
}

void RunWatcher::AfterFrame() {
    if (_doneBefore)
        return;
    ++_report.frames;
    _report.seconds = _scene.Time().time - _startSeconds;
    const game::GameController* controller = game::GameController::Instance;
    if (controller && _report.started && !_runOver &&
        controller->gameState == Constants::GameState::Playing) {
        CountCoins();
        CountShots();
    }
}

void RunWatcher::CountShots() {
    const game::Player* player = game::GameController::Instance->Player();
    // Another vehicle has its own count, which would not compare with the one the pace began from.
    if (!player || player->gameObject().Id() != _player)
        return;
    _pace.Sample(_scene.Time().time, player->ShotsFired(), player->FiringStopped());
    _report.shots = _pace.Shots();
    _report.quiet = _pace.LongestQuiet();
}

}  // namespace app
