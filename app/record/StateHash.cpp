/*
 * Reduces a scene to one 64-bit hash, or to a line per object, so that two plays can be compared.
 * StateHash and DescribeState both walk the hierarchy from the scene's roots, turn each transform
 * into whole steps with Quantise and finish with the numbers from Counters. StateHash feeds a
 * single Hasher, so the order of the walk matters. DescribeState uses a fresh Hasher per object,
 * so a difference stays with the object that caused it.
 */
#include "StateHash.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "Fnv1a.h"
#include "engine/core/BitsAs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/session/GameController.h"

namespace app {

namespace {

// The hash of names and numbers: a name is followed by its length, so "ab" + "c" and "a" +
// "bc" differ.
class Hasher {
public:
    void Add(uint64_t word) { _fnv.AddWord(word); }
    void Add(const std::string& text) {
        _fnv.Add(text);
        _fnv.AddWord(text.size());
    }
    uint64_t Value() const { return _fnv.Value(); }

private:
    Fnv1a _fnv;
};

// A value in whole steps; NaN and infinities get values of their own, not undefined ones.
int64_t Steps(float value, double steps) {
    // Has to come first: a NaN would also fail the range check below and come out as INT64_MIN +
    // 1, the value meant for large negatives.
    if (std::isnan(value))
        return INT64_MIN;
    // Widened before scaling so that the product is not rounded to a float. With 1024 steps, 1.25
    // becomes 1280.
    const double scaled = static_cast<double>(value) * steps;
    // 9.0e18 lies just under 2^63, so llround stays within int64_t. The negated comparison sends
    // infinities and oversized values to either end of the range, leaving INT64_MIN to NaN alone.
    if (!(std::fabs(scaled) < 9.0e18))
        return scaled > 0 ? INT64_MAX : INT64_MIN + 1;
    return std::llround(scaled);
}

// What of an object enters the hash, in whole steps.
struct Quantised {
    bool active = false;
    bool body = false;
    int64_t pos[3] = {};
    int64_t rot[4] = {};
    int64_t vel[3] = {};
    int64_t spin[3] = {};

    void Add(Hasher& h) const {
        h.Add(active ? 1u : 0u);
        for (int64_t v : pos)
            h.Add(static_cast<uint64_t>(v));
        for (int64_t v : rot)
            h.Add(static_cast<uint64_t>(v));
        // Hashed even when false, so a body at rest and an object without a body give different
        // input.
        h.Add(body ? 1u : 0u);
        if (!body)
            return;
        for (int64_t v : vel)
            h.Add(static_cast<uint64_t>(v));
        for (int64_t v : spin)
            h.Add(static_cast<uint64_t>(v));
    }
    // The values as the steps give them, with as many digits as the steps hold.
    std::string Text(const HashSteps& steps) const {
        auto list = [](const int64_t* v, int count, double perUnit) {
            // Enough decimals for neighbouring steps to print differently: 1024 steps have a log10
            // of about 3.01 and get 4 digits, 256 steps get 3, and 16384 steps get 5.
            const int digits = static_cast<int>(std::ceil(std::log10(perUnit)));
            std::string text;
            for (int i = 0; i < count; ++i) {
                char one[48];
                std::snprintf(one, sizeof one, "%s%.*f", i ? "," : "", digits,
                              static_cast<double>(v[i]) / perUnit);
                text += one;
            }
            return text;
        };
        std::string text = std::string("active=") + (active ? "1" : "0") +
                           " pos=" + list(pos, 3, steps.position) +
                           " rot=" + list(rot, 4, steps.rotation);
        if (body)
            text +=
                " vel=" + list(vel, 3, steps.velocity) + " spin=" + list(spin, 3, steps.velocity);
        return text;
    }
};

Quantised Quantise(const engine::Transform& t, const HashSteps& steps) {
    Quantised q;
    q.active = t.gameObject().ActiveInHierarchy();
    const glm::vec3 p = t.Position();
    glm::quat r = t.Rotation();
    if (r.w < 0.0f)
        r = -r;  // q and -q turn alike
    for (int i = 0; i < 3; ++i)
        q.pos[i] = Steps(p[i], steps.position);
    q.rot[0] = Steps(r.x, steps.rotation);
    q.rot[1] = Steps(r.y, steps.rotation);
    q.rot[2] = Steps(r.z, steps.rotation);
    q.rot[3] = Steps(r.w, steps.rotation);
    const auto* body = t.gameObject().GetComponent<engine::Rigidbody>();
    // A body outside the physics world is treated as no body at all: its velocities are not read,
    // and the flag stays false.
    if (body && body->IsInWorld()) {
        q.body = true;
        const glm::vec3 v = body->Velocity();
        const glm::vec3 w = body->AngularVelocity();
        for (int i = 0; i < 3; ++i) {
            q.vel[i] = Steps(v[i], steps.velocity);
            q.spin[i] = Steps(w[i], steps.velocity);
        }
    }
    return q;
}

// Every transform in hierarchy order with its depth.
void Walk(const engine::Transform& t, int depth,
          const std::function<void(const engine::Transform&, int)>& visit) {
    // The parent is visited before its children; DescribeState relies on this when it extends the
    // parent's path.
    visit(t, depth);
    for (int i = 0; i < t.ChildCount(); ++i)
        Walk(*t.GetChild(i), depth + 1, visit);
}

// The counters, as words of the hash and as the "#game" line.
std::vector<int64_t> Counters(const engine::Scene& scene) {
    const engine::Time& time = scene.Time();
    // Simulated time goes in as its raw bits, not rounded by HashSteps, so even the smallest
    // difference in it changes the hash. In the "#game" line it therefore reads as a large
    // integer, not as seconds.
    std::vector<int64_t> counters = {time.frameCount, engine::BitsAs<int64_t>(time.time),
                                     static_cast<int64_t>(scene.ObjectCount())};
    // Without a controller the list ends after three numbers; with one it has five.
    if (const game::GameController* controller = game::GameController::Instance) {
        counters.push_back(controller->Level());
        counters.push_back(static_cast<int64_t>(controller->gameState));
    }
    return counters;
}

}  // namespace

uint64_t StateHash(const engine::Scene& scene, const HashSteps& steps) {
    Hasher h;
    for (const engine::Transform* root : scene.Roots()) {
        Walk(*root, 0, [&](const engine::Transform& t, int depth) {
            // The depth tells apart trees whose names come in the same order: B as a child of A
            // has depth 1, B beside A has depth 0.
            h.Add(static_cast<uint64_t>(depth));
            h.Add(t.gameObject().Name());
            Quantise(t, steps).Add(h);
        });
    }
    for (int64_t counter : Counters(scene))
        h.Add(static_cast<uint64_t>(counter));
    return h.Value();
}

std::vector<ObjectState> DescribeState(const engine::Scene& scene, const HashSteps& steps) {
    std::vector<ObjectState> objects;
    std::vector<std::string> paths;                   // the path of each depth's current object
    std::vector<std::map<std::string, int>> seen(1);  // names seen among each depth's siblings
    for (const engine::Transform* root : scene.Roots()) {
        Walk(*root, 0, [&](const engine::Transform& t, int depth) {
            const size_t d = static_cast<size_t>(depth);
            // Cuts off the entries of deeper levels when the walk climbs back up. `seen` keeps one
            // slot more, for the names of this object's children.
            paths.resize(d + 1);
            seen.resize(d + 2);
            seen[d + 1].clear();  // a new parent at this depth: its children start afresh
            const std::string& name = t.gameObject().Name();
            // The old count is the number of earlier siblings with this name, so three Bs under A
            // become A/B, A/B[1] and A/B[2]. seen[0] is not cleared, so roots are counted across
            // the whole loop.
            const int repeat = seen[d][name]++;
            std::string own = repeat == 0 ? name : name + "[" + std::to_string(repeat) + "]";
            paths[d] = d == 0 ? own : paths[d - 1] + "/" + own;
            // Only the quantised values enter this hash. A renamed object keeps its hash and
            // differs by path alone, so compare both.
            Hasher h;
            const Quantised q = Quantise(t, steps);
            q.Add(h);
            objects.push_back({paths[d], q.Text(steps), h.Value()});
        });
    }
    Hasher h;
    std::string values;
    for (int64_t counter : Counters(scene)) {
        h.Add(static_cast<uint64_t>(counter));
        values += (values.empty() ? "" : ",") + std::to_string(counter);
    }
    objects.push_back({"#game", "counters=" + values, h.Value()});
    return objects;
}

std::string HashText(uint64_t hash) {
    char text[20];
    // Padded with zeros to a fixed width: 255 gives 00000000000000ff. With the terminator that is
    // 17 characters, which fit the buffer.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace app
