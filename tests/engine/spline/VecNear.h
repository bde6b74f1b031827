#pragma once

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

// EXPECT_TRUE(VecNear(a, b, 1e-4f)): passes when the points are within `tolerance` of each
// other and prints both otherwise.
inline testing::AssertionResult VecNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    if (glm::distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}
