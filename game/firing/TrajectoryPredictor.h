#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/session/Constants.h"

namespace engine {
class Collider;
class GameObject;
class LineRenderer;
class Rigidbody;
class Scene;
struct Material;
struct RaycastHit;
struct Sprite;
}  // namespace engine

namespace game {

// The last thing a predicted path met. The collider is held by Ref, so a collider destroyed
// since the hit reads null; point and normal are world values of the hit.
struct PredictionHit3D {
    engine::Ref<engine::Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // metres from the ray's origin (the start of its step)
};

// The same for the flat mode: x and y only.
struct PredictionHit2D {
    engine::Ref<engine::Collider> collider;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;
};

// Simulates the flight of a shot before it is fired: from a start position, velocity, gravity
// and linear drag it steps a point through time, casts a ray along every step against the aim
// layers, records the first collider met and can draw the path as a line. The cannon asks
// `canHit` whether to fire: it is true only while the last recorded hit is a live "Brick".
//
// Flat mode (Prediction2D) runs in the world's z = 0 plane: the game has one physics world,
// so flat content is ordinary colliders crossing that plane, and the flat body is an ordinary
// Rigidbody whose x and y are used. The game itself only predicts in 3D.
//
// Hooks: Awake picks the body and sets the aim mask; Start runs the optional debug-from-body
// prediction; Update refreshes `canHit` from the record (see kExecutionOrder); OnDestroy
// removes the line object.
class TrajectoryPredictor : public engine::Component {
    COMPONENT_TYPE(TrajectoryPredictor)
public:
    // The vehicle's fire test (order 0, Player::Update) reads `canHit`, which this Update
    // sets from the path the launcher predicted after last frame's updates. Running first
    // lets the vehicle act on that path this frame instead of one frame later.
    static constexpr int kExecutionOrder = -10;

    // Numbers are fixed: content and comparisons use them.
    enum class predictionMode : int32_t { Prediction2D = 2, Prediction3D = 3 };
    enum class lineMode : int32_t { DrawRayEditorOnly = 1, LineRendererBoth = 2 };

    // Called before every step: `velocityChange` starts at zero and is added to the velocity,
    // multiplied by the time step, after the call.
    using IterationStep = std::function<void(glm::vec3& velocityChange, glm::vec3 position,
                                             TrajectoryPredictor& predictor)>;

    // ---- settings (editor fields)
    float accuracy = 0.98f;  // the time step is (1 - accuracy) seconds
    int iterationLimit = 150;
    predictionMode predictionType = predictionMode::Prediction3D;
    engine::LayerMask raycastMask;  // replaced at creation by exactly "Obstacle" | "Ground"
    bool checkForCollision = true;
    // On a hit, go on instead of stopping. Our colliders carry no bounciness, so the path is
    // not reflected; it only runs on. One switch per predictor (the game leaves it off).
    bool bounceOnCollision = false;
    lineMode debugLineMode = lineMode::LineRendererBoth;
    bool drawDebugOnStart = false;
    bool drawDebugOnUpdate = false;
    bool drawDebugOnPrediction = false;
    float debugLineDuration = 4.0f;  // seconds a line lives when lines are not reused
    int debugLineUpdateRate = 1;     // frames between drawDebugOnUpdate predictions
    bool reuseLine = false;

    // ---- the line's look. The renderer draws every line unlit and blended in a single
    // sorting layer, so the sorting values and the material made from lineShader/lineTexture
    // are kept here (for tools and a richer renderer) and not drawn with.
    std::string lineSortingLayerName;
    int lineSortingLayer = 0;  // resolved at creation: the one sorting layer, 0
    int lineSortingOrder = 0;
    float lineWidth = 0.0f;  // world units, both ends
    engine::Color lineStartColor = Constants::LineStart;
    engine::Color lineEndColor = Constants::LineEnd;
    engine::Material* lineShader = nullptr;  // base of the line material; null: blended unlit
    engine::Sprite* lineTexture = nullptr;
    float textureTilingMult = 1.0f;

    // ---- results
    PredictionHit3D hitInfo3D;  // last 3D hit of any prediction; a miss leaves it alone
    PredictionHit2D hitInfo2D;
    std::vector<glm::vec3> predictionPoints;  // the last prediction's points, hit included
    engine::Rigidbody* rb = nullptr;          // own body, 3D mode (found at creation)
    engine::Rigidbody* rb2 = nullptr;         // own body, flat mode
    bool canHit = false;

    // ---- debug state
    bool triedGetMat = false;
    int frameCount = 0;
    engine::Ref<engine::GameObject> debugLineObj;  // the "Debug Line" child
    engine::LineRenderer* debugLine = nullptr;     // on debugLineObj

    // ---- simulation inputs and state of the last prediction
    float drag = 0.0f;
    glm::vec3 vel{0.0f};
    glm::vec3 pos{0.0f};
    glm::vec3 grav{0.0f};
    float lineDistance = 0.0f;  // summed length of the steps

    IterationStep OnPredictionIterationStep;

    // Runs one prediction. Gravity in m/s^2, drag as a Rigidbody's.
    void Predict3D(glm::vec3 startPos, glm::vec3 velocity, glm::vec3 gravity,
                   float linearDrag = 0.0f);
    // From a body: its drag, velocity and position; the world's gravity if it uses gravity.
    void Predict3D(const engine::Rigidbody& body);
    void Predict2D(glm::vec2 startPos, glm::vec2 velocity, glm::vec2 gravity,
                   float linearDrag = 0.0f);
    void Predict2D(const engine::Rigidbody& body);

    // One-shot predictions on a temporary object (destroyed at the end of the frame).
    static std::vector<glm::vec3> GetPoints3D(engine::Scene& scene, glm::vec3 startPos,
                                              glm::vec3 velocity, glm::vec3 gravity,
                                              float linearDrag, engine::LayerMask mask,
                                              float accuracy = 0.98f, int iterationLimit = 150);
    static std::vector<glm::vec3> GetPoints2D(engine::Scene& scene, glm::vec2 startPos,
                                              glm::vec2 velocity, glm::vec2 gravity,
                                              float linearDrag, engine::LayerMask mask,
                                              float accuracy = 0.98f, int iterationLimit = 150);
    static PredictionHit3D GetHitInfo3D(engine::Scene& scene, glm::vec3 startPos,
                                        glm::vec3 velocity, glm::vec3 gravity, float linearDrag,
                                        engine::LayerMask mask, float accuracy = 0.98f,
                                        int iterationLimit = 150);
    static PredictionHit2D GetHitInfo2D(engine::Scene& scene, glm::vec2 startPos,
                                        glm::vec2 velocity, glm::vec2 gravity, float linearDrag,
                                        engine::LayerMask mask, float accuracy = 0.98f,
                                        int iterationLimit = 150);

    // The line's material, made on the first drawn line (null before).
    const engine::Material* LineMaterial() const { return _lineMat.get(); }
    // Texture repeat along and across the line, set when a line with a texture is drawn.
    glm::vec2 LineTextureScale() const { return _lineTextureScale; }

    TrajectoryPredictor();
    ~TrajectoryPredictor() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void PerformPrediction();
    // Keeps the hit of step `step`; true when the prediction ends after this step.
    bool RecordHit(const engine::RaycastHit& hit, int step);
    // The points the rays run between, valid from path point `from` to `to` (both included):
    // the path itself, or in flat mode its shadow in z = 0 (index i is path point i).
    const glm::vec3* RayPoints(int from, int to);
    // Appends the path's step starts not yet in predictionPoints, up to step `upTo`.
    void CopyPathPoints(int upTo);
    void LineDebug(const std::vector<glm::vec3>& points);
    void DestroyLine();
    void MakeLineMaterial();
    engine::Rigidbody* ModeBody() const;
    void PredictFromBody(const engine::Rigidbody& body);
    static TrajectoryPredictor& MakeTemporary(engine::Scene& scene, engine::LayerMask mask,
                                              float accuracy, int iterationLimit);

    std::unique_ptr<engine::Material> _lineMat;
    // Scratch of PerformPrediction, kept so warm predictions allocate nothing. Both only grow:
    // the first iterationLimit (+ 1) entries belong to the last prediction.
    std::vector<glm::vec3> _path;        // the start of each step, and where the last ends
    std::vector<glm::vec3> _velocities;  // the velocity after each step
    std::vector<glm::vec3> _flatPath;    // flat mode: _path with z = 0
    size_t _hitPointsKept = 0;           // hit points among predictionPoints
    glm::vec2 _lineTextureScale{1.0f};
};

}  // namespace game

template <>
struct engine::EnumInfo<game::TrajectoryPredictor::predictionMode> {
    static constexpr EnumEntry entries[] = {{"Prediction2D", 2}, {"Prediction3D", 3}};
};
template <>
struct engine::EnumInfo<game::TrajectoryPredictor::lineMode> {
    static constexpr EnumEntry entries[] = {{"DrawRayEditorOnly", 1}, {"LineRendererBoth", 2}};
};
