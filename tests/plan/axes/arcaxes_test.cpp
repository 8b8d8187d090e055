// Radial axes through scripted input: centre and sweep of the picked axes, the radial axes
// gathered between them, the dragged radii, and the arc-length and angle dimensions drawn.
#include "axistest.h"

#include <algorithm>
#include <cmath>

namespace {

using axistest::AxisTest;
using axistest::kAxisLabelLayer;
using cadhost::EntityKind;
using cadhost::InputEvent;

constexpr float kArcScale = 100.0F;
constexpr float kRadians = 3.14159265F / 180.0F;

class RadialAxes : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        host_.SetPickDistance(100.0);
    }
    // Radial axes from radius 5000 to 10000 at the angles (degrees), labelled 1, 2, ...
    void Fan(const std::vector<float>& degrees) {
        for (std::size_t i = 0; i < degrees.size(); ++i) {
            const float t = degrees[i] * kRadians;
            const std::string label = std::to_string(i + 1);
            plan_->Axis(5000.0F * std::cos(t), 5000.0F * std::sin(t), 10000.0F * std::cos(t),
                        10000.0F * std::sin(t), label.c_str());
        }
    }
    void Point(float x, float y) { host_.Input().Push(InputEvent::Point(x, y)); }
    void PointAt(float radius, float degrees) {
        Point(radius * std::cos(degrees * kRadians), radius * std::sin(degrees * kRadians));
    }
    void EndInput() { host_.Input().Push(InputEvent::Key("DEL")); }
    void Answer(float v) { host_.Input().Push(InputEvent::Numbers({v})); }
    void DefaultAnswer() { host_.Input().Push(InputEvent::Key("ENTER")); }
    // First and last axis, no drops, the arc-length point on the outer nodes, both answers 1.
    void PickQuarter() {
        PointAt(7000.0F, 0.0F);
        PointAt(7000.0F, 90.0F);
        EndInput();
    }
    // The arc lengths at the outer nodes (R0 10000), both answers 1, R1 3000, R2 11000, no
    // redraw; the arc lengths drawn.
    void ArcLengthsOnTheOuterNodes() {
        Point(0.0F, 10000.0F);
        Answer(1.0F);
        Answer(1.0F);
        Point(3000.0F, 0.0F);
        Point(11000.0F, 0.0F);
        DefaultAnswer();
        Hczx(1, 0, 0);
    }
    void Hczx(int arcLengths, int angles, int arcLabels) {
        auto& p = *plan_;
        HCZX(p.length, p.list, kArcScale, p.segments, p.axes, p.labels, 0, arcLengths, angles,
             arcLabels, p.xy);
    }
    std::vector<std::string> ArcDims() const {
        std::vector<std::string> out;
        for (const cadhost::Entity* e : Live(EntityKind::ARC_DIMENSION))
            out.emplace_back(Drawing().Text(*e));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Start and end radius of each radial line.
    std::vector<std::array<float, 2>> Radii() const {
        std::vector<std::array<float, 2>> out;
        for (const auto& v : Values(EntityKind::LINE))
            out.push_back({std::hypot(v[0], v[1]), std::hypot(v[2], v[3])});
        return out;
    }
    // The radial axes drawn from the start radius r1 (an axis broken round the overall arc
    // length's number goes on past it in a second line).
    std::size_t AxesFrom(float r1) const {
        const auto radii = Radii();
        return static_cast<std::size_t>(
            std::count_if(radii.begin(), radii.end(),
                          [r1](const auto& r) { return std::fabs(r[0] - r1) < 1.0F; }));
    }
};

TEST_F(RadialAxes, QuarterWithArcLengths) {
    Fan({0, 30, 60, 90});
    PickQuarter();
    Point(0.0F, 10000.0F); // the arc lengths at the outer nodes: R0 10000
    Answer(1.0F);          // overall arc
    Answer(1.0F);          // axis numbers
    Point(3000.0F, 0.0F);  // R1
    Point(11000.0F, 0.0F); // R2
    DefaultAnswer();       // no redraw
    Hczx(1, 0, 0);
    // Arc lengths: 30 degrees at 10000 is 5235.99; the whole quarter 15707.96.
    EXPECT_EQ(ArcDims(), (std::vector<std::string>{"15708", "5236", "5236", "5236"}));
    const auto radii = Radii();
    ASSERT_EQ(radii.size(), 4U);
    for (const auto& r : radii) {
        EXPECT_NEAR(r[0], 3000.0F, 0.05F);
        EXPECT_NEAR(r[1], 11000.0F + 1500.0F, 0.05F); // R2 + 15 s with the overall arc
    }
    const auto arcs = Values(EntityKind::ARC);
    ASSERT_EQ(arcs.size(), 2U);
    EXPECT_FLOAT_EQ(arcs[0][2], 11000.0F);
    EXPECT_FLOAT_EQ(arcs[1][2], 11700.0F);
    const auto bubbles = Values(EntityKind::CIRCLE, kAxisLabelLayer);
    ASSERT_EQ(bubbles.size(), 4U);
    EXPECT_NEAR(std::hypot(bubbles[2][0], bubbles[2][1]), 11000.0F + 1950.0F, 0.05F);
    EXPECT_FLOAT_EQ(bubbles[2][2], 450.0F);
    // Two ends of the overall arc, three neighbours with an arc length and the last axis.
    EXPECT_EQ(Live(EntityKind::AXIS_BUBBLE).size(), 6U);
    EXPECT_EQ(host_.Temporary().Size(), 0U);
}

// The arc lengths are printed in whole millimetres that add up to the overall as printed: the
// units that rounding each down leaves short go to the largest remainders. The radial lines lie
// on the axis layer, everything else the command draws on the dimension layer.
TEST_F(RadialAxes, PartsAddUpToTheOverallOnTheirLayers) {
    Fan({0, 20, 40, 60, 90});
    PickQuarter();
    ArcLengthsOnTheOuterNodes();
    // 20 degrees at 10000: 3490.66 three times, 30 degrees 5235.99; the quarter 15707.96.
    EXPECT_EQ(ArcDims(), (std::vector<std::string>{"15708", "3490", "3491", "3491", "5236"}));
    EXPECT_EQ(Values(EntityKind::LINE, axistest::kAxisLayer).size(), 5U);
    for (const cadhost::Entity* e : Live(EntityKind::LINE))
        EXPECT_EQ(Drawing().Attr(*e).layer, axistest::kAxisLayer);
    for (const EntityKind kind : {EntityKind::ARC, EntityKind::ARC_DIMENSION,
                                  EntityKind::AXIS_BUBBLE, EntityKind::CIRCLE, EntityKind::TEXT}) {
        for (const cadhost::Entity* e : Live(kind))
            EXPECT_EQ(Drawing().Attr(*e).layer, kAxisLabelLayer) << static_cast<int>(kind);
    }
}

TEST(WholeParts, AddUpToTheRoundedSum) {
    struct Case {
        std::vector<float> parts, whole;
    };
    const Case cases[] = {
        {{6283.185F, 6283.185F, 6283.185F, 6283.185F}, {6284, 6283, 6283, 6283}},
        {{1000.0F, 2000.0F}, {1000, 2000}},
        {{0.4F, 0.4F, 0.4F}, {1, 0, 0}},
        {{10.2F, 10.2F}, {10, 10}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plan::axes::WholeParts(c.parts), c.whole);
}

TEST_F(RadialAxes, GatheredAxesAndTheirDirections) {
    Fan({0, 30, 90, 135});
    // Through the centre, drawn from north-east to south-west: counted at 45 degrees.
    const float d = 8000.0F * std::cos(45.0F * kRadians);
    plan_->Axis(d, d, -d, -d, "X");
    plan_->Axis(12000.0F, -5000.0F, 12000.0F, 5000.0F, "T"); // not radial
    PickQuarter();
    Point(0.0F, 10000.0F);
    Answer(1.0F);
    Answer(0.0F); // no axis numbers
    Point(3000.0F, 0.0F);
    Point(11000.0F, 0.0F);
    DefaultAnswer();
    Hczx(1, 0, 0);
    // 0, 30, 45 (X), 90; 135 lies outside the sweep. X, in the middle, is broken round the
    // overall 15708.
    EXPECT_EQ(AxesFrom(3000.0F), 4U);
    EXPECT_EQ(Radii().size(), 5U);
    EXPECT_EQ(ArcDims(), (std::vector<std::string>{"15708", "2618", "5236", "7854"}));
    EXPECT_TRUE(Values(EntityKind::CIRCLE, kAxisLabelLayer).empty());
}

TEST_F(RadialAxes, StartRadiusAndDimensionArcInside) {
    struct Case {
        const char* what;
        bool escAtStart;
        float r1Point, r2Point;
        float start, end, bubble;
    };
    const Case cases[] = {
        {"Esc at the start radius", true, 0.0F, 11000.0F, 0.1F, 12500.0F, 12950.0F},
        // R2 < R1 turns every offset inwards: 15 s, 19.5 s.
        {"arc inside", false, 11000.0F, 3000.0F, 11000.0F, 1500.0F, 1050.0F},
    };
    for (const Case& c : cases) {
        plan_ = std::make_unique<axistest::PlanData>();
        host_.FindDrawing(1)->Clear();
        Fan({0, 90});
        PickQuarter();
        Point(0.0F, 10000.0F);
        Answer(1.0F);
        Answer(1.0F);
        if (c.escAtStart)
            EndInput();
        else
            Point(c.r1Point, 0.0F);
        Point(c.r2Point, 0.0F);
        DefaultAnswer();
        Hczx(1, 0, 0);
        const auto radii = Radii();
        ASSERT_EQ(radii.size(), 2U) << c.what;
        EXPECT_NEAR(radii[0][0], c.start, 0.05F) << c.what;
        EXPECT_NEAR(radii[0][1], c.end, 0.05F) << c.what;
        const auto bubbles = Values(EntityKind::CIRCLE, kAxisLabelLayer);
        ASSERT_EQ(bubbles.size(), 2U) << c.what;
        EXPECT_NEAR(std::hypot(bubbles[0][0], bubbles[0][1]), c.bubble, 0.05F) << c.what;
    }
}

TEST_F(RadialAxes, RedrawUndoesAndStartsAgain) {
    Fan({0, 90});
    PickQuarter();
    Point(0.0F, 10000.0F);
    Answer(1.0F);
    Answer(1.0F);
    Point(3000.0F, 0.0F);
    Point(11000.0F, 0.0F);
    Answer(1.0F); // redraw
    PickQuarter();
    Point(0.0F, 10000.0F);
    Answer(0.0F);
    Answer(1.0F);
    Point(4000.0F, 0.0F);
    Point(12000.0F, 0.0F);
    DefaultAnswer();
    Hczx(1, 0, 0);
    const auto radii = Radii();
    ASSERT_EQ(radii.size(), 2U);
    EXPECT_NEAR(radii[0][0], 4000.0F, 0.05F);
    EXPECT_NEAR(radii[0][1], 12000.0F + 800.0F, 0.05F); // no overall arc: R2 + 8 s
    EXPECT_EQ(ArcDims(), (std::vector<std::string>{"15708"}));
}

TEST_F(RadialAxes, ParallelPicksWithoutACommonEndAskTheLastAxisAgain) {
    Fan({0, 90});
    plan_->Axis(5000.0F, 3000.0F, 10000.0F, 3000.0F, "P"); // parallel to the first
    PointAt(7000.0F, 0.0F);
    Point(7000.0F, 3000.0F); // P: no centre
    PointAt(7000.0F, 90.0F);
    EndInput();
    ArcLengthsOnTheOuterNodes();
    EXPECT_EQ(ArcDims(), (std::vector<std::string>{"15708", "15708"}));
}

TEST_F(RadialAxes, AngleDimensionWithoutAnArcLengthPointCarriesItsRadius) {
    Fan({0, 30, 90});
    PickQuarter();
    Answer(1.0F);
    Answer(1.0F);
    Point(3000.0F, 0.0F);
    Point(11000.0F, 0.0F);
    Point(4000.0F, 0.0F); // R4
    DefaultAnswer();
    Hczx(0, 1, 0);
    // Angle dimensions (kind 1) show the angle between their axes, 30 and 60 degrees; the value
    // they are handed (R4 here) is not their text.
    EXPECT_EQ(ArcDims(), (std::vector<std::string>{"30\xA1\xE3", "60\xA1\xE3"}));
    const auto arcs = Values(EntityKind::ARC);
    ASSERT_EQ(arcs.size(), 2U);
    EXPECT_FLOAT_EQ(arcs[1][2], 4000.0F);
    EXPECT_FLOAT_EQ(arcs[1][3], 30.0F);
    EXPECT_FLOAT_EQ(arcs[1][4], 90.0F);
}

TEST_F(RadialAxes, CentreAndSweep) {
    struct Case {
        std::array<float, 4> first, last;
        std::array<float, 2> pick1, pick2;
        int mode;
        float cx, cy, a1, a2;
    };
    const Case cases[] = {
        // Crossing lines; the angles point from the centre to the picks.
        {{5000, 0, 10000, 0}, {0, 5000, 0, 10000}, {7000, 0}, {0, 7000}, 0, 0, 0, 0, 90},
        {{10000, 0, 5000, 0}, {0, 5000, 0, 10000}, {7000, 0}, {0, 7000}, 0, 0, 0, 0, 90},
        // A sweep across 0: 300 to 30 becomes 300 .. 390.
        {{500, -866, 1000, -1732},
         {866, 500, 1732, 1000},
         {700, -1212},
         {1212, 700},
         0,
         0,
         0,
         300,
         390},
        // The same without the sweep rule.
        {{500, -866, 1000, -1732},
         {866, 500, 1732, 1000},
         {700, -1212},
         {1212, 700},
         1,
         0,
         0,
         300,
         30},
        // Opposite directions sharing an end: the centre is that end.
        {{0, 0, 1000, 0}, {0, 0, -1000, 0}, {500, 0}, {-500, 0}, 0, 0, 0, 0, 180},
    };
    for (const Case& c : cases) {
        float cx = -1, cy = -1, a1 = 0, a2 = 0;
        QIUYX(c.mode, c.first.data(), c.last.data(), c.pick1[0], c.pick1[1], c.pick2[0], c.pick2[1],
              cx, cy, a1, a2);
        EXPECT_NEAR(cx, c.cx, 0.5F);
        EXPECT_NEAR(cy, c.cy, 0.5F);
        EXPECT_NEAR(a1, c.a1, 0.01F) << c.first[0];
        EXPECT_NEAR(a2, c.a2, 0.01F) << c.first[0];
    }
    // Parallel without a common end: the centre stays as it was.
    const float first[4] = {0, 0, 1000, 0}, last[4] = {0, 500, 1000, 500};
    float cx = 7, cy = 8, a1 = 0, a2 = 0;
    QIUYX(0, first, last, 500, 0, 500, 500, cx, cy, a1, a2);
    EXPECT_EQ((std::array<float, 2>{cx, cy}), (std::array<float, 2>{7, 8}));
}

TEST_F(RadialAxes, AtMost200RadialAxes) {
    std::vector<float> degrees;
    for (int i = 0; i <= 204; ++i)
        degrees.push_back(90.0F * static_cast<float>(i) / 204.0F);
    Fan(degrees);
    PickQuarter();
    Point(0.0F, 10000.0F);
    Answer(1.0F);
    Answer(0.0F);
    Point(3000.0F, 0.0F);
    Point(11000.0F, 0.0F);
    DefaultAnswer();
    Hczx(1, 0, 0);
    EXPECT_EQ(AxesFrom(3000.0F), static_cast<std::size_t>(plan::kMaxRadialAxes));
    EXPECT_TRUE(Prompted("径向轴线超过200根, 其余不标"));
}

TEST_F(RadialAxes, NoHostOrNoAnswers) {
    Fan({0, 90});
    Hczx(1, 1, 1); // an empty queue answers Esc at the first pick
    EXPECT_EQ(Drawing().Size(), 0U);
    ScopedHost none(nullptr);
    Hczx(1, 1, 1);
    float radius = 5.0F;
    int status = 0;
    JHDC(0.0F, 0.0F, 0.0F, 90.0F, 1.0F, 1, radius, status);
    EXPECT_EQ(status, 1);
    // The dragged placements of straight axes end too.
    const float first[4] = {0, 0, 0, 100}, last[4] = {50, 0, 50, 100};
    float leader[4] = {}, reference[4] = {}, x = 0, y = 0, x2 = 0, y2 = 0;
    status = 0;
    JHDXDIM(plan_->labels, plan_->segments, 10, 1.5707964F, first, last, leader, reference, 1.0F,
            status);
    EXPECT_EQ(status, 1);
    status = 0;
    JHDX1(1.5707964F, first, last, x, y, x2, y2, status);
    EXPECT_EQ(status, 1);
}

} // namespace
