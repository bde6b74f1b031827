#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"

namespace {

using ::testing::ElementsAre;

// Systems that append "label:phase" to one log. Each takes a number in the order table's gaps,
// or none (Late): the table, not the order of first use, must decide.
std::vector<std::string> gLog;  // the probes' log; cleared around every test

template <int Order, char Label>
struct Numbered : engine::SceneSystem {
    static constexpr int kOrder = Order;
    explicit Numbered(engine::Scene&) {}
    static std::string Name() { return std::string(1, Label); }
    void InputPhase() override { gLog.push_back(Name() + ":Input"); }
    void PhysicsPhase(float) override { gLog.push_back(Name() + ":Physics"); }
    void TweenPhase(float, float) override { gLog.push_back(Name() + ":Tween"); }
    void LateFramePhase(float) override { gLog.push_back(Name() + ":LateFrame"); }
};
using Early = Numbered<engine::SystemOrder::kPhysics - 1, 'e'>;
using Middle = Numbered<engine::SystemOrder::kParticles + 1, 'm'>;
using MiddleToo = Numbered<engine::SystemOrder::kParticles + 1, 'n'>;  // Middle's number

struct Late : engine::SceneSystem {  // declares no number
    explicit Late(engine::Scene&) {}
    void LateFramePhase(float) override { gLog.push_back("late:LateFrame"); }
};

// Asks for a system of a smaller number and one of a larger number while its own phase runs.
struct Creator : engine::SceneSystem {
    static constexpr int kOrder = engine::SystemOrder::kTweens;
    explicit Creator(engine::Scene& scene) : _scene(scene) {}
    void LateFramePhase(float) override {
        gLog.push_back("creator:LateFrame");
        _scene.System<Early>();
        _scene.System<Late>();
    }

private:
    engine::Scene& _scene;
};

class SystemOrderTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    void TearDown() override { gLog.clear(); }

    std::vector<std::string> Phase(const std::string& phase) const {
        std::vector<std::string> lines;
        for (const std::string& line : gLog) {
            if (line.ends_with(":" + phase))
                lines.push_back(line.substr(0, line.size() - phase.size() - 1));
        }
        return lines;
    }
};

TEST_F(SystemOrderTest, EveryPhaseRunsInTableOrderWhateverOrderSystemsWereAskedFor) {
    engine::Scene scene;
    scene.System<Late>();
    scene.System<Middle>();
    scene.System<Early>();
    scene.Tick(1.0f / 30.0f);

    EXPECT_THAT(Phase("Input"), ElementsAre("e", "m"));
    EXPECT_THAT(Phase("Physics"), ElementsAre("e", "m"));
    EXPECT_THAT(Phase("Tween"), ElementsAre("e", "m"));
    EXPECT_THAT(Phase("LateFrame"), ElementsAre("e", "m", "late"));
}

TEST_F(SystemOrderTest, SystemsOfOneNumberKeepTheOrderTheyWereCreatedIn) {
    engine::Scene scene;
    scene.System<MiddleToo>();
    scene.System<Late>();
    scene.System<Middle>();
    scene.Tick(1.0f / 30.0f);
    EXPECT_THAT(Phase("LateFrame"), ElementsAre("n", "m", "late"));
}

TEST_F(SystemOrderTest, SystemMadeDuringAPhaseJoinsItOnlyWhenItsPlaceIsStillAhead) {
    engine::Scene scene;
    scene.System<Creator>();
    scene.Tick(1.0f / 30.0f);
    // Early sorts before the creator: it waits for the next phase; Late sorts after and runs
    // now. Nothing runs twice.
    EXPECT_THAT(Phase("LateFrame"), ElementsAre("creator", "late"));
    gLog.clear();
    scene.Tick(1.0f / 30.0f);
    EXPECT_THAT(Phase("Input"), ElementsAre("e"));
    EXPECT_THAT(Phase("LateFrame"), ElementsAre("e", "creator", "late"));
}

}  // namespace
