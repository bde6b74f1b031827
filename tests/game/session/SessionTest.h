#pragma once

// The fixture of the GameController tests: the session scene of SessionScene.h started on a
// fresh data folder, with helpers to read the controller and to start the app again.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "SessionScene.h"
#include "engine/save/SaveStore.h"
#include "engine/services/AnalyticsSink.h"
#include "game/session/GameController.h"
#include "support/GameFixture.h"
#include "support/GameTestAccess.h"
#include "support/GameWorld.h"

namespace session_test {

using game::GameController;
using game::GameTestAccess;
using GameState = game::Constants::GameState;

class SessionTest : public ::testing::Test {
protected:
    // Loads the session scene; its controller runs its creation sequence inside the load.
    GameController& Start(const SceneOptions& options = {}) {
        if (!_contentAdded) {
            AddContent(world, options);
            _contentAdded = true;
        }
        AddPools(game);
        game.LoadScene(SceneJson(options));
        GameController* controller = GameController::Instance;
        if (!controller)
            ADD_FAILURE() << "the scene made no GameController";
        return *controller;
    }

    // The app is closed and opened again on the same data folder.
    GameController& StartAgain(const SceneOptions& options = {}) {
        game.Restart();
        return Start(options);
    }

    engine::SaveStore& Store() { return game.Platform().SaveStore(); }

    // Names of the design events sent so far, in order.
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : game.Analytics().Events()) {
            if (e.kind == engine::AnalyticsEvent::Kind::Design)
                names.push_back(e.name);
        }
        return names;
    }
    // The value of the last design event with this name (NaN when there is none).
    float DesignValue(const std::string& name) const {
        float value = std::numeric_limits<float>::quiet_NaN();
        for (const engine::AnalyticsEvent& e : game.Analytics().Events()) {
            if (e.kind == engine::AnalyticsEvent::Kind::Design && e.name == name && e.value)
                value = *e.value;
        }
        return value;
    }
    // Names of the progression events of one status, in order.
    std::vector<std::string> Progressions(engine::ProgressionStatus status) const {
        std::vector<std::string> names;
        for (const engine::AnalyticsEvent& e : game.Analytics().Events()) {
            if (e.kind == engine::AnalyticsEvent::Kind::Progression && e.status == status)
                names.push_back(e.name);
        }
        return names;
    }

    testing_support::GameWorld world;
    testing_support::GameFixture& game = world.fixture;

private:
    bool _contentAdded = false;
};

}  // namespace session_test
