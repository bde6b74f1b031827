#include <cstdint>
#include <string>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/camera/CameraController.h"
#include "game/player/Player.h"
#include "game/session/AnalyticsController.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/CurrencyCounter.h"
#include "game/ui/EndScreen.h"
#include "game/ui/LevelBar.h"
#include "game/ui/RateUsPanel.h"

namespace game {

namespace {

// Where every new vehicle appears: behind the start line, turned to face down the track.
constexpr glm::vec3 kPlayerSpawnPosition{-7.0f, 0.25f, 0.0f};
constexpr float kPlayerSpawnHeading = 180.0f;

// Played when a level cannot load and no level has spawned yet.
constexpr const char* kFirstLevel = "Levels/Level0";

// The level bar shows levels in groups of five; group ends are the numbers 4 + 5k, searched
// below this bound only.
constexpr int64_t kFirstGroupEnd = 4;
constexpr int64_t kGroupSize = 5;
constexpr int64_t kGroupEndSearchLimit = 15'000;

// Each level draws from the scene's random stream numbered this plus its index. The base is
// arbitrary, but the levels' pacing is checked against the draws it gives: on seed 1 the bot
// wins all thirty with it and is never kept waiting long for something to shoot. Most other
// bases break one to six of those checks (the bot loses a close level, or waits a little over
// three seconds): a change of base wants the level set played through again.
constexpr uint64_t kLevelStreamBase = 12;

}  // namespace

void GameController::SpawnLevel() {
    gameState = Constants::GameState::LevelInit;
    // A level plays the same after other levels as it does alone. Its physics starts on a
    // whole step in a Bullet world made afresh: left alone, the part of a step the last
    // level's end screen left over decides whether this level's first frame takes one step
    // or two, and the order Bullet keeps its objects and pairs in after the last level's
    // removals decides the order of contacts, which the bricks' physics turns into another
    // outcome. Its draws (brick pushes, coin drops) come from a stream of the level's own,
    // started with its first step, once what the last level left (its end screen, its last
    // effects) has drawn its share.
    const uint64_t stream = kLevelStreamBase + static_cast<uint64_t>(static_cast<int64_t>(Level()));
    engine::Scene& levelScene = scene();
    levelScene.System<engine::PhysicsWorld>().StartCleanSlate(
        [&levelScene, stream] { levelScene.Random().SeedStream(stream); });
    _progress.SetLevelWon(false);  // a restart from the end screen plays the same level again
    _endScreen->Reset();
    _currencyCounter->Reset();
    _buttonFeedback->Release();
    DisableOverButton();
    // A reward left unclaimed (the level restarted from its end screen) is the player's all
    // the same: it is in the save already.
    if (_progress.ClaimReward() > 0.0)
        SetCurrencyText();

    // A placed level serves the first spawn only: its clean-up destroys it.
    game::Level* level = existingLevel.Get();
    if (level && level->gameObject().IsDestroyPending())
        level = nullptr;
    if (!level) {
        const int index = Level() < totalLevels ? Level() : _levelDraw.Range(0, totalLevels);
        if (AnalyticsController* analytics = AnalyticsController::Instance)
            analytics->LogLevelStart(GetLevel());
        std::string name = "Levels/Level" + std::to_string(index);
        const engine::Template* resource = LoadLevelOrFallback(name);
        if (!resource) {
            ShowRetryWithoutLevel();
            return;
        }
        engine::GameObject& root = resource->Instantiate(scene(), nullptr, glm::vec3(0.0f),
                                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        level = root.GetComponent<game::Level>();
        if (!level) {
            engine::Log::Error("GameController: the level resource '", name,
                               "' has no Level component at its root; nothing spawned");
            scene().Destroy(root);
            ShowRetryWithoutLevel();
            return;
        }
        if (name != _lastSpawnedLevel)
            ReleaseLevelTemplate();
        _lastSpawnedLevel = name;
    }
    _currentLevel = level;
    _levelBar->SetSlot(GetIndex());

    if (!playerPrefab) {
        engine::Log::Error("GameController: no playerPrefab; the level has no vehicle");
        return;
    }
    engine::GameObject& vehicle = playerPrefab->Instantiate(
        scene(), nullptr, kPlayerSpawnPosition, engine::Euler(0.0f, kPlayerSpawnHeading, 0.0f));
    _player = vehicle.GetComponent<game::Player>();
    CameraController* camera = camController.Get();
    if (camera)
        camera->Setup(level->camPivot.Get());
    if (game::Player* player = _player.Get())
        player->Spawned(level, camera ? camera->Follower() : nullptr);

    _levelBar->LevelsBarTween(_levelBar->Slot(), GetLevel(), IsBonusLevel());
    _rateUsPanel->CheckForRate(GetLevel());
    // The new level's colliders and bodies enter the physics world now, with the spawn,
    // rather than in the first step of the first frame played, the heaviest of the level.
    if (auto* physics = scene().FindSystem<engine::PhysicsWorld>())
        physics->SyncTransforms();
}

const engine::Template* GameController::LoadLevelOrFallback(std::string& name) {
    auto& resources = scene().System<engine::Resources>();
    if (const auto* resource = resources.Load<engine::Template>(name))
        return resource;
    // A missing or broken level: the player plays the last one that worked again, or the
    // first level when none has yet, rather than facing an empty track. The saved progress
    // stays as it is.
    const bool anyPlayed = !_lastSpawnedLevel.empty();
    const std::string fallback = anyPlayed ? _lastSpawnedLevel : kFirstLevel;
    if (fallback == name) {
        engine::Log::Error("GameController: no level resource '", name,
                           "' (missing or broken); nothing spawned");
        return nullptr;
    }
    engine::Log::Error("GameController: no level resource '", name,
                       "' (missing or broken); playing '", fallback,
                       anyPlayed ? "' again" : "' instead");
    name = fallback;
    const auto* resource = resources.Load<engine::Template>(name);
    if (!resource)
        engine::Log::Error("GameController: no level resource '", name,
                           "' (missing or broken) either; nothing spawned");
    return resource;
}

void GameController::ShowRetryWithoutLevel() {
    // Nothing to play: the end screen's retry button stands in for the run, so the player is
    // never left waiting on an empty scene, and a tap tries the spawn again.
    _victory = false;
    BringEndUi();
}

void GameController::ReleaseLevelTemplate() {
    // A level's template is read again when it is played again: kept, the thirty of them would
    // hold some thirty megabytes, while a level that is replayed at once is still cached.
    if (_lastSpawnedLevel.empty())
        return;
    if (auto* resources = scene().FindSystem<engine::Resources>())
        resources->Release<engine::Template>(_lastSpawnedLevel);
    _lastSpawnedLevel.clear();
}

int GameController::GetIndex() const {
    // Widened, so a level index near the int limit cannot overflow the sums below.
    const int64_t level = Level();
    int64_t groupEnd = -1;
    for (int64_t n = kFirstGroupEnd; n < kGroupEndSearchLimit; n += kGroupSize) {
        if (n >= level) {
            groupEnd = n;
            break;
        }
    }
    if (level + 4 == groupEnd)
        return 0;
    if (level + 3 == groupEnd)
        return 1;
    if (level + 2 == groupEnd)
        return 2;
    if (level + 1 == groupEnd)
        return 3;
    return 4;
}

bool GameController::IsBonusLevel() const {
    const game::Level* level = CurrentLevel();
    return level && level->IsBonus();
}

}  // namespace game
