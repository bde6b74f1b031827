#include "engine/tween/Tweens.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Lifetime of a record: Acquire (Free -> Live), End (Live -> Dead, generation bumped so every
// handle and list entry to it goes stale), Release (Dead -> Free: driver and callback
// destroyed). Release waits while tween code may be on the stack (the Busy span), because the
// driver or callback being released could be the one running.

Tweens::Busy::~Busy() {
    if (--_tweens._busyDepth == 0)
        _tweens.ReleasePending();
}

Tweens::Tweens(Scene& scene) : _scene(scene) {
    Grow(kDefaultCapacity);
}

// The records' own destructors free drivers and callbacks; no callback runs.
Tweens::~Tweens() = default;

void Tweens::SetCapacity(int tweens, int sequences) {
    if (tweens > Capacity())
        Grow(static_cast<size_t>(tweens - Capacity()));
    _sequenceCapacity = sequences;
}

void Tweens::Grow(size_t extra) {
    auto block = std::make_unique<TweenRecord[]>(extra);
    size_t first = _records.size();
    size_t total = first + extra;
    _records.reserve(total);
    _free.reserve(total);
    _active.reserve(total);
    _incoming.reserve(total);
    _pendingRelease.reserve(total);
    for (size_t i = 0; i < extra; ++i)
        _records.push_back(&block[i]);
    // The free list pops from the back: lowest indices first.
    for (size_t i = total; i > first; --i)
        _free.push_back(static_cast<uint32_t>(i - 1));
    _blocks.push_back(std::move(block));
}

TweenRecord& Tweens::Acquire(TweenTarget target, float duration, Tween& handle) {
    if (_free.empty()) {
        size_t before = _records.size();
        Grow(before);
        Log::Warning("tweens: ", _liveCount + 1, " at once is over the capacity of ", before,
                     "; grew to ", _records.size(), " (raise SetCapacity)");
    }
    uint32_t index = _free.back();
    _free.pop_back();
    TweenRecord& r = *_records[index];
    const engine::Time& time = _scene.Time();
    r.state = TweenRecord::State::Live;
    r.started = false;
    r.unscaled = false;
    r.loopType = LoopType::Restart;
    r.ease = kDefaultEase;
    r.loops = 1;
    r.duration = duration;
    r.delay = 0.0f;
    r.bornFrame = time.frameCount;
    r.bornTime = time.time;
    r.bornUnscaledTime = time.unscaledTime;
    r.targetObject = target.object;
    r.targetComponent = target.component;
    r.callbackOwner = {};
    r.callbackOwnerObject = {};
    ++_liveCount;
    _incoming.push_back({index, r.generation, target.object.index});
    handle = Tween(this, index, r.generation);
    return r;
}

TweenRecord* Tweens::Find(uint32_t index, uint32_t generation) const {
    if (index >= _records.size())
        return nullptr;
    TweenRecord* r = _records[index];
    return r->state == TweenRecord::State::Live && r->generation == generation ? r : nullptr;
}

bool Tweens::TargetAlive(const TweenRecord& r) const {
    return _scene.IsAlive(r.targetObject) &&
           (r.targetComponent.IsNull() || _scene.IsAlive(r.targetComponent));
}

void Tweens::DropStale(std::vector<Entry>& list) const {
    std::erase_if(list, [this](const Entry& e) { return FindLive(e) == nullptr; });
}

void Tweens::TweenPhase(float, float) {
    // Tweens created since the last phase join the end of the list: creation order holds.
    // Compacting first keeps both lists within the pool's size, so the merge never allocates.
    DropStale(_active);
    DropStale(_incoming);
    _active.insert(_active.end(), _incoming.begin(), _incoming.end());
    _incoming.clear();
    Busy busy(*this);
    const engine::Time& time = _scene.Time();
    // Callbacks may create tweens (they go to _incoming) or kill any tween (its entry goes
    // stale and is compacted next phase); the walk itself never changes the list.
    size_t count = _active.size();
    for (size_t i = 0; i < count; ++i) {
        Entry e = _active[i];
        if (TweenRecord* r = FindLive(e))
            Advance(e.index, *r, time);
    }
}

namespace {

// Seconds from the end of the delay to completion: infinite for endless loops, 0 when the
// duration is not positive (such a tween completes at its first advance).
double PlaySeconds(const TweenRecord& r) {
    if (r.duration <= 0.0f)
        return 0.0;
    if (r.loops < 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(r.duration) * r.loops;
}

}  // namespace

void Tweens::Advance(uint32_t index, TweenRecord& r, const engine::Time& time) {
    if (r.bornFrame >= time.frameCount)
        return;  // created during this frame
    if (!TargetAlive(r)) {
        End(index, r);
        return;
    }
    // Same arithmetic as the delayed calls' due times: born + delay + duration, in double.
    double now = r.unscaled ? time.unscaledTime : time.time;
    double playFrom = (r.unscaled ? r.bornUnscaledTime : r.bornTime) + r.delay;
    if (now < playFrom)
        return;
    if (!r.started) {
        r.started = true;
        r.driver->Begin(_scene);
        if (r.state != TweenRecord::State::Live)
            return;  // its own getter killed it
    }
    if (now >= playFrom + PlaySeconds(r)) {
        Finish(index, r);
        return;
    }
    ApplyPass(r, now - playFrom);
}

void Tweens::ApplyPass(TweenRecord& r, double playedSeconds) {
    double passes = playedSeconds / r.duration;
    double whole = std::floor(passes);
    auto pass = static_cast<int64_t>(whole);
    auto u = static_cast<float>(passes - whole);
    if (r.loops > 0 && pass >= r.loops) {  // rounding at the very end
        pass = r.loops - 1;
        u = 1.0f;
    }
    bool wayBack = r.loopType == LoopType::Yoyo && pass % 2 == 1;
    float linear = wayBack ? 1.0f - u : u;
    r.driver->Apply(EvaluateEase(r.ease, linear), linear);
}

void Tweens::Finish(uint32_t index, TweenRecord& r) {
    ENGINE_ASSERT(_busyDepth > 0, "a tween finishes only inside a busy span");
    // Ended first, so that the setter and the callback see it inactive and cannot finish it
    // twice; the driver and callback stay in place until the busy span closes.
    End(index, r);
    bool endsAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    if (endsAtStart) {
        r.driver->Apply(0.0f, 0.0f);
    } else {
        r.driver->Apply(1.0f, 1.0f);
    }
    if (!r.onComplete)
        return;
    if (!r.callbackOwner.IsNull() &&
        !(_scene.IsAlive(r.callbackOwner) && _scene.IsAlive(r.callbackOwnerObject))) {
        return;
    }
    r.onComplete();
}

void Tweens::KillRecord(uint32_t index, TweenRecord& r, bool complete) {
    if (!complete || !TargetAlive(r)) {
        End(index, r);
        return;
    }
    Busy busy(*this);
    if (!r.started) {
        r.started = true;
        r.driver->Begin(_scene);
        if (r.state != TweenRecord::State::Live)
            return;
    }
    Finish(index, r);
}

void Tweens::End(uint32_t index, TweenRecord& r) {
    r.state = TweenRecord::State::Dead;
    ++r.generation;
    --_liveCount;
    if (_busyDepth == 0) {
        Release(index);
    } else {
        _pendingRelease.push_back(index);
    }
}

void Tweens::Release(uint32_t index) {
    TweenRecord& r = *_records[index];
    r.driver.Reset();
    r.onComplete.Reset();
    r.state = TweenRecord::State::Free;
    _free.push_back(index);
}

void Tweens::ReleasePending() {
    for (size_t i = 0; i < _pendingRelease.size(); ++i)
        Release(_pendingRelease[i]);
    _pendingRelease.clear();
}

int Tweens::Kill(TweenTarget target, bool complete) {
    auto matches = [&target](const TweenRecord& r) {
        if (!target.component.IsNull())
            return r.targetComponent == target.component;
        return r.targetComponent.IsNull() && r.targetObject == target.object;
    };
    Busy busy(*this);
    int killed = 0;
    // Tweens that the callbacks create meanwhile are not this call's business: only the
    // entries present when it began are visited.
    for (std::vector<Entry>* list : {&_active, &_incoming}) {
        size_t count = list->size();
        for (size_t i = 0; i < count; ++i) {
            Entry e = (*list)[i];
            if (e.targetSlot != target.object.index)
                continue;
            TweenRecord* r = FindLive(e);
            if (!r || !matches(*r))
                continue;
            KillRecord(e.index, *r, complete);
            ++killed;
        }
    }
    return killed;
}

void Tweens::ObjectDestroyed(GameObject& object) {
    if (_liveCount == 0)
        return;
    // Any life of the slot: tweens on an earlier pooled life are dead already and go too.
    uint32_t slot = object.Id().index;
    for (std::vector<Entry>* list : {&_active, &_incoming}) {
        for (size_t i = 0; i < list->size(); ++i) {
            Entry e = (*list)[i];
            if (e.targetSlot != slot)
                continue;
            if (TweenRecord* r = FindLive(e))
                End(e.index, *r);
        }
    }
}

}  // namespace engine
