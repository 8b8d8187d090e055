// Element bar readers and the support extension length, against hand-worked values.
#include "design/elementbars.h"
#include "design/records.h"

#include "clearrecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using design::At;
using Four = std::array<int, 4>;

// The records are globals shared by all tests, so each test starts from zeroed ones and sets just
// the entries its routine reads.
class ElementBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        designtest::ClearRecords();
        std::memset(&CFBGJ, 0, sizeof CFBGJ);
    }
};

// N1 bars go in pairs into the first three groups and the rest into the fourth: 7 with 5 gives 2,
// 2, 1 and 2. R is the last group in use, not a count of groups, so 2, 0, 0, 4 gives 4. A single
// bar comes out as two.
TEST(StoredSets, UnfoldIntoGroups) {
    struct Case {
        int N, N1;
        Four C;
        int R;
    };
    const Case cases[] = {
        {1, 3, {2, 0, 0, 0}, 1}, {2, 2, {2, 0, 0, 0}, 1}, {3, 3, {2, 1, 0, 0}, 2},
        {7, 5, {2, 2, 1, 2}, 4}, {6, 2, {2, 0, 0, 4}, 4},
    };
    for (const Case& c : cases) {
        Four C{}, D{};
        int R = 0;
        RR1(C.data(), D.data(), R, c.N, c.N1, 7, 4);
        EXPECT_EQ(C, c.C) << c.N << "/" << c.N1;
        EXPECT_EQ(R, c.R) << c.N << "/" << c.N1;
    }
}

// The section height is web plus flange, 255 + 807 = 1062 in the first case. The length then goes
// up to the next multiple of ten, even from an exact one: 1200 gives 1210, and a third of 6000
// gives 2010.
TEST_F(ElementBarsTest, ExtensionLength) {
    struct Case {
        const char* what;
        float flange; // BEE(sec, 4) = BEE(sec, 5)
        int startColumn, endColumn;
        float ang, gl;
        int la;
        float X;
    };
    // Web 255: d0 = 127 (not 127.5). Columns: type 1 is 600 x 400 at angle 0, type 2 has a zero
    // second side.
    const Case cases[] = {
        // h 1062 + 127: 1189 -> 1190; with 127.5 it would be 1200.
        {"half web truncated", 807, 0, 0, 0, 0, 0, 1190},
        {"1194", 812, 0, 0, 0, 0, 0, 1200},
        {"1195", 813, 0, 0, 0, 0, 0, 1200},
        {"1200 goes on", 818, 0, 0, 0, 0, 0, 1210},
        // h 255 + 1.2 x 500 + 300 = 1155 -> 1160; at 90 degrees 255 + 600 + 200 = 1055 -> 1060.
        {"column along", 0, 1, 0, 0, 0, 500, 1160},
        {"column across", 0, 1, 0, 90, 0, 500, 1060},
        // 180 - 0 >= 45 without reduction: the 400 side.
        {"opposite direction", 0, 1, 0, 180, 0, 500, 1060},
        {"column at the end", 0, 0, 1, 0, 0, 500, 1160},
        // A zero half side: the start takes d0, the end keeps 0; the start governs either way.
        {"zero side at the start", 0, 2, 0, 90, 0, 0, 390},
        {"a third of the length governs", 0, 0, 0, 0, 6000, 0, 2010},
    };
    for (const Case& c : cases) {
        // Columns, flanges and lengths of the case before must not carry over, so the records are
        // cleared for each case.
        SetUp();
        // The section number is stored negative while its sizes stand in row 3: the sign has to be
        // dropped before the lookup.
        At(CFBSPAN.IBEM1, 1, 4) = -3;
        At(CFBSPAN.BEE, 3, 2) = 255;
        At(CFBSPAN.BEE, 3, 4) = c.flange;
        At(CFBSPAN.BEE, 3, 5) = c.flange;
        At(CFBSPAN.GL, 1) = c.gl;
        At(CFBDESIGN.NZ, 1, 7) = 600;
        At(CFBDESIGN.NZ, 1, 8) = 400;
        At(CFBDESIGN.NZ, 2, 7) = 600;
        // Nodes 11 and 12 are the element's ends; a column type of 0 means no column there.
        At(CFBDESIGN.LZ, 11, 1) = c.startColumn;
        At(CFBDESIGN.LZ, 12, 1) = c.endColumn;
        float X = 0, X1 = 0, X2 = 0;
        int H = -1;
        BEAMLENGTH(1, c.ang, 11, 12, X, H, X1, X2, c.la);
        EXPECT_EQ(X, c.X) << c.what;
        EXPECT_EQ(H, static_cast<int>(c.gl / 2)) << c.what;
    }
    // The end's zero half side stays 0: 255 + 0.
    At(CFBDESIGN.LZ, 12, 1) = 2;
    // The records of the last case still stand: web 255, no flange, no column at node 11. X1 and
    // X2 are the two ends before rounding, so the start is 255 + 127 = 382.
    float X = 0, X1 = 0, X2 = 0;
    int H = 0;
    BEAMLENGTH(1, 90.0f, 11, 12, X, H, X1, X2, 0);
    EXPECT_EQ(X2, 255.0f);
    EXPECT_EQ(X1, 382.0f);
}

// The third group's flag is set only when both cut-offs reach the limit and both ends have the
// same number of bars: 2939 is one short, and 4 bars against 5 also clear it. The first two groups
// run through in every case.
TEST_F(ElementBarsTest, SupportAndMidSpanReaders) {
    // Both ends 5 x 16 (groups 2, 2, 1), length 6000: a group through needs cut-offs >= 2940.
    for (int s : {1, 2}) {
        At(CFBGJ.NSUP, 1, s) = 5;
        At(CFBGJ.NSUP1, 1, s) = 5;
        At(CFBGJ.ISUP, 1, s) = 7;
        At(CFBGJ.MSUP, 1, s) = 3;
    }
    At(CFBSPAN.GL, 1) = 6000;
    struct Case {
        int cut2, cut5, endCount;
        int flag3;
    };
    const Case cases[] = {{2940, 2940, 5, 1}, {2940, 2939, 5, 0}, {2940, 2940, 4, 0}};
    for (const Case& c : cases) {
        At(CFBGJ.LCUT, 1, 2) = c.cut2;
        At(CFBGJ.LCUT, 1, 5) = c.cut5;
        At(CFBGJ.NSUP, 1, 2) = c.endCount;
        Four CL{}, DL{}, FL{}, CR{}, DR{}, FR{};
        FBEAMZHIZUO(1, CL.data(), DL.data(), FL.data(), CR.data(), DR.data(), FR.data());
        EXPECT_EQ(CL, (Four{2, 2, 1, 0}));
        EXPECT_EQ(DL[2], 16);
        EXPECT_EQ(FL, (Four{1, 1, c.flag3, 0})) << c.cut5 << " " << c.endCount;
        // A group through the span is through at both ends, so both sides carry the same flags.
        EXPECT_EQ(FR, FL);
    }
    // 5 x 201.06 and 4 x 201.06 mm².
    float AL = 0, AR = 0;
    // The last case left 4 bars at the second end, so the two areas differ. They are in mm², while
    // the mid-span area below is in cm².
    FBEAMZHIZUO1(1, AL, AR);
    EXPECT_NEAR(AL, 1005.31f, 0.01f);
    EXPECT_NEAR(AR, 804.25f, 0.01f);

    // Mid-span 4 bars, the corners 12 mm, the rest 10 mm: 2 x 1.131 + 2 x 0.785 cm².
    At(CFBGJ.NMID, 1) = 4;
    At(CFBGJ.NMID1, 1) = 4;
    At(CFBGJ.IMID, 1) = 9;
    At(CFBGJ.MMID, 1) = 1;
    Four C{}, D{};
    int R = 0;
    float A = 0;
    FBEAMKUAZHONG(1, C.data(), D.data(), R, A);
    EXPECT_EQ(C, (Four{2, 2, 0, 0}));
    EXPECT_EQ(D[0], 12);
    EXPECT_EQ(D[1], 10);
    EXPECT_EQ(R, 2);
    // The sum uses areas rounded to three decimals, 2.262 + 1.570 = 3.832. Unrounded circles would
    // give 3.8327, outside this tolerance.
    EXPECT_NEAR(A, 3.832f, 1e-4f);
}

// Side bars are stored per side, so 3 reads as 6, and the diameter's sign is dropped, -12 to 12.
// The length comes back with its fraction.
TEST_F(ElementBarsTest, StirrupSideAndFlangeReaders) {
    At(CFBGJ.STIRD, 1) = 10;
    At(CFBGJ.SIDEN, 1) = 3;
    At(CFBGJ.SIDED, 1) = -12;
    At(CFBSPAN.GL, 1) = 5250.5f;
    int d = 0, n = 0;
    FBEAMGUJIN(1, d);
    EXPECT_EQ(d, 10);
    FBEAMYAOJIN(1, n, d);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(GETKUBDUANLENGTH(1), 5250.5f);

    // Row 3 is the flange bar type that the element's value points to, cut to a whole number: 3.7
    // also reads row 3.
    At(CFBSPAN.FLGDIA, 3) = 14;
    At(CFBSPAN.FLGSPC, 3) = 250;
    struct Case {
        int kind;
        float type;
        int d, s;
    };
    const Case cases[] = {
        {1, 3, 14, 250}, {1, 3.7f, 14, 250}, {2, 3, 0, 0}, {1, 0, -1, -1}, {1, 51, -1, -1},
    };
    for (const Case& c : cases) {
        At(CFBDESIGN.LTYPE, 1, 2) = c.kind;
        At(CFBDESIGN.AG, 1, 12) = c.type;
        // Starting at -1 tells two outcomes apart: a kind other than 1 writes zeros, while kind 1
        // with type 0 or 51 leaves both values as they were.
        int fd = -1, fs = -1; // the caller's values
        FBEAMYIYUAN(1, fd, fs);
        EXPECT_EQ(fd, c.d) << c.kind << " " << c.type;
        EXPECT_EQ(fs, c.s) << c.kind << " " << c.type;
    }
}

} // namespace
