/*
 * Predicts the flight of a shot step by step, finds what it meets and can draw the path as a line.
 * The Predict calls store start, velocity, gravity and drag in members; PerformPrediction works
 * from these and leaves its results in predictionPoints, lineDistance and the hit info. RayPoints,
 * CopyPathPoints and RecordHit are its helpers and share the step numbering of _path. Update turns
 * the latest 3D hit into canHit, so a prediction made after it shows there at the next Update. The
 * static functions do the same work on a short-lived predictor and return copies.
 */
#include "game/firing/TrajectoryPredictor.h"

#include <algorithm>
#include <span>

#include "engine/content/Reflector.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/firing/TrajectoryFlight.h"
#include "game/words/GameLayers.h"
#include "game/words/Tags.h"

namespace game {

namespace {
constexpr const char* kDestroyLine = "DestroyLine";
// Compared with a squared speed, so the limit is about 0.22 m/s.
constexpr float kMinUpdateSpeedSq = 0.05f;  // a body slower than this is not worth a path
// Steps integrated ahead of each batch of rays. The cannon's shots usually meet something
// within the first hundred of their steps, so flying all of them first is mostly wasted.
constexpr int kStepsPerCast = 32;
}  // namespace

TrajectoryPredictor::TrajectoryPredictor() = default;
TrajectoryPredictor::~TrajectoryPredictor() = default;

void TrajectoryPredictor::Awake() {
    if (predictionType == predictionMode::Prediction2D)
        rb2 = GetComponent<engine::Rigidbody>();
    else
        rb = GetComponent<engine::Rigidbody>();
    // The aim sees standing bricks and the ground, whatever the content held.
    raycastMask = GameLayers::kAimMask;
    lineSortingLayer = 0;
}

void TrajectoryPredictor::Start() {
    engine::Rigidbody* body = ModeBody();
    if (drawDebugOnStart) {
        if (!body) {
            engine::Log::Warning("Debug on object start requires a rigibody on the object.");
            return;
        }
        // Drawing is switched on for this one prediction and then put back, so the object's own
        // setting holds for later ones.
        const bool drawWas = drawDebugOnPrediction;
        drawDebugOnPrediction = true;
        PredictFromBody(*body);
        drawDebugOnPrediction = drawWas;
    } else if (drawDebugOnUpdate && !body) {
        engine::Log::Warning("Debug on object update requires a rigibody on the object.");
        drawDebugOnUpdate = false;
    }
}

void TrajectoryPredictor::Update() {
    engine::Rigidbody* body = ModeBody();
    if (drawDebugOnUpdate && body) {
        ++frameCount;
        // Testing for zero first keeps the remainder from dividing by it. With a rate of 3 the
        // path is redone on every third frame, as the counter then starts again at 0.
        if (debugLineUpdateRate <= 0 || frameCount % debugLineUpdateRate == 0) {
            frameCount = 0;
            debugLineDuration = scene().Time().unscaledDeltaTime * debugLineUpdateRate;
            const bool drawWas = drawDebugOnPrediction;
            const bool reuseWas = reuseLine;
            drawDebugOnPrediction = true;
            reuseLine = true;
            const glm::vec3 v = body->Velocity();
            if (glm::dot(v, v) > kMinUpdateSpeedSq)
                PredictFromBody(*body);
            drawDebugOnPrediction = drawWas;
            reuseLine = reuseWas;
        }
    }
    // Reads what RecordHit last stored, and only the 3D info: a 2D prediction has no effect on
    // canHit. No collider gives false.
    engine::Collider* hit = hitInfo3D.collider.Get();
    canHit = hit && hit->gameObject().CompareTag(Tag::Brick);
}

void TrajectoryPredictor::OnDestroy() {
    if (engine::GameObject* line = debugLineObj.Get())
        scene().Destroy(*line);
    debugLineObj.Reset();
    debugLine = nullptr;
}

engine::Rigidbody* TrajectoryPredictor::ModeBody() const {
    return predictionType == predictionMode::Prediction2D ? rb2 : rb;
}

void TrajectoryPredictor::PredictFromBody(const engine::Rigidbody& body) {
    if (predictionType == predictionMode::Prediction2D)
        Predict2D(body);
    else
        Predict3D(body);
}

void TrajectoryPredictor::Predict3D(glm::vec3 startPos, glm::vec3 velocity, glm::vec3 gravity,
                                    float linearDrag) {
    // These members are both input and output: PerformPrediction overwrites pos and vel with the
    // end of the flight, so each prediction has to set them afresh.
    pos = startPos;
    vel = velocity;
    grav = gravity;
    drag = linearDrag;
    PerformPrediction();
}

void TrajectoryPredictor::Predict3D(const engine::Rigidbody& body) {
    const glm::vec3 gravity =
        body.UseGravity() ? engine::Physics::Gravity(scene()) : glm::vec3(0.0f);
    Predict3D(body.transform().Position(), body.Velocity(), gravity, body.Drag());
}

void TrajectoryPredictor::Predict2D(glm::vec2 startPos, glm::vec2 velocity, glm::vec2 gravity,
                                    float linearDrag) {
    pos = glm::vec3(startPos, 0.0f);
    vel = glm::vec3(velocity, 0.0f);
    grav = glm::vec3(gravity, 0.0f);
    drag = linearDrag;
    PerformPrediction();
}

void TrajectoryPredictor::Predict2D(const engine::Rigidbody& body) {
    const glm::vec3 gravity =
        body.UseGravity() ? engine::Physics::Gravity(scene()) : glm::vec3(0.0f);
    const glm::vec3 p = body.transform().Position();
    const glm::vec3 v = body.Velocity();
    Predict2D({p.x, p.y}, {v.x, v.y}, {gravity.x, gravity.y}, body.Drag());
}

void TrajectoryPredictor::PerformPrediction() {
    if (checkForCollision && predictionType != predictionMode::Prediction3D &&
        predictionType != predictionMode::Prediction2D) {
        ThrowOutOfRange("TrajectoryPredictor.predictionMode", static_cast<int32_t>(predictionType));
    }
    // An accuracy of 0.98 gives steps of 0.02 s, so a limit of 150 steps covers 3 s of flight; a
    // drag of 0.5 then keeps 0.99 of the velocity per step.
    const FlightStep step = FlightStep::Of(accuracy, grav, drag);
    // A negative limit counts as zero: no steps, no points, and pos and vel stay at the start.
    const int steps = iterationLimit > 0 ? iterationLimit : 0;
    engine::PhysicsWorld& world = scene().System<engine::PhysicsWorld>();

    // The steps go in chunks of two passes: first the flight itself (Fly) into _path (point
    // i is where step i starts, point i + 1 where it ends) with the velocity after each step,
    // then one ray per step along it until the first hit, in one LinecastPath call. Casting
    // from points stored a while before keeps each ray as cheap as a bare ray loop. A listener
    // may steer each step from what the rays have found so far, so with one the passes take
    // turns step by step.
    const int chunk = OnPredictionIterationStep ? 1 : kStepsPerCast;
    // The scratch only grows; the first iterationLimit (+ 1) entries are this prediction's.
    if (_path.size() < static_cast<size_t>(steps) + 1) {
        _path.resize(static_cast<size_t>(steps) + 1);
        _velocities.resize(static_cast<size_t>(steps));
    }
    // Taken after the resize, which may move the buffers. A listener must not start another
    // prediction on this same predictor, since that would write over the path in use.
    glm::vec3* const path = _path.data();
    glm::vec3* const velocities = _velocities.data();
    path[0] = pos;
    predictionPoints.clear();
    _hitPointsKept = 0;
    FlightState flight{pos, vel};
    int ran = 0;  // steps taken, the last one included
    bool ended = false;
    engine::RaycastHit hit;
    // Step lengths are summed apart from the rays: a square root right before each ray
    // would hold it up. The sum runs in a local, in step order, and is stored once.
    lineDistance = 0.0f;
    int measured = 0;
    auto measureTo = [&](int upTo) {
        float distance = lineDistance;
        for (; measured < upTo; ++measured)
            distance += glm::distance(path[measured], path[measured + 1]);
        lineDistance = distance;
    };
    while (ran < steps && !ended) {
        // With 100 steps and no listener the chunks end at 32, 64, 96 and 100.
        const int end = std::min(steps, ran + chunk);
        if (OnPredictionIterationStep) {  // a chunk of one step
            // The listener gets the predictor itself, so its position, velocity and length are
            // brought up to date first. predictionPoints is not: it is filled at hits and at the
            // end.
            pos = flight.position;
            vel = flight.velocity;
            measureTo(ran);
            glm::vec3 change(0.0f);
            OnPredictionIterationStep(change, flight.position, *this);
            // The change acts as an acceleration: 50 along an axis adds 1 m/s in a step of 0.02 s,
            // before that step's gravity and drag are applied.
            flight.velocity += change * step.seconds;
        }
        const size_t flown = static_cast<size_t>(end - ran);
        // Point ran is already there as the end of the step before, so the new ends go in from ran
        // + 1, while velocity i belongs to the end of step i.
        flight = Fly(flight, step, {path + ran + 1, flown}, {velocities + ran, flown});
        if (!checkForCollision) {
            ran = end;
            continue;
        }
        // DrawRayEditorOnly would draw editor gizmos here; there is no editor at run time.
        const glm::vec3* rays = RayPoints(ran, end);
        while (ran < end && !ended) {
            const std::span<const glm::vec3> rest(rays + ran, static_cast<size_t>(end - ran) + 1);
            const int met = world.LinecastPath(rest, raycastMask, hit);
            if (met < 0) {
                ran = end;
                break;
            }
            // met counts from the start of rest: with ran at 32 and met at 5 the hit lies in step
            // 37. If that hit does not end the prediction, casting goes on from step 38.
            ran += met;
            ended = RecordHit(hit, ran);
            ++ran;
        }
    }
    // Adds the starts of the steps run since the last hit. After a hit that ended the prediction
    // there are none left, so the hit point stays the last point.
    CopyPathPoints(ran);
    if (ran > 0) {
        pos = path[ran];
        vel = velocities[ran - 1];
    }
    measureTo(ran);

    if (drawDebugOnPrediction && debugLineMode == lineMode::LineRendererBoth)
        LineDebug(predictionPoints);
}

// Returns an array indexed by step like _path, so the caller needs no offset. In flat mode this
// call fills only the entries from `from` to `to`, both included, since the last ray needs its end
// point.
const glm::vec3* TrajectoryPredictor::RayPoints(int from, int to) {
    if (predictionType == predictionMode::Prediction3D)
        return _path.data();
    // Flat mode casts in the z = 0 plane, whatever depth the path itself has.
    if (_flatPath.size() < _path.size())
        _flatPath.resize(_path.size());
    for (int i = from; i <= to; ++i)
        _flatPath[static_cast<size_t>(i)] = {_path[static_cast<size_t>(i)].x,
                                             _path[static_cast<size_t>(i)].y, 0.0f};
    return _flatPath.data();
}

// Picks up where the last copy stopped. predictionPoints also holds hit points, which are not path
// points: 40 entries with 1 hit mean 39 copied, so copying starts at index 39. The point at upTo
// itself is left out.
void TrajectoryPredictor::CopyPathPoints(int upTo) {
    const auto first =
        _path.begin() + static_cast<std::ptrdiff_t>(predictionPoints.size() - _hitPointsKept);
    predictionPoints.insert(predictionPoints.end(), first,
                            _path.begin() + static_cast<std::ptrdiff_t>(upTo));
}

// Returns whether the prediction ends here. In flat mode our own collider records nothing and the
// path goes on; a 3D hit with bounceOnCollision is recorded and the path goes on too, so a later
// hit replaces it in hitInfo3D.
bool TrajectoryPredictor::RecordHit(const engine::RaycastHit& hit, int step) {
    if (predictionType == predictionMode::Prediction2D) {
        if (&hit.collider->gameObject() == &gameObject())
            return false;  // our own collider
        hitInfo2D = {
            hit.collider, {hit.point.x, hit.point.y}, {hit.normal.x, hit.normal.y}, hit.distance};
    } else {
        hitInfo3D = {hit.collider, hit.point, hit.normal, hit.distance};
    }
    // The points so far, this step's start included, then where it met the collider.
    CopyPathPoints(step + 1);
    predictionPoints.push_back(predictionType == predictionMode::Prediction2D
                                   ? glm::vec3(hit.point.x, hit.point.y, 0.0f)
                                   : hit.point);
    ++_hitPointsKept;
    return predictionType == predictionMode::Prediction2D || !bounceOnCollision;
}

void TrajectoryPredictor::LineDebug(const std::vector<glm::vec3>& points) {
    if (!debugLineObj || !debugLine || !reuseLine) {
        // A DestroyLine still pending from the previous line would otherwise remove the new one
        // early.
        CancelInvoke(kDestroyLine);
        if (engine::GameObject* old = debugLineObj.Get())
            scene().Destroy(*old);
        engine::GameObject& line = scene().CreateObject("Debug Line", &transform());
        debugLineObj = line;
        debugLine = line.AddComponent<engine::LineRenderer>();
        debugLine->useWorldSpace = true;
        MakeLineMaterial();
    }
    debugLine->startColor = lineStartColor;
    debugLine->endColor = lineEndColor;
    debugLine->startWidth = lineWidth;
    debugLine->endWidth = lineWidth;
    // A width of 0 would divide by zero. A path 20 m long and 0.5 wide with a multiplier of 1
    // gives a scale of 20 / 0.5 * 0.5 = 20.
    if (lineTexture && lineWidth > 0.0f)
        _lineTextureScale = {textureTilingMult * lineDistance / lineWidth * 0.5f, 1.0f};
    debugLine->positions.assign(points.begin(), points.end());

    if (!reuseLine)
        Invoke(kDestroyLine, debugLineDuration, &TrajectoryPredictor::DestroyLine);
}

void TrajectoryPredictor::DestroyLine() {
    if (engine::GameObject* line = debugLineObj.Get())
        scene().Destroy(*line);
    debugLineObj.Reset();
    debugLine = nullptr;
}

void TrajectoryPredictor::MakeLineMaterial() {
    if (triedGetMat)
        return;
    // The material is made once per predictor: a lineShader or lineTexture set after the first
    // line is not picked up here.
    triedGetMat = true;
    // Our renderer always has its blended unlit look, so a material can always be made.
    _lineMat = std::make_unique<engine::Material>();
    // The material asset is copied by value, so setting the texture below leaves the shared asset
    // as it was.
    if (lineShader) {
        *_lineMat = *lineShader;
    } else {
        _lineMat->name = "Line";
        _lineMat->transparent = true;
        _lineMat->unlit = true;
    }
    if (lineTexture)
        _lineMat->texture = lineTexture;
}

// Makes a predictor on an object of its own for one query. The mask has to be set after Awake,
// which puts the aim mask there. The reference is good only until the end of the frame, so callers
// copy out what they need.
TrajectoryPredictor& TrajectoryPredictor::MakeTemporary(engine::Scene& scene,
                                                        engine::LayerMask mask, float accuracy,
                                                        int iterationLimit) {
    engine::GameObject& object = scene.CreateObject("Temp Predictor");
    auto* predictor = object.AddComponent<TrajectoryPredictor>();
    predictor->raycastMask = mask;
    predictor->accuracy = accuracy;
    predictor->iterationLimit = iterationLimit;
    // Freed at the end of the frame; until then it predicts like any other.
    scene.Destroy(object);
    return *predictor;
}

std::vector<glm::vec3> TrajectoryPredictor::GetPoints3D(engine::Scene& scene, glm::vec3 startPos,
                                                        glm::vec3 velocity, glm::vec3 gravity,
                                                        float linearDrag, engine::LayerMask mask,
                                                        float accuracy, int iterationLimit) {
    TrajectoryPredictor& p = MakeTemporary(scene, mask, accuracy, iterationLimit);
    p.Predict3D(startPos, velocity, gravity, linearDrag);
    return p.predictionPoints;
}

std::vector<glm::vec3> TrajectoryPredictor::GetPoints2D(engine::Scene& scene, glm::vec2 startPos,
                                                        glm::vec2 velocity, glm::vec2 gravity,
                                                        float linearDrag, engine::LayerMask mask,
                                                        float accuracy, int iterationLimit) {
    TrajectoryPredictor& p = MakeTemporary(scene, mask, accuracy, iterationLimit);
    // Set before predicting, since both the rays and RecordHit go by it. The type at Awake does
    // not matter here, as no body is used.
    p.predictionType = predictionMode::Prediction2D;
    p.Predict2D(startPos, velocity, gravity, linearDrag);
    return p.predictionPoints;
}

PredictionHit3D TrajectoryPredictor::GetHitInfo3D(engine::Scene& scene, glm::vec3 startPos,
                                                  glm::vec3 velocity, glm::vec3 gravity,
                                                  float linearDrag, engine::LayerMask mask,
                                                  float accuracy, int iterationLimit) {
    TrajectoryPredictor& p = MakeTemporary(scene, mask, accuracy, iterationLimit);
    p.Predict3D(startPos, velocity, gravity, linearDrag);
    // A new predictor has no earlier hit, so if nothing was met the returned info is still in its
    // initial state.
    return p.hitInfo3D;
}

PredictionHit2D TrajectoryPredictor::GetHitInfo2D(engine::Scene& scene, glm::vec2 startPos,
                                                  glm::vec2 velocity, glm::vec2 gravity,
                                                  float linearDrag, engine::LayerMask mask,
                                                  float accuracy, int iterationLimit) {
    TrajectoryPredictor& p = MakeTemporary(scene, mask, accuracy, iterationLimit);
    p.predictionType = predictionMode::Prediction2D;
    p.Predict2D(startPos, velocity, gravity, linearDrag);
    return p.hitInfo2D;
}

void TrajectoryPredictor::Reflect(engine::Reflector& r) {
    r.Value("accuracy", accuracy);
    r.Value("iterationLimit", iterationLimit);
    r.Enum("predictionType", predictionType);
    r.Value("raycastMask", raycastMask);
    r.Value("checkForCollision", checkForCollision);
    r.Value("bounceOnCollision", bounceOnCollision);
    r.Enum("debugLineMode", debugLineMode);
    r.Value("drawDebugOnStart", drawDebugOnStart);
    r.Value("drawDebugOnUpdate", drawDebugOnUpdate);
    r.Value("drawDebugOnPrediction", drawDebugOnPrediction);
    r.Value("debugLineDuration", debugLineDuration);
    r.Value("debugLineUpdateRate", debugLineUpdateRate);
    r.Value("reuseLine", reuseLine);
    r.Value("lineSortingLayerName", lineSortingLayerName);
    r.Value("lineSortingOrder", lineSortingOrder);
    r.Value("lineWidth", lineWidth);
    r.Value("lineStartColor", lineStartColor);
    r.Value("lineEndColor", lineEndColor);
    r.Asset("lineShader", lineShader);
    r.Asset("lineTexture", lineTexture);
    r.Value("textureTilingMult", textureTilingMult);
    // At 1 a step would last 0 s and the shot would not move; above 1 time would run backwards.
    r.Require(accuracy < 1.0f, "accuracy", "must be below 1 (the time step is 1 - accuracy)");
    r.Require(iterationLimit >= 0, "iterationLimit", "must not be negative");
    r.Require(debugLineUpdateRate > 0, "debugLineUpdateRate", "must be positive");
}

}  // namespace game
