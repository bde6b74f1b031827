#pragma once

#include <LinearMath/btVector3.h>

class btBroadphaseInterface;

namespace engine {

struct FirstHitRayCallback;

// One segment cast through the broadphase into `callback`, which keeps the closest hit.
//
// Bullet's own ray test runs a general convex cast against every candidate box. Its default
// cast misses a box whose face lies exactly in the plane of the ray (a wall's seam under an
// aim that runs straight along it), and its exact GJK cast costs a quarter more on every ray.
// A box is the one shape the game's rays meet by the thousand, so boxes get an exact slab
// test of their own, faces included, cheaper than either; every other shape goes through
// Bullet's test with the GJK cast.
void CastAlongSegment(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                      FirstHitRayCallback& callback);

}  // namespace engine
