#pragma once

#include <LinearMath/btVector3.h>

#include <vector>

class btBroadphaseInterface;
class btCollisionObject;

namespace engine {

struct FirstHitRayCallback;

// A path's segments cast a stretch at a time: the candidates of a stretch (the objects the
// callback accepts whose broadphase bounds overlap the stretch's bounds) are gathered in one
// walk of the broadphase, and each segment of the stretch is tested against them alone. The
// short steps of a flight share most of their candidates, so one walk serves several rays.
// Each segment's closest hit is the one CastAlongSegment finds.
class PathCandidates {
public:
    void Gather(btBroadphaseInterface& broadphase, const btVector3& boundsMin,
                const btVector3& boundsMax, const FirstHitRayCallback& callback);
    // One segment inside the gathered bounds.
    void Cast(const btVector3& from, const btVector3& to, FirstHitRayCallback& callback) const;

private:
    std::vector<btCollisionObject*> _objects;  // kept between paths: warm casts allocate nothing
};

// One segment cast through the broadphase into `callback`, which keeps the closest hit.
//
// Bullet's own ray test runs a general convex cast against every candidate box. Its default
// cast can miss a box near its edges (the aim met it on a wall whose seam lay in the aim's
// plane); its GJK cast, which the aim took for that, costs a quarter more on every ray and
// reports a box's face a centimetre or two behind where it is. A box is the one shape the
// game's rays meet by the thousand, so boxes get an exact slab test of their own, faces and
// edges included, cheaper than either; every other shape goes through Bullet's test with the
// GJK cast.
void CastAlongSegment(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                      FirstHitRayCallback& callback);

}  // namespace engine
