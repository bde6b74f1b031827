/*
 * Finds the first object a segment hits. CastAlongSegment walks the broadphase for one segment,
 * while PathCandidates walks it once in Gather and then tests several segments in Cast. Both
 * routes end in TestCandidate, which tests boxes itself and leaves other shapes to Bullet. The
 * FirstHitRayCallback is the shared state: it decides which proxies are accepted, and its closest
 * fraction shrinks as nearer hits arrive, so candidates may come in any order.
 */
#include "SegmentCast.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <algorithm>

#include "FirstHitRayCallback.h"

namespace engine {
namespace {

// Where the segment from + t (to - from), t in [0, 1], enters the box, and the entry face's
// outward normal. A segment that starts inside the box does not hit it, as in Bullet's test;
// one that runs along a face (or an edge) does, where it first meets the box.
bool EntersBox(const btTransform& pose, const btVector3& half, const btVector3& from,
               const btVector3& to, btScalar& fraction, btVector3& normal) {
    // For a rotation the transpose is the inverse. In the box's own axes the box spans -half to
    // half, and since the direction is not normalized, the results are fractions of the segment.
    const btMatrix3x3 toLocal = pose.getBasis().transpose();
    const btVector3 origin = toLocal * (from - pose.getOrigin());
    const btVector3 direction = toLocal * (to - from);
    // The segment is inside the box from its last slab entry to its first slab exit. With half
    // extents of 1, going from (-3, 0, 0) to (1, 0, 0), the x slab gives 2 / 4 = 0.5 and 4 / 4 =
    // 1, so the hit is at 0.5, where x is -1.
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar leave = BT_LARGE_FLOAT;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = origin[axis];
        const btScalar d = direction[axis];
        const btScalar h = half[axis];
        // Parallel to this slab: dividing would give infinity, or NaN on the face itself. The
        // strict comparisons keep a segment that runs along a face.
        if (d == btScalar(0)) {
            if (o < -h || o > h)
                return false;
            continue;
        }
        const btScalar inverse = btScalar(1) / d;
        btScalar near = (-h - o) * inverse;
        btScalar far = (h - o) * inverse;
        if (near > far)
            std::swap(near, far);
        // On a tie the earlier axis keeps the face, so a hit on an edge or corner still gets a
        // single face normal.
        if (near > enter) {
            enter = near;
            face = axis;
        }
        leave = std::min(leave, far);
        // Equality is let through, so a segment that only touches an edge still counts.
        if (enter > leave)
            return false;
    }
    // No face means the direction is zero on all axes. A negative entry means the start is already
    // past it, and one above 1 means the box lies beyond the end. Starting on a face and heading
    // inward gives 0, a hit.
    if (face < 0 || enter < btScalar(0) || enter > btScalar(1))
        return false;
    btVector3 local(0, 0, 0);
    // The entry face looks against the motion: moving towards +x enters through the -x face.
    local[face] = direction[face] > btScalar(0) ? btScalar(-1) : btScalar(1);
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// Our test of one candidate (see CastAlongSegment), closer hits kept in `result`.
void TestCandidate(btCollisionObject* object, const btVector3& from, const btVector3& to,
                   FirstHitRayCallback& result) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        btTransform fromPose;
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        btTransform toPose;
        toPose.setIdentity();
        toPose.setOrigin(to);
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, shape,
                                        object->getWorldTransform(), result);
        return;
    }
    const auto* box = static_cast<const btBoxShape*>(shape);
    btScalar fraction = 0;
    btVector3 normal;
    // Bullet stores box extents reduced by the collision margin; the sum is the box's real size.
    if (EntersBox(object->getWorldTransform(), box->getHalfExtentsWithMargin(), from, to, fraction,
                  normal) &&
        fraction < result.m_closestHitFraction) {
        // The `true` below says the normal is already in world space, as EntersBox returns it.
        btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
        result.addSingleResult(hit, true);
    }
}

// Bullet's broadphase walk along one ray, our test per candidate.
struct SegmentCallback : btBroadphaseRayCallback {
    SegmentCallback(const btVector3& from, const btVector3& to, FirstHitRayCallback& result)
        : from(from), to(to), result(result) {
        // Fills in what Bullet's tree walk reads to reject bounds. From (0, 0, 0) to (3, 4, 0) the
        // unit direction is (0.6, 0.8, 0) and m_lambda_max is 5, the segment's length, so bounds
        // beyond its end are skipped.
        btVector3 direction = to - from;
        direction.normalize();
        for (int axis = 0; axis < 3; ++axis) {
            // A large finite number instead of infinity, which would turn into NaN when multiplied
            // by a zero distance.
            m_rayDirectionInverse[axis] = direction[axis] == btScalar(0)
                                              ? btScalar(BT_LARGE_FLOAT)
                                              : btScalar(1) / direction[axis];
        }
        m_signs[0] = m_rayDirectionInverse[0] < 0;
        m_signs[1] = m_rayDirectionInverse[1] < 0;
        m_signs[2] = m_rayDirectionInverse[2] < 0;
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == btScalar(0))
            return false;  // nothing can come closer
        if (result.Accepts(*proxy))
            TestCandidate(static_cast<btCollisionObject*>(proxy->m_clientObject), from, to, result);
        return true;
    }

    btVector3 from;
    btVector3 to;
    FirstHitRayCallback& result;
};

// Collects the accepted objects whose bounds overlap a box.
struct CandidateCollector : btBroadphaseAabbCallback {
    // Filtering happens here alone; Cast does not ask Accepts again, so its callback should accept
    // the same objects as the one given to Gather.
    CandidateCollector(const FirstHitRayCallback& filter, std::vector<btCollisionObject*>& out)
        : filter(filter), out(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (filter.Accepts(*proxy))
            out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    const FirstHitRayCallback& filter;
    std::vector<btCollisionObject*>& out;
};

}  // namespace

// Stores plain pointers without owning them, so gather again once any of these objects may have
// been deleted.
void PathCandidates::Gather(btBroadphaseInterface& broadphase, const btVector3& boundsMin,
                            const btVector3& boundsMax, const FirstHitRayCallback& callback) {
    _objects.clear();
    CandidateCollector collector(callback, _objects);
    broadphase.aabbTest(boundsMin, boundsMax, collector);
}

// Hit fractions are relative to this segment, so each segment needs a callback that does not still
// hold another segment's hit.
void PathCandidates::Cast(const btVector3& from, const btVector3& to,
                          FirstHitRayCallback& callback) const {
    for (btCollisionObject* object : _objects) {
        if (callback.m_closestHitFraction == btScalar(0))
            return;
        TestCandidate(object, from, to, callback);
    }
}

void CastAlongSegment(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                      FirstHitRayCallback& callback) {
    SegmentCallback segment(from, to, callback);
    broadphase.rayTest(from, to, segment);
}

}  // namespace engine
