#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"
#include "engine/tween/TextDriver.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueDriver.h"

namespace engine {

class Scene;
class Transform;

enum class RotateMode : uint8_t {
    Fast,   // the shortest way to the end orientation (slerp)
    Euler,  // each Euler angle from its start value to the end value (350 degrees is 350)
};

// The scene's tweens: Tweens& tweens = scene.System<Tweens>();
//
// Timing (the same clock as delayed calls): a tween created during frame N, in any phase,
// first advances in the tween phase of frame N+1. Its time is the scene time (or the
// unscaled time, see Tween::SetUpdate) elapsed since it was created, so a tween created at
// scene time t with delay d and duration D reads its start value in the first frame whose
// time is >= t + d and completes in the first frame whose time is >= t + d + D * passes,
// setting exactly the final value and then running its completion callback once. A zero or
// negative duration completes at its first advance. Tweens advance in creation order, so
// the newer of two tweens on one value wins.
//
// Targets: every tween has one (TweenTarget). While the target is alive the tween's getter
// and setter may use it freely; once it is destroyed or its object starts a new pooled life,
// the tween is dropped silently (no setter call, no callback).
//
// Memory: records are pooled; callbacks and getter/setter pairs live inline in the record,
// so after warm-up creating and running tweens allocates nothing (text tweens copy their
// strings). More tweens than the capacity at once grow the pool and log one line.
class Tweens : public SceneSystem {
public:
    static constexpr int kOrder = SystemOrder::kTweens;  // see SystemOrder.h

    static constexpr int kDefaultCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 50;

    explicit Tweens(Scene& scene);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Preallocates room for this many tweens running at once (never shrinks). Sequences are
    // not built yet; their count is kept for when they are.
    void SetCapacity(int tweens, int sequences);
    int Capacity() const { return static_cast<int>(_records.size()); }
    int SequenceCapacity() const { return _sequenceCapacity; }
    // Tweens created and not yet ended (playing or waiting for their delay). A tween whose
    // target component was destroyed counts until the next tween phase drops it.
    int ActiveCount() const { return _liveCount; }

    // Generic value tween: float, glm::vec2, glm::vec3, Color (glm::vec4) or glm::quat (which
    // turns the shortest way). The value type is what the getter returns; the setter takes it.
    //   tweens.To(image, [&image] { return image.fillAmount; },
    //             [&image](float f) { image.fillAmount = f; }, 1.0f, 0.4f);
    template <class Get, class Set>
    Tween To(TweenTarget target, Get getter, Set setter,
             std::decay_t<std::invoke_result_t<Get&>> end, float duration);

    // Text reveal (see TextDriver.h); the getter returns the text, the setter takes a
    // const std::string&.
    template <class Get, class Set>
    Tween Text(TweenTarget target, Get getter, Set setter, std::string end, float duration);

    // Transform shorthands; the target is the transform.
    Tween Move(Transform& t, glm::vec3 end, float duration);
    Tween LocalMove(Transform& t, glm::vec3 end, float duration);
    // One axis; the other axes are left to whoever else moves them.
    Tween MoveX(Transform& t, float end, float duration);
    Tween MoveY(Transform& t, float end, float duration);
    Tween MoveZ(Transform& t, float end, float duration);
    Tween LocalMoveX(Transform& t, float end, float duration);
    Tween LocalMoveY(Transform& t, float end, float duration);
    Tween LocalMoveZ(Transform& t, float end, float duration);
    // End orientation as Euler degrees (Math.h convention).
    Tween Rotate(Transform& t, glm::vec3 endEuler, float duration,
                 RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Transform& t, glm::vec3 endEuler, float duration,
                      RotateMode mode = RotateMode::Fast);
    Tween Scale(Transform& t, glm::vec3 end, float duration);  // local scale
    Tween Scale(Transform& t, float end, float duration);      // uniform local scale
    // Moves to `end` while hopping `jumps` times: the position follows the ease from start to
    // end and each hop adds a parabola of height `power` (world or parent's Y) peaking at the
    // middle of its share of the time. With snapping, the positions set on the way are
    // rounded to whole units; the last one is exactly `end`.
    Tween Jump(Transform& t, glm::vec3 end, float power, int jumps, float duration,
               bool snapping = false);
    Tween LocalJump(Transform& t, glm::vec3 end, float power, int jumps, float duration,
                    bool snapping = false);
    // Jitters the local rotation around its start and ends exactly on it. strength: degrees
    // per axis; vibrato: shakes per second; randomness: 0 shakes back and forth along one
    // direction, up to 180 turns each shake's direction anywhere; fadeOut: the amplitude
    // decays to 0 by the end. Draws from scene.Random() when it starts. Linear ease unless set.
    Tween ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);
    // The same jitter on the local position: strength in the parent's units per axis.
    Tween ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);

    // Kills every tween of the target (as Tween::Kill) and returns how many. A component
    // target matches the tweens created on that component; an object or transform target
    // matches the tweens created on the object or its transform.
    int Kill(TweenTarget target, bool complete = false);

    void TweenPhase(float scaledDelta, float unscaledDelta) override;
    void ObjectDestroyed(GameObject& object) override;

private:
    friend class Tween;

    // A tween in creation order. The generation tells a live entry from a stale one whose
    // record has since ended (and maybe been reused); the target's object slot lets kills by
    // target and destroyed objects skip other tweens without touching their records.
    struct Entry {
        uint32_t index;
        uint32_t generation;
        uint32_t targetSlot;
    };

    // Marks a span in which tween code (drivers, callbacks) may be on the stack; records that
    // end inside it are released when the outermost span closes.
    class Busy {
    public:
        explicit Busy(Tweens& tweens) : _tweens(tweens) { ++_tweens._busyDepth; }
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Tweens& _tweens;
    };

    TweenRecord& Acquire(TweenTarget target, float duration, Tween& handle);
    TweenRecord* Find(uint32_t index, uint32_t generation) const;
    TweenRecord* FindLive(const Entry& entry) const { return Find(entry.index, entry.generation); }
    void Grow(size_t extra);
    bool TargetAlive(const TweenRecord& r) const;
    void Advance(uint32_t index, TweenRecord& r, const engine::Time& time);
    void ApplyPass(TweenRecord& r, double playedSeconds);
    void Finish(uint32_t index, TweenRecord& r);
    void KillRecord(uint32_t index, TweenRecord& r, bool complete);
    void End(uint32_t index, TweenRecord& r);
    void Release(uint32_t index);
    void ReleasePending();
    void DropStale(std::vector<Entry>& list) const;
    Tween MoveAxis(Transform& t, int axis, bool world, float end, float duration);
    Tween RotateTo(Transform& t, bool world, glm::vec3 endEuler, float duration, RotateMode mode);
    Tween JumpTo(Transform& t, bool world, glm::vec3 end, float power, int jumps, float duration,
                 bool snapping);
    // The rotation and position shakes: the same driver on a different channel.
    Tween Shake(Transform& t, bool position, float duration, glm::vec3 strength, int vibrato,
                float randomness, bool fadeOut);

    Scene& _scene;
    std::vector<std::unique_ptr<TweenRecord[]>> _blocks;
    std::vector<TweenRecord*> _records;  // by index; points into _blocks
    std::vector<uint32_t> _free;
    std::vector<Entry> _active;    // advanced each tween phase, in creation order
    std::vector<Entry> _incoming;  // created since the last tween phase began
    std::vector<uint32_t> _pendingRelease;
    int _busyDepth = 0;
    int _liveCount = 0;
    int _sequenceCapacity = kDefaultSequenceCapacity;
};

template <class Get, class Set>
Tween Tweens::To(TweenTarget target, Get getter, Set setter,
                 std::decay_t<std::invoke_result_t<Get&>> end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Get&>>;
    static_assert(kIsTweenValue<T>,
                  "tween values are float, glm::vec2, glm::vec3, Color (glm::vec4) or glm::quat");
    static_assert(std::is_invocable_v<Set&, T>, "the setter must take the getter's value type");
    Tween handle;
    TweenRecord& r = Acquire(target, duration, handle);
    r.driver.Emplace<ValueDriver<T, Get, Set>>(std::move(getter), std::move(setter), end);
    return handle;
}

template <class Get, class Set>
Tween Tweens::Text(TweenTarget target, Get getter, Set setter, std::string end, float duration) {
    static_assert(std::is_convertible_v<std::invoke_result_t<Get&>, std::string>,
                  "a text tween's getter returns the text");
    static_assert(std::is_invocable_v<Set&, const std::string&>,
                  "a text tween's setter takes a const std::string&");
    Tween handle;
    TweenRecord& r = Acquire(target, duration, handle);
    r.driver.Emplace<TextDriver<Get, Set>>(std::move(getter), std::move(setter), std::move(end));
    return handle;
}

}  // namespace engine
