// Lengths truncated to whole tens of millimetres, toward zero on both sides.
#include "design/code/roundten.h"

#include <gtest/gtest.h>

#include <climits>

TEST(RoundTen, TruncatesTowardZeroToTens) {
    struct Case {
        int n;
        int expected;
    };
    const Case cases[] = {
        {673, 670},
        {257, 250},
        {-15, -10},
        {9, 0},
        {10, 10},
        {-9, 0},
        {0, 0},
        {-10, -10},
        {-673, -670},
        {INT_MAX, 2147483640},
        {INT_MIN, -2147483640},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IQZ_10(c.n), c.expected) << "n = " << c.n;
}
