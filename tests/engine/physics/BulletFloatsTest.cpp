#include <gtest/gtest.h>

#include <LinearMath/btScalar.h>
#include <cstdint>

#include "engine/core/BitsAs.h"
#include "engine/core/PortableMath.h"

namespace {

// Bullet is built so that its float functions are the engine's own (the same on every build),
// not the C library's. These arguments are ones where this machine's C library rounds the other
// way, so a Bullet built without that change fails here, not in a replay on another build.
TEST(BulletFloats, BulletsFloatFunctionsAreTheEnginesOwn) {
    auto bits = [](float f) { return engine::BitsAs<uint32_t>(f); };
    namespace portable = engine::portable;
    for (float x : {0x1.bef49cp-6f, 0x1.1bc558p-5f, 0.3f, 2.5f}) {
        EXPECT_EQ(bits(btSin(x)), bits(portable::Sin(x))) << x;
        EXPECT_EQ(bits(btCos(x)), bits(portable::Cos(x))) << x;
    }
    for (float y : {0x1.3a92a2p-13f, 0x1.4f8b58p-13f, -0.4f})
        EXPECT_EQ(bits(btAtan2(y, 0.75f)), bits(portable::Atan2(y, 0.75f))) << y;
    for (float x : {0x1.355476p-9f, 0x1.3c89f4p-8f, -0.9f})
        EXPECT_EQ(bits(btAcos(x)), bits(portable::Acos(x))) << x;
    for (float p : {0x1.22824p-3f, 0x1.5ccb7cp-3f, 33.0f})
        EXPECT_EQ(bits(btPow(0.98f, p)), bits(portable::Pow(0.98f, p))) << p;
}

}  // namespace
