// Rows of dimensions, chains through many points and dimensions over a row of lengths with a
// grouped text.
#include "drawkit/dimrows.h"

#include "drawkittest.h"

#include "cadhost/geometry.h"

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

using drawkittest::Dim;
using drawkittest::DrawkitTest;
using drawkittest::Text;

// The layers of the chain (suite/layers.txt): lines, marks, numbers.
constexpr int kLineLayer = 521;
constexpr int kMarkLayer = 522;
constexpr int kNumberLayer = 523;
constexpr int kRowBase = 1000000000 + 1000;

class DimRowTest : public DrawkitTest {
protected:
    // A chain along x through points at the positions, extension lines from y = -10.
    void ChainAlongX(const std::vector<float>& positions, int style, float ext = 3.0F) {
        std::vector<float> y(positions.size(), 40.0F); // off the line: only the feet count
        DIMMP(static_cast<int>(positions.size()), positions.data(), y.data(), 0.0F, 0.0F, 0.0F,
              0.0F, -10.0F, ext, style, 1.0F);
    }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> out;
        for (const auto& t : Texts()) {
            if (t.pen.layer == kNumberLayer)
                out.push_back(t.text);
        }
        return out;
    }
    std::size_t Circles() const { return Live(cadhost::EntityKind::FILLED_CIRCLE).size(); }
};

TEST_F(DimRowTest, ChainKeepsFeetApartAndRoundsItsNumbersToFive) {
    struct Case {
        std::vector<float> positions;
        std::size_t feet;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {{0.0F, 2.0F, 10.0F}, 2, {"10"}},       // 2 lies within 2.5 of 0
        {{0.0F, 2.5F, 10.0F}, 2, {"10"}},       // inclusive
        {{0.0F, 2.6F, 10.0F}, 3, {"5", "5"}},   // 2.6 -> 5, 7.4 -> 5
        {{0.0F, 12.5F}, 2, {"10"}},             // 12.5 goes down
        {{0.0F, 12.6F}, 2, {"15"}},             // 12.6 goes up
        {{0.0F, 2.504F}, 2, {}},                // below 2.505: no number
        {{0.0F, 2.51F}, 2, {"5"}},              //
        {{20.0F, 0.0F, 8.0F}, 3, {"10", "10"}}, // sorted along the line, not by input
        {{0.0F, 1.0F, 2.0F, -1.0F}, 0, {}},     // all within 2.5 of the first
        {{5.0F}, 0, {}},                        // fewer than two points
    };
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        ChainAlongX(c.positions, 1);
        const std::size_t lines = c.feet == 0 ? 0 : c.feet + 1; // extension lines and the line
        EXPECT_EQ(Lines(kLineLayer).size(), lines) << c.positions.size() << " points";
        EXPECT_EQ(Lines(kMarkLayer).size(), c.feet);
        EXPECT_EQ(Numbers(), c.numbers) << c.positions[0] << ".." << c.positions.back();
    }
}

TEST_F(DimRowTest, ChainGeometry) {
    // Feet 0 and 10 on y = 0; the object side is below (yd = -10), ext 3.
    ChainAlongX({10.0F, 0.0F}, 1);
    const auto lines = Lines(kLineLayer);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0], (std::array<float, 4>{-3.0F, 0.0F, 13.0F, 0.0F}));
    // From the parallel through (xd, yd) across the line to ext beyond it.
    EXPECT_EQ(lines[1], (std::array<float, 4>{0.0F, -10.0F, 0.0F, 3.0F}));
    EXPECT_EQ(lines[2], (std::array<float, 4>{10.0F, -10.0F, 10.0F, 3.0F}));
    const auto ticks = Lines(kMarkLayer);
    ASSERT_EQ(ticks.size(), 2U);
    const float r = std::sqrt(0.5F);
    EXPECT_NEAR(ticks[1][0], 10.0F + r, 1e-5);
    EXPECT_NEAR(ticks[1][1], r, 1e-5);
    EXPECT_NEAR(ticks[1][2], 10.0F - r, 1e-5);
    EXPECT_NEAR(ticks[1][3], -r, 1e-5);

    // Along y with the object side on the right (xd > 0): the overshoot points left.
    host_.FindDrawing(1)->Clear();
    const float xs[2] = {7.0F, 7.0F}, ys[2] = {0.0F, 100.0F};
    DIMMP(2, xs, ys, 1.5707964F, 0.0F, 0.0F, 20.0F, 0.0F, 3.0F, 1, 1.0F);
    const auto upright = Lines(kLineLayer);
    ASSERT_EQ(upright.size(), 3U);
    EXPECT_NEAR(upright[1][0], 20.0F, 1e-4);
    EXPECT_NEAR(upright[1][2], -3.0F, 1e-4);
    EXPECT_NEAR(upright[2][1], 100.0F, 1e-4);
}

// A number longer than its segment would run into its neighbours: the first of a chain stands
// before the chain's start, the last after its end; a middle one and numbers that fit stay
// centred. Chain at 1:100 through 0, 100, 200 and 2000 along x.
TEST_F(DimRowTest, ChainNumbersLongerThanTheirSegmentStandOutsideItsEnds) {
    const float xs[4] = {0.0F, 100.0F, 200.0F, 2000.0F}, ys[4] = {};
    DIMMP(4, xs, ys, 0.0F, 0.0F, 0.0F, 0.0F, -1000.0F, 300.0F, 1, 100.0F);
    std::vector<Text> numbers;
    for (const auto& t : Texts())
        if (t.pen.layer == kNumberLayer)
            numbers.push_back(t);
    ASSERT_EQ(numbers.size(), 3U);
    ASSERT_GT(3.0F * numbers[0].width, 100.0F) << "the fixture needs numbers wider than 100";
    EXPECT_LT(numbers[0].x, 0.0F) << "the first, 100 long, before the start";
    EXPECT_FLOAT_EQ(numbers[1].x, 150.0F) << "a middle one stays";
    EXPECT_FLOAT_EQ(numbers[2].x, 1100.0F) << "1800 fits its segment";
    // Two segments, both too short: the first before the start, the last after the end.
    host_.FindDrawing(1)->Clear();
    DIMMP(3, xs, ys, 0.0F, 0.0F, 0.0F, 0.0F, -1000.0F, 300.0F, 1, 100.0F);
    numbers.clear();
    for (const auto& t : Texts())
        if (t.pen.layer == kNumberLayer)
            numbers.push_back(t);
    ASSERT_EQ(numbers.size(), 2U);
    EXPECT_LT(numbers[0].x, 0.0F);
    EXPECT_GT(numbers[1].x, 200.0F);
}

TEST_F(DimRowTest, ChainStyles) {
    struct Case {
        int style;
        std::size_t ticks, dots, numbers;
    };
    const Case cases[] = {{1, 3, 0, 2},  {-1, 3, 0, 0}, {2, 0, 3, 2},
                          {-2, 0, 3, 0}, {3, 0, 0, 2},  {0, 0, 0, 2}};
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        ChainAlongX({0.0F, 100.0F, 250.0F}, c.style);
        EXPECT_EQ(Lines(kMarkLayer).size(), c.ticks) << "style " << c.style;
        EXPECT_EQ(Circles(), c.dots) << "style " << c.style;
        EXPECT_EQ(Numbers().size(), c.numbers) << "style " << c.style;
        EXPECT_EQ(Lines(kLineLayer).size(), 4U) << "style " << c.style;
        for (const cadhost::Entity* dot : Live(cadhost::EntityKind::FILLED_CIRCLE))
            EXPECT_FLOAT_EQ(Drawing().Values(*dot)[2], 0.5F); // half the scale
    }
}

TEST_F(DimRowTest, ChainOfMorePointsThanItKeepsDrawsNothing) {
    std::vector<float> positions(kMaxChainPoints + 1);
    std::iota(positions.begin(), positions.end(), 0.0F);
    for (float& p : positions)
        p *= 10.0F;
    ChainAlongX(positions, 1);
    EXPECT_TRUE(Drawing().Size() == 0);
    positions.pop_back();
    ChainAlongX(positions, 1);
    EXPECT_EQ(Numbers().size(), static_cast<std::size_t>(kMaxChainPoints - 1));
}

TEST_F(DimRowTest, RowOfDimensionsLeavesModeZero) {
    const float x1[3] = {0, 0, 0}, y1[3] = {0, 100, 200}, x2[3] = {500, 600, 700},
                y2[3] = {0, 100, 200};
    int mode = 7;
    DIMN(3, x1, y1, x2, y2, 5.0F, 1.0F, 0.0F, mode, 0, 1.0F);
    EXPECT_EQ(mode, 0);
    const auto dims = Dims();
    ASSERT_EQ(dims.size(), 3U);
    EXPECT_EQ(dims[2].text, "700");
    EXPECT_EQ(dims[0].pen.layer, kLineLayer);
    mode = 7;
    DIMN(0, x1, y1, x2, y2, 5.0F, 1.0F, 0.0F, mode, 0, 1.0F);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(Dims().size(), 3U);
}

TEST(CompressNumberTest, MergesRunsAndRepeatedPairs) {
    struct Case {
        std::vector<int> values;
        std::vector<int> counts;                 // after
        std::vector<std::array<int, 2>> entries; // after
    };
    const Case cases[] = {
        {{60, 60, 60, 120}, {3, 1}, {{60, 0}, {120, 0}}},
        {{60, 120, 60, 120, 60, 120}, {3}, {{60, 120}}},
        {{60, 120, 60, 120, 60}, {2, 1}, {{60, 120}, {60, 0}}},
        {{60}, {1}, {{60, 0}}},
        {{60, 120, 180}, {1, 1, 1}, {{60, 0}, {120, 0}, {180, 0}}},
        // A run ends at the first other value; the later 60 stays apart.
        {{60, 60, 120, 60}, {2, 1, 1}, {{60, 0}, {120, 0}, {60, 0}}},
        {{1200, 900, 1200, 900}, {2}, {{1200, 900}}},
    };
    for (const Case& c : cases) {
        int n = static_cast<int>(c.values.size());
        std::vector<int> counts(c.values.size(), 1);
        std::vector<std::array<int, 2>> values;
        for (int v : c.values)
            values.push_back({v, 0});
        COMPRESSNUMBER(n, counts.data(), reinterpret_cast<int(*)[2]>(values.data()));
        ASSERT_EQ(n, static_cast<int>(c.counts.size())) << c.values.size() << " values";
        counts.resize(c.counts.size());
        values.resize(c.entries.size());
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(values, c.entries);
    }
}

TEST_F(DimRowTest, RepeatedLengthsText) {
    struct Case {
        std::vector<float> lengths;
        const char* text;
        int entries;
    };
    const Case cases[] = {
        {{1498.0F}, "1500", 1},
        {{300.0F, 300.0F, 300.0F}, "3x300", 1},
        {{1500.0F, 1500.0F, 1500.0F, 2400.0F}, "3x1500+2400", 2},
        {{1200.0F, 900.0F, 1200.0F, 900.0F}, "2x(1200+900)", 1},
        {{12000.0F, 302.4F}, "12000+300", 2}, // five digits in full; 302.4 rounds to 300
        {{97.5F, 102.5F}, "100+105", 2},      // halves away from zero: 19.5 -> 20, 20.5 -> 21
    };
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        int n = static_cast<int>(c.lengths.size());
        float off = 10.0F, dist = 5.0F;
        DIMREPEAT(0.0F, 0.0F, n, c.lengths.data(), 0.0F, off, dist, 0.0F, 1.0F);
        const auto dims = Dims();
        ASSERT_EQ(dims.size(), 1U) << c.text;
        EXPECT_EQ(dims[0].text, c.text);
        EXPECT_EQ(n, c.entries) << c.text;
    }
}

// Where the longest segment of the last dimension drawn lies: its line, as the host draws it
// (x1, y1, x2, y2).
std::array<double, 4> LongestSegment(const cadhost::CDrawing& d) {
    struct Sink final : cadhost::CPrimitiveSink {
        std::array<double, 4> best{};
        double length = -1.0;
        void Polyline(const double* xy, std::size_t n, bool) override {
            for (std::size_t k = 0; k + 1 < n; ++k) {
                const double l =
                    std::hypot(xy[2 * k + 2] - xy[2 * k], xy[2 * k + 3] - xy[2 * k + 1]);
                if (l > length) {
                    length = l;
                    best = {xy[2 * k], xy[2 * k + 1], xy[2 * k + 2], xy[2 * k + 3]};
                }
            }
        }
        void Fill(const double*, std::size_t) override {}
        void Arc(double, double, double, double, double) override {}
        void Disc(double, double, double) override {}
        void Text(const cadhost::TextRun&) override {}
    } sink;
    for (std::size_t i = d.Size(); i-- > 0;) {
        if (d.At(i).kind == cadhost::EntityKind::DIMENSION && !d.At(i).IsErased()) {
            cadhost::FlattenEntity(d, d.At(i), sink);
            break;
        }
    }
    return sink.best;
}

TEST_F(DimRowTest, RepeatedLengthsLineLiesBeyondTheOffsetOnItsSide) {
    // A run along x from 100 to 4000 and one up along y from 0 to 3900, each offset 10 to either
    // side and its line |-1| + dist 5 further: 16 from the run, on the offset's side.
    const float lengths[2] = {1500.0F, 2400.0F};
    struct Case {
        float angle, off;
        int axis;     // the coordinate across the run: 1 y, 0 x
        double where; // of the dimension line
    } const cases[] = {
        {0.0F, 10.0F, 1, -16.0}, // right of +x: below
        {0.0F, -10.0F, 1, 16.0},
        {1.5707964F, 10.0F, 0, 16.0}, // right of +y: towards +x
        {1.5707964F, -10.0F, 0, -16.0},
    };
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        int n = 2;
        float off = c.off, dist = 5.0F;
        const float x0 = c.axis == 1 ? 100.0F : 0.0F;
        DIMREPEAT(x0, 0.0F, n, lengths, c.angle, off, dist, 0.0F, 1.0F);
        const auto line = LongestSegment(*host_.FindDrawing(1));
        const auto k = static_cast<std::size_t>(c.axis);
        EXPECT_NEAR(line[k], c.where, 0.01) << c.angle << " " << c.off;
        EXPECT_NEAR(line[k + 2], c.where, 0.01) << c.angle << " " << c.off;
    }
}

TEST_F(DimRowTest, RepeatedLengthsPlacementAndWrittenBackValues) {
    // Offset 10 to the right of the direction (side -1), then dist 5 further.
    const float lengths[2] = {1500.0F, 2400.0F};
    int n = 2;
    float off = 10.0F, dist = 5.0F;
    DIMREPEAT(100.0F, 0.0F, n, lengths, 0.0F, off, dist, 0.0F, 1.0F);
    EXPECT_FLOAT_EQ(off, -1.0F);
    EXPECT_FLOAT_EQ(dist, 5.0F);
    const Dim d = LastDim();
    // From the start to the end on the offset segment (the reverse for an offset to the left).
    EXPECT_EQ((std::array<float, 4>{d.x1, d.y1, d.x2, d.y2}),
              (std::array<float, 4>{100.0F, -10.0F, 4000.0F, -10.0F}));
    EXPECT_FLOAT_EQ(d.rec[3], 6.0F); // |ext| + |gap| with ext -1 and gap 5
    EXPECT_EQ(d.code, kRowBase);
    EXPECT_EQ(d.pen.layer, kLineLayer);

    // A negative offset moves to the other side; dist is still the gap between the segments.
    off = -20.0F;
    dist = 8.0F;
    DIMREPEAT(0.0F, 0.0F, n, lengths, 1.5707964F, off, dist, 0.0F, 1.0F);
    EXPECT_FLOAT_EQ(off, -1.0F);
    EXPECT_NEAR(dist, 8.0F, 1e-4);
    EXPECT_NEAR(LastDim().x1, -20.0F, 1e-3);

    // No lengths: no dimension, the offset is still written back.
    host_.FindDrawing(1)->Clear();
    n = 0;
    off = 10.0F;
    DIMREPEAT(0.0F, 0.0F, n, lengths, 0.0F, off, dist, 0.0F, 1.0F);
    EXPECT_TRUE(Dims().empty());
    EXPECT_EQ(n, 0);
    EXPECT_FLOAT_EQ(off, -1.0F);
}

TEST_F(DimRowTest, RepeatedLengthsBeyondTheListOrTheFieldShowTheTotal) {
    // 101 lengths: more than the list holds.
    std::vector<float> many(kMaxRepeatLengths + 1, 100.0F);
    // 100 different five-digit values: 100 x "1xxxx+" is far beyond 200 characters.
    std::vector<float> wide;
    for (int k = 1; k <= kMaxRepeatLengths; ++k)
        wide.push_back(10000.0F + 5.0F * static_cast<float>(k));
    struct Case {
        const std::vector<float>* lengths;
        const char* text;
    };
    const Case cases[] = {{&many, "10100"}, {&wide, "1025250"}};
    for (const Case& c : cases) {
        int n = static_cast<int>(c.lengths->size());
        float off = 10.0F, dist = 5.0F;
        DIMREPEAT(0.0F, 0.0F, n, c.lengths->data(), 0.0F, off, dist, 0.0F, 1.0F);
        EXPECT_EQ(LastDim().text, c.text);
        EXPECT_EQ(n, 1);
    }
}

} // namespace
