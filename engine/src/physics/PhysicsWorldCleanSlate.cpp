#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "BulletMath.h"
#include "BulletScene.h"
#include "ContactTracker.h"
#include "PhysicsRecord.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"

// A clean slate for the physics. Bullet's world keeps more than its objects: the order of its
// object array after removals, the broadphase tree's shape and its pair cache's order, the
// dispatcher's manifolds. They decide the order contacts are found and solved in, and the
// game's physics turns a difference in that order into a different outcome. So at a level's
// start the world is made again and what remains is put back in one canonical order: the
// order the records were made in, with slots and serials numbered afresh, as a world that
// has just loaded them would hold them.

namespace engine {

void PhysicsWorld::StartCleanSlate(std::function<void()> atSlate) {
    RestartStepClock();
    _cleanSlateDue = true;
    _atSlate = std::move(atSlate);
}

void PhysicsWorld::RebuildBulletScene() {
    _cleanSlateDue = false;

    std::vector<std::unique_ptr<PhysicsRecord>> records;
    records.reserve(_records.size());
    for (auto& record : _records) {
        if (record)
            records.push_back(std::move(record));
    }
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return a->serial < b->serial; });

    // The old world goes first, with the objects still in it: its teardown takes their
    // broadphase proxies, which leaves them free to enter the new one.
    const btContactSolverInfo solverInfo = _bullet->world.getSolverInfo();
    _contacts.reset();
    _bullet.reset();
    _bullet = std::make_unique<BulletScene>(*_pools);
    _bullet->world.getSolverInfo() = solverInfo;
    _bullet->world.setGravity(ToBullet(_gravity));
    _contacts = std::make_unique<ContactTracker>(_bullet->dispatcher);

    std::vector<SyncEntry> sync(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        PhysicsRecord& record = *records[i];
        sync[i] = _sync[record.slot];
        record.slot = static_cast<uint32_t>(i);
        record.serial = static_cast<uint32_t>(i + 1);
        record.object->setUserIndex(static_cast<int>(record.serial));
    }
    _records = std::move(records);
    _sync = std::move(sync);
    _freeSlots.clear();
    _nextSerial = static_cast<uint32_t>(_records.size() + 1);
    // Slots and serials now name other records: each force looks its body up again.
    for (ConstantForce* force : _constantForces) {
        force->_recordSlot = UINT32_MAX;
        force->_recordSerial = 0;
    }

    for (auto& record : _records) {
        if (record->inWorld)
            InsertIntoWorld(*record);
    }
    if (std::function<void()> atSlate = std::exchange(_atSlate, {}))
        atSlate();
}

}  // namespace engine
