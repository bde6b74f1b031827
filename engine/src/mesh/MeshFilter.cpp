/*
 * Exposes the filter's mesh to the reflector as an asset reference.
 */
#include "engine/mesh/MeshFilter.h"

#include "engine/content/Reflector.h"

namespace engine {

void MeshFilter::Reflect(Reflector& r) {
    r.Asset("mesh", mesh);
}

}  // namespace engine
