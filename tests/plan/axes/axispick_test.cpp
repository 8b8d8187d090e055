// Interactive axis dimensions through scripted input: picking a run one by one or by its first
// and last axis, the dialog's choices, the two placements, and what is drawn.
#include "axistest.h"
#include "ui/driver.h"

#include <algorithm>
#include <cmath>

namespace {

using axistest::AxisTest;
using axistest::kAxisLabelLayer;
using axistest::kAxisLayer;
using cadhost::EntityKind;
using cadhost::InputEvent;

constexpr float kPickScale = 100.0F;

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.01F) << "value " << i;
}

class PickedAxes : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        ui::SetCurrentDriver(nullptr);
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
        host_.SetPickDistance(100.0);
    }
    void TearDown() override {
        ui::ScriptedDriver().ClearQueue();
        AxisTest::TearDown();
    }
    // Vertical axes 1.. at the xs from y 0 to 6600, labelled 1, 2, ...
    void Run(const std::vector<float>& xs, const std::vector<const char*>& labels = {}) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const std::string label = i < labels.size() ? labels[i] : std::to_string(i + 1);
            plan_->Axis(xs[i], 0.0F, xs[i], 6600.0F, label.c_str());
        }
    }
    void Pick(float x, float y) { host_.Input().Push(InputEvent::Point(x, y)); }
    // Esc as the Part means it: the input ends (status 1), the command is not cancelled.
    void EndInput() { host_.Input().Push(InputEvent::Key("DEL")); }
    // The two placements: the dimension set through the first point, the leaders through the
    // second.
    void Place(float x1, float y1, float x2, float y2) {
        Pick(x1, y1);
        Pick(x2, y2);
    }
    void Hzhoux(int mode, int nmax = 50) {
        auto& p = *plan_;
        HZHOUX(p.list, p.length, p.xy, p.axes, p.labels, p.segments, kPickScale, mode, nmax);
    }
    std::vector<std::string> SortedDims() const {
        auto t = DimTexts();
        std::sort(t.begin(), t.end());
        return t;
    }
    int Count(const std::string& prompt) const {
        const auto all = host_.Prompts();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const std::string& p) {
            return p.find(prompt) != std::string::npos;
        }));
    }
};

TEST_F(PickedAxes, OneByOneOverFourAxes) {
    Run({0, 6000, 13200, 19200});
    for (float x : {0.0F, 6000.0F, 13200.0F, 19200.0F})
        Pick(x, 3000.0F);
    EndInput();
    // The set through y -3000 (below: outwards is down), the leaders from y -1000.
    Place(9000.0F, -3000.0F, 9000.0F, -1000.0F);
    Hzhoux(1);
    EXPECT_EQ(SortedDims(), (std::vector<std::string>{"19200", "6000", "6000", "7200"}));
    // Reference line at -3000 - 16 s; bubbles D/2 + G1 + G2 beyond it, axis lines from the
    // leader line to the bubble edge.
    const float q = -3000.0F - 1600.0F;
    const auto bubbles = Values(EntityKind::CIRCLE, kAxisLabelLayer);
    ASSERT_EQ(bubbles.size(), 4U);
    EXPECT_EQ(bubbles[1], (std::vector<float>{6000.0F, q - 1600.0F, 400.0F}));
    const auto lines = Values(EntityKind::LINE, kAxisLayer);
    ASSERT_EQ(lines.size(), 4U);
    ExpectNear(lines[3], {19200.0F, -1000.0F, 19200.0F, q - 1200.0F});
    // The chain on the reference line side: base points E inside it, on the right of 1 -> 4.
    const auto dims = Values(EntityKind::DIMENSION);
    ASSERT_EQ(dims.size(), 4U);
    ExpectNear({dims[0].begin(), dims[0].begin() + 4}, {0.0F, q + 200.0F, 19200.0F, q + 200.0F});
    EXPECT_NEAR(dims[0][4 + 3], 0.1F + 1000.0F, 1e-3); // overall: gap E + G2, ext -0.1
    EXPECT_NEAR(dims[1][4 + 3], 0.1F + 200.0F, 1e-3);  // chain: gap E
    // The temporary graphics are gone, recording is on.
    EXPECT_EQ(host_.Temporary().Size(), 0U);
    int recording = 9999;
    host_.SetEntityRecording(recording);
    EXPECT_EQ(recording, 1);
}

TEST_F(PickedAxes, OneByOnePicking) {
    struct Case {
        const char* what;
        std::vector<float> picks; // x of each pick at y 3000
        std::vector<std::string> dims;
    };
    const Case cases[] = {
        // Two axes: the overall dimension and the chain of one.
        {"a second pick removes the axis", {0, 6000, 6000, 13200}, {"13200", "13200"}},
        {"an axis 3 degrees off is ignored", {0, 30157.2F, 6000}, {"6000", "6000"}},
        {"one axis and Esc end the command", {0}, {}},
    };
    for (const Case& c : cases) {
        plan_ = std::make_unique<axistest::PlanData>();
        host_.FindDrawing(1)->Clear();
        Run({0, 6000, 13200});
        plan_->Axis(30000.0F, 0.0F, 30000.0F + 345.9F, 6600.0F, "X"); // 87 degrees
        for (float x : c.picks)
            Pick(x, 3000.0F);
        EndInput();
        Place(3000.0F, -3000.0F, 3000.0F, -1000.0F);
        Hzhoux(1);
        EXPECT_EQ(SortedDims(), c.dims) << c.what;
        host_.Input().Clear();
    }
}

TEST_F(PickedAxes, FirstAndLastWithTheAxesBetween) {
    Run({0, 6000, 13200, 19200, 25000});
    plan_->Axis(0.0F, 7000.0F, 0.0F, 9000.0F, "X"); // on the band's edge
    Pick(0.0F, 3000.0F);                            // first
    Pick(19200.0F, 3000.0F);                        // last
    EndInput();                                     // nothing dropped
    Place(9000.0F, -3000.0F, 9000.0F, -1000.0F);
    Hzhoux(2);
    // Axes 1 to 4 and X (at the first's intercept) are dimensioned; 25000 lies outside.
    EXPECT_EQ(SortedDims(), (std::vector<std::string>{"0", "19200", "6000", "6000", "7200"}));
    EXPECT_EQ(CAXISPICK.count, 5);
}

TEST_F(PickedAxes, FirstAndLastPicking) {
    struct Case {
        const char* what;
        std::vector<std::array<float, 2>> picks;
        int count; // axes dimensioned
    };
    const Case cases[] = {
        // The same axis twice starts again; then 1 to 3.
        {"last equal to first", {{0, 3000}, {0, 3000}, {0, 3000}, {13200, 3000}}, 3},
        // Dropping axis 2 leaves 1 and 3.
        {"drop", {{0, 3000}, {13200, 3000}, {6000, 3000}}, 2},
        // An axis at -89.4 degrees (slope -97) counts as parallel to a vertical one.
        // The band from 0 to Y's intercept takes axes 2 and 3 too.
        {"90 and -89.4", {{0, 3000}, {39969.2F, 3000}}, 4},
        // Not parallel: asked again, then 6000.
        {"not parallel", {{0, 3000}, {55000, 50}, {6000, 3000}}, 2},
    };
    for (const Case& c : cases) {
        plan_ = std::make_unique<axistest::PlanData>();
        host_.FindDrawing(1)->Clear();
        Run({0, 6000, 13200});
        plan_->Axis(40000.0F, 0.0F, 40000.0F - 67.7F, 6600.0F, "Y");
        plan_->Axis(50000.0F, 0.0F, 60000.0F, 100.0F, "Z");
        for (const auto& p : c.picks)
            Pick(p[0], p[1]);
        EndInput();
        Place(3000.0F, -3000.0F, 3000.0F, -1000.0F);
        Hzhoux(2);
        EXPECT_EQ(CAXISPICK.count, c.count) << c.what;
        EXPECT_FALSE(DimTexts().empty()) << c.what;
        host_.Input().Clear();
    }
    // One by one, the -89.4 axis is not parallel to the vertical one: one axis, nothing drawn.
    host_.FindDrawing(1)->Clear();
    Pick(0.0F, 3000.0F);
    Pick(39969.2F, 3000.0F);
    EndInput();
    Hzhoux(1);
    EXPECT_TRUE(DimTexts().empty());
}

TEST_F(PickedAxes, DialogChoices) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> controls;
        std::size_t bubbles, dims, placements;
        float chainGap;
    };
    const Case cases[] = {
        {"defaults", {}, 3, 3, 1, 200.0F},
        {"no axis numbers", {{"1004", "1"}}, 0, 3, 1, 200.0F},
        {"no overall dimension", {{"1002", "1"}}, 3, 2, 1, 1000.0F},
        {"both sides", {{"1001", "1"}}, 6, 6, 2, 200.0F},
    };
    for (const Case& c : cases) {
        plan_ = std::make_unique<axistest::PlanData>();
        host_.FindDrawing(1)->Clear();
        host_.ClearMessages();
        plan::axes::SetAxisDimChoices(2, 2, 0, 0);
        Run({0, 6000, 13200});
        for (float x : {0.0F, 6000.0F, 13200.0F})
            Pick(x, 3000.0F);
        EndInput();
        ui::ScriptedDriver().QueueDialog(ui::DialogAnswer{2003, "ok", c.controls});
        Place(3000.0F, -3000.0F, 3000.0F, -1000.0F);
        Place(3000.0F, 9600.0F, 3000.0F, 7600.0F); // the other side when asked
        Hzhoux(1);
        EXPECT_EQ(Values(EntityKind::CIRCLE, kAxisLabelLayer).size(), c.bubbles) << c.what;
        const auto dims = Values(EntityKind::DIMENSION);
        ASSERT_EQ(dims.size(), c.dims) << c.what;
        // The second side's dimension lines lie on the other side of their base points.
        EXPECT_NEAR(std::fabs(dims.back()[4 + 3]), 0.1F + c.chainGap, 1e-3) << c.what;
        EXPECT_EQ(Count("用光标指定尺寸线位置"), static_cast<int>(c.placements)) << c.what;
        if (c.bubbles == 0) {
            // Every axis line ends at the reference line.
            for (const auto& line : Values(EntityKind::LINE, kAxisLayer))
                EXPECT_FLOAT_EQ(line[3], -4600.0F) << c.what;
        }
        host_.Input().Clear();
    }
}

TEST_F(PickedAxes, BubbleKeepsClearOfTheNearestLabelledAxis) {
    // Axis 2 has no label: the bubbles of 1 and 3 are 600 apart, closer than a diameter (800).
    Run({0, 300, 600}, {"1", " ", "3"});
    for (float x : {0.0F, 300.0F, 600.0F})
        Pick(x, 3000.0F);
    EndInput();
    Place(300.0F, -3000.0F, 300.0F, -1000.0F);
    Hzhoux(1);
    const auto bubbles = Values(EntityKind::CIRCLE, kAxisLabelLayer);
    ASSERT_EQ(bubbles.size(), 2U);
    // Each moves by D2/2 - R = 300 - 400 along the row: away from the other by 100.
    EXPECT_NEAR(bubbles[0][0], -100.0F, 1e-2);
    EXPECT_NEAR(bubbles[1][0], 700.0F, 1e-2);
}

TEST_F(PickedAxes, EscWhilePlacingPicksAgainOneByOne) {
    Run({0, 6000});
    Pick(0.0F, 3000.0F);
    Pick(6000.0F, 3000.0F);
    EndInput();
    EndInput(); // Esc at the placement
    Pick(0.0F, 3000.0F);
    Pick(6000.0F, 3000.0F);
    EndInput();
    Place(3000.0F, -3000.0F, 3000.0F, -1000.0F);
    Hzhoux(1);
    EXPECT_EQ(Count("请按顺序逐根点取要画的轴线"), 3); // the third ends with an empty queue
    EXPECT_EQ(SortedDims(), (std::vector<std::string>{"6000", "6000"}));
}

TEST_F(PickedAxes, CapacityAndNoHost) {
    Run({0, 6000, 13200, 19200});
    for (float x : {0.0F, 6000.0F, 13200.0F, 19200.0F})
        Pick(x, 3000.0F);
    EndInput();
    Place(3000.0F, -3000.0F, 3000.0F, -1000.0F);
    Hzhoux(1, 3);
    EXPECT_EQ(CAXISPICK.count, 3);
    EXPECT_TRUE(Prompted("已选3根轴线, 不能再选"));

    ScopedHost none(nullptr);
    Hzhoux(1);
    Hzhoux(2);
}

TEST_F(PickedAxes, NearestAxis) {
    const float segments[3][4] = {{0, 0, 0, 1000}, {100, 0, 100, 1000}, {50, 0, 50, 1000}};
    struct Case {
        float x, y, distance;
        int k;
    };
    const Case cases[] = {{10, 500, 20, 1}, {40, 500, 20, 3},
                          {75, 500, 30, 2}, {25, 500, 30, 1}, // tie between 1 and 3: the first
                          {25, 500, 25, 0},                   // not below the pick distance
                          {0, 2000, 20, 1}}; // measured to the line, not the segment
    for (const Case& c : cases) {
        int k = -1;
        ZHZX(c.distance, c.x, c.y, 3, segments, k);
        EXPECT_EQ(k, c.k) << c.x << " " << c.distance;
    }
}

} // namespace
