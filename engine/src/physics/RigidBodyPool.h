#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <memory>
#include <vector>

namespace engine {

// Bullet walks every non-static body each step, sleeping ones too (damping, integration,
// islands). Bodies made one by one between scene objects end up kilobytes apart; this pool
// keeps them side by side in blocks, as a program that only makes bodies would have them.
class RigidBodyPool {
public:
    RigidBodyPool() = default;
    RigidBodyPool(const RigidBodyPool&) = delete;
    RigidBodyPool& operator=(const RigidBodyPool&) = delete;

    btRigidBody* Create(const btRigidBody::btRigidBodyConstructionInfo& info) {
        if (_free.empty())
            Grow();
        Slot* slot = _free.back();
        _free.pop_back();
        return new (slot->bytes) btRigidBody(info);
    }

    void Destroy(btRigidBody* body) {
        body->~btRigidBody();
        _free.push_back(reinterpret_cast<Slot*>(body));
    }

private:
    static constexpr size_t kBlock = 128;
    struct alignas(btRigidBody) Slot {
        unsigned char bytes[sizeof(btRigidBody)];
    };

    void Grow() {
        _blocks.push_back(std::make_unique<Slot[]>(kBlock));
        Slot* block = _blocks.back().get();
        // Reversed, so bodies made in a row take slots in address order.
        for (size_t i = kBlock; i-- > 0;)
            _free.push_back(&block[i]);
    }

    std::vector<std::unique_ptr<Slot[]>> _blocks;
    std::vector<Slot*> _free;
};

// Deletes a record's Bullet object: bodies go back to their pool.
struct CollisionObjectDeleter {
    RigidBodyPool* pool = nullptr;  // set for bodies
    void operator()(btCollisionObject* object) const {
        if (pool) {
            pool->Destroy(static_cast<btRigidBody*>(object));
        } else {
            delete object;
        }
    }
};

}  // namespace engine
