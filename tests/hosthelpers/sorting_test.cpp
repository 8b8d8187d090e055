// Sorting helpers: extremes, swaps and the sorted coordinate list.
#include "helpersfixture.h"

#include <cmath>
#include <limits>

namespace {

using SortingTest = HelpersTest;

TEST_F(SortingTest, ExtentOfOneValueIsZero) {
    const float one[] = {-12.5F};
    EXPECT_FLOAT_EQ(cfgMaxValue(1, one) - cfgMinValue(1, one), 0.0F);
    const float some[] = {3, -7, 12, 0};
    EXPECT_FLOAT_EQ(cfgMaxValue(4, some), 12.0F);
    EXPECT_FLOAT_EQ(cfgMinValue(4, some), -7.0F);
    // A count of 0 answers 0 without looking at the values, although the array holds four.
    EXPECT_FLOAT_EQ(cfgMaxValue(0, some), 0.0F);
}

TEST_F(SortingTest, SwapsExchangeValues) {
    float a = 1, b = 2;
    cfgSwapValues(a, b);
    EXPECT_EQ(a, 2.0F);
    EXPECT_EQ(b, 1.0F);
    int i = 3, j = 4;
    cfgSwapRecords(i, j);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(j, 3);
}

TEST_F(SortingTest, SortUniqueSortsAndDropsRepeats) {
    float v[] = {300, 100, 200, 100, 300};
    int n = 5;
    // With the last argument 1, n comes back as the number of different values, here 3 of 5.
    cfgSortUnique(n, v, 1);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(v[0], 100.0F);
    EXPECT_EQ(v[1], 200.0F);
    EXPECT_EQ(v[2], 300.0F);
    float w[] = {2, std::numeric_limits<float>::quiet_NaN(), 1, 2};
    n = 4;
    cfgSortUnique(n, w, 0); // sort only; a NaN goes last instead of breaking the order
    ASSERT_EQ(n, 4);
    EXPECT_EQ(w[0], 1.0F);
    // Repeats stay when the last argument is 0, so the order is 1, 2, 2, NaN and n is still 4.
    EXPECT_EQ(w[2], 2.0F);
    EXPECT_TRUE(std::isnan(w[3]));
}

} // namespace
