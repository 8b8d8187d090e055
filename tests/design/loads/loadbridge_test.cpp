// The load bridge: every routine reaches its store with its arguments, indexes outside the lists
// give zeros, texts are cut to the caller's field, the keyed records and the column caps.
#include "design/loads/loadbridge.h"

#include "model/stores/colcapstore.h"
#include "model/stores/gridsegstore.h"
#include "results/loads/keyedrecords.h"
#include "results/loads/lineloads.h"
#include "results/loads/nodeloads.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bridge works on global stores that outlive a test, so loads, formulas and their lists are
// emptied before and after each one. Grid segments and column caps are removed only afterwards,
// the caps by the ids a test has listed in capIds_.
class LoadBridge : public ::testing::Test {
protected:
    void SetUp() override { Empty(); }
    void TearDown() override {
        // Only the test that wants records left at program end sets this flag; its segments and
        // caps are still removed.
        if (!keepAtExit_)
            Empty();
        // Positions count from 1 and the rest move up, so removing the first until none is left
        // empties the store.
        while (g_GridSegmentStore.Count() > 0)
            g_GridSegmentStore.Remove(1);
        for (int id : capIds_)
            g_ColCapStore.DeleteCap(id);
    }
    // The lists are derived from loads and formulas, so they are rebuilt last, when both are gone.
    // An argument of 0 clears all loads; 1 clears only some, as the renumbering test shows.
    static void Empty() {
        DELNODELOADDATA(0);
        DELLINELOADDATA(0);
        g_NodeLoadData.ClearFormulas();
        g_NodeLoadData.RebuildApplicableList();
        g_NodeLoadData.RebuildKeyList(g_LineLoadData);
    }
    // Formulas appended with their flags; the applicable list rebuilt.
    static void Formulas(const std::vector<std::pair<const char*, std::pair<int, int>>>& list) {
        // The pair is applicable, then marked. Setting the flags by hand lets a test choose them
        // without loads or a formula file, which CHOICECOMFORMULA would need to work them out.
        for (const auto& [text, flags] : list) {
            auto f = std::make_unique<CComFormula>();
            f->formulaText = text;
            f->applicable = flags.first;
            f->marked = flags.second;
            g_NodeLoadData.AppendFormula(std::move(f));
        }
        g_NodeLoadData.RebuildApplicableList();
    }

    std::vector<int> capIds_;
    bool keepAtExit_ = false;
};

std::vector<float> Floats(const float* v, int n) {
    return {v, v + n};
}

// A record's key is source x 100 + kind, so source 4 with kind 1 is 401. Updating stores the
// values, while adding to a node that already has the key sums them.
TEST_F(LoadBridge, NodeLoadsStoredAddedFoundAndDeleted) {
    UPDATALOADSDATA(4, 1, 1, 2, 3, 4, 5, 7);
    ADDLOADSDATA(4, 2, 5, 0, 0, 0, 0, 3);
    ADDLOADSDATA(4, 2, 3, 0, 0, 0, 0, 3);
    ADDLOADSDATA(1, 1, 2, 0, 0, 0, 0, 7);
    // Four calls but three records: the two loads with key 402 at node 3 merged into 5 + 3 = 8.
    EXPECT_EQ(NUMBEROFTYPENODELOAD(), 3);
    EXPECT_EQ(IFHAVEAPPNODELOAD(), 1);

    float v[5] = {};
    GETLOADDATABYNODENUMANDTYPE(7, 401, v);
    // Values come back in another order than they went in: the third argument's value stands
    // first, then the first and second.
    EXPECT_EQ(Floats(v, 5), (std::vector<float>{3, 1, 2, 4, 5}));
    GETLOADDATABYNODENUMANDTYPE(3, 402, v);
    EXPECT_EQ(Floats(v, 5), (std::vector<float>{0, 8, 0, 0, 0}));

    int first = -1, count = -1;
    // The answer is one unbroken run of records. Before sorting, node 3's record lies between the
    // two of node 7, so the run from index 0 has length 1; afterwards node 7 holds indexes 1 and
    // 2.
    GETLOADNUMBYNODENUM(7, first, count);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(count, 1);
    SORTLOADDATA();
    GETLOADNUMBYNODENUM(7, first, count);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 2);

    int key = 0;
    // This routine counts from 0 and the next from 1, so the same 2 reaches key 401 here and key
    // 101 there.
    GETLOADDATABYNUM(2, key, v);
    EXPECT_EQ(key, 401);
    int node = 0;
    GETONETYPENODELOAD(2, v, node, key);
    EXPECT_EQ(node, 7);
    EXPECT_EQ(key, 101);
    EXPECT_EQ(v[1], 2.0F);

    DELLOADDATABYNODENUMANDTYPE(1, 1, 7);
    EXPECT_EQ(IFHAVEAPPNODELOAD(), 0);
    DELLOADDATABYNODENUM(7);
    EXPECT_EQ(NUMBEROFTYPENODELOAD(), 1);
    // Updating with all values zero removes the record rather than storing zeros.
    UPDATALOADSDATA(4, 2, 0, 0, 0, 0, 0, 3);
    EXPECT_EQ(NUMBEROFTYPENODELOAD(), 0);
}

TEST_F(LoadBridge, ClearingAndRenumberingNodeLoads) {
    for (int key : {101, 102, 150, 201})
        UPDATALOADSDATA(key / 100, key % 100, 1, 0, 0, 0, 0, 1);
    DELNODELOADDATA(1);
    EXPECT_EQ(NUMBEROFTYPENODELOAD(), 2);
    UPDATALOADSDATA(1, 2, 1, 0, 0, 0, 0, 2);
    // Entry n - 1 is the new number of node n: node 2 becomes 5, and node 1, mapped to 0, loses
    // its records.
    const int map[] = {0, 5, 6};
    EXCHANGEADDNODELOAD(map, 3);
    int node = 0, key = 0;
    float v[5];
    GETONETYPENODELOAD(1, v, node, key);
    EXPECT_EQ(node, 5);
    EXPECT_EQ(key, 102);
    EXPECT_EQ(NUMBEROFTYPENODELOAD(), 1);
}

// Each store holds one record, so the first index past the end is tried too: 1 where counting
// starts at 0, and 2 where it starts at 1. Outputs begin at 9 to show that zeros are really
// written.
TEST_F(LoadBridge, IndexesOutsideTheListsGiveZeros) {
    UPDATALOADSDATA(4, 1, 1, 1, 1, 1, 1, 7);
    ADDLINELOADSDATA(4, 1, 1, 1, 1, 2);
    Formulas({{"QOL基本组合:1.35*恒", {1, 1}}});

    for (int index : {-1, 1, 50}) {
        float v[5] = {9, 9, 9, 9, 9};
        int key = 9;
        GETLOADDATABYNUM(index, key, v);
        EXPECT_EQ(key, 0) << index;
        EXPECT_EQ(Floats(v, 5), std::vector<float>(5, 0.0F)) << index;
        float w[3] = {9, 9, 9};
        key = 9;
        GETLINELOADDATABYNUM(index, key, w);
        EXPECT_EQ(key, 0) << index;
        EXPECT_EQ(Floats(w, 3), std::vector<float>(3, 0.0F)) << index;
    }
    for (int i : {0, 2, -5}) {
        float v[5] = {9, 9, 9, 9, 9};
        int node = 9, key = 9;
        GETONETYPENODELOAD(i, v, node, key);
        EXPECT_EQ(node + key, 0) << i;
        EXPECT_EQ(Floats(v, 5), std::vector<float>(5, 0.0F)) << i;
        float w[3] = {9, 9, 9};
        node = 9;
        key = 9;
        GETONETYPELINELOAD(i, w, node, key);
        EXPECT_EQ(node + key, 0) << i;
        EXPECT_EQ(Floats(w, 3), std::vector<float>(3, 0.0F)) << i;
        EXPECT_EQ(IGETTYPENODELOADGROP(i), 0) << i;
        EXPECT_EQ(IGETFORMULANUMINFACT(i), 0) << i;
        char text[8] = "xxxxxxx";
        GETSELECTEDCOMFORMULA(i, text, 8);
        EXPECT_STREQ(text, "") << i;
    }
    // Loads are present, but the key list was last rebuilt before they were added, so it is still
    // empty.
    EXPECT_EQ(IGETTYPENODELOADGROPNUM(), 0);
}

// The formula with factor 5.00 is not applicable and must be skipped: an index counts applicable
// formulas, so 1 reaches the factor 2.00.
TEST_F(LoadBridge, DesignLoadsZerosForINotAboveZeroAndTheIthFormulaOtherwise) {
    UPDATALOADSDATA(4, 1, 1, 1, 1, 1, 1, 7);
    ADDLINELOADSDATA(4, 1, 1, 1, 1, 2);
    Formulas({{"QOL基本组合:5.00*恒", {0, 0}},
              {"QOL基本组合:2.00*恒", {1, 0}},
              {"QOL基本组合:3.00*恒", {1, 0}}});
    ASSERT_EQ(NLOAD(), 2);

    // The i-th applicable formula times the dead load 1: list index 1 gives 2, index 2 gives 3;
    // the line load's third value stays 0.
    const struct {
        int i;
        float factor;
    } cases[] = {{0, 0}, {-1, 0}, {3, 0}, {1, 2}, {2, 3}};
    for (const auto& c : cases) {
        float v[5] = {9, 9, 9, 9, 9};
        GETDHZ(7, c.i, v);
        EXPECT_EQ(Floats(v, 5), std::vector<float>(5, c.factor)) << c.i;
        float w[3] = {9, 9, 9};
        GETXHZ(2, c.i, w);
        EXPECT_EQ(Floats(w, 3), (std::vector<float>{c.factor, c.factor, 0})) << c.i;
    }
    float v[5];
    // The two routines with longer names must agree with the short ones for the same node or line
    // and index.
    GETDESIGNLOADDATA(7, 2, v);
    EXPECT_EQ(Floats(v, 5), std::vector<float>(5, 3.0F));
    GETDESIGNLINELOADDATA(2, 1, v);
    EXPECT_EQ(Floats(v, 3), (std::vector<float>{2, 2, 0}));
}

TEST_F(LoadBridge, FormulaRoutines) {
    Formulas({{"QOL基本组合:1.35*恒", {1, 1}},
              {"QX标准组合:1.00*恒", {0, 1}},
              {"QX基本组合:1.20*恒", {1, 0}},
              {"WY基本组合:1.20*恒", {1, 1}}});
    int count = -1;
    GETSELECTEDCOMFORMULATOTALNUM(count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(NLOAD(), count);
    // The argument counts applicable formulas from 1, but the answer is a position in the whole
    // list from 0: the third applicable one is the WY formula at 3.
    EXPECT_EQ(IGETFORMULANUMINFACT(3), 3);

    int positions[3] = {};
    // Only formulas both applicable and marked are listed, by their place among the applicable
    // ones: QOL is 1 and WY is 3. The QX standard formula is marked but not applicable, so it is
    // left out.
    GETEFLOADLIST(count, positions);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(positions[0], 1);
    EXPECT_EQ(positions[1], 3);

    // The project's formula file of the current folder is read; the choice rebuilds the key list
    // and finds the QX formulas of dead and wind x (kind 3) load applicable.
    const TempFolder here(TempFolder::Cwd::ENTER);
    // The leading * marks a formula. Reading the file replaces the four formulas above, as the
    // positions 1 and 2 found below show.
    here.Write("ComFml.zq", "QX基本组合:1.20*恒+1.40*活\r\n*QX基本组合:1.20*恒+1.40*风x\r\n"
                            "QX基本组合:1.20*恒+1.40*风y\r\n");
    UPDATALOADSDATA(5, 3, 1, 0, 0, 0, 0, 4);
    UPDATALOADSDATA(5, 1, 1, 0, 0, 0, 0, 4);
    ADDLINELOADSDATA(1, 1, 1, 0, 0, 2);
    READCOMFORMULAFILE();
    // The choice depends on both the loads and the formulas, so it has to follow them. Its key
    // list merges node and line loads: 101 comes from the line load, 501 and 503 from the node.
    CHOICECOMFORMULA();
    ASSERT_EQ(IGETTYPENODELOADGROPNUM(), 3);
    EXPECT_EQ(IGETTYPENODELOADGROP(1), 101);
    EXPECT_EQ(IGETTYPENODELOADGROP(2), 501);
    EXPECT_EQ(IGETTYPENODELOADGROP(3), 503);
    ASSERT_EQ(NLOAD(), 2);
    // The live load formula at position 0 drops out for want of a live load; the two wind formulas
    // stay.
    EXPECT_EQ(IGETFORMULANUMINFACT(1), 1);
    EXPECT_EQ(IGETFORMULANUMINFACT(2), 2);
    char text[16];
    GETBRIEFCOMFORMULA(1, text, 16);
    EXPECT_STREQ(text, "QX基本:恒+风x");
    GETEFLOADLIST(count, positions);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(positions[0], 1);
    // 1.20 x dead 1 + 1.40 x wind x 1, in the second stored component.
    float v[5] = {};
    GETDESIGNLOADDATA(4, 1, v);
    EXPECT_FLOAT_EQ(v[1], 1.2F + 1.4F);
}

// The field length includes the closing null and a Chinese character takes two bytes: a field of 7
// holds six bytes, "QX" and two characters. A field of 6 has room for five, so the half character
// is dropped.
TEST_F(LoadBridge, FormulaTextsAreCutToTheCallersField) {
    Formulas({{"QX基本组合:1.20*恒", {1, 0}}});
    const std::string whole = "QX基本组合:1.20*恒";
    const struct {
        int field;
        std::string expected;
    } cases[] = {{40, whole},
                 {static_cast<int>(whole.size()) + 1, whole},
                 {7, "QX基本"},
                 // A field of 8 holds "QX基本" and half of "组": the half is left out.
                 {8, "QX基本"},
                 {6, "QX基"},
                 {4, "QX"},
                 {1, ""}};
    for (const auto& c : cases) {
        char text[48];
        std::memset(text, '#', sizeof text);
        GETSELECTEDCOMFORMULA(1, text, c.field);
        EXPECT_EQ(std::string(text), c.expected) << c.field;
        EXPECT_EQ(text[c.field], '#') << c.field; // nothing written past the field
    }
    char untouched[4] = {'#', '#', '#', '#'};
    // With a length of 0 there is no room even for the closing null, so nothing may be written.
    GETSELECTEDCOMFORMULA(1, untouched, 0);
    EXPECT_EQ(untouched[0], '#');
}

// Line loads use the same keys as node loads but hold three values, returned in the order given.
TEST_F(LoadBridge, LineLoadsSetFoundAndRenumbered) {
    ADDLINELOADSDATA(1, 1, 4, 0, 0, 1);
    ADDLINELOADSDATA(1, 2, 4, 0, 0, 1);
    ADDLINELOADSDATA(2, 1, 4, 0, 0, 1);
    ADDLINELOADSDATA(1, 1, 6, 0, 9, 2);
    EXPECT_EQ(NUMBEROFTYPELINELOAD(), 4);
    EXPECT_EQ(IFHAVEAPPLINELOAD(), 1);
    float v[3] = {};
    GETLINELOADDATA(2, 101, v);
    EXPECT_EQ(Floats(v, 3), (std::vector<float>{6, 0, 9}));

    DELLINELOADBYWAGNUMANDTYPE(2, 1, 1);
    DELLINELOADDATA(1);
    EXPECT_EQ(NUMBEROFTYPELINELOAD(), 3);
    const int map[] = {4, 0};
    EXCHANGEADDLINELOAD(map, 2);
    EXPECT_EQ(NUMBEROFTYPELINELOAD(), 1);
    ADDLINELOADSDATA(4, 1, 1, 0, 0, 2);
    SORTLINELOADDATA();
    int first = -1, count = -1;
    GETLINELOADNUMBYMESHNUM(4, first, count);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 1);
    int number = 0, key = 0;
    GETONETYPELINELOAD(2, v, number, key);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(key, 101);
    EXPECT_EQ(v[0], 4.0F);
}

// A load's line number is the place of a segment, from 1. Number 2 is the segment between nodes 2
// and 3, so just these answer 1; the numbers 0 and 4 match none of the three segments.
TEST_F(LoadBridge, LoadAroundANodeReadsTheGridSegments) {
    for (const model::GridSeg& s :
         {model::GridSeg{1, 2, 1}, model::GridSeg{2, 3, 1}, model::GridSeg{5, 6, 2}})
        g_GridSegmentStore.Add(s);
    ADDLINELOADSDATA(4, 1, 1, 0, 0, 2);
    ADDLINELOADSDATA(4, 1, 1, 0, 0, 0);
    ADDLINELOADSDATA(4, 1, 1, 0, 0, 4);
    const struct { int node, answer; } cases[] = {{2, 1}, {3, 1}, {1, 0}, {5, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(IHAVENETLOADAROUNDNODE(c.node), c.answer) << c.node;
}

TEST_F(LoadBridge, KeyedRecords) {
    // A key no record holds yet: the store keeps its records for the module's lifetime, and an
    // earlier run of this test in the same process left one under the key it used.
    int key = 7;
    for (CDjRecordStore::Record held{}; g_DjRecordStore.GetRecord(key, held.data());)
        ++key;
    int words[9];
    for (int k = 0; k < 9; ++k)
        words[k] = k + 1;
    // The store may already hold records of earlier runs, so counts are compared with this one.
    // Setting the same key twice must replace the nine words and add a single record.
    const int count = g_DjRecordStore.Count();
    SETDJCS(key, words);
    for (int k = 0; k < 9; ++k)
        words[k] = k + 11;
    SETDJCS(key, words);
    EXPECT_EQ(g_DjRecordStore.Count(), count + 1);
    int out[9] = {};
    GETDJCS(key, out);
    EXPECT_EQ(std::vector<int>(out, out + 9),
              (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));

    // An absent key: nine zeros, and nothing added.
    GETDJCS(-70, out);
    EXPECT_EQ(std::vector<int>(out, out + 9), std::vector<int>(9, 0));
    EXPECT_EQ(g_DjRecordStore.Count(), count + 1);
}

TEST_F(LoadBridge, ColumnCapsIndexedByColumn) {
    // The ids are listed before the caps are added, so TearDown removes them even when a check
    // fails.
    capIds_ = {9101, 9102, 9103};
    // Caps may already be in the store, so expected positions are relative to this count.
    const int first = g_ColCapStore.CapCount();
    g_ColCapStore.AddCap({9101, 3, 0, 0.0F});
    g_ColCapStore.AddCap({9102, 1, 0, 0.0F});
    g_ColCapStore.AddCap({9103, 3, 0, 0.0F});
    int idx[4] = {7, 7, 7, 7};
    COUNTCOLCAPIPBYCOL(1, 4, idx);
    // Entry c - 1 belongs to column c, and -1 means no cap. Column 3 has two: a first argument of
    // 1 gives the later, first + 2, and 2 gives the earlier, first.
    EXPECT_EQ(std::vector<int>(idx, idx + 4), (std::vector<int>{first + 1, -1, first + 2, -1}));
    COUNTCOLCAPIPBYCOL(2, 3, idx);
    EXPECT_EQ(idx[2], first);
}

// The stores hold records of every kind when the test program ends, as they do when the module
// is unloaded: the sanitizer build reports any record their destruction leaves behind. (The last
// test of the program, so that no other empties them.)
TEST_F(LoadBridge, StoresHoldRecordsAtUnload) {
    keepAtExit_ = true;
    {
        // These local stores are destroyed at the closing brace while still holding records, so
        // their destructors are tried here as well as at program end.
        CNodeLoadData nodes;
        CLineLoadData lines;
        CDjRecordStore records;
        nodes.AddLoad(4, 1, 1, 0, 0, 0, 0, 1);
        nodes.AppendFormula(std::make_unique<CComFormula>());
        lines.SetLoad(4, 1, 1, 0, 0, 1);
        const int words[9] = {1};
        records.SetRecord(3, words);
    }
    const int words[9] = {1, 2, 3};
    SETDJCS(1234, words);
    ADDLOADSDATA(4, 1, 1, 0, 0, 0, 0, 1);
    ADDLINELOADSDATA(4, 1, 1, 0, 0, 1);
    g_NodeLoadData.AppendFormula(std::make_unique<CComFormula>());
    // SetUp emptied both load stores, so the total is one node load and one line load; the formula
    // and the keyed record are not counted.
    EXPECT_EQ(NUMBEROFTYPENODELOAD() + NUMBEROFTYPELINELOAD(), 2);
}

} // namespace
