// The column-cap store through its entries: caps and types, lookups by id and by column, cap
// outlines and elevations in each mode, and the type operations of the store itself.
#include "model/stores/colcapstore.h"

#include "cadhost/cfghost.h"
#include "hostguard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the rectangle the store asks for and answers five numbered points.
class ArcPointsHost final : public CCfgHost {
public:
    // Holds values, not references: the host receives its arguments by reference, and the checks
    // read them after the call has ended.
    struct Call {
        float x, y, width, depth, rotation;
        int n;
    };
    std::vector<Call> calls;
    void ArcPoints(const float& x, const float& y, const float& width, const float& depth,
                   const float& rotation, const int& n, float* px, float* py) override {
        calls.push_back({x, y, width, depth, rotation, n});
        // Point k is (10 + k, 20 + k), so the fifth of five points is (14, 24), the pair the
        // outline test looks for.
        for (int k = 0; k < n; ++k) {
            px[k] = 10.0F + static_cast<float>(k);
            py[k] = 20.0F + static_cast<float>(k);
        }
    }
};

// Column 4 stands at (1000, 2000), 400 x 500, turned by 0.5 rad; "no column" answers (7, 8).
void ColumnBox(int column, float& x, float& y, float& w, float& h, float& rotation) {
    if (column == 4) {
        x = 1000.0F, y = 2000.0F, w = 400.0F, h = 500.0F, rotation = 0.5F;
    } else {
        x = 7.0F, y = 8.0F, w = 0.0F, h = 0.0F, rotation = 0.0F;
    }
}

// Empties a store through its own delete calls. Caps go first, then types from position 0. Each
// pass must shorten its list, otherwise the loop would not end.
void Clear(CColCapStore& store) {
    while (store.CapCount() > 0)
        store.DeleteCap(store.Cap(0).id);
    while (store.TypeCount() > 0)
        store.DeleteType(0);
}

class ColCapStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The upper-case entries work on this one global store, so what an earlier test left would
        // shift the positions and counts that the tests expect.
        Clear(g_ColCapStore);
        g_ColCapStore.SetColumnBox(ColumnBox);
        g_ColCapStore.SetElevationTable(nullptr);
    }
    void TearDown() override {
        Clear(g_ColCapStore);
        // The column function and the elevation table belong to the tests, so the global store
        // gives both up here. The table in the fill test is a local array of that test.
        g_ColCapStore.SetColumnBox(nullptr);
        g_ColCapStore.SetElevationTable(nullptr);
    }

    // Adds a type and a cap of it on column 4; answers the cap's position.
    static int CapWithType(int a, int b, int c, int d, float value = 1.5F) {
        ADDCOLCAPTYPE(a, b, c, d);
        // A cleared store gives id 100, which the by-id checks rely on. The id sits in a variable
        // because ADDCOLCAP overwrites it with the new cap's position, and that position is what
        // gets returned.
        int id = 100 + GETCOLCAPNUM();
        ADDCOLCAP(id, 4, GETCOLCAPTYPENUM() - 1, value);
        return id;
    }

    // Declared before the guard that points to it: members are destroyed in reverse order, so the
    // guard ends while the host still exists.
    ArcPointsHost host_;
    ScopedHost useHost_{&host_};
};

// One type (a, b, c, d) read in one mode, with the outline expected for a cap on column 4. For a
// round outline only the width is compared, and depth stays 0.
struct PolyCase {
    int a, b, c, d;
    int mode;
    int kind;
    float width, depth; // the rectangle asked of the host, or x(2) of a round outline
};

} // namespace

TEST_F(ColCapStoreTest, OutlineFollowsTheTypeOrTheColumnByMode) {
    const PolyCase cases[] = {
        // A type without width: round, of the type's size in modes 1 and 2 and when c = d.
        {0, 600, 0, 0, 1, model::kCapRound, 600.0F, 0.0F},
        {0, 600, 0, 0, 3, model::kCapRound, 600.0F, 0.0F},
        // c differs from d: mode 3 takes the column's sizes, the larger as the round size.
        {0, 0, 300, 100, 3, model::kCapRound, 500.0F, 0.0F},
        {0, 0, 300, 100, 1, model::kCapRound, 0.0F, 0.0F},
        // Modes other than 1 to 3 keep the column's sizes.
        {0, 0, 300, 100, 0, model::kCapRound, 500.0F, 0.0F},
        // Both plan sizes: a turned rectangle of the type's size, or of the column's in mode 3.
        {800, 900, 300, 100, 1, model::kCapRect, 800.0F, 900.0F},
        {800, 900, 300, 100, 2, model::kCapRect, 800.0F, 900.0F},
        {800, 900, 300, 100, 3, model::kCapRect, 400.0F, 500.0F},
        {800, 900, 200, 200, 3, model::kCapRect, 800.0F, 900.0F},
        {800, 900, 300, 100, 0, model::kCapRect, 400.0F, 500.0F},
    };
    for (const PolyCase& t : cases) {
        SCOPED_TRACE(testing::Message() << "type (" << t.a << ", " << t.b << ", " << t.c << ", "
                                        << t.d << ") mode " << t.mode);
        // Without this the cap of the first case would stay at position 0, and each later case
        // would read that one instead of its own.
        Clear(g_ColCapStore);
        host_.calls.clear();
        CapWithType(t.a, t.b, t.c, t.d);
        float x[model::kCapOutlinePoints] = {};
        float y[model::kCapOutlinePoints] = {};
        int kind = -1;
        GETCOLCAPPOLY(0, t.mode, kind, x, y);
        EXPECT_EQ(kind, t.kind);
        if (t.kind == model::kCapRound) {
            // A round outline is made without asking the host for points: x[0] and y[0] hold the
            // centre and x[1] the size.
            EXPECT_TRUE(host_.calls.empty());
            EXPECT_EQ(x[0], 1000.0F);
            EXPECT_EQ(x[1], t.width);
            EXPECT_EQ(y[0], 2000.0F);
        } else {
            // Stops the test when the count is wrong, because the next line takes a reference to
            // the first recorded call.
            ASSERT_EQ(host_.calls.size(), 1U);
            const ArcPointsHost::Call& c = host_.calls[0];
            EXPECT_EQ(c.x, 1000.0F);
            EXPECT_EQ(c.y, 2000.0F);
            EXPECT_EQ(c.width, t.width);
            EXPECT_EQ(c.depth, t.depth);
            EXPECT_EQ(c.rotation, 0.5F);
            EXPECT_EQ(c.n, 5);
            // The last of the host's five points arrives unchanged in the caller's arrays: 10 + 4
            // and 20 + 4.
            EXPECT_EQ(x[4], 14.0F);
            EXPECT_EQ(y[4], 24.0F);
        }
    }
}

TEST_F(ColCapStoreTest, ElevationAddsWordDInMode2AndWordCInMode3) {
    CapWithType(800, 900, 300, 100, -1.5F);
    // The cap's value is -1.5, c is 300 and d is 100. Mode 2 gives -1.5 + 100 = 98.5 and mode 3
    // gives -1.5 + 300 = 298.5, while modes 1 and 0 return the value as it is.
    const std::pair<int, float> cases[] = {{1, -1.5F}, {2, 98.5F}, {3, 298.5F}, {0, -1.5F}};
    for (auto [mode, elevation] : cases) {
        float e = -99.0F;
        GETCOLCAPELV(0, mode, e);
        EXPECT_EQ(e, elevation) << "mode " << mode;
        GETCOLCAPELVBYID(100, mode, e);
        EXPECT_EQ(e, elevation) << "mode " << mode;
    }
}

TEST_F(ColCapStoreTest, NoCapGivesNoOutlineAndZeroElevation) {
    CapWithType(800, 900, 300, 100);
    float x[model::kCapOutlinePoints] = {};
    float y[model::kCapOutlinePoints] = {};
    float e = -99.0F;
    int kind = -1;
    // The store holds one cap, at position 0, so these lie before the list, just past its end and
    // well beyond it.
    for (int position : {-1, 1, 7}) {
        GETCOLCAPPOLY(position, 1, kind, x, y);
        EXPECT_EQ(kind, model::kCapNoOutline) << position;
        // Set again for each position, so that the 0 expected below must have been written by this
        // very call.
        e = -99.0F;
        GETCOLCAPELV(position, 2, e);
        EXPECT_EQ(e, 0.0F) << position;
    }
    GETCOLCAPPOLYBYID(55, 1, kind, x, y);
    EXPECT_EQ(kind, model::kCapNoOutline);
    GETCOLCAPELVBYID(55, 2, e);
    EXPECT_EQ(e, 0.0F);
    // Starts at 0, a valid type position, so an entry that wrote nothing for an unknown id would
    // fail the check for -1.
    int type = 0;
    GETCOLCAPTYPEBYID(55, type);
    EXPECT_EQ(type, -1);
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(ColCapStoreTest, CapWithoutColumnStartsFromTheAnswerForNoColumn) {
    ADDCOLCAPTYPE(0, 600, 0, 0);
    int id = 5;
    // Column 0 takes the second branch of ColumnBox. The cap still gets an outline, centred on (7,
    // 8), and its size comes from the type.
    ADDCOLCAP(id, 0, 0, 0.0F);
    float x[model::kCapOutlinePoints] = {};
    float y[model::kCapOutlinePoints] = {};
    int kind = -1;
    GETCOLCAPPOLYBYID(5, 1, kind, x, y);
    EXPECT_EQ(kind, model::kCapRound);
    EXPECT_EQ(x[0], 7.0F);
    EXPECT_EQ(y[0], 8.0F);
}

TEST_F(ColCapStoreTest, WithoutColumnGeometryNoCapHasAnOutline) {
    CapWithType(800, 900, 300, 100);
    // The type has both plan sizes and would give a rectangle, so the missing outline comes from
    // the removed column function alone.
    g_ColCapStore.SetColumnBox(nullptr);
    float x[model::kCapOutlinePoints] = {};
    float y[model::kCapOutlinePoints] = {};
    int kind = -1;
    GETCOLCAPPOLY(0, 1, kind, x, y);
    EXPECT_EQ(kind, model::kCapNoOutline);
}

TEST_F(ColCapStoreTest, CapsAreAddedSetAndDeletedById) {
    ADDCOLCAPTYPE(1, 2, 3, 4);
    ADDCOLCAPTYPE(5, 6, 7, 8);
    int id = 31;
    ADDCOLCAP(id, 4, 0, 1.0F);
    EXPECT_EQ(id, 0);
    id = 32;
    ADDCOLCAP(id, 6, 1, 2.0F);
    EXPECT_EQ(id, 1);

    // An existing id with another column changes only the type and the value.
    EXPECT_EQ(SETCOLCAPDATA(32, 9, 3.5F, 0), 1);
    int capId = 0, column = 0, type = 0;
    float value = 0.0F;
    // The last argument is the number that the first position carries: 2 counted from 1 is the
    // second cap, id 32. Its column is still 6, not the 9 passed above.
    GETCOLCAPDATA(2, capId, column, type, value, 1);
    EXPECT_EQ(capId, 32);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(value, 3.5F);

    // A new id appends a cap.
    EXPECT_EQ(SETCOLCAPDATA(33, 9, 4.5F, 1), 2);
    EXPECT_EQ(GETCOLCAPNUM(), 3);
    GETCOLCAPTYPEBYID(33, type);
    EXPECT_EQ(type, 1);

    DELCOLCAP(31);
    // An unknown id deletes nothing: of three caps two remain, and cap 32 moves up to position 0.
    DELCOLCAP(99);
    EXPECT_EQ(GETCOLCAPNUM(), 2);
    GETCOLCAPDATA(0, capId, column, type, value, 0);
    EXPECT_EQ(capId, 32);

    // Outside the list: zeros.
    GETCOLCAPDATA(2, capId, column, type, value, 0);
    EXPECT_EQ(capId, 0);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(value, 0.0F);
}

TEST_F(ColCapStoreTest, TypeWordsAndZerosOutsideTheTypeList) {
    ADDCOLCAPTYPE(1, 2, 3, 4);
    int a = -1, b = -1, c = -1, d = -1;
    // Type 1 counted from 1 is the first type. At the end of the test the same number counted from
    // 0 lies one past the only type and gives four zeros.
    GETCOLCAPTYPE(1, a, b, c, d, 1);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(GETCOLCAPTYPEWORD3(0), 3);
    int word4 = 0;
    GETCOLCAPTYPEWORD4(0, word4);
    EXPECT_EQ(word4, 4);
    for (int t : {-1, 1}) {
        EXPECT_EQ(GETCOLCAPTYPEWORD3(t), 0) << t;
        word4 = -1;
        GETCOLCAPTYPEWORD4(t, word4);
        EXPECT_EQ(word4, 0) << t;
    }
    GETCOLCAPTYPE(1, a, b, c, d, 0);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ColCapStoreTest, IndexByColumnInBothModes) {
    ADDCOLCAPTYPE(1, 2, 3, 4);
    // Puts caps at positions 0 to 3 on columns 4, 2, 4 and 9. ADDCOLCAP changes its id argument,
    // so each pass uses a copy and leaves the column number alone.
    for (int column : {4, 2, 4, 9}) {
        int id = column;
        ADDCOLCAP(id, column, 0, 0.0F);
    }
    // Mode 1: the later cap on column 4 wins; column 9 lies outside 1 to 5.
    std::vector<int> idx(5, 77);
    COLCAPINDEXBYCOL(1, 5, idx.data());
    EXPECT_EQ(idx, (std::vector<int>{-1, 1, -1, 2, -1}));

    // Other modes write entry n only: the first cap on column n.
    idx.assign(5, 77);
    COLCAPINDEXBYCOL(2, 4, idx.data());
    EXPECT_EQ(idx, (std::vector<int>{77, 77, 77, 0, 77}));
    COLCAPINDEXBYCOL(0, 3, idx.data());
    EXPECT_EQ(idx, (std::vector<int>{77, 77, -1, 0, 77}));
    // With n = 0 there is no entry to write, so the list keeps the values of the two calls before.
    COLCAPINDEXBYCOL(2, 0, idx.data());
    EXPECT_EQ(idx, (std::vector<int>{77, 77, -1, 0, 77}));
}

TEST_F(ColCapStoreTest, FillTakesTheTableForUnsetElevations) {
    ADDCOLCAPTYPE(1, 2, 3, 4);
    int id = 1;
    ADDCOLCAP(id, 1, 0, 200000.0F);
    id = 2;
    ADDCOLCAP(id, 2, 0, 5.0F);
    // No table is set yet, so the fill leaves even the unset elevation of 200000 as it was.
    FILLCOLCAPELV();
    float e = 0.0F;
    GETCOLCAPELV(0, 1, e);
    EXPECT_EQ(e, 200000.0F);

    // The first cap is unset and takes -2.5. The second has an elevation of its own and keeps 5,
    // although the table offers 22.
    const float table[] = {-2.5F, 22.0F};
    TRANSCOLCAPELVB(table);
    FILLCOLCAPELV();
    GETCOLCAPELV(0, 1, e);
    EXPECT_EQ(e, -2.5F);
    GETCOLCAPELV(1, 1, e);
    EXPECT_EQ(e, 5.0F);
}

TEST(ColCapStoreTypes, DeletingATypeDeletesItsCapsAndRenumbersLaterTypes) {
    CColCapStore store;
    for (int t = 0; t < 3; ++t)
        store.AddType({t, t, t, t});
    // The caps get ids 10, 11, 12 and 11. Deleting type 1 must remove both caps of that type, and
    // cap 12 must follow its type from position 2 to 1.
    for (int type : {0, 1, 2, 1})
        store.AddCap({10 + type, 1, type, 0.0F});
    store.DeleteType(1);
    EXPECT_EQ(store.TypeCount(), 2);
    EXPECT_EQ(store.Type(1), (model::ColCapType{2, 2, 2, 2}));
    ASSERT_EQ(store.CapCount(), 2);
    EXPECT_EQ(store.Cap(0).type, 0);
    EXPECT_EQ(store.Cap(1).type, 1);
    EXPECT_EQ(store.Cap(1).id, 12);
}

TEST(ColCapStoreTypes, FindOrAddAndSetGrowTheTypeList) {
    CColCapStore store;
    store.AddType({1, 2, 3, 4});
    bool appended = true;
    EXPECT_EQ(store.FindOrAddType({1, 2, 3, 4}, appended), 0);
    EXPECT_FALSE(appended);
    // Differs from the stored type in the last word only, which is enough to make it a new type at
    // position 1.
    EXPECT_EQ(store.FindOrAddType({1, 2, 3, 5}, appended), 1);
    EXPECT_TRUE(appended);

    // Setting position 4 in a list of two grows it to five, and the skipped positions 2 and 3 hold
    // default types.
    store.SetType(4, {9, 9, 9, 9});
    EXPECT_EQ(store.TypeCount(), 5);
    EXPECT_EQ(store.Type(3), (model::ColCapType{}));
    EXPECT_EQ(store.Type(4), (model::ColCapType{9, 9, 9, 9}));
}
