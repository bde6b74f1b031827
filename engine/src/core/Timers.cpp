/*
 * Holds delayed calls in a heap with the earliest at the front and runs the due ones when RunDue
 * is called. Cancelling only marks an entry, which RunDue discards on reaching it. Calls scheduled
 * during RunDue wait in _incoming and join the heap afterwards.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Standard heaps keep the largest entry in front, so comparing by "later" puts the earliest there.
// Equal due times run in the order they were scheduled.
bool Timers::Later(const Entry& a, const Entry& b) {
    if (a.due != b.due)
        return a.due > b.due;
    return a.sequence > b.sequence;
}

void Timers::Schedule(Component& owner, ObjectId ownerObject, std::string_view name, double dueTime,
                      Thunk thunk, const void* method, size_t methodSize) {
    ENGINE_ASSERT(methodSize <= kMethodStorage, "member function pointer too large");
    Entry e{};
    e.due = dueTime;
    e.sequence = _nextSequence++;
    e.owner = owner.Id();
    e.ownerObject = ownerObject;
    e.component = &owner;
    e.name = name;
    e.thunk = thunk;
    // The bytes are copied, so the caller's method variable need not outlive this call.
    std::memcpy(e.method, method, methodSize);
    e.cancelled = false;
    if (_running) {
        _incoming.push_back(e);
        return;
    }
    _heap.push_back(e);
    std::push_heap(_heap.begin(), _heap.end(), Later);
}

void Timers::Cancel(ObjectId owner, std::string_view name) {
    // Both lists are searched, so a call scheduled during RunDue can be cancelled before it joins
    // the heap.
    for (auto* list : {&_heap, &_incoming}) {
        for (auto& e : *list) {
            if (e.owner == owner && e.name == name)
                e.cancelled = true;
        }
    }
}

void Timers::CancelAll(ObjectId owner) {
    for (auto* list : {&_heap, &_incoming}) {
        for (auto& e : *list) {
            if (e.owner == owner)
                e.cancelled = true;
        }
    }
}

bool Timers::IsScheduled(ObjectId owner, std::string_view name) const {
    auto match = [&](const Entry& e) { return !e.cancelled && e.owner == owner && e.name == name; };
    return std::any_of(_heap.begin(), _heap.end(), match) ||
           std::any_of(_incoming.begin(), _incoming.end(), match);
}

void Timers::RunDue(Scene& scene, double now) {
    // Calls scheduled by the calls run here wait in _incoming until the next frame, even
    // when they are already due: a call that re-schedules itself with no delay cannot loop.
    _running = true;
    while (!_heap.empty() && _heap.front().due <= now) {
        std::pop_heap(_heap.begin(), _heap.end(), Later);
        // Copied and removed before it runs, so the call no longer counts as scheduled from inside
        // itself.
        Entry e = _heap.back();
        _heap.pop_back();
        // The ids are checked first because the component pointer may be stale by now.
        if (e.cancelled || !scene.IsAlive(e.owner) || !scene.IsAlive(e.ownerObject))
            continue;
        e.thunk(e.component, e.method);
    }
    _running = false;
    for (const Entry& e : _incoming) {
        _heap.push_back(e);
        std::push_heap(_heap.begin(), _heap.end(), Later);
    }
    _incoming.clear();
}

}  // namespace engine
