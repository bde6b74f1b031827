#include "game/firing/LauncherFPS.h"

#include "engine/content/Reflector.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioController.h"
#include "game/firing/Projectile.h"
#include "game/firing/TrajectoryPredictor.h"
#include "game/session/GameController.h"
#include "game/session/Level.h"

namespace game {

namespace {
// The aim: steps of 0.01 s, at most 600 of them (6 s of flight), drawn on one reused line.
constexpr float kAimAccuracy = 0.99f;
constexpr int kAimIterations = 600;
constexpr float kAimLineWidth = 0.2f;

// The entry for the power step. Content must list one per reachable step; a missing one is
// named and the last entry stands in, so a short table costs looks, not the run.
template <class T>
const T* PowerEntry(const std::vector<T>& table, int powerIndex, const char* field,
                    const engine::GameObject& owner) {
    if (table.empty()) {
        engine::Log::Error("LauncherFPS on '", owner.Name(), "': ", field, " is empty");
        return nullptr;
    }
    if (powerIndex < 0 || powerIndex >= static_cast<int>(table.size())) {
        engine::Log::Error("LauncherFPS on '", owner.Name(), "': ", field, " has no entry ",
                           powerIndex, " (", table.size(), " entries)");
        return &table.back();
    }
    return &table[static_cast<size_t>(powerIndex)];
}
}  // namespace

bool LauncherFPS::CanHit() const {
    return _tp && _tp->canHit;
}

void LauncherFPS::HideLine() {
    if (_tp)
        _tp->lineWidth = 0.0f;
}

void LauncherFPS::Start() {
    _tp = gameObject().AddComponent<TrajectoryPredictor>();
    _tp->drawDebugOnPrediction = true;
    _tp->reuseLine = true;
    _tp->accuracy = kAimAccuracy;
    _tp->lineWidth = kAimLineWidth;
    _tp->iterationLimit = kAimIterations;
    if (!launchPoint)
        engine::Log::Error("LauncherFPS on '", gameObject().Name(), "': launchPoint is not set");
}

void LauncherFPS::LateUpdate() {
    if (!_tp || !launchPoint)
        return;
    engine::Scene& s = scene();
    // With line reuse on, no line is ever removed, so the duration only mirrors the frame.
    _tp->debugLineDuration = s.Time().unscaledDeltaTime;
    _tp->Predict3D(launchPoint->Position(), launchPoint->Forward() * force,
                   engine::Physics::Gravity(s), 0.0f);
}

void LauncherFPS::Fire(int powerIndex, bool fireball) {
    if (AudioController* audio = AudioController::Instance)
        audio->CannonFireSound();

    GameController* controller = GameController::Instance;
    Level* level = controller ? controller->CurrentLevel() : nullptr;
    if (!objToLaunch || !launchPoint || !level) {
        engine::Log::Error("LauncherFPS on '", gameObject().Name(), "': cannot fire without ",
                           !objToLaunch   ? "objToLaunch"
                           : !launchPoint ? "launchPoint"
                                          : "a current level");
        return;
    }
    const float* size = PowerEntry(projectileScale, powerIndex, "projectileScale", gameObject());
    const glm::vec3* blastPos = PowerEntry(exploderPos, powerIndex, "exploderPos", gameObject());
    const glm::vec3* blastScale =
        PowerEntry(exploderScale, powerIndex, "exploderScale", gameObject());
    if (!size || !blastPos || !blastScale)
        return;

    // Balls are made per shot, not pooled: they go away with the level object.
    engine::GameObject& ball = objToLaunch->Instantiate(scene(), &level->transform());
    auto* projectile = ball.GetComponent<Projectile>();
    if (!projectile) {
        engine::Log::Error("LauncherFPS on '", gameObject().Name(), "': objToLaunch '",
                           objToLaunch->Name(), "' has no Projectile");
        return;
    }
    projectile->Launch(*launchPoint, force, *size, *blastPos, *blastScale, fireball);
}

void LauncherFPS::Reflect(engine::Reflector& r) {
    r.Value("projectileScale", projectileScale);
    r.Value("exploderPos", exploderPos);
    r.Value("exploderScale", exploderScale);
    r.Asset("objToLaunch", objToLaunch);
    r.Link("launchPoint", launchPoint);
    r.Value("force", force);
    r.Require(exploderPos.size() == projectileScale.size() &&
                  exploderScale.size() == projectileScale.size(),
              "projectileScale",
              "projectileScale, exploderPos and exploderScale need one entry per power step each");
}

}  // namespace game
