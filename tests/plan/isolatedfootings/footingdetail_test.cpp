// The isolated-footing detail: sizes and lists from the type record, dowel positions and
// lengths (worked by hand from the anchorage rules), the section, the plan with its corner
// window, the column bars face by face, the driver and the records it refuses. Lengths in mm at
// 1:20 unless a case says otherwise.
#include "../stripdetail/detailtest.h"
#include "textboxes.h"

#include "cadhost/calllog.h"
#include "cadhost/geometry.h"
#include "host/constants.h"
#include "model/file/records.h"
#include "plan/isolatedfootings/footingdetail.h"
#include "plan/stripdetail/stripdetail.h"

#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using cadhost::EntityKind;
using detailtest::CrossesNumber;
using detailtest::Ent;
using detailtest::HasLine;
using plan::footing::kTypeValues;

constexpr float kS = 20.0F;

using Type = std::array<float, kTypeValues>;

// A type record: kind, steps (lengths, widths, heights), upper-step offset (stored negated),
// footing number and column numbers; bar codes 12.150 / 12.150, bottom at -1.500.
Type MakeType(float kind, const std::vector<float>& a, const std::vector<float>& b,
              const std::vector<float>& h, float ox, int footing, const std::vector<int>& columns,
              float cup = 0.0F) {
    Type t{};
    const std::size_t n = a.size();
    t[0] = kind;
    t[1] = static_cast<float>(n);
    t[3] = -1500.0F;
    t[4] = cup;
    t[6] = 12.15F;
    t[7] = 12.15F;
    for (std::size_t i = 0; i < n; ++i) {
        t[8 + i] = a[i];
        t[8 + n + i] = b[i];
        t[8 + 2 * n + i] = h[i];
    }
    // Value k (1-based) after the three step lists.
    const auto at = [n](std::size_t k) { return k - 1 + 3 * n; };
    t[at(9)] = -ox;
    t[at(11)] = static_cast<float>(footing);
    t[at(12)] = static_cast<float>(columns.size());
    for (std::size_t j = 0; j < columns.size(); ++j)
        t[at(13) + j] = static_cast<float>(columns[j]);
    return t;
}

// A 32-character column formula.
std::string Formula(const std::string& corner, const std::string& side1 = "",
                    const std::string& side2 = "", const std::string& ties = "A8") {
    auto field = [](std::string s, std::size_t n) {
        s.resize(n, ' ');
        return s;
    };
    return field(corner, 4) + field(side1, 12) + field(side2, 12) + field(ties, 4);
}

// The bar text of a callout: count, grade symbol, diameter.
std::string Bars(int count, int grade, int d) {
    return std::to_string(count) + static_cast<char>(129 + grade) + std::to_string(d);
}

class FootingDetail : public detailtest::DetailTest {
protected:
    void SetUp() override {
        DetailTest::SetUp();
        saved_ = std::make_unique<Saved>(
            Saved{CPROJECT.param4, CPROJECT.param7, CDRAWSIZE.seismicGrade, CDRAWSIZE.concreteGrade,
                  CPROJECT.footingDetailValues[0], CPROJECT.footingDetailValues[1], CDETAILDIMS});
        Splice(0, 0);
        CDRAWSIZE.seismicGrade = 2;
        CDRAWSIZE.concreteGrade = 20.0F;
        CPROJECT.footingDetailValues[0] = 1;
        CPROJECT.footingDetailValues[1] = 1;
        plan::footing::WindowMinRadius() = 600.0F;
        // Nodes 1 to 4 along x, 800 apart from the footing's node 1.
        CXY_PM_FDT.nodeCount = 4;
        for (int i = 0; i < 4; ++i) {
            CXY_PM_FDT.xy[i][0] = 10000.0F + 800.0F * static_cast<float>(i);
            CXY_PM_FDT.xy[i][1] = 5000.0F;
        }
        CPROJECT.footingCount = 1;
        const std::int32_t footing[5] = {1, 1, 0, 0, 0};
        std::copy_n(footing, 5, CPROJECT.footings[0]);
        CPROJECT.columnTypeCount = 3;
        ColumnType(1, 500.0F, 500.0F);
        ColumnType(2, 400.0F, 400.0F);
        ColumnType(3, 500.0F, 0.0F); // round, 500 across
        CS_KCL_STEL.formulaCount = 0;
        CPROJECT.columnCount = 0;
    }
    void TearDown() override {
        CPROJECT.param4 = saved_->splice;
        CPROJECT.param7 = saved_->base;
        CDRAWSIZE.seismicGrade = saved_->seismic;
        CDRAWSIZE.concreteGrade = saved_->grade;
        CPROJECT.footingDetailValues[0] = saved_->coneBars;
        CPROJECT.footingDetailValues[1] = saved_->coneMarks;
        CDETAILDIMS = saved_->dims;
        std::memset(CPROJECT.footingTypeNames[0], ' ', 20);
        DetailTest::TearDown();
    }

    static void Splice(int mode, int baseFlag) {
        CPROJECT.param4 = mode;
        CPROJECT.param7 = baseFlag;
    }
    static void ColumnType(int t, float b, float h) {
        CPROJECT.columnTypeSizes[t - 1][0] = b;
        CPROJECT.columnTypeSizes[t - 1][1] = h;
        std::int16_t* shape = CPROJECT.columnTypeShapes[t - 1];
        std::fill(shape, shape + 10, std::int16_t{0});
        shape[0] = h > 0.0F ? 1 : 2;
        shape[1] = static_cast<std::int16_t>(b);
        shape[2] = static_cast<std::int16_t>(h);
    }
    // Column c on node `node` of column type t with its own formula; returns c.
    static int Column(int node, int t, const std::string& formula) {
        const int c = ++CPROJECT.columnCount;
        const std::int16_t rec[5] = {static_cast<std::int16_t>(node), static_cast<std::int16_t>(t),
                                     0, 0, 0};
        std::copy_n(rec, 5, CPROJECT.columns[c - 1]);
        const int f = ++CS_KCL_STEL.formulaCount;
        std::memcpy(CS_KCL_STEL.formulas[f - 1], formula.data(), 32);
        CS_KCL_STEL.columnFormula[c - 1] = f;
        return c;
    }
    static void Sizes(const Type& t) {
        CPAPERPARA.detailScale = kS;
        DJCOMMDAT(t.data());
        COUNT_XXYYZZ();
    }
    static std::vector<float> List(const float* v, int n) { return {v, v + n}; }
    std::vector<Ent> Lines(const char* layer) { return On(EntityKind::LINE, layer); }
    // The drawing cleared and the plan's dimension rows drawn for a footing of two steps (a1 x
    // b1, a2 x b2, 300 high) centred at `centre` along x, round columns of type 1 at the nodes.
    void PlanRows(float kind, float centre, float a1, float a2, float b1, float b2,
                  const std::vector<int>& nodes) {
        Drawing().Clear();
        CPROJECT.columnCount = 0;
        CS_KCL_STEL.formulaCount = 0;
        CPROJECT.footings[0][2] = static_cast<std::int32_t>(centre);
        std::vector<int> columns;
        columns.reserve(nodes.size());
        for (int node : nodes)
            columns.push_back(Column(node, 1, Formula("B22 ")));
        Sizes(MakeType(kind, {a1, a2}, {b1, b2}, {300, 300}, 0, 1, columns));
        DIMPLAN(-7.0F * kS, 10.0F * kS, 2.0F * kS);
    }

    struct Saved {
        int splice, base, seismic;
        float grade;
        int coneBars, coneMarks;
        plan::DetailDimsRecord dims;
    };
    std::unique_ptr<Saved> saved_;
};

// ---- Sizes

TEST_F(FootingDetail, StepsOffsetsAndTheTopStepTakenFromBelow) {
    // The top step is given as 0 × 0: it takes 1600 × 1200 of the step below.
    Sizes(MakeType(2, {2400, 1600, 0}, {2000, 1200, 0}, {300, 300, 300}, 300, 0, {}));
    const auto& d = CDRAWSIZE;
    EXPECT_EQ(d.stepCount, 3);
    EXPECT_EQ(d.footingKind, 2);
    EXPECT_EQ(List(d.stepLength, 3), (std::vector<float>{2400, 1600, 1600}));
    EXPECT_EQ(List(d.stepWidth, 3), (std::vector<float>{2000, 1200, 1200}));
    EXPECT_EQ(List(d.stepTop, 4), (std::vector<float>{0, 300, 600, 900}));
    EXPECT_EQ(d.offsetX, 300.0F);
    EXPECT_EQ(d.bottomElevation, -1500.0F);
    // No columns: the footing top is one line from XE(1) to XE(2), the top step shifted by
    // 2/3 of OX: 200 ± 800.
    EXPECT_EQ(d.extentCount, 2);
    EXPECT_EQ(List(d.extents, 2), (std::vector<float>{-600, 1000}));
    DRAWCOLUMPAOM(1);
    const std::vector<Ent> top = Lines("柱");
    ASSERT_EQ(top.size(), 1U);
    EXPECT_TRUE(HasLine(top, -600, 900, 1000, 900));
}

// A stepped footing (kind 2, also given as -2) shifts step i by (i - 1) / n of the offset; a
// cone-shaped one every step above the base by the whole offset.
TEST_F(FootingDetail, DimensionListsFollowTheStepOffsetsOfTheKind) {
    const struct {
        float kind;
        std::vector<float> x;
    } cases[] = {
        {-2, {-1300, -1300, -1200, -700, -600, 900, 1000, 1200, 1300, 1300}},
        {2, {-1300, -1300, -1200, -700, -600, 900, 1000, 1200, 1300, 1300}},
        {1, {-1300, -1300, -1200, -500, -500, 1100, 1100, 1200, 1300, 1300}},
    };
    for (const auto& c : cases) {
        Sizes(
            MakeType(c.kind, {2400, 1600, 1600}, {2000, 1200, 1200}, {300, 300, 300}, 300, 0, {}));
        EXPECT_EQ(List(CDRAWSIZE.dimX, CDRAWSIZE.dimXCount), c.x) << c.kind;
        // y around the plan centre -(1000 + 30 s) = -1600, the offset along x only.
        EXPECT_EQ(
            List(CDRAWSIZE.dimY, CDRAWSIZE.dimYCount),
            (std::vector<float>{-2700, -2700, -2600, -2200, -2200, -1000, -1000, -600, -500, -500}))
            << c.kind;
    }
}

// Two columns given right to left stand left to right in the section, each with its own size
// and formula: the 400 column with 4 bars a face at the left, the 500 column with its corner
// bars at the right.
TEST_F(FootingDetail, ColumnsGivenRightToLeftAreDrawnLeftToRight) {
    CPROJECT.footings[0][2] = 800; // the footing centre on node 2 (10800, 5000)
    const int right = Column(3, 1, Formula("B22 "));
    const int left = Column(1, 2, Formula("B25 ", "2B25"));
    Sizes(MakeType(2, {3200, 2600}, {2400, 1600}, {300, 300}, 0, 1, {right, left}));
    const auto& d = CDRAWSIZE;
    ASSERT_EQ(d.columnCount, 2);
    EXPECT_EQ(List(d.columnX, 2), (std::vector<float>{800, -800}));
    EXPECT_EQ(d.columnY[0], -(1200.0F + 30.0F * kS));
    EXPECT_EQ(List(d.extents, d.extentCount),
              (std::vector<float>{-1300, -1000, -600, 550, 1050, 1300}));
    EXPECT_EQ(d.columnOrder[0], 2);
    EXPECT_EQ(d.columnOrder[1], 1);

    DRAWCOLUMPAOM(1);
    // The footing top between the columns and across them (base flag 0).
    const std::vector<Ent> top = Lines("柱");
    for (const auto& [x1, x2] : std::vector<std::pair<float, float>>{
             {-1300, -1000}, {-600, 550}, {1050, 1300}, {-1000, -600}, {550, 1050}})
        EXPECT_TRUE(HasLine(top, x1, 600, x2, 600)) << x1;
    // Dowels 1.4 s inside the faces: 400 - 56 = 344 wide, 4 bars a face (172, 57.3, -57.3, -172
    // from -800); 500 - 56 = 444 wide, 2 bars (±222 from 800).
    std::vector<float> xs;
    for (const Ent& e : Lines("基础钢筋线"))
        if (e.v[0] == e.v[2])
            xs.push_back(e.v[0]);
    std::sort(xs.begin(), xs.end());
    const std::vector<float> want = {-972, -857.333F, -742.667F, -628, 578, 1022};
    ASSERT_EQ(xs.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(xs[i], want[i], 0.01F);
}

// A turned footing: the column 800 east of it lies 800 below its centre in footing axes, turned
// by -90 degrees; a footing number of 0 leaves no column even when the record names one.
TEST_F(FootingDetail, ColumnsInFootingAxesAndNoColumnsWithoutAFooting) {
    CPROJECT.footings[0][4] = 90;
    const int c = Column(2, 1, Formula("B22 "));
    Sizes(MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 1, {c}));
    ASSERT_EQ(CDRAWSIZE.columnCount, 1);
    EXPECT_NEAR(CDRAWSIZE.columnX[0], 0.0F, 0.01F);
    EXPECT_NEAR(CDRAWSIZE.columnY[0], -800.0F - (1200.0F + 30.0F * kS), 0.01F);
    EXPECT_NEAR(CDRAWSIZE.columnAngle[0], -1.5708F, 0.0001F);
    Sizes(MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 0, {c}));
    EXPECT_EQ(CDRAWSIZE.columnCount, 0);
    EXPECT_EQ(CDRAWSIZE.extentCount, 2);
}

// ---- Dowels, by hand: d 22, C20, seismic grade 2: la = 22 × 0.14 × 300 / 1.1 = 840, laE =
// 966 → 960, laJ = 588, laJE = 676. Mode 0, c0 500: L = 500 + 1.4 × 960 + hf; stagger
// 1.82 × 960 = 1747.2.

TEST_F(FootingDetail, DowelPositionsLengthsAndBottomEnds) {
    struct Bar {
        float x, y, len, bottom, bend;
    };
    const float c72 = 222.0F * std::cos(1.25664F), s72 = 222.0F * std::sin(1.25664F);
    const float c144 = 222.0F * std::cos(2.51327F), s144 = 222.0F * std::sin(2.51327F);
    const struct {
        const char* what;
        int kind;
        std::string formula;
        float hf;
        std::vector<Bar> bars;
    } cases[] = {
        // Round 500: r = 250 - 28; bars 72 degrees apart from the x axis, 1, 3 and 5 longer by
        // the stagger; bend: 600 - 100 < 676, 10 × nint(17.6 + 0.49) = 180 < 10 d = 220.
        {"round, 5 bars",
         1,
         Formula("B22 ", "2B22", "2B22"),
         600,
         {{222, 0, 4191.2F, 100, 220},
          {c72, s72, 2444, 100, 220},
          {c144, s144, 4191.2F, 100, 220},
          {c144, -s144, 2444, 100, 220},
          {c72, -s72, 4191.2F, 100, 220}}},
        {"round, 4 bars",
         1,
         Formula("B22 ", "3B22"),
         600,
         {{222, 0, 2444, 100, 220},
          {0, 222, 2444, 100, 220},
          {-222, 0, 2444, 100, 220},
          {0, -222, 2444, 100, 220}}},
        // Rectangular 500 × 500, corners only: four equal dowels at the inner corners, the corner
        // bend max(IQZ_10(676 - 500) = 170, 220, 100) at 3 s.
        {"rectangular, corners",
         2,
         Formula("B22 "),
         600,
         {{222, 222, 2444, 60, 220},
          {-222, 222, 2444, 60, 220},
          {-222, -222, 2444, 60, 220},
          {222, -222, 2444, 60, 220}}},
        {"rectangular, blank corner", 2, Formula("", "2B22", "2B22"), 600, {}},
        // 1500 high: corners long (1844 + 1500 + 1747.2 → 5091) and bent 220; the middle bars
        // short (3344) and, with IQZ_10(0.8 × 960 - 1400) = -630, stopping 630 above the
        // bottom without a bend.
        {"rectangular, 1500 high",
         2,
         Formula("B22 ", "2B22"),
         1500,
         {{222, 222, 5091, 60, 220},
          {74, 222, 3344, 630, 0},
          {-74, 222, 3344, 630, 0},
          {-222, 222, 5091, 60, 220},
          {-222, -222, 5091, 60, 220},
          {-74, -222, 3344, 630, 0},
          {74, -222, 3344, 630, 0},
          {222, -222, 5091, 60, 220}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<float, 100> px{}, py{}, len{};
        std::array<float, 200> bot{};
        int n = -1;
        STELCOOR(500.0F, 500.0F, 0.0F, c.formula.data(), px.data(), py.data(), kS, n, len.data(),
                 bot.data(), c.hf, -1500.0F, 20.0F, 2, c.kind);
        ASSERT_EQ(n, static_cast<int>(c.bars.size()));
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(px[i], c.bars[i].x, 0.01F);
            EXPECT_NEAR(py[i], c.bars[i].y, 0.01F);
            EXPECT_NEAR(len[i], c.bars[i].len, 0.01F);
            EXPECT_EQ(bot[2 * i], c.bars[i].bottom);
            EXPECT_EQ(bot[2 * i + 1], c.bars[i].bend);
        }
    }
}

// The 1500-high footing in section: side bars stop 630 above the bottom unbent, the corner bars
// reach 3 s with bends of 220 both ways; bars behind others are drawn once; ties at 3 s + 2 s,
// at the top less 100 and between them; the dowel tops dimensioned from the footing top.
TEST_F(FootingDetail, DowelsInTheSection) {
    const int c = Column(1, 1, Formula("B22 ", "2B22"));
    Sizes(MakeType(2, {2400, 1400}, {2400, 1400}, {750, 750}, 0, 1, {c}));
    DRAWCOLUMPAOM(1);
    std::vector<Ent> verticals, horizontals;
    for (const Ent& e : Lines("基础钢筋线"))
        (std::fabs(e.v[0] - e.v[2]) < 0.01F ? verticals : horizontals).push_back(e);
    ASSERT_EQ(verticals.size(), 4U);
    EXPECT_TRUE(HasLine(verticals, 222, 60, 222, 5091));
    EXPECT_TRUE(HasLine(verticals, 74, 630, 74, 3344));
    EXPECT_TRUE(HasLine(verticals, -74, 630, -74, 3344));
    EXPECT_TRUE(HasLine(verticals, -222, 60, -222, 5091));
    EXPECT_TRUE(HasLine(horizontals, -222, 60, -442, 60));
    EXPECT_TRUE(HasLine(horizontals, 222, 60, 442, 60));
    EXPECT_TRUE(HasLine(horizontals, -222, 100, 222, 100));
    EXPECT_TRUE(HasLine(horizontals, -222, 1400, 222, 1400));
    EXPECT_TRUE(HasLine(horizontals, -222, 730, 222, 730));
    // Bend texts and the chain of dowel tops: 1500 → 3344 → 5091.
    EXPECT_EQ(Count(Texts(), "220"), 2U);
    std::vector<std::string> dims;
    for (const Ent& e : All(EntityKind::DIMENSION))
        dims.push_back(e.text);
    EXPECT_EQ(dims, (std::vector<std::string>{"1844", "1747"}));
}

// A footing with a cup shows the sockets, no stub and no dowels.
TEST_F(FootingDetail, CupShowsSocketsOnly) {
    const int c = Column(1, 1, Formula("B22 ", "2B22"));
    Sizes(MakeType(2, {2400, 1400}, {2400, 1400}, {300, 600}, 0, 1, {c}, 0.5F));
    EXPECT_EQ(CDRAWSIZE.outlineMargin, 75.0F);
    DRAWCOLUMPAOM(1);
    const std::vector<Ent> sockets = On(EntityKind::POLYLINE, "柱");
    ASSERT_EQ(sockets.size(), 1U);
    EXPECT_EQ(sockets[0].v, (std::vector<float>{-325, 900, -300, 400, 300, 400, 325, 900}));
    EXPECT_TRUE(Lines("基础钢筋线").empty());
    Drawing().Clear();
    DRAWCOLUMPINGM(1, 1);
    // The outline grown by the margin and by the margin less 25; no dots, no labels.
    EXPECT_EQ(On(EntityKind::POLYLINE, "柱").size(), 2U);
    EXPECT_TRUE(All(EntityKind::FILLED_CIRCLE).empty());
    EXPECT_TRUE(All(EntityKind::TEXT).empty());
}

// Base flag 1 with the footing top 2400 below 0.000: the column is cut by 2400 + 150 - 1000 =
// 1550. The stub rises to t = 3000 - 150 = 2850, less the cut: 1300, broken at (1300 + 600) / 2 =
// 950 and 950 + s. The dowels reach 500 + 1.4 × 960 + 3000 = 4844 above the bottom, drawn to
// 4844 - 1550 = 3294 with the same break; their chain shows 3294 - 600 + 1550 = 4244.
TEST_F(FootingDetail, DeepFootingCutsTheStubAndTheDowels) {
    Splice(0, 1);
    const int c = Column(1, 1, Formula("B22 "));
    Type t = MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 1, {c});
    t[3] = -3000.0F;
    Sizes(t);
    DRAWCOLUMPAOM(1);
    const std::vector<Ent> stub = Lines("柱");
    EXPECT_TRUE(HasLine(stub, -250, 600, -250, 950));
    EXPECT_TRUE(HasLine(stub, -250, 970, -250, 1300));
    EXPECT_TRUE(HasLine(stub, 250, 970, 250, 1300));
    EXPECT_TRUE(HasLine(stub, -250, 1300, 250, 1300));
    // Two break lines across the stub, drawn again over the bars.
    EXPECT_EQ(On(EntityKind::POLYLINE, "基础剖断线").size(), 4U);
    const std::vector<Ent> bars = Lines("基础钢筋线");
    EXPECT_TRUE(HasLine(bars, 222, 60, 222, 950));
    EXPECT_TRUE(HasLine(bars, 222, 970, 222, 3294));
    std::vector<std::string> dims;
    for (const Ent& e : All(EntityKind::DIMENSION))
        dims.push_back(e.text);
    EXPECT_EQ(dims, (std::vector<std::string>{"4244"}));
}

// Base flag 2: the outline margin is 50, so the stub stands 50 wider each side than the column up
// to -0.150 (t = 1500 - 150 = 1350; not cut, the top 900 below 0.000), where it steps in to the
// column; the dowels reach 1844 + 1500 = 3344 above the bottom.
TEST_F(FootingDetail, BaseFlagTwoStubWithLedges) {
    Splice(0, 2);
    const int c = Column(1, 1, Formula("B22 "));
    Sizes(MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 1, {c}));
    EXPECT_EQ(CDRAWSIZE.outlineMargin, 50.0F);
    DRAWCOLUMPAOM(1);
    const std::vector<Ent> stub = Lines("柱");
    EXPECT_TRUE(HasLine(stub, -300, 600, -300, 1350));
    EXPECT_TRUE(HasLine(stub, 300, 600, 300, 1350));
    EXPECT_TRUE(HasLine(stub, -300, 1350, -250, 1350));
    EXPECT_TRUE(HasLine(stub, 300, 1350, 250, 1350));
    EXPECT_TRUE(HasLine(stub, -250, 1350, 250, 1350));
    EXPECT_TRUE(On(EntityKind::POLYLINE, "基础剖断线").empty());
    EXPECT_TRUE(HasLine(Lines("基础钢筋线"), 222, 60, 222, 3344));
}

// Bar codes: diameter the integer part, spacing the thousandths; a spacing of 500 or more does not
// round the diameter up.
TEST_F(FootingDetail, BarCodes) {
    const struct {
        float code;
        int d, spacing;
    } cases[] = {{12.15F, 12, 150}, {12.6F, 12, 600}, {25.2F, 25, 200},
                 {8.5F, 8, 500},    {10.1F, 10, 100}, {12.0F, 12, 0}};
    for (const auto& c : cases) {
        const plan::footing::BarCode b = plan::footing::SplitBarCode(c.code);
        EXPECT_EQ(b.diameter, c.d) << c.code;
        EXPECT_EQ(b.spacing, c.spacing) << c.code;
    }
}

// ---- Sections

// The base-plate bars at 1:20: the x bars as a line c1 above the bottom, the y bars as dots c2
// above it; t = s for a stepped footing, at least 40 for a cone-shaped one; a square base puts
// the x bars higher (1.4 t).
TEST_F(FootingDetail, BasePlateBarHeights) {
    const struct {
        float kind, b1;
        float line, dots;
    } cases[] = {
        {2, 2400, 28, 20}, {2, 2000, 20, 28},  {1, 2400, 56, 40},
        {1, 2000, 40, 56}, {-2, 2400, 28, 20},
    };
    for (const auto& c : cases) {
        Drawing().Clear();
        Sizes(MakeType(c.kind, {2400, 1400}, {c.b1, 1400}, {300, 300}, 0, 0, {}));
        if (std::fabs(c.kind) == 1)
            ZXDJPAOM();
        else
            JTDJPAOM(1, 1);
        EXPECT_TRUE(HasLine(Lines("基础钢筋线"), -1150, c.line, 1150, c.line))
            << c.kind << " " << c.b1;
        const std::vector<Ent> dots = All(EntityKind::FILLED_CIRCLE);
        ASSERT_EQ(dots.size(), 3U);
        // Three dots one y spacing apart from the left bar end: -1150 + 150 k, radius 0.4 s.
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(dots[k].v, (std::vector<float>{-1000.0F + 150.0F * static_cast<float>(k),
                                                     c.dots, 8.0F}));
    }
}

// A base 2500 wide under one column shows the ends of the bars shortened to 0.9 of the length
// as a second pair of hooks; under two columns, or 2400 wide, it does not.
TEST_F(FootingDetail, SecondHooksUnderOneColumnOnAWideBase) {
    const int c1 = Column(1, 1, Formula("B22 "));
    const int c2 = Column(2, 1, Formula("B22 "));
    const struct {
        float a1;
        std::vector<int> columns;
        std::size_t hooks;
    } cases[] = {{2500, {c1}, 4}, {2500, {c1, c2}, 2}, {2400, {c1}, 2}, {2500, {}, 2}};
    for (const auto& c : cases) {
        Drawing().Clear();
        Sizes(MakeType(2, {c.a1, 1400}, {2400, 1400}, {300, 300}, 0, 1, c.columns));
        JTDJPAOM(1, 0);
        std::vector<float> ends;
        for (const Ent& e : On(EntityKind::POLYLINE, "基础钢筋线"))
            if (e.v.size() == 6)
                ends.push_back(e.v[0]);
        std::sort(ends.begin(), ends.end());
        ASSERT_EQ(ends.size(), c.hooks) << c.a1 << " " << c.columns.size();
        // 50 in from the base's ends, the second pair 0.1 × 2500 further in.
        EXPECT_EQ(ends.front(), 50.0F - c.a1 / 2.0F);
        if (c.hooks == 4) {
            EXPECT_EQ(ends, (std::vector<float>{-1200, -950, 950, 1200}));
        }
    }
}

// A stepped footing with OX 300 and three steps shifts its steps by 0, 100 and 200; the step
// heights are dimensioned on the right, the bottom and top get their elevations.
TEST_F(FootingDetail, SteppedSectionShiftsItsSteps) {
    Sizes(MakeType(2, {2400, 1600, 800}, {2400, 1600, 800}, {300, 300, 300}, 300, 0, {}));
    JTDJPAOM(1, 1);
    const std::vector<Ent> body = Lines("独立基础");
    for (const auto& [x, i] : std::vector<std::pair<float, int>>{
             {-1200, 1}, {1200, 1}, {-700, 2}, {900, 2}, {-200, 3}, {600, 3}})
        EXPECT_TRUE(
            HasLine(body, x, 300.0F * static_cast<float>(i - 1), x, 300.0F * static_cast<float>(i)))
            << x;
    // The shoulders from each step to the next one's edge.
    EXPECT_TRUE(HasLine(body, 1200, 300, 900, 300));
    EXPECT_TRUE(HasLine(body, -700, 600, -200, 600));
    std::vector<std::string> dims;
    for (const Ent& e : All(EntityKind::DIMENSION))
        dims.push_back(e.text);
    EXPECT_EQ(dims, (std::vector<std::string>{"300", "300", "300", "100"}));
    EXPECT_TRUE(HasText("-1.500"));
    EXPECT_TRUE(HasText("-0.600"));
}

// ---- Plans

TEST_F(FootingDetail, CornerWindowRadius) {
    const struct {
        float r, rc;
    } cases[] = {{500, 0}, {600, 0}, {700, 600}, {2000, 1236}, {5000, 2500}};
    for (const auto& c : cases) {
        float rc = -1.0F;
        DJPINMSTEELRC(c.r, 600.0F, 2500.0F, 2500.0F, rc);
        EXPECT_NEAR(rc, c.rc, 0.01F) << c.r;
    }
}

// A small stepped footing (r = (1400 - 1000) × 2 / 2 = 400 ≤ 600) has no window: no arc, no bars,
// and its upper step drawn whole.
TEST_F(FootingDetail, SmallFootingWithoutWindow) {
    Sizes(MakeType(2, {1400, 1000}, {1400, 1000}, {300, 300}, 0, 0, {}));
    JTDJPINGM(1, 1);
    EXPECT_TRUE(Lines("基础钢筋线").empty());
    EXPECT_TRUE(All(EntityKind::ARC).empty());
    const float y = -(700.0F + 30.0F * kS);
    const std::vector<Ent> outlines = On(EntityKind::POLYLINE, "独立基础");
    ASSERT_EQ(outlines.size(), 3U);
    EXPECT_EQ(outlines[2].v, (std::vector<float>{-500, y - 500, 500, y - 500, 500, y + 500, -500,
                                                 y + 500, -500, y - 500}));
}

// One column on a base 2500 × 2500: r = |(1000, 1000)| = 1414.2, rc = 0.618 r = 874.0. Bars along
// y at 50 + 150 k from the corner; the even ones start 250 (a tenth of the base) up; the
// leaders lie 150 in, nearer the edge than 250, so only bars 1 and 3 of each direction are
// slashed. Without the column, or on a 2400 base, every bar starts 25 in and all three are
// slashed.
TEST_F(FootingDetail, WindowBarsShortenedAndSlashedUnderOneColumn) {
    const int c = Column(1, 1, Formula("B22 "));
    const struct {
        float a1, a2;
        std::vector<int> columns;
        std::size_t slashes;
        float evenStart;
    } cases[] = {{2500, 1500, {c}, 4, 250}, {2500, 1500, {}, 6, 25}, {2400, 1400, {c}, 6, 25}};
    for (const auto& k : cases) {
        Drawing().Clear();
        Sizes(MakeType(2, {k.a1, k.a2}, {k.a1, k.a2}, {300, 300}, 0, 1, k.columns));
        JTDJPINGM(0, 0);
        const float x0 = -k.a1 / 2.0F, y0 = -(k.a1 + 30.0F * kS);
        std::vector<Ent> along;
        for (const Ent& e : Lines("基础钢筋线"))
            if (e.v[0] == e.v[2] && e.v[0] < x0 + 900.0F)
                along.push_back(e);
        // rc 874 (a1 2500) or 865.4 (2400): 6 bars along y either way.
        ASSERT_EQ(along.size(), 6U) << k.a1;
        for (std::size_t i = 0; i < along.size(); ++i) {
            const float x = x0 + 50.0F + 150.0F * static_cast<float>(i);
            EXPECT_NEAR(along[i].v[0], x, 0.01F);
            EXPECT_NEAR(along[i].v[1], y0 + (i % 2 == 1 ? k.evenStart : 25.0F), 0.01F) << i;
        }
        EXPECT_EQ(Lines("基础标注钢筋短斜线").size(), k.slashes) << k.a1;
    }
    // The window's arc from (x0 + rc, y0) through (x0 + 0.707 rc, y0 + 0.707 rc) to (x0, y0 + rc):
    // the middle point lies 0.99985 rc out, so the circle through the three is 874.3.
    Drawing().Clear();
    Sizes(MakeType(2, {2500, 1500}, {2500, 1500}, {300, 300}, 0, 1, {c}));
    JTDJPINGM(0, 0);
    EXPECT_EQ(All(EntityKind::ARC).size(), 1U);
    EXPECT_NEAR(All(EntityKind::ARC)[0].v[2], 874.3F, 0.1F);
    // The upper step 1500 wide is cut by the window: from its lower edge at x = x0 +
    // √(874.0² - 500²) = x0 + 716.8, round by its other corners, to its left edge.
    const float x0 = -1250.0F, y0 = -2500.0F - 30.0F * kS;
    std::vector<Ent> upper;
    for (const Ent& e : On(EntityKind::POLYLINE, "独立基础"))
        if (e.v.size() == 10 && e.v[0] != e.v[8])
            upper.push_back(e);
    ASSERT_EQ(upper.size(), 1U);
    const std::vector<float> want = {x0 + 716.8F, y0 + 500, 750,       y0 + 500, 750,
                                     y0 + 2000,   -750,     y0 + 2000, -750,     y0 + 716.8F};
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(upper[0].v[i], want[i], 0.1F) << i;
}

// A cone-shaped footing 2600 with a 600 top: r = |(1000, 1000)| = 1414.2, rc = 874.0. The top
// step lies outside the window and is drawn whole; three ridge lines join its corners to the
// base's, the fourth (lower left) stops on the window's arc at 874.0 / 1414.2 of the way from the
// base corner: 618.0 along each axis.
TEST_F(FootingDetail, ConeRidgesStopAtTheWindow) {
    Sizes(MakeType(1, {2600, 600}, {2600, 600}, {300, 400}, 0, 0, {}));
    ZXDJPINGM(0, 0);
    const float yc = -(1300.0F + 30.0F * kS);
    const std::vector<Ent> ridges = Lines("独立基础");
    ASSERT_EQ(ridges.size(), 4U);
    EXPECT_TRUE(HasLine(ridges, 300, yc - 300, 1300, yc - 1300));
    EXPECT_TRUE(HasLine(ridges, 300, yc + 300, 1300, yc + 1300));
    EXPECT_TRUE(HasLine(ridges, -300, yc + 300, -1300, yc + 1300));
    EXPECT_NEAR(ridges[3].v[0], -300.0F, 0.01F);
    EXPECT_NEAR(ridges[3].v[1], yc - 300.0F, 0.01F);
    EXPECT_NEAR(ridges[3].v[2], -1300.0F + 618.0F, 0.1F);
    EXPECT_NEAR(ridges[3].v[3], yc - 1300.0F + 618.0F, 0.1F);
    // Blinding, base and the whole top step.
    EXPECT_EQ(On(EntityKind::POLYLINE, "独立基础").size(), 3U);
}

// Plan dimensions skip a value within 2.5 of the last one taken: -498 after -500 and 500 after
// 498 give no dimension of 2 (the gap 498 to 1200 is 702); edges at ±490 give their own.
TEST_F(FootingDetail, PlanDimensionsSkipNearValues) {
    const struct {
        float edge;
        std::vector<std::string> row;
    } cases[] = {
        {498, {"100", "700", "998", "702", "100"}},
        {490, {"100", "700", "10", "980", "10", "700", "100"}},
    };
    for (const auto& c : cases) {
        Drawing().Clear();
        Sizes(MakeType(2, {2400, 1000}, {2400, 1000}, {300, 300}, 0, 0, {}));
        auto& d = CDRAWSIZE;
        const float xs[] = {-1300, -1300, -1200, -500, -c.edge, c.edge, 500, 1200, 1300, 1300};
        std::copy(std::begin(xs), std::end(xs), d.dimX);
        d.dimXCount = 10;
        DIMPLAN(-7.0F * kS, 10.0F * kS, 2.0F * kS);
        std::vector<std::string> bottom;
        for (const Ent& e : All(EntityKind::DIMENSION))
            if (e.v[1] == e.v[3] && e.v[1] == d.dimY[0] - 100.0F)
                bottom.push_back(e.text);
        EXPECT_EQ(bottom, c.row) << c.edge;
    }
    // Lists too short for the second rows' entries (XX(3), XX(NX - 2), YY(4)) draw no row.
    Drawing().Clear();
    CDRAWSIZE.dimXCount = 3;
    DIMPLAN(-7.0F * kS, 10.0F * kS, 2.0F * kS);
    EXPECT_TRUE(Everything().empty());
}

// A plan row's number stands off its own extension lines: one that fits its gap in the gap,
// one longer than its gap (the 50 ledges of a cone round a 500 column)
// beyond the gap's outer end, by more than half the number. Both rows, at 1:20 and 1:30.
TEST_F(FootingDetail, PlanRowNumbersStandOffTheirExtensionLines) {
    const struct { float scale, ledge; } cases[] = {{20, 50}, {30, 50}, {30, 75}, {20, 400}};
    for (const auto& c : cases) {
        Drawing().Clear();
        Sizes(MakeType(1, {2400, 600}, {2400, 600}, {300, 300}, 0, 0, {}));
        CPAPERPARA.detailScale = c.scale;
        auto& d = CDRAWSIZE;
        const float top = 250.0F + c.ledge;
        const float v[] = {-1300, -1300, -1200, -top, -250, 250, top, 1200, 1300, 1300};
        std::copy(std::begin(v), std::end(v), d.dimX);
        std::copy(std::begin(v), std::end(v), d.dimY);
        d.dimXCount = d.dimYCount = 10;
        DIMPLAN(-7.0F * c.scale, 10.0F * c.scale, 2.0F * c.scale);
        const std::string label = "1:" + std::to_string(static_cast<int>(c.scale)) + " ledge " +
                                  std::to_string(static_cast<int>(c.ledge));
        int ledges = 0;
        for (const Ent& e : All(EntityKind::DIMENSION)) {
            const float len = std::hypot(e.v[2] - e.v[0], e.v[3] - e.v[1]);
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(e.v, e.i0);
            const double dl = std::hypot(f.d2x - f.d1x, f.d2y - f.d1y);
            const double ux = (f.d2x - f.d1x) / dl, uy = (f.d2y - f.d1y) / dl;
            const double along = (f.tx - f.d1x) * ux + (f.ty - f.d1y) * uy;
            const double half = static_cast<double>(e.text.size()) * e.v[4] / 2.0;
            const std::string at = label + " '" + e.text + "' at " + std::to_string(e.v[0]) + ", " +
                                   std::to_string(e.v[1]);
            EXPECT_TRUE(along + half <= 0.0 || (along - half >= 0.0 && along + half <= dl) ||
                        along - half >= dl)
                << at;
            if (std::fabs(len - c.ledge) < 0.01F) {
                ++ledges;
                if (2.0 * half > len) {
                    EXPECT_GT(along, dl + half) << at;
                }
            }
        }
        // Two ledges in each row.
        EXPECT_EQ(ledges, 4) << label;
    }
    CPAPERPARA.detailScale = kS;
}

// The plan's dimension numbers are crossed by no extension line of its rows or of its overall
// chains: a column centre's extension line starts at the first row's dimension line, short of
// the row's number there. A stepped and a cone footing round one column, and a footing centred
// between two columns 1600 apart.
TEST_F(FootingDetail, PlanNumbersCrossedByNoExtensionLine) {
    const struct {
        const char* what;
        float kind, centre, a1, a2, b1, b2;
        std::vector<int> nodes;
    } cases[] = {
        {"stepped", 2, 0, 2400, 1400, 2400, 1400, {1}},
        {"cone", 1, 0, 2600, 600, 2600, 600, {1}},
        {"two columns", 2, 800, 3200, 2600, 2400, 1600, {3, 1}},
    };
    for (const auto& c : cases) {
        PlanRows(c.kind, c.centre, c.a1, c.a2, c.b1, c.b2, c.nodes);
        ASSERT_EQ(CDRAWSIZE.columnCount, static_cast<int>(c.nodes.size())) << c.what;
        const std::vector<Ent> dims = All(EntityKind::DIMENSION);
        ASSERT_FALSE(dims.empty()) << c.what;
        for (const Ent& b : dims) {
            // Each end's extension line: from the dimension line towards its point, with the
            // overshoot past the line.
            for (const detailtest::ExtensionLine& x : detailtest::ExtensionLines(b)) {
                for (const Ent& a : dims)
                    EXPECT_FALSE(CrossesNumber(a, x.x1, x.y1, x.x2, x.y2))
                        << c.what << ": '" << a.text << "' at " << a.v[0] << ", " << a.v[1]
                        << " crossed by the extension line of '" << b.text << "' at " << x.px
                        << ", " << x.py;
            }
        }
    }
}

// The overall chains measure the base edges to the column centres: each centre's point stands
// on a centre line of the layer "轴线" at the column's centre, which runs from the first row's
// dimension line out past the chain's (so that it crosses no number of the first row); the
// chains' values stay those of the edges to the centres. A stepped and a cone footing round one
// column, and a footing centred between two columns 1600 apart.
TEST_F(FootingDetail, PlanChainsMeasureToDrawnColumnCentreLines) {
    const struct {
        const char* what;
        float kind, centre, a1, a2;
        std::vector<int> nodes;
        std::vector<std::string> chain;
    } cases[] = {
        {"stepped", 2, 0, 2400, 1400, {1}, {"1200", "1200"}},
        {"cone", 1, 0, 2600, 600, {1}, {"1300", "1300"}},
        {"two columns", 2, 800, 3200, 2600, {3, 1}, {"800", "1600", "800"}},
    };
    for (const auto& c : cases) {
        PlanRows(c.kind, c.centre, c.a1, c.a2, c.a1, c.a2, c.nodes);
        const auto& d = CDRAWSIZE;
        ASSERT_EQ(d.columnCount, static_cast<int>(c.nodes.size())) << c.what;
        const std::vector<Ent> axes = Lines("轴线");
        const float yb = d.dimY[0] - 100.0F, xr = d.stepLength[0] / 2.0F + 100.0F;
        const float rowLine = 17.0F * kS, chainLine = 25.0F * kS;
        std::vector<std::string> bottom;
        int centres = 0;
        for (const Ent& e : All(EntityKind::DIMENSION)) {
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(e.v, e.i0);
            const bool row = f.orientation == 1 && std::fabs(f.d1y - (yb - chainLine)) < 0.5;
            const bool column = f.orientation == 2 && std::fabs(f.d1x - (xr + chainLine)) < 0.5;
            if (!row && !column)
                continue;
            if (row)
                bottom.push_back(e.text);
            for (int j = 0; j < d.columnCount; ++j) {
                for (std::size_t end = 0; end < 2; ++end) {
                    const float px = e.v[2 * end], py = e.v[2 * end + 1];
                    const bool atCentre = row ? std::fabs(px - d.columnX[j]) < 0.01F
                                              : std::fabs(py - d.columnY[j]) < 0.01F;
                    if (!atCentre)
                        continue;
                    ++centres;
                    // The centre line through the point, from the first row's line past the
                    // chain's.
                    const bool drawn = std::any_of(axes.begin(), axes.end(), [&](const Ent& a) {
                        if (row)
                            return std::fabs(a.v[0] - px) < 0.01F &&
                                   std::fabs(a.v[2] - px) < 0.01F &&
                                   std::fabs(std::max(a.v[1], a.v[3]) - (yb - rowLine)) < 0.01F &&
                                   std::min(a.v[1], a.v[3]) < yb - chainLine &&
                                   std::fabs(py - (yb - rowLine)) < 0.01F;
                        return std::fabs(a.v[1] - py) < 0.01F && std::fabs(a.v[3] - py) < 0.01F &&
                               std::fabs(std::min(a.v[0], a.v[2]) - (xr + rowLine)) < 0.01F &&
                               std::max(a.v[0], a.v[2]) > xr + chainLine &&
                               std::fabs(px - (xr + rowLine)) < 0.01F;
                    });
                    EXPECT_TRUE(drawn) << c.what << ": '" << e.text << "' point " << px << ", "
                                       << py << " on no centre line";
                }
            }
        }
        EXPECT_EQ(bottom, c.chain) << c.what;
        // Each column's centre twice in each direction (the end of one part, the start of the
        // next).
        EXPECT_EQ(centres, 4 * d.columnCount) << c.what;
    }
}

// The numbers of the plan's and the section's end gaps (the blinding's 100, narrower than its
// number at 1:20) stand beyond the gap's outer end, not across the next gap's extension line;
// the x-bar callout under the window ends clear of the base edge (x0 = -1200) whose extension
// line runs down through its height, its foot reaching under it. A base 2400 and one 3000 with
// bars at 150 and 200.
TEST_F(FootingDetail, EndNumbersAndTheBarCalloutKeepClearOfTheirNeighbours) {
    const struct {
        float kind, a1, a2, code;
    } cases[] = {{2, 2400, 1400, 12.15F}, {1, 2400, 600, 12.15F}, {2, 3000, 1800, 14.2F}};
    for (const auto& c : cases) {
        Drawing().Clear();
        Type t = MakeType(c.kind, {c.a1, c.a2}, {c.a1, c.a2}, {300, 300}, 0, 0, {});
        t[6] = t[7] = c.code;
        Sizes(t);
        if (c.kind == 1) {
            ZXDJPAOM();
            ZXDJPINGM(1, 1);
        } else {
            JTDJPAOM(1, 1);
            JTDJPINGM(1, 1);
        }
        const std::string label = std::to_string(c.a1) + " kind " + std::to_string(c.kind);
        int ends = 0;
        for (const Ent& e : All(EntityKind::DIMENSION)) {
            const float len = std::hypot(e.v[2] - e.v[0], e.v[3] - e.v[1]);
            if (e.text != "100" || std::fabs(len - 100.0F) > 0.01F)
                continue;
            ++ends;
            const cadhost::DimensionFrame f = cadhost::DimensionGeometry(e.v, e.i0);
            // Along the dimension line from its first end: the number's middle lies beyond the
            // second (outer) end by more than half the number.
            const double ux = (f.d2x - f.d1x) / len, uy = (f.d2y - f.d1y) / len;
            const double along = (f.tx - f.d1x) * ux + (f.ty - f.d1y) * uy;
            EXPECT_GT(along, len + 1.5 * e.v[4]) << label << " at " << e.v[0] << ", " << e.v[1];
        }
        // Two ends in each plan row and the blinding in the section.
        EXPECT_EQ(ends, 5) << label;
        const float x0 = -c.a1 / 2.0F;
        std::optional<Ent> callout;
        for (const Ent& e : On(EntityKind::TEXT, "基础标注钢筋"))
            if (e.v[1] < -c.a1 - 30.0F * kS)
                callout = e;
        ASSERT_TRUE(callout.has_value()) << label;
        const float half = static_cast<float>(callout->text.size()) * callout->v[2] / 2.0F;
        EXPECT_LE(callout->v[0] + half, x0 - kS + 0.01F) << label;
        bool carried = false;
        for (const Ent& e : On(EntityKind::POLYLINE, "基础标注钢筋"))
            carried = carried || (e.v.size() == 6 && e.v[5] == callout->v[1] &&
                                  e.v[4] <= callout->v[0] - half);
        EXPECT_TRUE(carried) << label;
    }
}

// ---- Columns in the plan

// A 500 column of "B22 " corners and "2B22" on both side fields: 4 bars on faces 1 and 2, 2 on
// faces 3 and 4. With splice mode 1 (no stagger) and a footing 600 high every bar has the same
// length (L = 500 + 1.6 × 960 + 600 = 2636) and bend (220): one kind a face, opposite faces with
// equal marks. With mode 0 the corner bars of faces 1 and 2 are longer by the stagger: two kinds
// there, the side-2 bars (only 2, so not staggered) one.
TEST_F(FootingDetail, RectangularColumnBarsLabelledFaceByFace) {
    const int c = Column(1, 1, Formula("B22 ", "2B22", "2B22"));
    const std::string four = Bars(4, 2, 22), two = Bars(2, 2, 22);
    const struct {
        int mode;
        std::vector<std::string> callouts;
        std::vector<int> marks;
    } cases[] = {
        {1, {four, four, two, two}, {101, 101, 102, 102}},
        {0, {two, two, two, two, two, two}, {101, 102, 101, 102, 103, 103}},
    };
    for (const auto& k : cases) {
        Drawing().Clear();
        Splice(k.mode, 0);
        Sizes(MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 1, {c}));
        DRAWCOLUMPINGM(1, 1);
        EXPECT_EQ(All(EntityKind::FILLED_CIRCLE).size(), 12U);
        std::vector<std::string> texts = Texts();
        // The tie callout first: 2 ties (the footing is 600 high), A8.
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), Bars(2, 1, 8));
        texts.erase(texts.begin());
        EXPECT_EQ(texts, k.callouts) << k.mode;
        std::vector<int> marks;
        for (const Ent& e : All(EntityKind::REBAR_MARK))
            marks.push_back(e.i0);
        EXPECT_EQ(marks, k.marks) << k.mode;
    }
}

// A face of two diameters gets two kinds: the 22 corners with leaders of (5 + 3) s = 160, the
// 20 bars between them (13 s = 260).
TEST_F(FootingDetail, TwoDiametersOnAFaceGetLongerLeadersForTheSecond) {
    Splice(1, 0);
    const int c = Column(1, 1, Formula("B22 ", "2B20"));
    Sizes(MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 1, {c}));
    DRAWCOLUMPINGM(0, 1);
    const float y = -(1200.0F + 30.0F * kS) + 222.0F;
    const std::vector<Ent> leaders = Lines("基础标注钢筋");
    for (const float x : {222.0F, -222.0F})
        EXPECT_TRUE(HasLine(leaders, x, y, x, y + 160.0F)) << x;
    for (const float x : {74.0F, -74.0F})
        EXPECT_TRUE(HasLine(leaders, x, y, x, y + 260.0F)) << x;
    EXPECT_EQ(Count(Texts(), Bars(2, 2, 22)), 2U);
    EXPECT_EQ(Count(Texts(), Bars(2, 2, 20)), 2U);
    EXPECT_TRUE(All(EntityKind::REBAR_MARK).empty());
}

// A round column: its bars as dots on the tie circle less 1.4 s, one callout of all its bars
// and the marks j × 100 + 1 and + 4.
TEST_F(FootingDetail, RoundColumnBarsAndMarks) {
    const int c = Column(1, 3, Formula("B22 ", "2B22", "2B22"));
    Sizes(MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 1, {c}));
    DRAWCOLUMPINGM(1, 1);
    EXPECT_EQ(All(EntityKind::FILLED_CIRCLE).size(), 5U);
    const std::vector<Ent> circles = All(EntityKind::CIRCLE);
    ASSERT_EQ(circles.size(), 2U);
    EXPECT_EQ(circles[0].v[2], 250.0F);
    EXPECT_EQ(circles[1].v[2], 230.0F);
    EXPECT_EQ(Texts(), (std::vector<std::string>{Bars(5, 2, 22)}));
    std::vector<int> marks;
    for (const Ent& e : All(EntityKind::REBAR_MARK))
        marks.push_back(e.i0);
    EXPECT_EQ(marks, (std::vector<int>{101, 104}));
}

TEST_F(FootingDetail, DiametersSpreadSymmetricallyOverAFace) {
    const struct {
        std::array<int, 4> groups;
        std::vector<int> list;
    } cases[] = {
        {{4, 22, 2, 20}, {22, 22, 20, 20, 22, 22}},
        {{3, 22, 2, 20}, {22, 20, 22, 20, 22}},
        {{2, 22, 2, 20}, {22, 20, 20, 22}},
        {{1, 22, 4, 20}, {20, 20, 22, 20, 20}},
        {{5, 22, 2, 20}, {22, 22, 20, 22, 20, 22, 22}},
        // Three 22s cannot stand symmetrically among four: the spread puts four, the 20 comes
        // back from the middle.
        {{3, 22, 1, 20}, {22, 22, 20, 22}},
        {{2, 25, 0, 0}, {25, 25}},
    };
    for (const auto& c : cases) {
        std::vector<int> list(c.list.size(), -1);
        FILLIDLISTFROMSTUCT(c.groups.data(), list.data());
        EXPECT_EQ(list, c.list) << c.groups[0] << " " << c.groups[2];
    }
    EXPECT_TRUE(host_.Messages().empty());
}

// More bars of a diameter than positions: the message, and the list as far as it was filled.
TEST_F(FootingDetail, UnplaceableBarsAreTold) {
    std::vector<int> list = {20, 20, 20};
    ADDIDLIST(list.data(), 3, 22, 4, 1);
    EXPECT_EQ(list, (std::vector<int>{22, 22, 22}));
    ASSERT_EQ(host_.Messages().size(), 1U);
    EXPECT_EQ(host_.Messages()[0].kind, cadhost::MessageKind::ERROR);
}

// ---- Driver and the records it refuses

// Kind -2 is drawn as kind 2; kind 3 fills the sizes and draws nothing. The driver sets the
// detail scale, the strip-detail spacings 5 s, 5 s, 2 s and the window radius 3 s, at least 600.
TEST_F(FootingDetail, DriverByKind) {
    const Type stepped = MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 0, {});
    Type negative = stepped, third = stepped;
    negative[0] = -2;
    third[0] = 3;
    DRAWDJSECTION(stepped.data(), 25.0F, 1, 1);
    EXPECT_EQ(CPAPERPARA.detailScale, 25.0F);
    EXPECT_EQ(CDETAILDIMS.d1, 125.0F);
    EXPECT_EQ(CDETAILDIMS.d2, 125.0F);
    EXPECT_EQ(CDETAILDIMS.d3, 50.0F);
    EXPECT_EQ(plan::footing::WindowMinRadius(), 600.0F);
    const std::size_t drawn = Everything().size();
    EXPECT_GT(drawn, 40U);
    Drawing().Clear();
    DRAWDJSECTION(negative.data(), 25.0F, 1, 1);
    EXPECT_EQ(Everything().size(), drawn);
    Drawing().Clear();
    DRAWDJSECTION(third.data(), 250.0F, 1, 1);
    EXPECT_TRUE(Everything().empty());
    EXPECT_EQ(CDRAWSIZE.stepCount, 2);
    EXPECT_EQ(CDRAWSIZE.footingKind, 3);
    EXPECT_EQ(plan::footing::WindowMinRadius(), 750.0F);
}

// Records beyond the capacities, naming a column past the list or a bar spacing of 0: the
// message names the type, nothing is drawn.
TEST_F(FootingDetail, BadRecordsAreToldAndNotDrawn) {
    const int c = Column(1, 1, Formula("B22 "));
    std::memcpy(CPROJECT.footingTypeNames[0], "J7                  ", 20);
    const Type good = MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 1, {c});
    auto with = [&good](std::size_t k, float v) {
        Type t = good;
        t[k] = v;
        return t;
    };
    std::vector<int> eleven(11, c);
    const Type nine = MakeType(2, std::vector<float>(9, 2400), std::vector<float>(9, 2400),
                               std::vector<float>(9, 100), 0, 1, {c});
    const struct {
        const char* what;
        Type type;
        const char* said = ""; // a part of the message
    } cases[] = {
        {"16 steps", with(1, 16)},
        {"10 steps: 12 + 30 values", with(1, 10)},
        {"no step", with(1, 0)},
        {"11 columns", MakeType(2, {2400}, {2400}, {300}, 0, 1, eleven)},
        // 12 + 27 + 2 values: the second column's number would be value 41.
        {"9 steps and 2 columns",
         [&] {
             Type t = nine;
             t[38] = 2;
             return t;
         }()},
        {"column past the list",
         MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 1, {c + 1})},
        {"footing past the list", MakeType(2, {2400, 1400}, {2400, 1400}, {300, 300}, 0, 2, {c})},
        {"x spacing 0", with(6, 12.0F)},
        {"y diameter 0", with(7, 0.15F)},
        {"bottom step 0", with(8, 0.0F)},
        // Each size of a step at most 100 m.
        {"a step 1e8 mm wide", with(8, 1e8F), "台阶尺寸1e+08超过100米"},
        {"a step 1e12 mm long", with(11, 1e12F), "台阶尺寸1e+12超过100米"},
        {"a step 100.001 m high", with(13, 100001.0F), "台阶尺寸100001超过100米"},
    };
    for (const auto& k : cases) {
        Drawing().Clear();
        host_.ClearMessages();
        std::copy(k.type.begin(), k.type.end(), CPROJECT.footingTypes[0]);
        DRAWDJSECTION(CPROJECT.footingTypes[0], kS, 1, 1);
        EXPECT_TRUE(Everything().empty()) << k.what;
        const std::vector<std::string> told = host_.Prompts();
        ASSERT_EQ(told.size(), 1U) << k.what;
        EXPECT_NE(told[0].find("J7"), std::string::npos) << k.what << ": " << told[0];
        EXPECT_NE(told[0].find(k.said), std::string::npos) << k.what << ": " << told[0];
    }
    // The good record, and 9 steps with one column (all 40 values), are drawn.
    for (const Type& t : {good, nine}) {
        Drawing().Clear();
        std::copy(t.begin(), t.end(), CPROJECT.footingTypes[0]);
        host_.ClearMessages();
        DRAWDJSECTION(CPROJECT.footingTypes[0], kS, 1, 1);
        EXPECT_TRUE(host_.Prompts().empty());
        EXPECT_FALSE(Everything().empty());
    }
    std::fill(std::begin(CPROJECT.footingTypes[0]), std::end(CPROJECT.footingTypes[0]), 0.0F);
}

// The bar callouts of a column on the plan stand clear of the footing's lines: on a cone
// footing like the demo's J2 (2600 square, a 500 column of B22 corners and 2B20 on each side,
// at 1:30) the ridges leave the column's corners at 45 degrees, and a callout that would stand
// across one is led out along its tie beyond it; on a stepped footing the steps' outlines lie
// clear of the callouts where they stand. The callouts and their marks are those of the bars.
TEST_F(FootingDetail, ColumnBarCalloutsStandClearOfTheFootingsLines) {
    Splice(1, 0);
    const int c = Column(1, 1, Formula("B22 ", "2B20", "2B20"));
    const std::string corners = Bars(2, 2, 22), sides = Bars(2, 2, 20);
    const struct {
        const char* what;
        Type type;
    } cases[] = {
        {"cone", MakeType(1, {2600, 600}, {2600, 600}, {300, 400}, 0, 1, {c})},
        {"stepped", MakeType(2, {2600, 1400}, {2600, 1400}, {300, 400}, 0, 1, {c})},
    };
    const int footingLayer = detailtest::LayerOf("独立基础");
    const int calloutLayer = detailtest::LayerOf("基础标注钢筋");
    for (const auto& k : cases) {
        Drawing().Clear();
        DRAWDJSECTION(k.type.data(), 30.0F, 1, 1);
        const cadhost::CDrawing& d = Drawing();
        std::vector<textboxes::Quad> lines;
        std::vector<std::pair<std::string, textboxes::Quad>> callouts;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (e.IsErased())
                continue;
            const int layer = d.Attr(e).layer;
            if (layer == footingLayer && e.kind == EntityKind::LINE) {
                lines.push_back(textboxes::BoxOf(d, e));
            } else if (layer == footingLayer && e.kind == EntityKind::POLYLINE) {
                const auto v = d.Values(e);
                for (std::size_t m = 0; m + 3 < v.size(); m += 2)
                    lines.push_back(
                        {v[m], v[m + 1], v[m + 2], v[m + 3], v[m + 2], v[m + 3], v[m], v[m + 1]});
            } else if (layer == calloutLayer && e.kind == EntityKind::TEXT) {
                const std::string text(d.Text(e));
                if (text == corners || text == sides)
                    callouts.emplace_back(text, textboxes::BoxOf(d, e));
            }
        }
        ASSERT_FALSE(lines.empty()) << k.what;
        std::vector<std::string> texts;
        for (const auto& [text, box] : callouts) {
            texts.push_back(text);
            for (const textboxes::Quad& l : lines)
                EXPECT_FALSE(textboxes::Crosses(l, box))
                    << k.what << ": '" << text << "' at " << box[0] << ", " << box[1]
                    << " crossed by " << l[0] << ", " << l[1] << " - " << l[2] << ", " << l[3];
        }
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, (std::vector<std::string>{sides, sides, sides, sides, corners, corners}))
            << k.what;
        std::vector<int> marks;
        for (const Ent& e : All(EntityKind::REBAR_MARK))
            marks.push_back(e.i0);
        std::sort(marks.begin(), marks.end());
        EXPECT_EQ(marks, (std::vector<int>{1, 1, 2, 2, 101, 101, 102, 102, 103, 103})) << k.what;
    }
}

} // namespace
