// The signed area of a triangle, which the point-inside test of rotated rectangles turns on.
#include "model/geometry/pointinrect.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaneGeometry, SignedAreaIsPositiveAnticlockwise) {
    EXPECT_FLOAT_EQ(SIGNEDAREA2(0, 0, 1, 0, 0, 1), 1.0F);
    EXPECT_FLOAT_EQ(SIGNEDAREA2(0, 0, 0, 1, 1, 0), -1.0F);
    EXPECT_FLOAT_EQ(SIGNEDAREA2(0, 0, 1, 1, 2, 2), 0.0F);
    EXPECT_FLOAT_EQ(SIGNEDAREA2(1, 1, 5, 1, 1, 4), 12.0F);
}

} // namespace
