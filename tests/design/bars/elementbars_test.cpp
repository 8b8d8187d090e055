// Element bar readers and the support extension length, against hand-worked values.
#include "design/bars/barwriteback.h"
#include "design/bars/elementbars.h"
#include "design/results/records.h"

#include "clearrecords.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using design::At;
using Four = std::array<int, 4>;

class ElementBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        designtest::ClearRecords();
        std::memset(&CFBGJ, 0, sizeof CFBGJ);
    }
    // Element 1 of length gl between nodes 11 and 12 with the given column types standing there:
    // type 1 is 600 x 400 at angle 0, type 2 has a zero second side.
    static void Columns(float gl, int startType, int endType) {
        At(CFBSPAN.GL, 1) = gl;
        At(CFBDESIGN.NZ, 1, 7) = 600;
        At(CFBDESIGN.NZ, 1, 8) = 400;
        At(CFBDESIGN.NZ, 2, 7) = 600;
        At(CFBDESIGN.LZ, 11, 1) = startType;
        At(CFBDESIGN.LZ, 12, 1) = endType;
    }
};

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
        SetUp();
        At(CFBSPAN.IBEM1, 1, 4) = -3;
        At(CFBSPAN.BEE, 3, 2) = 255;
        At(CFBSPAN.BEE, 3, 4) = c.flange;
        At(CFBSPAN.BEE, 3, 5) = c.flange;
        Columns(c.gl, c.startColumn, c.endColumn);
        float X = 0, X1 = 0, X2 = 0;
        int H = -1;
        BEAMLENGTH(1, c.ang, 11, 12, X, H, X1, X2, c.la);
        EXPECT_EQ(X, c.X) << c.what;
        EXPECT_EQ(H, static_cast<int>(c.gl / 2)) << c.what;
    }
    // The end's zero half side stays 0: 255 + 0.
    At(CFBDESIGN.LZ, 12, 1) = 2;
    float X = 0, X1 = 0, X2 = 0;
    int H = 0;
    BEAMLENGTH(1, 90.0f, 11, 12, X, H, X1, X2, 0);
    EXPECT_EQ(X2, 255.0f);
    EXPECT_EQ(X1, 382.0f);
}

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
        EXPECT_EQ(FR, FL);
    }
    // 5 x 201.06 and 4 x 201.06 mm².
    float AL = 0, AR = 0;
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
    EXPECT_NEAR(A, 3.832f, 1e-4f);
}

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
        int fd = -1, fs = -1; // the caller's values
        FBEAMYIYUAN(1, fd, fs);
        EXPECT_EQ(fd, c.d) << c.kind << " " << c.type;
        EXPECT_EQ(fs, c.s) << c.kind << " " << c.type;
    }
}

TEST_F(ElementBarsTest, EarlierExtensionRule) {
    struct Case {
        const char* what;
        int startColumn, endColumn;
        float ang;
        float Xs, Xe;
        int cs, ce;
    };
    const Case cases[] = {
        // (6000 - 300) / 3 + 300 = 2200 -> 2210; 5700 / 4 = 1425 -> 1430.
        {"column at the start", 1, 0, 0, 2210, 1430, 300, 0},
        // 5800 / 3 = 1933.3 -> 1940; 5800 / 4 + 200 = 1650 -> 1660.
        {"column across at the end", 0, 1, 90, 1940, 1660, 0, 200},
        // A zero side stays 0 (no half web): 6000 / 3 = 2000 -> 2010, 1500 -> 1510.
        {"zero side", 2, 2, 90, 2010, 1510, 0, 0},
        {"no columns", 0, 0, 0, 2010, 1510, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Columns(6000, c.startColumn, c.endColumn);
        float Xs = 0, Xe = 0;
        int H = 0, cs = -1, ce = -1;
        BEAMLENGTH_OLD(1, c.ang, 11, 12, Xs, Xe, H, cs, ce);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Xs, c.Xs);
        EXPECT_EQ(Xe, c.Xe);
        EXPECT_EQ(H, 3000);
        EXPECT_EQ(cs, c.cs);
        EXPECT_EQ(ce, c.ce);
    }
    // A node number below 1 has no column.
    float Xs = 0, Xe = 0;
    int H = 0, cs = -1, ce = -1;
    BEAMLENGTH_OLD(1, 0.0f, 0, -3, Xs, Xe, H, cs, ce);
    EXPECT_EQ(cs, 0);
    EXPECT_EQ(ce, 0);
}

TEST(BarGroups, FoldIntoTwoDiameters) {
    struct Case {
        Four C, D;
        int n1, d1, n2, d2;
    };
    const Case cases[] = {
        {{2, 2, 1, 0}, {20, 20, 20, 0}, 5, 20, 0, 0},
        {{2, 2, 1, 2}, {20, 20, 18, 18}, 4, 20, 3, 18},
        // Empty groups 3 and 4 (diameter 0) leave the second diameter alone.
        {{2, 2, 0, 0}, {20, 18, 0, 0}, 2, 20, 2, 18},
        {{2, 0, 0, 4}, {20, 18, 0, 18}, 2, 20, 4, 18},
    };
    for (const Case& c : cases) {
        int n1 = -1, d1 = -1, n2 = -1, d2 = -1;
        GJGSZJ(c.C.data(), c.D.data(), n1, d1, n2, d2);
        EXPECT_EQ((Four{n1, d1, n2, d2}), (Four{c.n1, c.d1, c.n2, c.d2}))
            << c.C[1] << " " << c.D[1];
    }
}

TEST(BarGroups, AreaTruncatedAfterEachGroup) {
    struct Case {
        Four C, D;
        float area;
    };
    const Case cases[] = {
        // 981.75 -> 981, + 981.75 -> 1962 (1963 without the truncation after each group).
        {{2, 2, 0, 0}, {25, 25, 0, 0}, 1962},
        // 628.32 -> 628, 1256.32 -> 1256, + 254.47 -> 1510, + 508.94 -> 2018.
        {{2, 2, 1, 2}, {20, 20, 18, 18}, 2018},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QIUAREA(c.C.data(), c.D.data()), c.area) << c.D[0];
}

TEST_F(ElementBarsTest, CheckFlagOfAnElement) {
    At(CFBSPAN.K_30, 3) = 7;
    EXPECT_EQ(ICHECKJLQ(3), 7);
    EXPECT_EQ(ICHECKJLQ(0), 0);
    EXPECT_EQ(ICHECKJLQ(design::kMaxElements + 1), 0);
}

TEST_F(ElementBarsTest, GroupsWrittenBackIntoTheSupportSets) {
    // Sets (N, W, I, M) unfolded by STEELDATA and written back unchanged: one diameter, two
    // diameters over a second layer, a thin first layer.
    struct Set {
        int N, W, I, M;
    };
    const Set sets[] = {{5, 5, 5, 3}, {7, 5, 5, 2}, {4, 4, 5, 1}, {6, 2, 5, 1}, {8, 6, 4, 4}};
    for (const Set& s : sets) {
        SetUp();
        Four CL{}, DL{}, FL{}, CR{}, DR{}, FR{};
        STEELDATA(s.N, s.N, s.W, s.W, s.I, s.I, s.M, s.M, 1, 6000.0f, CL.data(), DL.data(),
                  FL.data(), CR.data(), DR.data(), FR.data());
        int NL = 0, NR = 0, IL = 0, IR = 0, ML = 0, MR = 0;
        WRITESTEEL(NL, NR, s.W, s.W, IL, IR, ML, MR, 1, 6000.0f, CL.data(), DL.data(), FL.data(),
                   CR.data(), DR.data(), FR.data());
        EXPECT_EQ((Four{NL, IL, ML, 0}), (Four{s.N, s.I, s.M, 0})) << s.N << "/" << s.W;
        EXPECT_EQ((Four{NR, IR, MR, 0}), (Four{s.N, s.I, s.M, 0})) << s.N << "/" << s.W;
    }

    // 5 x 20 (2, 2, 1) and 6 x 20 (2, 2, 2), group 3 through: both ends take 2 bars of group 3,
    // 6 x 20, the start with one bar in its second layer; both cut-offs of group 3 at L / 2.
    // Group 4: none at the start (0), bars at the end raised to L / 4.
    SetUp();
    Four CL{2, 2, 1, 0}, DL{20, 20, 20, 0}, FL{1, 1, 1, 0};
    Four CR{2, 2, 2, 1}, DR{20, 20, 20, 20}, FR{1, 1, 1, 0};
    At(CFBGJ.LCUT, 1, 3) = 900;
    At(CFBGJ.LCUT, 1, 6) = 900;
    int NL = 0, NR = 0, IL = 0, IR = 0, ML = 0, MR = 0;
    WRITESTEEL(NL, NR, 5, 6, IL, IR, ML, MR, 1, 6001.0f, CL.data(), DL.data(), FL.data(), CR.data(),
               DR.data(), FR.data());
    EXPECT_EQ((Four{NL, IL, ML, 0}), (Four{6, 5, 4, 0}));
    EXPECT_EQ((Four{NR, IR, MR, 0}), (Four{7, 5, 4, 0}));
    EXPECT_EQ(At(CFBGJ.LCUT, 1, 2), 3000);
    EXPECT_EQ(At(CFBGJ.LCUT, 1, 5), 3000);
    EXPECT_EQ(At(CFBGJ.LCUT, 1, 3), 0);
    EXPECT_EQ(At(CFBGJ.LCUT, 1, 6), 1500);
}

} // namespace
