// Element lengths in millimetres and arc lengths, and the end corrections for column offsets and
// crossing beams, against hand calculations.
#include "design/beams/lengths.h"
#include "design/results/elementdata.h"
#include "design/results/elementwarnings.h"
#include "design/results/records.h"

#include "cadhost/headless.h"
#include "elementtables.h"
#include "host/cfg.h"
#include "hostguard.h"
#include "rt/strcat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using design::At;
using designtest::CountNodes;
using designtest::SetElement;
using designtest::SetNode;

class LengthsTest : public ::testing::Test {
protected:
    void SetUp() override { designtest::ClearRecords(); }
    void TearDown() override { designtest::ClearRecords(); }

    static int Ecc(int e, int c) { return At(CFBDESIGN.ELECC, e, c); }

    // One arc element about the centre of arc 1 at (0, 0).
    static void Arc(int xi, int yi, int xj, int yj, int position, int offset) {
        CFBCTRL.NYH_ = 1;
        At(CFBSPAN.XCYH, 1) = 0.0F;
        At(CFBSPAN.YCYH, 1) = 0.0F;
        SetNode(1, xi, yi);
        SetNode(2, xj, yj);
        SetElement(1, {1, 2, -1, position, 1, 1, 1.0F});
        At(CFBDESIGN.LWT, 1) = offset;
        CountNodes();
    }

    cadhost::CHeadlessHost host_;
    ScopedHost useHost_{&host_};
};

TEST(RoundArcLength, RestsRoundToFiveMillimetres) {
    const struct {
        float length, rounded;
    } cases[] = {
        {7853.98F, 7855.0F}, {7853.0F, 7855.0F},  {7852.99F, 7850.0F},
        {7858.0F, 7860.0F},  {7857.99F, 7855.0F}, {7850.0F, 7850.0F},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(design::RoundArcLength(c.length), c.rounded) << c.length;
}

TEST_F(LengthsTest, StraightElementsToWholeMillimetres) {
    for (int n = 1; n <= 3; ++n)
        SetNode(n, n * 1000, 0);
    SetElement(1, {1, 2, 1, 1, 1, 1, 6.0F});
    SetElement(2, {2, 3, 1, 2, 1, 1, 1.8004F});
    SetElement(3, {3, 1, 2, 1, 1, 1, 0.0025F});
    design::CorrectElementLengths();
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), 6000.0F);
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 2), 1800.0F);
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 3), 3.0F); // 2.5 rounds away from zero
}

struct ArcLengthCase {
    const char* what;
    int xi, yi, xj, yj, position, offset;
    float length;
};

// Arcs about (0, 0) of radius 5000. The 106.26-degree arcs have their chord midpoint at 180
// degrees (radius + offset) or at 0 degrees (radius - offset): 5100, 5000 and 4900 times
// 106.2602 / 57.29578 are 9458.41, 9272.95 and 9087.49.
TEST_F(LengthsTest, ArcLengths) {
    const ArcLengthCase cases[] = {
        {"90 degrees", 5000, 0, 0, 5000, 1, 0, 7855.0F},
        {"90 degrees, reversed", 0, 5000, 5000, 0, -1, 0, 7855.0F},
        {"midpoint at 180 degrees", -3000, 4000, -3000, -4000, 1, 100, 9460.0F},
        {"midpoint at 180 degrees, no offset", -3000, 4000, -3000, -4000, 1, 0, 9270.0F},
        {"midpoint at 0 degrees", 3000, -4000, 3000, 4000, 1, 100, 9085.0F},
    };
    for (const ArcLengthCase& c : cases) {
        designtest::ClearRecords();
        Arc(c.xi, c.yi, c.xj, c.yj, c.position, c.offset);
        design::CorrectElementLengths();
        EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), c.length) << c.what;
        EXPECT_EQ(At(CFBSPAN.IBEM1, 1, 6), 1) << c.what;
        // The driver's copy of the arc centre is cleared once used.
        EXPECT_EQ(At(CFBSPAN.XCYH, 1), 0.0F) << c.what;
    }
}

struct ColumnCase {
    const char* what;
    int dx, dy, rotation;
    bool atNodeJ; // the element arrives at the column instead of leaving it
    float length;
    int ecc1, ecc2;
};

// A straight element of 6000 mm in direction 0 at a column (node 1 at (0, 0)); the column's
// centre is the node moved by the offset turned by the rotation, as the plan draws it.
TEST_F(LengthsTest, ColumnOffsets) {
    const ColumnCase cases[] = {
        {"no offset", 0, 0, 0, false, 6000.0F, 0, 0},
        // Centre at (100, 0): 5900 to node 2 at (6000, 0).
        {"offset along the element, into it", 100, 0, 0, false, 5900.0F, -100, 0},
        {"offset along the element, behind it", -100, 0, 0, false, 6100.0F, 100, 0},
        {"offset across the element", 0, 100, 0, false, 6000.0F, 0, 0},
        {"rotated column: offset turned across", 100, 0, 90, false, 6000.0F, 0, 0},
        // (0, -100) turned by 90 degrees is (100, 0).
        {"rotated column: offset turned along", 0, -100, 90, false, 5900.0F, -100, 0},
        // Whole turns change nothing, however many (a results file may hold any number).
        {"rotated by whole turns more", 0, -100, 90 + 360 * 5965232, false, 5900.0F, -100, 0},
        {"rotated by whole turns less", 0, -100, 90 - 360 * 5965232, false, 5900.0F, -100, 0},
        // From node 2 at (-6000, 0) to the centre at (100, 0): 6100, added at node j and kept
        // there with the opposite sign.
        {"arriving at the column", 100, 0, 0, true, 6100.0F, 0, -100},
    };
    for (const ColumnCase& c : cases) {
        designtest::ClearRecords();
        SetNode(1, 0, 0);
        SetNode(2, c.atNodeJ ? -6000 : 6000, 0);
        if (c.atNodeJ)
            SetElement(1, {2, 1, 1, 1, 1, 1, 6.0F});
        else
            SetElement(1, {1, 2, 1, 1, 1, 1, 6.0F});
        At(CFBDESIGN.LZ, 1, 1) = 1;
        At(CFBDESIGN.LZ, 1, 2) = c.dx;
        At(CFBDESIGN.LZ, 1, 3) = c.dy;
        At(CFBDESIGN.LZ, 1, 4) = c.rotation;
        CountNodes();
        design::CorrectElementLengths();
        EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), c.length) << c.what;
        EXPECT_EQ(Ecc(1, 1), c.ecc1) << c.what;
        EXPECT_EQ(Ecc(1, 2), c.ecc2) << c.what;
    }
}

// The design's span lengths against the column centres that the plan draws, the node moved by
// the column's offset turned by its rotation: a beam along x (nodes 1-3) and one along y (nodes
// 4-6), a column at every node, the middle one of each beam off its node. Each element is as long
// as the distance between its columns' centres along the beam.
TEST_F(LengthsTest, SpansBetweenThePlansColumnCentres) {
    const struct {
        const char* what;
        int dx, dy, rotation;
    } cases[] = {
        // Along x: 6150 and 5850 on the beam along x (the mirrored offset gave 5850 and 6150).
        {"offset along x", 150, 0, 0},
        {"offset along y", 0, 150, 0},
        {"offset along both", -80, 60, 0},
        {"offset along x turned to y", 100, 0, 90},
        // (0, 120) turned by 30 degrees is (-60, 103.9).
        {"offset along y turned by 30 degrees", 0, 120, 30},
    };
    const int xy[6][2] = {{0, 0}, {6000, 0}, {12000, 0}, {20000, 0}, {20000, 6000}, {20000, 12000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        designtest::ClearRecords();
        std::vector<float> nodeXY;
        std::vector<std::int16_t> columns;
        for (int n = 1; n <= 6; ++n) {
            SetNode(n, xy[n - 1][0], xy[n - 1][1]);
            nodeXY.push_back(static_cast<float>(xy[n - 1][0]));
            nodeXY.push_back(static_cast<float>(xy[n - 1][1]));
            const bool middle = n == 2 || n == 5;
            const int column[5] = {n, 1, middle ? c.dx : 0, middle ? c.dy : 0,
                                   middle ? c.rotation : 0};
            for (int v : column)
                columns.push_back(static_cast<std::int16_t>(v));
            At(CFBDESIGN.LZ, n, 1) = 1;
            for (int k = 2; k <= 4; ++k)
                At(CFBDESIGN.LZ, n, k) = column[k];
        }
        SetElement(1, {1, 2, 1, 1, 1, 1, 6.0F, 0});
        SetElement(2, {2, 3, 1, 2, 1, 1, 6.0F, 0});
        SetElement(3, {4, 5, 2, 1, 1, 1, 6.0F, 900});
        SetElement(4, {5, 6, 2, 2, 1, 1, 6.0F, 900});
        CountNodes();
        design::CorrectElementLengths();
        // The centre of the column at node n along the beam (x, or y for the beam along y).
        auto along = [&](int n, bool alongY) {
            float x = 0.0F, y = 0.0F;
            const int count = 6;
            cfgColumnSectionData(n, x, y, columns.data(), nodeXY.data(), count);
            return alongY ? y : x;
        };
        for (int e = 1; e <= 4; ++e) {
            const bool alongY = e >= 3;
            const float span =
                along(At(CFBSPAN.IBEM1, e, 3), alongY) - along(At(CFBSPAN.IBEM1, e, 2), alongY);
            EXPECT_NEAR(At(CFBSPAN.GL, e), span, 0.5F) << e;
        }
    }
}

// An element whose ends coincide has no direction of its own: it counts as leaving in direction
// 0, so the column offset (-100, 0), behind it, lengthens it like the element above.
TEST_F(LengthsTest, ZeroLengthElementAtColumnLeavesInDirectionZero) {
    SetNode(1, 0, 0);
    SetNode(2, 0, 0);
    SetElement(1, {1, 2, 1, 1, 1, 1, 0.0F});
    At(CFBDESIGN.LZ, 1, 1) = 1;
    At(CFBDESIGN.LZ, 1, 2) = -100;
    CountNodes();
    design::CorrectElementLengths();
    EXPECT_EQ(Ecc(1, 1), 100);
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), 100.0F);
}

struct CrossingCase {
    const char* what;
    int direction2; // tenths of a degree
    float length1, length2;
    int ecc1, ecc2; // ELECC(e, 1) of the two elements
    bool corrected;
};

// Two elements leaving node 1 at (0, 0), element 1 in direction 0 with offset 50 from its axis,
// element 2 with offset 150; no column.
TEST_F(LengthsTest, CrossingBeams) {
    const CrossingCase cases[] = {
        // The one with the smaller direction gains the other's offset; the other loses.
        {"perpendicular", 900, 6150.0F, 5950.0F, 150, -50, true},
        // 150 / sin 60 degrees = 173.2, 50 / sin 60 = 57.7.
        {"at 60 degrees", 600, 6173.205F, 5942.265F, 173, -57, true},
        {"under 30 degrees", 200, 6000.0F, 6000.0F, 0, 0, false},
    };
    for (const CrossingCase& c : cases) {
        designtest::ClearRecords();
        SetNode(1, 0, 0);
        SetNode(2, 6000, 0);
        SetNode(3, static_cast<int>(6000 * std::cos(c.direction2 * 3.14159265 / 1800)),
                static_cast<int>(6000 * std::sin(c.direction2 * 3.14159265 / 1800)));
        SetElement(1, {1, 2, 1, 1, 1, 1, 6.0F, 0});
        SetElement(2, {1, 3, 7, 1, 1, 1, 6.0F, c.direction2});
        At(CFBDESIGN.LWT, 1) = 50;
        At(CFBDESIGN.LWT, 2) = 150;
        CountNodes();
        design::CorrectElementLengths();
        EXPECT_NEAR(At(CFBSPAN.GL, 1), c.length1, 0.01F) << c.what;
        EXPECT_NEAR(At(CFBSPAN.GL, 2), c.length2, 0.01F) << c.what;
        EXPECT_EQ(Ecc(1, 1), c.ecc1) << c.what;
        EXPECT_EQ(Ecc(2, 1), c.ecc2) << c.what;
        // The crossing element's axis code is recorded either way.
        EXPECT_EQ(Ecc(1, 3), 7) << c.what;
        EXPECT_EQ(Ecc(2, 3), 1) << c.what;
        EXPECT_EQ(Ecc(1, 2), 0) << c.what;
        EXPECT_EQ(Ecc(1, 4), 0) << c.what;
    }
}

// At node j the correction counts with the opposite sign in ELECC(e, 2).
TEST_F(LengthsTest, CrossingAtNodeJ) {
    SetNode(1, -6000, 0);
    SetNode(2, 0, 0);
    SetNode(3, 0, 6000);
    SetElement(1, {1, 2, 1, 1, 1, 1, 6.0F, 0});
    SetElement(2, {2, 3, 7, 1, 1, 1, 6.0F, 900});
    At(CFBDESIGN.LWT, 2) = 150;
    CountNodes();
    design::CorrectElementLengths();
    // sigma1 = 1, sigma2 = -1: x = -150, the element shortens; ELECC(1, 2) = trunc(150).
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), 5850.0F);
    EXPECT_EQ(Ecc(1, 2), 150);
    EXPECT_EQ(Ecc(1, 4), 7);
    EXPECT_EQ(Ecc(1, 1), 0);
}

TEST_F(LengthsTest, LoneElementWithoutColumnUntouched) {
    SetNode(1, 0, 0);
    SetNode(2, 6000, 0);
    SetElement(1, {1, 2, 1, 1, 1, 1, 6.0F});
    CountNodes();
    At(CFBDESIGN.ELECC, 1, 1) = 99; // left from an earlier design: cleared
    design::CorrectElementLengths();
    EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), 6000.0F);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(Ecc(1, c), 0) << c;
    const std::vector<std::string> prompts = host_.Prompts();
    ASSERT_FALSE(prompts.empty());
    EXPECT_EQ(prompts.back(),
              "计算考虑柱子偏心、交梁偏心导致的梁长变化，重新确定梁长，请等待！！！\\");
}

} // namespace

namespace {

// An element beside a column whose centre lies 150 mm into it, 80, 149, 150 and 151 mm long: its
// corrected length -70, -1, 0 and +1 mm. An element shorter than the offset (a negative length)
// refuses its beam: the warning names it and waits for the user (the first of the run), it is
// filed under the element for the design report, and no negative length stays. One as long as
// the offset is not shorter than it: its beam is designed (a length of 0 is no refusal).
TEST_F(LengthsTest, AnElementShorterThanTheOffsetBesideItRefusesItsBeam) {
    struct Case {
        float metres;
        float corrected;
        bool refused;
    };
    for (const Case& c : {Case{0.08F, -70.0F, true}, Case{0.149F, -1.0F, true},
                          Case{0.15F, 0.0F, false}, Case{0.151F, 1.0F, false}}) {
        SCOPED_TRACE(c.corrected);
        designtest::ClearRecords();
        design::ClearElementWarnings();
        SetNode(1, 0, 0);
        SetNode(2, static_cast<int>(std::lround(c.metres * 1000.0F)), 0);
        SetNode(3, 6080, 0);
        SetNode(4, 0, 6000);
        SetNode(5, 6000, 6000);
        SetElement(1, {1, 2, 1, 1, 1, 1, c.metres});
        SetElement(2, {2, 3, 1, 1, 1, 1, 6.0F});
        SetElement(3, {4, 5, 1, 2, 1, 1, 6.0F});
        At(CFBDESIGN.LZ, 1, 1) = 1;
        At(CFBDESIGN.LZ, 1, 2) = 150;
        CountNodes();
        CFBCTRL.NZX_ = 2;
        design::Beamseg(1, 0) = 2;
        design::Beamseg(1, 1) = 1;
        design::Beamseg(1, 2) = 2;
        design::Beamseg(2, 0) = 1;
        design::Beamseg(2, 1) = 3;
        design::CorrectElementLengths();
        ASSERT_FLOAT_EQ(At(CFBSPAN.GL, 1), c.corrected);
        host_.ClearMessages();
        const std::vector<int> refused = design::RefuseShortElements();
        EXPECT_EQ(refused, c.refused ? std::vector<int>{1} : std::vector<int>{});
        for (int e = 1; e <= 3; ++e)
            EXPECT_EQ(design::ElementRefused(e), c.refused && e <= 2) << e;
        std::vector<std::string> shown;
        for (const cadhost::HostMessage& m : host_.Messages())
            if (m.kind == cadhost::MessageKind::MESSAGE)
                shown.push_back(m.text);
        const std::string text = rt::StrCat("轴线1单元1扣除柱或交梁偏心后长度",
                                            static_cast<int>(c.corrected), "mm, 该梁不配筋");
        EXPECT_EQ(shown, c.refused ? std::vector<std::string>{"警告信息," + text}
                                   : std::vector<std::string>{});
        EXPECT_EQ(design::ElementWarnings(1),
                  c.refused ? std::vector<std::string>{text} : std::vector<std::string>{});
        EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 1), std::max(c.corrected, 0.0F));
        EXPECT_FLOAT_EQ(At(CFBSPAN.GL, 2), 6000.0F);
        // Bars a design gave both beams: only a refused one's are cleared.
        for (int e = 1; e <= 3; ++e) {
            design::SetMidSet(e, {4, 4, 3, 2});
            design::SetSupportSet(e, 1, {4, 4, 3, 2});
            design::SetSupportSet(e, 2, {4, 4, 3, 2});
            At(CFBGJ.LCUT, e, 1) = 3000;
        }
        design::ClearBeamBars(refused);
        for (int e = 1; e <= 3; ++e) {
            const bool kept = !c.refused || e == 3;
            SCOPED_TRACE(e);
            EXPECT_EQ(design::MidSet(e).N, kept ? 4 : 0);
            EXPECT_EQ(design::SupportSet(e, 1).N, kept ? 4 : 0);
            EXPECT_EQ(design::SupportSet(e, 2).N, kept ? 4 : 0);
            EXPECT_EQ(At(CFBGJ.LCUT, e, 1), kept ? 3000 : 0);
        }
    }
}

} // namespace
