// The node-load store: storing, adding and finding loads, ranges, clearing, renumbering, the key
// list, the design load, the applicable formulas and the combination factors.
#include "results/loads/lineloads.h"
#include "results/loads/nodeloads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

using results::NodeLoadValues;

namespace {

struct Load {
    int node;
    int key;
};

// The node and key of every record, in list order.
std::vector<std::pair<int, int>> Records(const CNodeLoadData& store) {
    // GetOneLoad counts from 1, hence the loop bounds; the values it also returns are dropped.
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i <= store.GetLoadCount(); ++i) {
        NodeLoadValues v;
        int node = 0, key = 0;
        store.GetOneLoad(i, v, node, key);
        out.emplace_back(node, key);
    }
    return out;
}

// One load of dead value `q1` under each (node, key).
void Fill(CNodeLoadData& store, const std::vector<Load>& loads, float q1 = 1.0F) {
    // UpdateLoad replaces a record with the same node and key, so a repeated pair would leave one
    // record, not two. A q1 of zero would store nothing, as the other values are zero too.
    for (const Load& l : loads)
        store.UpdateLoad(l.key / 100, l.key % 100, q1, 0, 0, 0, 0, l.node);
}

// Gives all five components in stored order for an exact comparison, without the tolerance that
// DiffersFrom allows.
std::vector<float> Values(const NodeLoadValues& v) {
    return {v.c[0], v.c[1], v.c[2], v.c[3], v.c[4]};
}

// The store takes ownership of the formula. Setting the applicable flag here is not enough for
// lookups by position: the tests call RebuildApplicableList once all formulas are in.
void AddFormula(CNodeLoadData& store, const char* text, int applicable, int marked) {
    auto f = std::make_unique<CComFormula>();
    f->formulaText = text;
    f->applicable = applicable;
    f->marked = marked;
    store.AppendFormula(std::move(f));
}

} // namespace

TEST(NodeLoadValues, ArithmeticAndTheTolerance) {
    NodeLoadValues a;
    a.SetAll(2.0F);
    EXPECT_TRUE(a.AllEqual(2.0F));
    NodeLoadValues b = a.Scaled(1.5F);
    EXPECT_EQ(Values(b), (std::vector<float>{3, 3, 3, 3, 3}));
    EXPECT_EQ(Values(a + b), (std::vector<float>{5, 5, 5, 5, 5}));
    // The sum above left a at 2, so adding 3 gives 5; had operator+ changed a, this would give 8.
    a.Add(b);
    EXPECT_EQ(Values(a), (std::vector<float>{5, 5, 5, 5, 5}));
    a.Clear();
    EXPECT_TRUE(a.AllEqual(0.0F));

    // One component off by more than 0.001 differs, by less does not.
    const struct {
        // The cases cover the first and last components and both signs, so a check that skips an
        // end or forgets the absolute value fails.
        int component;
        float offset;
        bool differs;
    } cases[] = {{0, 0.0015F, true}, {4, -0.0015F, true}, {2, 0.0005F, false}, {3, 0.0F, false}};
    for (const auto& c : cases) {
        NodeLoadValues x, y;
        x.SetAll(10.0F);
        y = x;
        y.c[c.component] += c.offset;
        EXPECT_EQ(x.DiffersFrom(y), c.differs) << c.component << " " << c.offset;
        EXPECT_FALSE(x.AllEqual(0.0F));
    }
}

TEST(NodeLoadStore, UpdateStoresInStoredOrderAndZerosRemove) {
    CNodeLoadData store;
    // The third value is stored first: 1, 2, 3, 4, 5 becomes 3, 1, 2, 4, 5. That is why a load
    // given only as q1 shows up in c[1] throughout these tests.
    store.UpdateLoad(4, 1, 1, 2, 3, 4, 5, 9);
    NodeLoadValues v;
    // FindLoad takes the key before the node, while GetLoadValues takes the node first. Both are
    // plain ints, so a swap would compile. The result is a position counted from 0.
    ASSERT_EQ(store.FindLoad(401, 9, v), 0);
    EXPECT_EQ(Values(v), (std::vector<float>{3, 1, 2, 4, 5}));

    // Zeros at a node without a key-101 record change nothing; at one with it, delete it.
    store.UpdateLoad(1, 1, 0, 0, 0, 0, 0, 9);
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{9, 401}}));
    store.UpdateLoad(1, 1, 7, 0, 0, 0, 0, 9);
    store.UpdateLoad(1, 1, 0, 0, 0, 0, 0, 9);
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{9, 401}}));

    // Update replaces, it does not add.
    store.UpdateLoad(4, 1, 6, 0, 0, 0, 0, 9);
    store.GetLoadValues(9, 401, v);
    EXPECT_EQ(Values(v), (std::vector<float>{0, 6, 0, 0, 0}));
    EXPECT_EQ(store.GetLoadCount(), 1);
}

TEST(NodeLoadStore, AddSumsOntoOneRecord) {
    CNodeLoadData store;
    store.AddLoad(4, 2, 5, 0, 0, 0, 0, 3);
    store.AddLoad(4, 1, 1, 0, 0, 0, 0, 3);
    // The second 402 is summed onto the first, 5 + 3 = 8, and the record keeps its place ahead of
    // 401. The line store's SetLoad, by contrast, moves a reset load to the end.
    store.AddLoad(4, 2, 3, 0, 0, 0, 0, 3);
    store.AddLoad(4, 2, 0, 0, 0, 0, 0, 4); // zeros: nothing
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{3, 402}, {3, 401}}));
    NodeLoadValues v;
    EXPECT_EQ(store.FindLoad(402, 3, v), 0);
    EXPECT_EQ(Values(v), (std::vector<float>{0, 8, 0, 0, 0}));

    // Not found: -1 and the values untouched.
    v.SetAll(9.0F);
    // This differs from GetLoadValues, which writes zeros when nothing matches; a caller of
    // FindLoad has to test the result before using the values.
    EXPECT_EQ(store.FindLoad(402, 4, v), -1);
    EXPECT_TRUE(v.AllEqual(9.0F));
}

TEST(NodeLoadStore, LookupsBySourceAndKindAndTheirMisses) {
    CNodeLoadData store;
    store.UpdateLoad(5, 3, 4, 0, 0, 0, 0, 2);
    store.UpdateLoad(5, 8, 7, 0, 0, 0, 0, 2);
    // The first two rows are hits. The other three each miss in one part only: the kind, the node,
    // then the source.
    const struct {
        int node, source, kind;
        float c1;
    } cases[] = {{2, 5, 3, 4}, {2, 5, 8, 7}, {2, 5, 4, 0}, {3, 5, 3, 0}, {2, 4, 3, 0}};
    for (const auto& c : cases) {
        NodeLoadValues v;
        v.SetAll(9.0F);
        store.GetLoadBySourceAndKind(c.node, c.source, c.kind, v);
        EXPECT_EQ(v.c[1], c.c1) << c.node << " " << c.source << " " << c.kind;
        EXPECT_EQ(v.c[0], 0.0F);
    }
    NodeLoadValues v;
    v.SetAll(9.0F);
    store.GetLoadValues(2, 504, v);
    EXPECT_TRUE(v.AllEqual(0.0F));
}

TEST(NodeLoadStore, PositionsOutsideTheListGiveZeros) {
    CNodeLoadData store;
    Fill(store, {{7, 401}, {3, 402}});
    // Two records fill positions 0 and 1, so 2 is the first index past the end.
    for (int index : {-1, 2, 1000}) {
        int key = 99;
        NodeLoadValues v;
        v.SetAll(9.0F);
        store.GetLoadAt(index, key, v);
        EXPECT_EQ(key, 0) << index;
        EXPECT_TRUE(v.AllEqual(0.0F)) << index;
    }
    // These positions count from 1, so 0 is already outside and 3 is the first past the two
    // records.
    for (int i : {0, -3, 3}) {
        int node = 99, key = 99;
        NodeLoadValues v;
        v.SetAll(9.0F);
        store.GetOneLoad(i, v, node, key);
        EXPECT_EQ(node, 0) << i;
        EXPECT_EQ(key, 0) << i;
        EXPECT_TRUE(v.AllEqual(0.0F)) << i;
    }
    int key = 0;
    NodeLoadValues v;
    store.GetLoadAt(1, key, v);
    EXPECT_EQ(key, 402);
    EXPECT_EQ(v.c[1], 1.0F);
    // The key list is empty until the formulas are chosen.
    for (int i : {-1, 0, 1, 2})
        EXPECT_EQ(store.GetKey(i), 0) << i;
}

TEST(NodeLoadStore, RangeCoversANodeOnlyOnceSorted) {
    CNodeLoadData store;
    Fill(store, {{7, 401}, {3, 401}, {7, 402}});
    int first = -1, count = -1;
    // Node 3 separates the two records of node 7, so the unbroken run found here is only the one
    // at position 0.
    store.GetLoadRange(7, first, count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 1);
    store.SortLoads();
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{3, 401}, {7, 401}, {7, 402}}));
    store.GetLoadRange(7, first, count);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 2);
    // Node 5 would lie between 3 and 7 but has no load. The first position comes back as 0, which
    // is also a valid position, so only the count tells that nothing was found.
    store.GetLoadRange(5, first, count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 0);
}

TEST(NodeLoadStore, DeletingAndClearing) {
    CNodeLoadData store;
    Fill(store, {{1, 101}, {1, 102}, {1, 150}, {1, 201}, {2, 401}});
    AddFormula(store, "a", 1, 0);
    AddFormula(store, "b", 1, 0);
    AddFormula(store, "c", 1, 0);
    EXPECT_EQ(store.HasAdditionalLoads(), 1);

    // Mode 1 keeps the records with keys 101 and 102 and leaves only the first formula applicable.
    store.ClearLoads(1);
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{1, 101}, {1, 102}}));
    EXPECT_EQ(store.Formula(0)->applicable, 1);
    EXPECT_EQ(store.Formula(1)->applicable, 0);
    EXPECT_EQ(store.Formula(2)->applicable, 0);

    store.DeleteLoad(1, 1, 1);
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{1, 102}}));
    // Mode 0 removes every record and clears the first formula's flag as well. The formulas
    // themselves stay in the store until ClearFormulas.
    store.ClearLoads(0);
    EXPECT_EQ(store.GetLoadCount(), 0);
    EXPECT_EQ(store.Formula(0)->applicable, 0);
    EXPECT_EQ(store.HasAdditionalLoads(), 0);

    Fill(store, {{4, 401}, {5, 401}, {4, 402}, {6, 201}});
    EXPECT_EQ(store.HasAdditionalLoads(), 0);
    // The two loads of node 4 are not next to each other, so the removal has to look through the
    // whole unsorted list.
    store.DeleteNodeLoads(4);
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{5, 401}, {6, 201}}));
    store.ClearFormulas();
    EXPECT_EQ(store.GetFormulaCount(), 0);
}

TEST(NodeLoadStore, RenumberKeepsTheAdditionalLoadsOfSurvivingNodes) {
    CNodeLoadData store;
    Fill(store, {{2, 102}, {1, 101}, {4, 101}, {4, 401}, {3, 401}, {3, 101}});
    // The entry for node k is at k - 1, so node 2 reads map[1] and becomes 5.
    const int map[] = {0, 5, 6};
    store.RenumberAdditionalLoads(map, 3);
    // 102 at 2 goes to 5, 101 at 3 to 6; 101 at 1 (map 0), anything at 4 (beyond n) and 401
    // at 3 are gone. The order stays.
    EXPECT_EQ(Records(store), (std::vector<std::pair<int, int>>{{5, 102}, {6, 101}}));
}

TEST(NodeLoadStore, TwoNodesRenumberedOntoOneKeepTheFirstFoundFirst) {
    CNodeLoadData store;
    store.UpdateLoad(1, 1, 10, 0, 0, 0, 0, 1);
    store.UpdateLoad(1, 1, 20, 0, 0, 0, 0, 2);
    const int map[] = {5, 5};
    // Renumbering does not merge: both records now have node 5 and key 101, with the values 10 and
    // 20 still apart.
    store.RenumberAdditionalLoads(map, 2);
    NodeLoadValues v;
    EXPECT_EQ(store.FindLoad(101, 5, v), 0);
    EXPECT_EQ(v.c[1], 10.0F);
    // Adding goes onto the first; deleting takes the first, the second is found next.
    store.AddLoad(1, 1, 1, 0, 0, 0, 0, 5);
    store.GetLoadValues(5, 101, v);
    EXPECT_EQ(v.c[1], 11.0F);
    // Each call deletes one record. The 11 goes first and the lookup then finds the 20, so a node
    // with such duplicates needs a call for each.
    store.DeleteLoad(1, 1, 5);
    store.GetLoadValues(5, 101, v);
    EXPECT_EQ(v.c[1], 20.0F);
    store.DeleteLoad(1, 1, 5);
    EXPECT_EQ(store.GetLoadCount(), 0);
    EXPECT_EQ(store.FindLoad(101, 5, v), -1);
}

TEST(NodeLoadStore, KeyListHoldsTheDistinctKeysOfNodeAndLineLoadsAscending) {
    CNodeLoadData store;
    Fill(store, {{3, 402}, {1, 101}, {2, 402}, {1, 501}});
    CLineLoadData lines;
    // Key 101 is in both stores and 402 is at two nodes, so eight loads give six distinct keys.
    for (int key : {301, 101, 999, 50})
        lines.SetLoad(key / 100, key % 100, 1.0F, 0, 0, 1);
    store.RebuildKeyList(lines);
    ASSERT_EQ(store.GetKeyCount(), 6);
    std::vector<int> keys;
    // Positions run from 1 to 6; reading 0 and 7 as well shows the zero returned at both ends.
    for (int i = 0; i <= 7; ++i)
        keys.push_back(store.GetKey(i));
    EXPECT_EQ(keys, (std::vector<int>{0, 50, 101, 301, 402, 501, 999, 0}));

    // Built again from nothing.
    store.RebuildKeyList(CLineLoadData());
    store.ClearLoads(0);
    // The list is not added to: with both stores empty, none of the six earlier keys may remain.
    store.RebuildKeyList(CLineLoadData());
    EXPECT_EQ(store.GetKeyCount(), 0);
}

TEST(NodeLoadStore, KeysAndLabelsOfANodeInListOrder) {
    CNodeLoadData store;
    Fill(store, {{2, 511}, {1, 101}, {2, 103}, {2, 407}});
    int keys[4] = {};
    // Room for all four records of the store, an upper bound for what one node can return.
    char labels[4 * results::kLoadLabelSlot] = {};
    int count = 0;
    store.ListNodeLoadKeys(2, count, keys, labels);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<int>(keys, keys + 3), (std::vector<int>{511, 103, 407}));
    EXPECT_STREQ(labels, "  QX吊车标准荷载4");
    // Key 103 has no label, but its slot is still used, so key i and slot i stay in step.
    EXPECT_STREQ(labels + results::kLoadLabelSlot, "");
    EXPECT_STREQ(labels + std::ptrdiff_t{2} * results::kLoadLabelSlot, "  QOL竖向地震标准荷载");
}

TEST(NodeLoadStore, ApplicableFormulasAndTheirAccessors) {
    CNodeLoadData store;
    AddFormula(store, "QOL基本组合:1.35*恒", 1, 1);
    AddFormula(store, "QOL标准组合:1.00*恒", 0, 1);
    AddFormula(store, "QX基本组合:1.20*恒", 1, 0);
    AddFormula(store, "WY基本组合:1.20*恒", 1, 1);
    // The list becomes the formula indices 0, 2 and 3. The second formula is marked but not
    // applicable, so it is left out.
    store.RebuildApplicableList();
    ASSERT_EQ(store.GetApplicableCount(), 3);
    EXPECT_EQ(store.GetApplicableIndex(2), 2);
    EXPECT_EQ(store.GetApplicableText(3), "WY基本组合:1.20*恒");
    int positions[3] = {};
    // The results are positions in the applicable list, counted from 1, not formula indices: the
    // marked formulas 0 and 3 stand at positions 1 and 3.
    ASSERT_EQ(store.GetMarkedPositions(positions), 2);
    EXPECT_EQ(positions[0], 1);
    EXPECT_EQ(positions[1], 3);
    for (int i : {0, 4, -1}) {
        // An index of 0 is also the correct answer for position 1 here, so a zero alone does not
        // show that a position was out of range.
        EXPECT_EQ(store.GetApplicableIndex(i), 0) << i;
        EXPECT_EQ(store.GetApplicableText(i), "") << i;
    }
}

TEST(NodeLoadStore, TheApplicableListHoldsAThousand) {
    CNodeLoadData store;
    // Three more than the list can hold. The first thousand are kept in order, so position 1000
    // gives formula 999 and the rest are left out.
    for (int f = 0; f < 1003; ++f)
        AddFormula(store, "x", 1, 0);
    store.RebuildApplicableList();
    EXPECT_EQ(store.GetApplicableCount(), results::kMaxApplicable);
    EXPECT_EQ(store.GetApplicableIndex(1000), 999);
}

TEST(NodeLoadStore, DesignLoadEvaluatesTheIthApplicableFormulaAtAnyNode) {
    CNodeLoadData store;
    // This one is not applicable; if it were counted, position 1 would multiply by 5 instead of 2.
    AddFormula(store, "QOL基本组合:5.00*恒", 0, 0);
    AddFormula(store, "QOL基本组合:2.00*恒", 1, 0);
    AddFormula(store, "QOL基本组合:3.00*恒", 1, 0);
    store.RebuildApplicableList();
    ASSERT_EQ(store.GetApplicableCount(), 2);

    NodeLoadValues v;
    // No load at all: zeros.
    v.SetAll(9.0F);
    // Position 1 is valid, so the zeros come from the missing load and not from the formula
    // lookup.
    store.GetDesignLoad(3, 1, v);
    EXPECT_TRUE(v.AllEqual(0.0F));

    // Node 3 lies below the first record's node 7 on the unsorted list, and has a load: its dead
    // load 1 (the second stored component) under the first applicable formula gives 2.00 x 1, at
    // node 7 under the second 3.00 x 1.
    Fill(store, {{7, 401}, {3, 401}});
    // Node 3 now has a load, so these zeros come from the position alone: two formulas are
    // applicable, and 0, 3 and -1 are outside 1 to 2.
    for (int i : {0, 3, -1}) {
        v.SetAll(9.0F);
        store.GetDesignLoad(3, i, v);
        EXPECT_TRUE(v.AllEqual(0.0F)) << i;
    }
    store.GetDesignLoad(3, 1, v);
    EXPECT_EQ(Values(v), (std::vector<float>{0, 2, 0, 0, 0}));
    store.GetDesignLoad(7, 2, v);
    EXPECT_EQ(Values(v), (std::vector<float>{0, 3, 0, 0, 0}));
}

TEST(CombFactors, DefaultsThroughBothExchanges) {
    // Fourteen floats and one int of four bytes each, with no padding between them.
    static_assert(sizeof(CombFactorsRecord) == 60);
    const CombFactorsRecord& d = results::kDefaultCombFactors;

    // The record the module starts with, out in the order of positions 1-7, 10-13, 8, 9, 14, 15.
    float out[15] = {};
    results::GetCombFactors(CombFactors, out);
    // Slots 8 to 11 come from stored positions 10 to 13, and slots 12 and 13 from positions 8 and
    // 9, so the 0.7 and 0.0 near the end are stored factors 8 and 9.
    const float expected[15] = {1.35F, 1.2F, 1.0F, 1.4F, 0.7F, 0.5F, 0.6F, 0.5F,
                                1.3F,  0.5F, 0.2F, 0.7F, 0.0F, 1.0F, 1.0F};
    EXPECT_EQ(std::vector<float>(out, out + 15), std::vector<float>(expected, expected + 15));
    EXPECT_EQ(CombFactors.factor15, 1);

    // In: slot k + 1 of the caller's record lands at the stored position of the order.
    float in[15];
    for (int k = 0; k < 15; ++k)
        in[k] = static_cast<float>(k + 1);
    // Factor 15 is stored as an int, so the fraction is cut off and 42 remains.
    in[14] = 42.9F;
    CombFactorsRecord r = d;
    ASSERT_TRUE(results::SetCombFactors(in, r));
    // Reading the order backwards: stored position 8 takes the caller's slot 12, and position 10
    // takes slot 8.
    const float stored[14] = {1, 2, 3, 4, 5, 6, 7, 12, 13, 8, 9, 10, 11, 14};
    EXPECT_EQ(std::vector<float>(r.factor, r.factor + 14), std::vector<float>(stored, stored + 14));
    EXPECT_EQ(r.factor15, 42);

    // And back out in the caller's order.
    results::GetCombFactors(r, out);
    // The fraction was lost on the way in, so the round trip can only give back 42.
    in[14] = 42.0F;
    EXPECT_EQ(std::vector<float>(out, out + 15), std::vector<float>(in, in + 15));
}

TEST(CombFactors, Factor15OutsideTheIntegersIsRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    // Floats near 2^31 are far apart: 2147483520 is the largest one below it and is accepted,
    // while 2^31 itself no longer fits an int. On the negative side -2^31 fits exactly and the
    // next float down does not. Converting a NaN or an out-of-range float to int is undefined in
    // C++, so the check has to come before the cast.
    const struct {
        float value;
        bool accepted;
        int stored;
    } cases[] = {
        {std::nanf(""), false, 7},
        {inf, false, 7},
        {-inf, false, 7},
        {2147483648.0F, false, 7},
        {-2147483904.0F, false, 7},
        {3.0e9F, false, 7},
        {2147483520.0F, true, 2147483520},
        {-2147483648.0F, true, std::numeric_limits<int>::min()},
        {-2.7F, true, -2},
        {0.5F, true, 0},
    };
    for (const auto& c : cases) {
        CombFactorsRecord r = results::kDefaultCombFactors;
        // The 7 marks a refusal: a rejected value must leave the stored factor 15 as it was.
        r.factor15 = 7;
        float in[15];
        results::GetCombFactors(r, in);
        in[0] = 2.5F;
        in[14] = c.value;
        EXPECT_EQ(results::SetCombFactors(in, r), c.accepted) << c.value;
        EXPECT_EQ(r.factor15, c.stored) << c.value;
        // A false result does not mean an unchanged record: the first factor is already 2.5 in the
        // refused cases too, so a caller that needs all or nothing must keep a copy.
        EXPECT_EQ(r.factor[0], 2.5F) << c.value; // the other factors are taken
    }
}
