/*
 * A test component that turns contact hooks into plain strings, so that a test can compare an
 * object's events and their order with an expected list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace physics_test {

// Logs every contact hook its object receives as "Hook:other object's name".
class ContactRecorder : public engine::Component {
    COMPONENT_TYPE(ContactRecorder)
public:
    std::vector<std::string> log;
    // Full details of each collision enter, in the order received. The copies keep pointers to the
    // other object, so read them while it lives.
    std::vector<engine::Collision> collisions;

    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override {
        // Stays are counted, not logged: one arrives per step, and they would swamp the exact
        // comparisons of the log.
        ++stays;
        (void)other;
    }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c);
        log.push_back("CollisionEnter:" + c.gameObject->Name());
    }

    // Matches whole entries, hook and name together, such as "TriggerEnter:Gate".
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log)
            n += e == entry;
        return n;
    }
    int stays = 0;

private:
    void Note(const char* hook, engine::Collider& other) {
        log.push_back(std::string(hook) + ":" + other.gameObject().Name());
    }
};

}  // namespace physics_test
