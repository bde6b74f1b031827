#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine

namespace game {

class TrajectoryPredictor;

// The vehicle's launcher. Every frame, after all updates, it predicts the path of a ball shot
// now from its muzzle and draws it as the aim line; the vehicle fires while that path would
// hit a standing brick (CanHit) and asks Fire for each shot. The vehicle hangs this object
// under the active cannon model, so the aim follows that model.
//
// Hooks: Start adds and configures the predictor; LateUpdate predicts (in every game state).
class LauncherFPS : public engine::Component {
    COMPONENT_TYPE(LauncherFPS)
public:
    // ---- scene fields; the tables are indexed by the vehicle's power step
    std::vector<float> projectileScale;        // ball size
    std::vector<glm::vec3> exploderPos;        // blast volume's local position on the ball
    std::vector<glm::vec3> exploderScale;      // blast volume's local scale
    engine::Template* objToLaunch = nullptr;   // the ball (carries a Projectile)
    engine::Transform* launchPoint = nullptr;  // muzzle: pose and forward of shots and aim
    float force = 150.0f;                      // launch speed, m/s along launchPoint's forward

    bool CanHit() const;
    // Makes the aim line invisible; prediction and CanHit go on.
    void HideLine();
    // Releases one shot: a new ball under the current level, sized for the power step.
    void Fire(int powerIndex, bool fireball);

    TrajectoryPredictor* Predictor() const { return _tp; }

    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    TrajectoryPredictor* _tp = nullptr;  // on this object, added at Start
};

}  // namespace game
