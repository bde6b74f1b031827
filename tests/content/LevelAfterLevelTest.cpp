#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "LevelWriter.h"
#include "PlayBot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Player.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "support/GameFixture.h"

namespace {

using game::GameController;

// Two short levels with walls and a tower to shoot down: the first leaves the physics world
// with removals behind it, the second has bricks enough for a difference in contact order
// to show in its poses within a second or two.
constexpr const char* kFirstLevel = R"({"name": "Level0", "levelSpeed": 6,
    "track": [[-7, 0], [10, 0], [25, 0], [40, 0], [55, 0], [65, 0]],
    "structures": [{"kind": "wall", "size": [4, 3], "at": 14},
                   {"kind": "tower", "size": [2, 3], "at": 30}]})";
constexpr const char* kSecondLevel = R"({"name": "Level1", "levelSpeed": 6,
    "track": [[-7, 0], [10, 0], [25, 0], [40, 0], [55, 0], [65, 0]],
    "structures": [{"kind": "wall", "size": [5, 3], "at": 12},
                   {"kind": "wall", "size": [3, 4], "at": 26}]})";

// What a frame of a level leaves behind, bit for bit: where the vehicle and every body of the
// level stand, how many objects the physics holds, and the next number the scene would draw.
struct FrameState {
    uint64_t vehicle = 0;
    uint64_t bodies = 0;
    int physicsObjects = 0;
    uint32_t nextDraw = 0;
    bool operator==(const FrameState&) const = default;
};

uint64_t Fold(uint64_t hash, float value) {
    return (hash ^ std::bit_cast<uint32_t>(value)) * 0x100000001b3ULL;
}

uint64_t Fold(uint64_t hash, glm::vec3 v) {
    return Fold(Fold(Fold(hash, v.x), v.y), v.z);
}

uint64_t Fold(uint64_t hash, glm::quat q) {
    return Fold(Fold(Fold(Fold(hash, q.x), q.y), q.z), q.w);
}

FrameState Capture(engine::Scene& scene) {
    FrameState state;
    const GameController* controller = GameController::Instance;
    if (const game::Player* vehicle = controller ? controller->Player() : nullptr)
        state.vehicle = Fold(Fold(0xcbf29ce484222325ULL, vehicle->transform().Position()),
                             vehicle->transform().Rotation());
    if (const game::Level* level = controller ? controller->CurrentLevel() : nullptr) {
        std::vector<engine::Rigidbody*> bodies;
        level->gameObject().GetComponentsInChildren(bodies);
        uint64_t hash = 0xcbf29ce484222325ULL;
        for (const engine::Rigidbody* body : bodies)
            hash =
                Fold(Fold(Fold(hash, body->transform().Position()), body->transform().Rotation()),
                     body->Velocity());
        state.bodies = hash;
    }
    if (auto* physics = scene.FindSystem<engine::PhysicsWorld>())
        state.physicsObjects = physics->CollisionObjectCount();
    engine::Random draws = scene.Random();
    state.nextDraw = draws.NextU32();
    return state;
}

// One session of the game scene over the two levels above.
class Session {
public:
    Session() {
        for (const char* json : {kFirstLevel, kSecondLevel}) {
            levelgen::LevelProblems problems;
            auto source = levelgen::ParseLevelSource(json, "levels-src/Level.json", problems);
            EXPECT_TRUE(source.has_value());
            const std::string name = source->name;
            game.AddContentFile("Levels/" + name + ".json",
                                levelgen::FormatLevel(levelgen::WriteLevel(*source)));
        }
    }

    void StartAt(int level) {
        game.Platform().Application().launch.level = level;
        engine::SceneLoadResult loaded = game.Loader().LoadScene(game.Scene(), "scenes/Main");
        ASSERT_TRUE(loaded.Ok()) << loaded.errors.ToString();
    }

    // The bot plays the level that waits, to the spawn of the next.
    void PlayToTheNextSpawn() {
        app::PlayBot bot(game.Scene());
        for (int frame = 0; frame < kFrameCap && !bot.Done(); ++frame) {
            bot.BeforeFrame();
            game.Scene().Tick(testing_support::GameFixture::kFrame);
            bot.AfterFrame();
        }
        ASSERT_TRUE(bot.Done()) << bot.Report().Line();
    }

    // The frames of the level that waits, played by the bot from where it stands.
    std::vector<FrameState> RecordFrames(int frames) {
        std::vector<FrameState> states;
        app::PlayBot bot(game.Scene());
        for (int frame = 0; frame < frames && !bot.Done(); ++frame) {
            bot.BeforeFrame();
            game.Scene().Tick(testing_support::GameFixture::kFrame);
            bot.AfterFrame();
            states.push_back(Capture(game.Scene()));
        }
        return states;
    }

    static constexpr int kFrameCap = 3000;
    testing_support::GameFixture game;
};

// The frame on which the two plays first part, or -1.
int FirstDifference(const std::vector<FrameState>& a, const std::vector<FrameState>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (!(a[i] == b[i]))
            return static_cast<int>(i);
    }
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

std::string Describe(const std::vector<FrameState>& a, const std::vector<FrameState>& b,
                     int frame) {
    const auto at = static_cast<size_t>(frame);
    if (frame < 0 || at >= a.size() || at >= b.size())
        return "one play ended early";
    auto same = [](bool equal) { return equal ? "same" : "differs"; };
    return std::string("vehicle ") + same(a[at].vehicle == b[at].vehicle) + ", bodies " +
           same(a[at].bodies == b[at].bodies) + ", physics objects " +
           std::to_string(a[at].physicsObjects) + " vs " + std::to_string(b[at].physicsObjects) +
           ", next draw " + same(a[at].nextDraw == b[at].nextDraw);
}

// A level played after another, in the same scene, plays bit for bit as it does as the first
// level of a scene just loaded: physics, vehicle and random draws alike.
TEST(LevelAfterLevelTest, TheSecondLevelPlaysAsItDoesAlone) {
    constexpr int kFrames = 90;
    std::vector<FrameState> afterAnother;
    {
        Session session;
        session.StartAt(0);
        session.PlayToTheNextSpawn();
        ASSERT_EQ(GameController::Instance->Level(), 1);
        afterAnother = session.RecordFrames(kFrames);
    }
    std::vector<FrameState> alone;
    {
        Session session;
        session.StartAt(1);
        // A scene just loaded spawns its level in its first frame; the other play's spawn came
        // in the last frame of the level before.
        session.game.Scene().Tick(testing_support::GameFixture::kFrame);
        alone = session.RecordFrames(kFrames);
    }
    ASSERT_EQ(afterAnother.size(), static_cast<size_t>(kFrames));
    const int first = FirstDifference(afterAnother, alone);
    ASSERT_EQ(first, -1) << Describe(afterAnother, alone, first);
}

}  // namespace
