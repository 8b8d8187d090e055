// Automatic axis labelling: groups of axes by direction, the rows of a group, node lookups,
// bubbles, and DRAXI / DRAXI_L on small plans checked against hand-worked positions.
#include "axistest.h"

#include <algorithm>
#include <cmath>

namespace {

using axistest::AxisTest;
using axistest::kAxisLabelLayer;
using axistest::kAxisLayer;
using cadhost::EntityKind;

constexpr float kScale = 100.0F;
// DRAXI's sizes at scale 100 from the suite's settings: D 800, G1 400, G2 800, E 2 x 200.
constexpr float kD = 800.0F, kG1 = 400.0F, kG2 = 800.0F, kE = 400.0F;

struct DraxiOut {
    float positionsV[plan::kMaxRowEntries] = {}, positionsH[plan::kMaxRowEntries] = {};
    plan::SideLabels sidesV[plan::kMaxRowEntries] = {}, sidesH[plan::kMaxRowEntries] = {};
    int axesV[plan::kMaxRowEntries] = {}, axesH[plan::kMaxRowEntries] = {};
    int countV = 0, countH = 0;
    float extension = 0.0F;
};

class AutoAxes : public AxisTest {
protected:
    DraxiOut Draxi(int sidesV, int sidesH) {
        DraxiOut o;
        auto& p = *plan_;
        DRAXI(p.list, p.length, o.positionsV, o.positionsH, o.sidesV, o.sidesH, p.labels, o.axesV,
              o.axesH, p.xy, kScale, o.countV, o.extension, sidesV, o.countH, sidesH, p.segments,
              p.axes, p.nodes);
        return o;
    }
    // A grid: vertical axes at the xs, horizontal ones at the ys, a node at every crossing.
    void Grid(const std::vector<float>& xs, const std::vector<float>& ys, float turn = 0.0F) {
        auto& p = *plan_;
        std::vector<std::vector<int>> columns(xs.size()), rows(ys.size());
        const float c = std::cos(turn), s = std::sin(turn);
        for (std::size_t j = 0; j < ys.size(); ++j) {
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const int n = p.Node(xs[i] * c - ys[j] * s, xs[i] * s + ys[j] * c);
                columns[i].push_back(n);
                rows[j].push_back(n);
            }
        }
        const char* numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
        const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "J"};
        for (std::size_t i = 0; i < xs.size(); ++i)
            p.Axis(columns[i], numbers[i % 9]);
        for (std::size_t j = 0; j < ys.size(); ++j)
            p.Axis(rows[j], letters[j % 9]);
    }
};

TEST_F(AutoAxes, GroupsByDirectionSortedAscending) {
    struct Case {
        std::vector<float> degrees; // direction of each axis
        std::vector<float> directions;
        std::vector<float> groups; // of each axis
    };
    const Case cases[] = {
        {{0, 3}, {0}, {1, 1}},
        {{0, 87}, {0}, {1, 1}},     // perpendicular within about 5 degrees
        {{10, 0}, {0, 10}, {2, 1}}, // sorted: the first found becomes group 2
        {{0, 90, 4, 184}, {0}, {1, 1, 1, 1}},
        {{30, 120, 0, 210}, {0, 30}, {2, 2, 1, 2}},
        {{100, 0}, {0, 10}, {2, 1}}, // 100 - 90 = 10
    };
    for (const Case& c : cases) {
        float segments[8][4] = {};
        for (std::size_t i = 0; i < c.degrees.size(); ++i) {
            const double a = c.degrees[i] * 3.14159265358979 / 180.0;
            segments[i][2] = static_cast<float>(1000.0 * std::cos(a));
            segments[i][3] = static_cast<float>(1000.0 * std::sin(a));
        }
        AXIS_GROUP(static_cast<int>(c.degrees.size()), segments);
        ASSERT_EQ(CAXISGROUP.count, static_cast<int>(c.directions.size())) << c.degrees[0];
        for (std::size_t g = 0; g < c.directions.size(); ++g)
            EXPECT_NEAR(CAXISGROUP.direction[g], c.directions[g], 1e-4);
        for (std::size_t i = 0; i < c.groups.size(); ++i)
            EXPECT_EQ(CAXISGROUP.group[i], c.groups[i]) << "axis " << i + 1;
    }
}

TEST_F(AutoAxes, GroupCapacityLeavesFurtherAxesWithoutAGroup) {
    // Twelve directions 7 degrees apart need twelve groups; the record holds ten.
    std::vector<std::array<float, 4>> segments(plan::kMaxGroupedAxes + 20);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const double a = static_cast<double>(i % 12) * 7.0 * 3.14159265358979 / 180.0;
        segments[i] = {0.0F, 0.0F, static_cast<float>(1000.0 * std::cos(a)),
                       static_cast<float>(1000.0 * std::sin(a))};
    }
    AXIS_GROUP(static_cast<int>(segments.size()),
               reinterpret_cast<const float(*)[4]>(segments.data()));
    EXPECT_EQ(CAXISGROUP.count, plan::kMaxAxisGroups);
    EXPECT_EQ(CAXISGROUP.group[10], 0.0F);                         // 70 degrees: an eleventh group
    EXPECT_EQ(CAXISGROUP.group[11], 0.0F);                         // 77 degrees
    EXPECT_EQ(CAXISGROUP.group[plan::kMaxGroupedAxes - 1], 8.0F);  // 499 % 12 = 7: 49 degrees
    EXPECT_EQ(CAXISGROUP.group[plan::kMaxGroupedAxes - 12], 9.0F); // 488 % 12 = 8: 56 degrees
}

TEST_F(AutoAxes, RowsOfAGroup) {
    auto& p = *plan_;
    p.Axis(0, 0, 0, 5000, "1");
    p.Axis(3000, 0, 3000, 5000, "2");
    p.Axis(6000, 0, 6000, 5000, "3");
    p.Axis(0, 0, 6000, 0, "A");
    p.Axis(0, 5000, 6000, 5000, "B");
    const int tilted = p.Axis(4500, 0, 4500 + 350, 5000, "X"); // about 4 degrees off
    p.Axis(9000, 0, 9000, 5000, "Y");                          // beyond B's end: still a row
    AXIS_GROUP(p.axes, p.segments);
    EXPECT_EQ(CAXISGROUP.count, 1);
    EXPECT_EQ(CAXISGROUP.group[tilted - 1], 1.0F) << "it joins the group";
    int axesV[100], axesH[100], countV = 0, countH = 0;
    float posV[100], posH[100];
    AABB_NEW(1, p.axes, p.segments, axesV, axesH, posV, posH, countV, countH);
    // The outer vertical axes are 1 and 7 (x 0 and 9000); the tilted one is not listed.
    ASSERT_EQ(countV, 4);
    EXPECT_EQ((std::vector<int>(axesV, axesV + 4)), (std::vector<int>{1, 2, 3, 7}));
    EXPECT_EQ((std::vector<float>(posV, posV + 4)), (std::vector<float>{0, 3000, 6000, 9000}));
    ASSERT_EQ(countH, 2);
    EXPECT_EQ(axesH[1], 5);

    // Axes all in one direction: no outer axes across them, nothing listed.
    float same[2][4] = {{0, 0, 0, 100}, {50, 0, 50, 100}};
    AXIS_GROUP(2, same);
    AABB_NEW(1, 2, same, axesV, axesH, posV, posH, countV, countH);
    EXPECT_EQ(countV + countH, 0);
}

TEST_F(AutoAxes, NodeLookupStaysInsideTheList) {
    auto& p = *plan_;
    const int a = p.Node(0, 0), b = p.Node(100, 0), c = p.Node(50, 50);
    p.Axis({a, b}, "1");
    p.ArcAxis(c, {a, b}, "2");
    struct Case {
        int axis, k, length, value, count;
    };
    const Case cases[] = {
        {1, 1, p.length, a, 2},
        {1, 2, p.length, b, 2},
        {2, 1, p.length, a, -2}, // the centre word is skipped
        {2, 2, p.length, b, -2},
        {3, 1, p.length, 0, 0},
        {2, 2, p.length - 1, 0, -2}, // the word lies past a shortened list
        {2, 1, 5, 0, 0},             // the entry's header is cut off
        {1, 3, p.length, 0, 2},      // reads on into the next entry's header: -2
    };
    for (const Case& t : cases) {
        int value = -1, count = -1, start = -1;
        JANJD(p.list, t.length, t.axis, t.k, value, count, start);
        if (t.axis == 1 && t.k == 3) {
            EXPECT_EQ(value, -2);
            continue;
        }
        EXPECT_EQ(value, t.value) << t.axis << " " << t.k << " " << t.length;
        EXPECT_EQ(count, t.count) << t.axis << " " << t.k << " " << t.length;
    }
}

TEST_F(AutoAxes, BubbleShiftAndLabelSizes) {
    // R 400 (D 800); neighbours 0.6 D = 480 apart shift by 0.2 D = 160 away from them.
    struct Shift {
        float d1, d2, theta, x, y;
    };
    const Shift shifts[] = {
        {480, 0, 0.0F, 1160, 0},         {0, 480, 0.0F, 840, 0},
        {480, 480, 0.0F, 840, 0}, // between two: only the shift away from the next
        {800, 0, 0.0F, 1000, 0},  // a diameter apart: no shift
        {480, 0, 1.5707964F, 1000, 160},
    };
    for (const Shift& s : shifts) {
        host_.FindDrawing(1)->Clear();
        LABEL1(1000.0F, 0.0F, 400.0F, "A    ", s.theta, s.d1, s.d2);
        const auto circles = Values(EntityKind::CIRCLE, kAxisLabelLayer);
        ASSERT_EQ(circles.size(), 1U);
        EXPECT_NEAR(circles[0][0], s.x, 1e-2) << s.d1 << " " << s.d2;
        EXPECT_NEAR(circles[0][1], s.y, 1e-2) << s.d1 << " " << s.d2;
        EXPECT_FLOAT_EQ(circles[0][2], 400.0F);
    }
    const std::pair<const char*, float> sizes[] = {
        {"1    ", 1.2F}, {"12   ", 1.1F}, {"1/A  ", 0.9F}, {"1/AB ", 0.8F}, {"1/ABC", 0.8F}};
    for (const auto& [label, factor] : sizes) {
        host_.FindDrawing(1)->Clear();
        LABEL1_L(0.0F, 0.0F, 400.0F, label, 0.0F, 0.0F, 0.0F);
        const auto texts = Values(EntityKind::TEXT, kAxisLabelLayer);
        ASSERT_EQ(texts.size(), 1U);
        EXPECT_FLOAT_EQ(texts[0][3], factor * 400.0F) << label;
        EXPECT_FLOAT_EQ(texts[0][2], 0.7F * factor * 400.0F) << label;
    }
}

TEST_F(AutoAxes, LabelsAGridOnBothSides) {
    Grid({0, 6000, 13200}, {0, 6600});
    UseAll();
    const DraxiOut o = Draxi(3, 3);
    EXPECT_FLOAT_EQ(o.extension, 45.0F * kScale);
    ASSERT_EQ(o.countV, 3);
    ASSERT_EQ(o.countH, 2);
    auto texts = DimTexts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"13200", "13200", "6000", "6000", "6600", "6600",
                                               "6600", "6600", "7200", "7200"}));
    // Ten bubbles on "轴线标注": three vertical axes and two horizontal ones at both ends.
    const auto bubbles = Values(EntityKind::CIRCLE, kAxisLabelLayer);
    ASSERT_EQ(bubbles.size(), 10U);
    // Vertical axis 1: range 0..6600 moved out by 45 s; bubble below at ymin - D/2.
    const float ymin = -4500.0F, ymax = 6600.0F + 4500.0F;
    EXPECT_EQ(bubbles[0], (std::vector<float>{0.0F, ymin - kD / 2, kD / 2}));
    EXPECT_EQ(bubbles[1], (std::vector<float>{0.0F, ymax + kD / 2, kD / 2}));
    // Its axis line runs between 12 s inside the two ends, the leaders from there to the ends.
    const auto axisLines = Values(EntityKind::LINE, kAxisLayer);
    ASSERT_EQ(axisLines.size(), 5U);
    EXPECT_EQ(axisLines[0], (std::vector<float>{0.0F, ymin + 1200.0F, 0.0F, ymax - 1200.0F}));
    const auto leaders = Values(EntityKind::LINE, kAxisLabelLayer);
    EXPECT_EQ(leaders[0], (std::vector<float>{0.0F, ymin + 1200.0F, 0.0F, ymin}));
    // The chain on side 1 at ymin + G1 + G2 + E, the overall dimension at ymin + G1 + E.
    const auto dims = Values(EntityKind::DIMENSION);
    ASSERT_FALSE(dims.empty());
    EXPECT_EQ((std::vector<float>(dims[0].begin(), dims[0].begin() + 4)),
              (std::vector<float>{0.0F, ymin + kG1 + kG2 + kE, 6000.0F, ymin + kG1 + kG2 + kE}));
    bool overall = false;
    for (const auto& d : dims) {
        if (d[1] == ymin + kG1 + kE && d[0] == 0.0F && d[2] == 13200.0F)
            overall = true;
    }
    EXPECT_TRUE(overall);
    EXPECT_EQ(CDIMVARS.IDIMLAYER, 100);
    // A single marked group: the display is redrawn, which removes the marker.
    EXPECT_EQ(host_.RedrawCount(), 1);
    EXPECT_EQ(TempValues(EntityKind::CIRCLE).size(), 1U);
}

TEST_F(AutoAxes, SecondEndOnlyAndSidesOff) {
    Grid({0, 6000}, {0, 6600});
    auto& p = *plan_;
    // A third vertical axis whose lowest used node is at 3000.
    const int low = p.Node(9000, 0), mid = p.Node(9000, 3000), top = p.Node(9000, 6600);
    p.Axis({low, mid, top}, "3");
    UseAll();
    CPROJECT.columnCount = 0;
    Use({1, 2, 3, 4, mid, top});
    Draxi(2, 0);
    const float ymax = 6600.0F + 4500.0F;
    const auto lines = Values(EntityKind::LINE, kAxisLayer);
    ASSERT_EQ(lines.size(), 3U) << "vertical axes only";
    // 9 s + 9 s below the lowest used node, up to 12 s below the moved top.
    EXPECT_EQ(lines[2], (std::vector<float>{9000.0F, 3000.0F - 1800.0F, 9000.0F, ymax - 1200.0F}));
    const auto leaders = Values(EntityKind::LINE, kAxisLabelLayer);
    ASSERT_EQ(leaders.size(), 3U);
    EXPECT_EQ(leaders[2], (std::vector<float>{9000.0F, ymax - 1200.0F, 9000.0F, ymax}));
    EXPECT_EQ(Values(EntityKind::CIRCLE, kAxisLabelLayer).size(), 3U);
}

TEST_F(AutoAxes, AxesOfOneDirectionDrawNothing) {
    auto& p = *plan_;
    p.Axis(0, 0, 0, 5000, "1");
    p.Axis(3000, 0, 3000, 5000, "2");
    UseAll();
    Draxi(3, 3);
    EXPECT_EQ(Drawing().Size(), 0U);
    int recording = 9999;
    host_.SetEntityRecording(recording);
    EXPECT_EQ(recording, 1);
}

TEST_F(AutoAxes, ArcAxisIsNeverUsed) {
    Grid({0, 6000}, {0, 6600});
    auto& p = *plan_;
    const int centre = p.Node(3000, -20000);
    const int a = p.Node(3000, 0), b = p.Node(3000, 6600);
    p.ArcAxis(centre, {a, b}, "X"); // listed in the vertical row, its nodes used
    UseAll();
    Draxi(3, 3);
    EXPECT_EQ(Values(EntityKind::LINE, kAxisLayer).size(), 4U);
    auto texts = DimTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "6000"), 4); // chain and overall, 2 ends
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "3000"), 0);
}

TEST_F(AutoAxes, NodesPastTheCountAndEntriesPastTheListAreSkipped) {
    Grid({0, 6000}, {0, 6600});
    auto& p = *plan_;
    // Axis 3 through node 1 and a node number past the plan's count, used by a column, whose
    // coordinates lie far away.
    p.xy[6999][0] = 500000.0F;
    p.xy[6999][1] = 500000.0F;
    p.Axis(9000, 0, 9000, 6600, "3");
    p.list[p.length - 1] = 7000;
    UseAll();
    Use({7000});
    // Axis 6 (x 12000), whose entry the list's end cuts off after its count of 2 nodes.
    const int cut = p.Axis(12000, 0, 12000, 6600, "4");
    p.length -= 2;
    Draxi(3, 3);
    // Axis 5 is used through its first node alone; axis 6 through none.
    const auto lines = Values(EntityKind::LINE, kAxisLayer);
    ASSERT_EQ(lines.size(), 5U) << "axes 1, 2, 3 and A, B";
    std::vector<float> xs;
    for (const auto& l : lines) {
        EXPECT_LT(std::fabs(l[3]), 20000.0F);
        if (l[0] == l[2])
            xs.push_back(l[0]);
    }
    EXPECT_EQ(xs, (std::vector<float>{0.0F, 6000.0F, 9000.0F}));
    EXPECT_EQ(cut, 6);
}

TEST_F(AutoAxes, GroupsLabelledInTurn) {
    Grid({0, 6000}, {0, 6600});
    Grid({20000, 26000}, {0, 5000}, 0.5235988F); // the same kind of grid turned 30 degrees
    UseAll();
    const std::vector<int> expected = {1, 2, 1};
    for (int group : expected) {
        host_.ClearMessages();
        Draxi(3, 3);
        EXPECT_TRUE(Prompted("共有 2组正交轴线，正在标注第 " + std::to_string(group) + "组!"))
            << group;
    }
    EXPECT_TRUE(Prompted("共有 2组正交轴线，正在标注第 2组!") == false);
    EXPECT_TRUE(Prompted("共有 2组正交轴线，每执行一次自动轴线，程序依次标注其中一组!"));
    // The markers stay on the display, drawn without recording on host layer 306, each with its
    // number and "组".
    const auto markers = TempValues(EntityKind::CIRCLE);
    EXPECT_EQ(markers.size(), 6U);
    EXPECT_FLOAT_EQ(markers[0][2], 4.0F * kD);
    const cadhost::CDrawing& temp = host_.Temporary();
    for (std::size_t i = 0; i < temp.Size(); ++i) {
        if (temp.At(i).kind == EntityKind::TEXT) {
            EXPECT_EQ(temp.Attr(temp.At(i)).hostLayer, 306);
            EXPECT_TRUE(std::string(temp.Text(temp.At(i))) == " 1组" ||
                        std::string(temp.Text(temp.At(i))) == " 2组");
        }
    }
    // With no end chosen for either direction the group has nothing to label.
    host_.ClearMessages();
    Draxi(0, 0);
    EXPECT_TRUE(Prompted("正在标注第 2组,没有符合条件的轴线需要标注!"));
    EXPECT_EQ(host_.RedrawCount(), 0);
    // The segments and nodes come back where they were (through two rotations).
    EXPECT_NEAR(plan_->xy[1][0], 6000.0F, 0.01F);
    EXPECT_NEAR(plan_->segments[0][3], 6600.0F, 0.01F);
}

TEST_F(AutoAxes, RememberedGroupPastTheMarkedOnesStartsAgain) {
    Grid({0, 6000}, {0, 6600});
    UseAll();
    plan::axes::RememberedAxisGroup(3); // left from a plan with more groups
    Draxi(3, 3);
    EXPECT_EQ(Values(EntityKind::CIRCLE, kAxisLabelLayer).size(), 8U);
    EXPECT_EQ(plan::axes::RememberedAxisGroup(), 1);
}

TEST_F(AutoAxes, GivenSetWithASingleUsedAxis) {
    auto& p = *plan_;
    p.Axis(0, 0, 0, 5000, "1");
    p.Axis(6000, 0, 6000, 5000, "2");
    Use({1, 2}); // only axis 1 is used
    const float positionsV[2] = {0.0F, 6000.0F};
    plan::SideLabels sidesV[2];
    std::memcpy(sidesV[0], "1    2    ", 10);
    std::memcpy(sidesV[1], "2    2    ", 10);
    const int axesV[2] = {1, 2};
    int sideV = 3, sideH = 7;
    const float s = 100.0F;
    DRAXI_L(p.list, p.length, positionsV, nullptr, sidesV, nullptr, axesV, nullptr, p.xy, s, 2,
            1000.0F, sideV, 0, sideH);
    EXPECT_EQ(sideH, 0);
    const auto circles = Values(EntityKind::CIRCLE, kAxisLabelLayer);
    ASSERT_EQ(circles.size(), 2U);
    // Moved out by the extension: ymin = -1000, bubble radius 4.5 s below it. The neighbour
    // 6000 away is farther than a diameter: no shift.
    EXPECT_EQ(circles[0], (std::vector<float>{0.0F, -1000.0F - 450.0F, 450.0F}));
    EXPECT_EQ(circles[1], (std::vector<float>{0.0F, 6000.0F + 450.0F, 450.0F}));
    const auto lines = Values(EntityKind::LINE, kAxisLayer);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0], (std::vector<float>{0.0F, -1000.0F, 0.0F, 6000.0F}));
    // Overall dimensions of one axis: from it to itself, 3 s and 8 s inside the ends.
    const auto dims = Values(EntityKind::DIMENSION);
    ASSERT_EQ(dims.size(), 2U);
    EXPECT_FLOAT_EQ(dims[0][1], -1000.0F + 300.0F);
    EXPECT_FLOAT_EQ(dims[1][1], 6000.0F - 800.0F);
}

} // namespace
