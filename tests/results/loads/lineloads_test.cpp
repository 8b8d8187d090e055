// The line-load store: setting and removing loads, clearing, renumbering, the values' arithmetic
// without c2, the design load and the loads around a node.
#include "results/loads/lineloads.h"
#include "results/loads/nodeloads.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using results::LineLoadValues;

namespace {

// Walks positions 1 to GetLoadCount through the one-based GetOneLoad and keeps list order, so a
// comparison with the result checks order as well as content.
std::vector<std::pair<int, int>> Records(const CLineLoadData& store) {
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i <= store.GetLoadCount(); ++i) {
        LineLoadValues v;
        int number = 0, key = 0;
        store.GetOneLoad(i, v, number, key);
        out.emplace_back(number, key);
    }
    return out;
}

// Splits each key into its hundreds and the rest, so 402 is set as source 4, kind 2. The first
// value is 1 because SetLoad stores nothing when q1 and q2 are both zero.
void Fill(CLineLoadData& store, const std::vector<std::pair<int, int>>& loads) {
    for (const auto& [number, key] : loads)
        store.SetLoad(key / 100, key % 100, 1.0F, 0, 0, number);
}

} // namespace

TEST(LineLoadValues, C2IsLeftOutOfTheArithmetic) {
    LineLoadValues a;
    a.c[0] = 1;
    a.c[1] = 2;
    a.c[2] = 3;
    // Scaling {1, 2, 3} by 2 gives {2, 4, 0}: the result's c2 is zero, not the old 3.
    const LineLoadValues s = a.Scaled(2.0F);
    EXPECT_EQ(s.c[0], 2.0F);
    EXPECT_EQ(s.c[1], 4.0F);
    EXPECT_EQ(s.c[2], 0.0F);
    const LineLoadValues sum = a + a;
    EXPECT_EQ(sum.c[1], 4.0F);
    EXPECT_EQ(sum.c[2], 0.0F);
    // Adding, setting and clearing carry c2.
    LineLoadValues b = a;
    // Unlike operator+, Add takes c2 along: 3 + 3 = 6.
    b.Add(a);
    EXPECT_EQ(b.c[2], 6.0F);
    b.SetAll(5.0F);
    EXPECT_EQ(b.c[2], 5.0F);

    // The tests look at c0 and c1 only.
    LineLoadValues z;
    z.c[2] = 7.0F;
    EXPECT_TRUE(z.AllEqual(0.0F));
    LineLoadValues y = z;
    y.c[2] = -7.0F;
    // The c2 values are 7 and -7, yet the two count as equal; a step of 0.002 in c1 is then enough
    // to make them differ.
    EXPECT_FALSE(z.DiffersFrom(y));
    y.c[1] = 0.002F;
    EXPECT_TRUE(z.DiffersFrom(y));
    b.Clear();
    EXPECT_EQ(b.c[2], 0.0F);
}

TEST(LineLoadStore, SetReplacesMovesLastAndRemoves) {
    CLineLoadData store;
    store.SetLoad(4, 1, 5, 0, 0, 2);
    store.SetLoad(4, 2, 1, 1, 0, 2);
    // Setting 401 again drops its old place and value: it ends up behind 402 and holds 3, neither
    // the earlier 5 nor the sum 8.
    store.SetLoad(4, 1, 3, 0, 0, 2);
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{2, 402}, {2, 401}}));
    LineLoadValues v;
    store.GetLoadValues(2, 401, v);
    EXPECT_EQ(v.c[0], 3.0F);

    // q1 and q2 zero: the load goes whatever q3 is, and nothing is added.
    store.SetLoad(4, 1, 0, 0, 7, 2);
    // Key 403 was not in the store before, so this checks that such a load is not added either.
    store.SetLoad(4, 3, 0, 0, 7, 2);
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{2, 402}}));

    // c2 is stored as given.
    store.SetLoad(5, 1, 0, 2, 9, 3);
    int key = 0;
    // GetLoadAt counts from 0, unlike GetOneLoad: position 0 holds 402 of segment 2 and position 1
    // the new 501 of segment 3.
    store.GetLoadAt(1, key, v);
    EXPECT_EQ(key, 501);
    EXPECT_EQ(v.c[1], 2.0F);
    EXPECT_EQ(v.c[2], 9.0F);
    store.GetLoadBySourceAndKind(3, 5, 1, v);
    EXPECT_EQ(v.c[2], 9.0F);
}

TEST(LineLoadStore, PositionsOutsideTheListGiveZeros) {
    CLineLoadData store;
    Fill(store, {{1, 401}});
    // With one load only index 0 is valid, so these are the nearest misses on both sides. The 99
    // and 9 set beforehand show that the outputs are overwritten, not just left alone.
    for (int index : {-1, 1}) {
        int key = 99;
        LineLoadValues v;
        v.SetAll(9.0F);
        store.GetLoadAt(index, key, v);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(v.c[2], 0.0F);
    }
    int number = 99, key = 99;
    LineLoadValues v;
    // Here positions start at 1, so 2 is the first one past the single load.
    store.GetOneLoad(2, v, number, key);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(key, 0);
}

TEST(LineLoadStore, RangeSortDeleteAndClear) {
    CLineLoadData store;
    Fill(store, {{7, 402}, {3, 401}, {7, 401}, {4, 201}});
    int first = 0, count = 0;
    // Segment 7 sits at positions 0 and 2 with segment 3 between them. The range covers one
    // unbroken run, so before sorting it reports only the first record.
    store.GetLoadRange(7, first, count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 1);
    // Sorting orders by number and then by key, which brings both loads of segment 7 together at
    // positions 2 and 3.
    store.SortLoads();
    EXPECT_EQ(Records(store),
              (std::vector<std::pair<int, int>>{{3, 401}, {4, 201}, {7, 401}, {7, 402}}));
    store.GetLoadRange(7, first, count);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(count, 2);
    store.DeleteLoad(4, 1, 7);
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{3, 401}, {4, 201}, {7, 402}}));

    CLineLoadData keep;
    Fill(keep, {{1, 101}, {1, 201}, {1, 102}, {1, 150}});
    EXPECT_EQ(keep.HasAdditionalLoads(), 1);
    // Mode 1 keeps the keys 101, 102 and 150 and drops 201. The node store's ClearLoads(1)
    // differs: there 150 goes too.
    keep.ClearLoads(1);
    EXPECT_EQ(Records(keep), (std::vector<std::pair<int, int>>{{1, 101}, {1, 102}, {1, 150}}));
    keep.ClearLoads(2);
    EXPECT_EQ(keep.GetLoadCount(), 0);
    EXPECT_EQ(keep.HasAdditionalLoads(), 0);
}

TEST(LineLoadStore, RenumberKeepsOnlyAdditionalDeadLoads) {
    CLineLoadData store;
    Fill(store, {{1, 101}, {1, 102}, {2, 101}, {3, 101}});
    // The entry for number k is at k - 1: segment 1 becomes 4, segment 2 maps to 0 and is dropped,
    // and segment 3 lies beyond the two entries and is dropped as well. Key 102 goes even though
    // its segment survives.
    const int map[] = {4, 0};
    store.RenumberAdditionalLoads(map, 2);
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{4, 101}}));
}

TEST(LineLoadStore, KeysAndLabelsOfASegment) {
    CLineLoadData store;
    Fill(store, {{2, 503}, {1, 101}, {2, 801}});
    int keys[2] = {};
    // One fixed-size slot per key, so the label of keys[i] starts at i * kLoadLabelSlot.
    char labels[2 * results::kLoadLabelSlot] = {};
    int count = 0;
    store.ListLineLoadKeys(2, count, keys, labels);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(keys[1], 801);
    EXPECT_STREQ(labels, "  QX左风标准荷载");
    EXPECT_STREQ(labels + results::kLoadLabelSlot, "  TRELO恒标准荷载");
}

TEST(LineLoadStore, DesignLoadUsesTheNodeStoresApplicableList) {
    CNodeLoadData formulas;
    // Each formula has its own multiplier, so the result tells which one was evaluated.
    const std::pair<const char*, int> list[] = {{"QOL基本组合:5.00*恒", 0},
                                                {"QOL基本组合:2.00*恒", 1},
                                                {"QOL基本组合:4.00*恒", 0},
                                                {"QOL基本组合:3.00*恒", 1}};
    for (const auto& [text, applicable] : list) {
        auto f = std::make_unique<CComFormula>();
        f->formulaText = text;
        f->applicable = applicable;
        formulas.AppendFormula(std::move(f));
    }
    // The flags take effect through this list, so it is built after the last formula is appended.
    // It then holds the indices 1 and 3.
    formulas.RebuildApplicableList();
    CLineLoadData store;
    LineLoadValues v;
    v.SetAll(9.0F);
    store.GetDesignLoad(1, 1, formulas, v);
    EXPECT_TRUE(v.AllEqual(0.0F)); // no line load

    // Segment 2 lies below the first record's 6 on the unsorted list.
    Fill(store, {{6, 401}, {2, 401}});
    // Two formulas are applicable and positions count from 1, so 0 and 3 are just outside; the
    // result is zero although segment 2 has a load.
    for (int i : {0, 3}) {
        v.SetAll(9.0F);
        store.GetDesignLoad(2, i, formulas, v);
        EXPECT_EQ(v.c[0], 0.0F);
        EXPECT_EQ(v.c[2], 0.0F);
    }
    // The second applicable formula is list index 3: 3.00 x the dead load 1.
    store.GetDesignLoad(2, 2, formulas, v);
    EXPECT_EQ(v.c[0], 3.0F);
}

namespace {

// Segments 1 (nodes 1-2), 2 (2-3), 3 (3-4); any other number answers node 9, which no test
// looks for except to show that a number outside the store is never asked about.
void Ends(int n, int& nodeI, int& nodeJ) {
    static constexpr int kEnds[][2] = {{1, 2}, {2, 3}, {3, 4}};
    const bool known = n >= 1 && n <= 3;
    nodeI = known ? kEnds[n - 1][0] : 9;
    nodeJ = known ? kEnds[n - 1][1] : 9;
}

} // namespace

TEST(LineLoadStore, LoadAroundANode) {
    CLineLoadData store;
    // Only segment 2 is both loaded and within the count of 3 passed below; 0 and 5 fall on either
    // side of that range.
    Fill(store, {{0, 401}, {5, 401}, {2, 401}});
    // Nodes 2 and 3 are the ends of the loaded segment. Nodes 1 and 4 belong only to unloaded
    // ones, and 9 would be found if Ends were asked about number 0 or 5.
    const struct { int node, answer; } cases[] = {{2, 1}, {3, 1}, {1, 0}, {4, 0}, {9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(store.HasGridLoadAtNode(c.node, 3, Ends), c.answer) << c.node;
    EXPECT_EQ(CLineLoadData().HasGridLoadAtNode(2, 3, Ends), 0);
}
