/*
 * Loads a level template, builds its object tree in a scratch scene that never wakes, and tests
 * that tree against a series of rules, recording each finding as a file, an object path and a
 * message. LevelValidator::Check drives the work: it loads the level, gets the vehicle's figures
 * from LoadVehicle, which reads them once and caches them, and hands both to a short-lived
 * LevelCheck. LevelCheck::Run stops at once without a Level on the root. Its track check must
 * precede the marker and step checks, because it fills the marker list they read. Findings are
 * collected rather than thrown, so one run can report many.
 */
#include "LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "FireCoverage.h"
#include "LevelWriter.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "game/firing/Brick.h"
#include "game/firing/LauncherFPS.h"
#include "game/firing/Structure.h"
#include "game/player/Cannon.h"
#include "game/player/Gate.h"
#include "game/player/GatePartners.h"
#include "game/player/Player.h"
#include "game/player/PowerBox.h"
#include "game/player/SPoint.h"
#include "game/player/SplineSetup.h"
#include "game/session/Level.h"
#include "game/words/ChildSlots.h"
#include "game/words/GameLayers.h"
#include "game/words/Tags.h"

namespace levelgen {

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;
using game::GameLayers;
using game::Tag;

// Positions are floats, so two places count as the same when they lie within a millimetre of each
// other; an exact comparison could fail on rounding alone.
constexpr float kPlaceTolerance = 1e-3f;  // metres
constexpr float kEndTriggerReach = 6.0f;  // the "LevelEnd" trigger stands this near the end
// Gates closer than this along the track stand side by side: a vehicle level with one is
// level with the other, and without being partners it could take both.
constexpr float kSideBySideAlong = 2.0f;
// What a target is for the fire-pace rules: a structure with a brick over the lane, which the
// cannon keeps busy for about a second once it comes into reach. A power-up runs from the end
// of its box's hop onto the vehicle to its end call.
constexpr float kLaneHalf = 0.5f * LevelMetrics::kRoadWidth;
constexpr float kBusySeconds = 1.0f;
constexpr float kBoxHopSeconds = game::PowerBox::kHopDuration;
// Both this and kBoxHopSeconds count from the moment the vehicle reaches the box, so the power-up
// itself lasts their difference: the warn delay plus the warn duration.
constexpr float kPowerUpEndSeconds = game::PowerBox::kHopDuration +
                                     game::PowerBox::kTimerWarnDelay +
                                     game::PowerBox::kTimerWarnDuration;
// Position y is left out on purpose: the body may still move up and down while it can neither
// slide nor turn. CheckBricks compares the whole mask for equality, so adding a flag here changes
// what every level's bricks must carry.
constexpr RigidbodyConstraints kStandingBrick = RigidbodyConstraints::FreezePositionX |
                                                RigidbodyConstraints::FreezePositionZ |
                                                RigidbodyConstraints::FreezeRotation;

// Walks from the object up to the root, putting each parent's name in front, so a brick B under
// Wall under Level0 reads "Level0/Wall/B". Siblings that share a name get the same path.
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// Active as the file has it: the object and every ancestor switched on.
bool ActiveInData(const GameObject& object) {
    for (const engine::Transform* t = &object.transform(); t; t = t->Parent()) {
        if (!t->gameObject().ActiveSelf())
            return false;
    }
    return true;
}

// Collects from the root and everything below it. The order of the result matters to callers:
// Partners and CheckSteps refer to gates by their index in this list, so both must work on the
// same list or on an equal one.
template <class T>
std::vector<T*> All(const GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    return found;
}

// The root and every object below it, parents before children, children in order.
std::vector<GameObject*> Objects(GameObject& root) {
    std::vector<GameObject*> found;
    // An explicit stack replaces recursion. Children are pushed in reverse so that the first child
    // is popped first: for a root with children A and B, B goes on before A, and A's whole subtree
    // comes out before B.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        found.push_back(o);
        const auto& children = o->transform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    return found;
}

// A tag as messages write it: "Brick", quotes included.
std::string Quoted(engine::TagId tag) {
    return "\"" + std::string(game::TagName(tag)) + "\"";
}
std::string Quoted(Tag tag) {
    return Quoted(static_cast<engine::TagId>(tag));
}

std::vector<GameObject*> Tagged(GameObject& root, Tag tag) {
    std::vector<GameObject*> found;
    for (GameObject* o : Objects(root)) {
        if (o->CompareTag(tag))
            found.push_back(o);
    }
    return found;
}

// The first collider on the object that is a trigger (or, with trigger false, solid).
engine::Collider* ColliderOn(const GameObject& object, bool trigger) {
    // Looks only at the object's own components, not at its children, and ignores whether the
    // collider is switched on; a caller that cares, such as CheckMarkers, tests IsEnabled itself.
    for (const auto& c : object.Components()) {
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get());
            collider && collider->IsTrigger() == trigger)
            return collider;
    }
    return nullptr;
}
engine::Collider* TriggerOn(const GameObject& object) {
    return ColliderOn(object, true);
}
engine::Collider* SolidOn(const GameObject& object) {
    return ColliderOn(object, false);
}

// snprintf is bounded by the buffer, so very large coordinates are cut short in the message
// instead of running past its end.
std::string Describe(glm::vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
    return text;
}

// One level's tree and the problems found in it.
class LevelCheck {
public:
    // The root, the problem list and the warning list are held by reference or pointer, not
    // copied, so they must outlive this object. The warning list may be null.
    LevelCheck(std::string file, GameObject& root, LevelProblems& problems, LevelProblems* warnings)
        : _file(std::move(file)), _root(root), _problems(problems), _warnings(warnings) {}

    // A null object leaves the path empty, for a finding that belongs to the file as a whole.
    void Problem(const GameObject* object, std::string message) {
        _problems.push_back({_file, object ? PathOf(*object) : "", std::move(message)});
    }
    // Without a warning list the message is dropped. Warnings never go into the problem list, so
    // they cannot make a level count as wrong.
    void Warning(const GameObject* object, std::string message) {
        if (_warnings)
            _warnings->push_back({_file, object ? PathOf(*object) : "", std::move(message)});
    }

    // `reach`: where the first cannon's balls come down, metres ahead; 0 when the vehicle
    // could not be read (the fire-pace rules are left out then).
    void Run(const std::set<CannonSteps>* models, int powerSteps, float reach) {
        // The later checks read the track, the speed and the start trigger through this component,
        // so its absence is reported alone and ends the run.
        game::Level* level = _root.GetComponent<game::Level>();
        if (!level) {
            Problem(&_root, "the root has no Level component");
            return;
        }
        CheckLevelFields(*level);
        // Must run before CheckMarkers and CheckSteps: it fills _markers, which the first uses to
        // find the track's end and the second, through TrackDistance, to place the gates.
        CheckTrack(*level);
        CheckMarkers();
        CheckBricks();
        CheckGround();
        CheckGates();
        CheckSideBySideGates();
        CheckPowerBoxes();
        // A null model set means that the vehicle could not be loaded. The reachable steps then
        // have nothing to be compared with, so the check is skipped instead of reporting every
        // pair as lacking a model.
        if (models)
            CheckSteps(*models, powerSteps);
        if (reach > 0.0f)
            CheckFirePace(*level, reach);
    }

private:
    void CheckLevelFields(game::Level& level) {
        // Written as a negated "greater than" so that NaN is refused along with zero and negative
        // speeds. CheckFirePace later divides by this speed and repeats the test for itself.
        if (!(level.levelSpeed > 0.0f))
            Problem(&_root, "Level.levelSpeed must be above zero");
        engine::Transform* pivot = level.camPivot.Get();
        if (!pivot) {
            Problem(&_root, "Level.camPivot is not set");
        } else {
            // The search starts at the pivot's own object and goes upwards, so the follower may
            // sit on the pivot or on a rig above it. Following some other spline is reported
            // against the follower's object, where the setting is.
            auto* follower = pivot->gameObject().GetComponentInParent<engine::SplineFollower>(true);
            if (!follower)
                Problem(&pivot->gameObject(),
                        "the camera pivot has no SplineFollower on it or above");
            else if (follower->Spline() != level.mainSpline.Get())
                Problem(&follower->gameObject(),
                        "the camera rig's SplineFollower must follow the main spline");
        }
        engine::Collider* start = level.startCollider.Get();
        if (!start) {
            Problem(&_root, "Level.startCollider is not set");
        } else {
            // The tag, trigger and enabled tests are independent of each other, so a marker that
            // breaks several of these rules gets one message for each.
            GameObject& marker = start->gameObject();
            if (!marker.CompareTag(Tag::LevelStart))
                Problem(&marker, "the start trigger must be tagged " + Quoted(Tag::LevelStart) +
                                     ", is " + Quoted(marker.Tag()));
            if (!start->IsTrigger())
                Problem(&marker, "the start collider must be a trigger");
            if (start->IsEnabled())
                Problem(&marker,
                        "the start trigger must be switched off in the data (\"enabled\": false); "
                        "the vehicle switches it on");
        }
        // This count complements the tag test on the start collider: together they rule out a
        // second tagged object elsewhere in the tree. CheckFirePace also relies on there being
        // exactly one.
        if (Tagged(_root, Tag::LevelStart).size() != 1)
            Problem(&_root, "needs exactly one object tagged " + Quoted(Tag::LevelStart));
    }

    void CheckTrack(game::Level& level) {
        std::vector<const game::SPoint*> markers;
        // All also returns markers on switched-off objects, hence the filter: one with any
        // switched-off ancestor does not count as part of the track.
        for (const game::SPoint* p : All<game::SPoint>(_root)) {
            if (ActiveInData(p->gameObject()))
                markers.push_back(p);
        }
        // The positions are stored before the count is tested, so even a track with too few
        // markers leaves those it has for the later checks, which must cope with a list of none,
        // one or two.
        _markers.clear();
        for (const game::SPoint* p : markers)
            _markers.push_back(p->transform().Position());
        if (_markers.size() < 3) {
            Problem(&_root, "needs at least 3 active SPoint track markers, has " +
                                std::to_string(_markers.size()));
            return;
        }
        engine::SplineComputer* spline = level.mainSpline.Get();
        if (!spline) {
            Problem(&_root, "Level.mainSpline is not set");
            return;
        }
        const auto& points = spline->Points();
        // A different number of points settles the matter and the loop never starts, which also
        // keeps both indexes in range. Otherwise it stops at the first point more than
        // kPlaceTolerance from its marker; the same places in another order fail too.
        bool onMarkers = points.size() == _markers.size();
        for (size_t i = 0; onMarkers && i < points.size(); ++i)
            onMarkers = glm::length(points[i].position - _markers[i]) <= kPlaceTolerance;
        if (!onMarkers)
            Problem(&spline->gameObject(),
                    "the main spline's points are not the SPoint markers' positions in order "
                    "(rebuild the track)");

        // A missing SplineSetup and an unset stopFiring marker end up as the same null, and so as
        // one message. The return is needed because the position and tag tests below read through
        // the pointer.
        auto* setup = spline->GetComponent<game::SplineSetup>();
        engine::Transform* stop = setup ? setup->stopFiring.Get() : nullptr;
        if (!stop) {
            Problem(&spline->gameObject(), "needs a SplineSetup whose stopFiring marker is set");
            return;
        }
        // The index counts back from the end of the marker list: with 10 markers and the third
        // from the end, it is marker 7, counting from 0. The subtraction is unsigned and would
        // wrap on a shorter list, which is why the method returns early below three markers.
        // Raising kStopFiringFromEnd means raising that minimum as well.
        const glm::vec3 expected =
            _markers[_markers.size() - game::SplineSetup::kStopFiringFromEnd] +
            glm::vec3(game::SplineSetup::kStopFiringShiftX, 0.0f, 0.0f);
        if (glm::length(stop->Position() - expected) > kPlaceTolerance)
            Problem(&stop->gameObject(), "the stop-fire marker stands at " +
                                             Describe(stop->Position()) +
                                             ", the track's rule puts it at " + Describe(expected));
        if (!stop->gameObject().CompareTag(Tag::StopFiring))
            Problem(&stop->gameObject(),
                    "the stop-fire marker must be tagged " + Quoted(Tag::StopFiring));
    }

    void CheckMarkers() {
        // LevelStart is left out because its trigger has the opposite rule: it must be switched
        // off in the data, as CheckLevelFields demands. The loop judges the markers that exist and
        // does not ask for any, so a track without a Turn marker passes.
        for (Tag tag : {Tag::StopFiring, Tag::Turn, Tag::LevelEnd}) {
            for (GameObject* marker : Tagged(_root, tag)) {
                engine::Collider* trigger = TriggerOn(*marker);
                if (!trigger)
                    Problem(marker, "a " + Quoted(tag) + " marker needs a trigger collider");
                else if (!trigger->IsEnabled())
                    Problem(marker, "the " + Quoted(tag) + " trigger must be switched on");
            }
        }
        const auto ends = Tagged(_root, Tag::LevelEnd);
        if (ends.size() != 1) {
            Problem(&_root, "needs exactly one object tagged " + Quoted(Tag::LevelEnd) + ", has " +
                                std::to_string(ends.size()));
        } else if (!_markers.empty()) {
            // Straight-line distance from the last active marker, not distance along the spline.
            // With no active marker there is no end to measure from, and CheckTrack has already
            // reported that.
            const float reach = glm::length(ends[0]->transform().Position() - _markers.back());
            if (reach > kEndTriggerReach)
                Problem(ends[0], "the " + Quoted(Tag::LevelEnd) +
                                     " trigger must stand at the track's end, is " +
                                     std::to_string(reach) + " m from the last marker");
        }
    }

    void CheckBricks() {
        // Bricks are checked from three sides: here each Brick component must have the right tag,
        // layer, parent and physics, then each tagged object must have the component, and last
        // each Structure must have a brick. A mistake in any one of these links would escape the
        // other two passes.
        for (game::Brick* brick : All<game::Brick>(_root)) {
            GameObject& o = brick->gameObject();
            if (!o.CompareTag(Tag::Brick))
                Problem(&o,
                        "a brick must be tagged " + Quoted(Tag::Brick) + ", is " + Quoted(o.Tag()));
            if (o.Layer() != GameLayers::kObstacle)
                Problem(&o, "a standing brick must be on layer " +
                                std::string(game::LayerName(GameLayers::kObstacle)) + ", is " +
                                std::string(game::LayerName(o.Layer())));
            // Only the direct parent is looked at, so a brick inside a grouping object below its
            // Structure is reported.
            const engine::Transform* parent = o.transform().Parent();
            if (!parent || !parent->gameObject().GetComponent<game::Structure>())
                Problem(&o, "a brick must be a direct child of the object carrying its Structure");
            if (!SolidOn(o))
                Problem(&o, "a brick needs a solid collider");
            if (!o.GetComponent<engine::ConstantForce>())
                Problem(&o, "a brick needs a ConstantForce");
            auto* body = o.GetComponent<engine::Rigidbody>();
            if (!body) {
                Problem(&o, "a brick needs a Rigidbody");
                // The remaining tests read the body, so a brick without one moves on to the next
                // brick after its single message.
                continue;
            }
            if (body->Mass() != 1.0f)
                Problem(&o, "a brick's mass must be 1, is " + std::to_string(body->Mass()));
            if (body->IsKinematic())
                Problem(&o, "a brick's body must not be kinematic");
            // An equality test, not a test that certain bits are set: a body that also freezes
            // position y is as wrong as one that leaves rotation free.
            if (body->Constraints() != kStandingBrick)
                Problem(&o,
                        "a standing brick's body must freeze position x and z and every rotation, "
                        "and nothing else");
        }
        for (GameObject* o : Tagged(_root, Tag::Brick)) {
            if (!o->GetComponent<game::Brick>())
                Problem(o, "tagged " + Quoted(Tag::Brick) + " but has no Brick component");
        }
        for (game::Structure* s : All<game::Structure>(_root)) {
            bool any = false;
            // Direct children only, matching the parent rule for bricks above: a Structure whose
            // bricks all sit one level deeper is reported here, and so is each of those bricks.
            for (engine::Transform* child : s->transform().Children())
                any = any || child->gameObject().GetComponent<game::Brick>() != nullptr;
            if (!any)
                Problem(&s->gameObject(), "a Structure without bricks as its children");
        }
    }

    void CheckGround() {
        int ground = 0;
        for (GameObject* o : Objects(_root)) {
            const bool onLayer = o->Layer() == GameLayers::kGround;
            // Layer and tag must agree, and the comparison catches both mismatches: on the layer
            // without the tag, and tagged without the layer. Only objects on the layer go on to be
            // counted and checked as ground.
            if (onLayer != o->CompareTag(Tag::Ground)) {
                Problem(o, onLayer ? "ground on layer Ground must be tagged " + Quoted(Tag::Ground)
                                   : "tagged " + Quoted(Tag::Ground) + " but not on layer Ground");
            }
            if (!onLayer)
                continue;
            ++ground;
            if (!SolidOn(*o))
                Problem(o, "ground needs a solid collider");
            // A Rigidbody on any ancestor counts as well as one on the object itself, so ground
            // placed under a moving parent is reported even though it has no body of its own.
            if (o->GetComponentInParent<engine::Rigidbody>(true))
                Problem(o, "ground must be static (no Rigidbody on it or above)");
        }
        if (ground == 0)
            Problem(&_root,
                    "has no ground (objects on layer Ground tagged " + Quoted(Tag::Ground) + ")");
    }

    // A gate's parts are found by their position among its children, not by name, so inserting or
    // reordering children breaks a gate that looks right. A missing child and a child without
    // component T give the same message.
    template <class T>
    void ExpectChild(const GameObject& gate, int index, const char* what) {
        engine::Transform* child = gate.transform().GetChild(index);
        if (!child || !child->gameObject().GetComponent<T>())
            Problem(&gate, "a gate's child " + std::to_string(index) + " must carry its " + what +
                               " (" + T::kTypeName + ")");
    }

    void CheckGates() {
        for (GameObject* o : Tagged(_root, Tag::Gate)) {
            if (!o->GetComponent<game::Gate>())
                Problem(o, "tagged " + Quoted(Tag::Gate) + " but has no Gate component");
        }
        for (game::Gate* gate : All<game::Gate>(_root)) {
            GameObject& o = gate->gameObject();
            if (!o.CompareTag(Tag::Gate))
                Problem(&o, "a gate must be tagged " + Quoted(Tag::Gate));
            // TriggerOn does not search children, so a trigger on the panel or the sign does not
            // satisfy this.
            if (!TriggerOn(o))
                Problem(&o, "a gate needs a trigger collider on its root");
            ExpectChild<engine::TextMesh>(o, game::GateSlots::kDescription, "description text");
            ExpectChild<engine::MeshRenderer>(o, game::GateSlots::kPanel, "panel");
            ExpectChild<engine::SpriteRenderer>(o, game::GateSlots::kSign, "sign");
            ExpectChild<engine::TextMesh>(o, game::GateSlots::kTitle, "title text");
        }
    }

    // The gates' partners as the game finds them (the last other gate in the window), by
    // index into All<Gate>.
    std::vector<int> Partners(const std::vector<game::Gate*>& gates) const {
        // Entry i holds the index of gate i's partner, or -1 when Find returns none of the listed
        // gates. Partnership need not be mutual: gate 0 may name gate 2 while gate 2 names gate 1.
        std::vector<int> partners(gates.size(), -1);
        for (size_t i = 0; i < gates.size(); ++i) {
            const game::Gate* partner = game::GatePartners::Find(*gates[i], gates, Track());
            for (size_t j = 0; j < gates.size(); ++j) {
                if (gates[j] == partner)
                    partners[i] = static_cast<int>(j);
            }
        }
        return partners;
    }

    // Null when the Level or its main spline is missing. The gate checks pass that null on to
    // GatePartners, while CheckFirePace gives up on it.
    const engine::Spline* Track() const {
        const game::Level* level = _root.GetComponent<game::Level>();
        const engine::SplineComputer* track = level ? level->MainSpline() : nullptr;
        return track ? &track->Spline() : nullptr;
    }

    // Two gates level with each other on the track must be partners, or one vehicle passing
    // between them takes both.
    void CheckSideBySideGates() {
        const std::vector<game::Gate*> gates = All<game::Gate>(_root);
        const std::vector<int> partners = Partners(gates);
        for (size_t i = 0; i < gates.size(); ++i) {
            const engine::Transform& here = gates[i]->transform();
            const glm::vec3 forward =
                game::GatePartners::TrackForward(here.Position(), Track(), here.Forward());
            // Starting at i + 1 visits each pair once, so a bad pair is reported once, against the
            // gate that comes first in the list.
            for (size_t j = i + 1; j < gates.size(); ++j) {
                const game::TrackOffset offset = game::GatePartners::Offset(
                    here.Position(), gates[j]->transform().Position(), forward);
                if (offset.along >= kSideBySideAlong ||
                    offset.across >= game::GatePartners::kAcross)
                    continue;
                // Both directions must hold. With three gates abreast, 0, 1 and 2, each takes the
                // last other one: 0 picks 2, 1 picks 2 and 2 picks 1. Only 1 and 2 are mutual, so
                // the pairs 0-1 and 0-2 are reported.
                if (partners[i] == static_cast<int>(j) && partners[j] == static_cast<int>(i))
                    continue;
                char apart[160];
                std::snprintf(apart, sizeof apart,
                              "%.2f m apart along the track and %.2f m across; partners stand "
                              "less than %.1f m apart along it",
                              offset.along, offset.across, game::GatePartners::kAlong);
                Problem(&gates[i]->gameObject(),
                        "stands side by side with '" + PathOf(gates[j]->gameObject()) +
                            "' but they are not each other's partners, so a vehicle between "
                            "them takes both (" +
                            apart + ")");
            }
        }
    }

    void CheckPowerBoxes() {
        for (GameObject* o : Tagged(_root, Tag::PowerBox)) {
            if (!o->GetComponent<game::PowerBox>())
                Problem(o, "tagged " + Quoted(Tag::PowerBox) + " but has no PowerBox component");
        }
        for (game::PowerBox* box : All<game::PowerBox>(_root)) {
            GameObject& o = box->gameObject();
            if (!o.CompareTag(Tag::PowerBox))
                Problem(&o, "a power box must be tagged " + Quoted(Tag::PowerBox));
            // The trigger test is reached only when all three components are present, so an
            // incomplete box gets one message about its parts and not a second that follows from
            // the first.
            if (!o.GetComponent<engine::Rigidbody>() || !o.GetComponent<engine::SphereCollider>() ||
                !o.GetComponent<engine::BoxCollider>())
                Problem(&o, "a power box needs a Rigidbody, a SphereCollider and a BoxCollider");
            else if (!TriggerOn(o))
                Problem(&o,
                        "one of a power box's colliders must be the trigger the vehicle enters");
        }
    }

    void CheckSteps(const std::set<CannonSteps>& models, int powerSteps) {
        std::vector<game::Gate*> gates = All<game::Gate>(_root);
        const std::vector<int> partners = Partners(gates);
        // Parallel to gates and partners: steps[i].partner is an index into this same list, so the
        // entries must keep the order of gates and must not be sorted or filtered before
        // ReachableSteps sees them.
        std::vector<StepGate> steps(gates.size());
        for (size_t i = 0; i < gates.size(); ++i) {
            steps[i].type = gates[i]->type;
            steps[i].at = TrackDistance(gates[i]->transform().Position());
            steps[i].partner = partners[i];
        }
        for (const CannonSteps& s : ReachableSteps(steps)) {
            const std::string pair =
                "(power " + std::to_string(s.power) + ", range " + std::to_string(s.range) + ")";
            // The order of the tests gives each pair one message, the most basic fault first.
            // Valid power steps run from 0 to powerSteps - 1: with 4 steps, power 4 is reported as
            // beyond the launcher even if a model exists for it. A vehicle without a launcher has
            // 0 steps, so every pair that is not negative is reported here.
            if (s.power < 0 || s.range < 0)
                Problem(&_root, "the gates can bring the cannon below its first step, to " + pair);
            else if (s.power >= powerSteps)
                Problem(&_root, "the gates can reach " + pair + ", beyond the launcher's " +
                                    std::to_string(powerSteps) + " power steps");
            else if (!models.count(s))
                Problem(&_root, "the gates can reach " + pair +
                                    ", and the vehicle has no cannon model for it");
        }
    }

    // The cannon must have something coming along the whole run, and a power box must lead
    // into something to shoot.
    void CheckFirePace(const game::Level& level, float reach) {
        const engine::Spline* track = Track();
        const auto starts = Tagged(_root, Tag::LevelStart);
        const auto stops = Tagged(_root, Tag::StopFiring);
        if (!track || starts.size() != 1 || stops.size() != 1 || !(level.levelSpeed > 0.0f))
            return;  // reported above
        const float speed = level.levelSpeed;
        // The coverage works in metres along the track, so the busy time is turned into a
        // distance: at 5 m/s, one second keeps the cannon busy for 5 m of driving.
        FireCoverage coverage(reach, speed * kBusySeconds);
        for (const game::Structure* s : All<game::Structure>(_root)) {
            // Stays infinite for a Structure without bricks, but such a one never sets overLane
            // either, so the infinity does not reach AddTarget.
            float nearest = INFINITY;
            bool overLane = false;
            for (const engine::Transform* child : s->transform().Children()) {
                if (!child->gameObject().GetComponent<game::Brick>())
                    continue;
                const glm::vec3 p = child->Position();
                const float at = track->NearestDistance(p);
                const engine::SplineSample there = track->EvaluateAtDistance(at);
                // Moves from the brick's centre to its near face. The minimum runs over all bricks
                // of the structure, including those beside the lane, while overLane needs only one
                // brick above it.
                nearest = std::min(nearest, at - 0.5f * LevelMetrics::kBrickSize);
                // Sideways distance from the track's centre line at the nearest point. Adding half
                // a brick to half the lane counts a brick as over the lane as soon as its edge
                // reaches in, not only when its centre does.
                overLane = overLane || std::abs(glm::dot(p - there.position, there.Right())) <
                                           kLaneHalf + 0.5f * LevelMetrics::kBrickSize;
            }
            if (overLane)
                coverage.AddTarget(nearest);
        }

        const float from = track->NearestDistance(starts[0]->transform().Position());
        const float to = track->NearestDistance(stops[0]->transform().Position());
        for (const FireCoverage::Stretch& idle : coverage.Idle(from, to)) {
            // Metres become seconds at the level's constant speed. At 5 m/s a 15 m stretch takes
            // exactly 3 s and passes, while 16 m takes 3.2 s and is warned about.
            const float seconds = idle.Length() / speed;
            if (seconds <= LevelValidator::kLongestIdle)
                continue;
            char text[224];
            std::snprintf(text, sizeof text,
                          "%.1f m of track with nothing to shoot (%.1f to %.1f m along it, %.1f s "
                          "at the level's speed); keep such stretches under %.0f s, after a gate "
                          "or a bend",
                          idle.Length(), idle.from, idle.to, seconds, LevelValidator::kLongestIdle);
            Warning(&_root, text);
        }

        for (const game::PowerBox* box : All<game::PowerBox>(_root)) {
            const float at = track->NearestDistance(box->transform().Position());
            // Pickup happens at the box, but the power-up starts only after the hop, so the
            // vehicle has already driven on by then. At 10 m/s, a hop of half a second would move
            // the start 5 m past the box.
            const float begins = at + speed * kBoxHopSeconds;
            const float ends = at + speed * kPowerUpEndSeconds;
            if (coverage.AnyInReach(begins, ends))
                continue;
            char text[224];
            std::snprintf(text, sizeof text,
                          "nothing to shoot within the cannon's reach (%.1f m) while the power-up "
                          "lasts (%.1f to %.1f m along the track): the box is wasted; place it "
                          "before a target",
                          reach, begins, ends);
            Problem(&box->gameObject(), text);
        }
    }

    // Distance along the markers' polyline to the point nearest `p`: enough to order gates.
    float TrackDistance(glm::vec3 p) const {
        // Checks every segment and keeps the closest. With markers at 0, 10 and 20 m on a straight
        // line and p level with 13 m, the first segment gives its end, 3 m away; the second gives
        // t = 0.3 at no distance, so the result is 10 + 0.3 * 10 = 13. Fewer than two markers
        // leave no segment, and the result is 0 for every gate.
        float best = INFINITY, at = 0.0f, walked = 0.0f;
        for (size_t i = 0; i + 1 < _markers.size(); ++i) {
            const glm::vec3 a = _markers[i], b = _markers[i + 1];
            const float length = glm::length(b - a);
            // Projects p onto the segment and clamps to its ends, so a point beyond a bend snaps
            // to the marker there. Two markers on the same spot would divide by zero, so such a
            // segment counts as its starting point.
            const float t = length > 0.0f
                                ? glm::clamp(glm::dot(p - a, b - a) / (length * length), 0.0f, 1.0f)
                                : 0.0f;
            const float d = glm::length(a + (b - a) * t - p);
            // Strictly less, so of two equally near segments the earlier one wins.
            if (d < best) {
                best = d;
                at = walked + t * length;
            }
            walked += length;
        }
        return at;
    }

    std::string _file;
    GameObject& _root;
    LevelProblems& _problems;
    LevelProblems* _warnings;
    // Positions of the active SPoint markers in tree order. Empty until CheckTrack has run.
    std::vector<glm::vec3> _markers;
};

}  // namespace

// Returns null when the vehicle cannot be used. Otherwise the pointer leads into _vehicle, which
// is filled at most once, so it stays valid as long as the validator does.
const LevelValidator::Vehicle* LevelValidator::LoadVehicle(LevelProblems& problems) {
    if (_vehicleTried)
        return _vehicle ? &*_vehicle : nullptr;
    // Set before loading, so a failed attempt counts too: later levels get null without repeating
    // the same problems.
    _vehicleTried = true;
    engine::ContentErrors errors;
    const engine::Template* vehicle = _content.Loader().LoadTemplate(_vehicleName, errors);
    // Content errors are passed on but do not end the load by themselves; only a null template
    // does.
    for (const engine::ContentError& e : errors.List())
        problems.push_back({e.file, e.object, (e.field.empty() ? "" : e.field + ": ") + e.message});
    if (!vehicle) {
        // The general message appears only when the loader gave no error of its own, so a failure
        // is neither silent nor reported twice.
        if (errors.Empty())
            problems.push_back({_vehicleName + ".json", "", "no such vehicle template"});
        return nullptr;
    }
    engine::Scene scratch;
    scratch.BeginConstruction();  // never ended: nothing in the scratch scene wakes
    GameObject& root = vehicle->Instantiate(scratch, nullptr);
    if (!root.GetComponent<game::Player>()) {
        problems.push_back({_vehicleName + ".json", root.Name(),
                            "the vehicle template needs a Player component on its root object"});
        return nullptr;
    }
    // Holds plain values copied out of the scratch tree, because that tree goes away with the
    // scratch scene when this method returns.
    Vehicle v;
    for (const game::Cannon* cannon : All<game::Cannon>(root))
        v.models.insert({cannon->power, cannon->range});
    // Without a launcher or its launch point, reach keeps its default of 0, which Run takes as the
    // sign to leave out the fire-pace rules.
    if (const auto* launcher = root.GetComponentInChildren<game::LauncherFPS>(true)) {
        v.powerSteps = static_cast<int>(launcher->projectileScale.size());
        if (const engine::Transform* muzzle = launcher->launchPoint) {
            // The vehicle rides its follower's height above the track.
            const auto* follower = root.GetComponent<engine::SplineFollower>();
            // The template is built without a track under it, so the muzzle's height lacks the
            // follower's vertical offset. Leaving the offset out would start the balls at the
            // wrong height and give a wrong reach.
            const glm::vec3 ride(0.0f, follower ? follower->motionOffset.y : 0.0f, 0.0f);
            v.reach = FireCoverage::Reach(
                muzzle->Position() + ride, muzzle->Forward() * launcher->force,
                -engine::PhysicsWorld::kDefaultGravity.y, LevelMetrics::kRoadTop);
        }
    }
    _vehicle = std::move(v);
    return &*_vehicle;
}

void LevelValidator::Check(std::string_view levelName, LevelProblems& problems,
                           LevelProblems* warnings) {
    const std::string file = std::string(levelName) + ".json";
    engine::ContentErrors errors;
    const engine::Template* level = _content.Loader().LoadTemplate(levelName, errors);
    for (const engine::ContentError& e : errors.List())
        problems.push_back({e.file, e.object, (e.field.empty() ? "" : e.field + ": ") + e.message});
    // The error list can hold fewer entries than were counted. With 23 errors and 20 listed, the
    // level gets the 20 and a line saying "... and 3 more content errors".
    if (errors.Count() > errors.List().size())
        problems.push_back({file, "",
                            "... and " + std::to_string(errors.Count() - errors.List().size()) +
                                " more content errors"});
    // A level that cannot be built ends here, before the vehicle is loaded, so vehicle problems
    // land on the first level that gets past this point.
    if (!level) {
        if (errors.Empty())
            problems.push_back({file, "", "no such level"});
        return;
    }
    const Vehicle* vehicle = LoadVehicle(problems);
    engine::Scene scratch;
    scratch.BeginConstruction();  // never ended: the level's Awake (its finish) does not run
    GameObject& root = level->Instantiate(scratch, nullptr);
    // Without a vehicle, the null model set and zero reach switch off the step and fire-pace
    // checks; the rules about the level's own tree still run.
    LevelCheck(file, root, problems, warnings)
        .Run(vehicle ? &vehicle->models : nullptr, vehicle ? vehicle->powerSteps : 0,
             vehicle ? vehicle->reach : 0.0f);
}

}  // namespace levelgen
