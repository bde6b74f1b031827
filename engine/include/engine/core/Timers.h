#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Component;
class Scene;

// The scene's delayed calls (Component::Invoke). Entries are kept in a binary heap ordered
// by (due time, scheduling sequence), so equal due times run in the order they were
// scheduled. A call is dropped when its component is destroyed or its object starts a new
// pooled life; calls scheduled while due calls are running wait for the next frame.
class Timers {
public:
    using Thunk = void (*)(Component*, const void*);
    static constexpr size_t kMethodStorage = 16;

    void Schedule(Component& owner, ObjectId ownerObject, std::string_view name, double dueTime,
                  Thunk thunk, const void* method, size_t methodSize);
    void Cancel(ObjectId owner, std::string_view name);
    void CancelAll(ObjectId owner);
    bool IsScheduled(ObjectId owner, std::string_view name) const;
    size_t Count() const { return _heap.size() + _incoming.size(); }

    // Runs every call due at or before `now`.
    void RunDue(Scene& scene, double now);

private:
    struct Entry {
        double due;
        uint64_t sequence;
        ObjectId owner;        // the component
        ObjectId ownerObject;  // its object, at scheduling time
        Component* component;
        std::string_view name;  // names are string literals in game code
        Thunk thunk;
        alignas(8) unsigned char method[kMethodStorage];
        bool cancelled;
    };
    static bool Later(const Entry& a, const Entry& b);

    std::vector<Entry> _heap;
    std::vector<Entry> _incoming;
    uint64_t _nextSequence = 0;
    bool _running = false;
};

}  // namespace engine
