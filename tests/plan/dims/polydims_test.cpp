// Outline and column dimensions in the outline's own directions: the side of the pick, the feet
// merged and chained, the overall size with an even chain flag, round caps, the limits of the
// point list; and the sorting, leader and row helpers.
#include "plan/dims/polydims.h"

#include "dimtest.h"
#include "drawkit/dimvars.h"
#include "host/cfg.h"

#include <array>
#include <cmath>

namespace {

using namespace dimtest;

constexpr float kPolyScale = 100.0F;

class PolyDimTest : public DimTest {
protected:
    void SetUp() override {
        DimTest::SetUp();
        CPAPERPARA.planScale = kPolyScale;
        savedStep_ = CDIMVARS.IDIMSTEP;
        CDIMVARS.IDIMSTEP = 5; // as start-up sets it
    }
    void TearDown() override {
        CDIMVARS.IDIMSTEP = savedStep_;
        DimTest::TearDown();
    }
    int savedStep_ = 0;
    // The 2000 x 1000 rectangle about the origin (turned by alpha), then extra points.
    void Rectangle(std::vector<std::pair<float, float>> extra, float px, float py, int chain,
                   int mode = 2, float alpha = 0.0F) {
        std::vector<std::pair<float, float>> p{
            {-1000, -500}, {1000, -500}, {1000, 500}, {-1000, 500}};
        p.insert(p.end(), extra.begin(), extra.end());
        std::vector<float> x, y;
        const float c = std::cos(alpha), s = std::sin(alpha);
        for (const auto& q : p) {
            x.push_back(q.first * c - q.second * s);
            y.push_back(q.first * s + q.second * c);
        }
        DIMPOLYANDCOL(px, py, static_cast<int>(x.size()), x.data(), y.data(), alpha, mode, 500.0F,
                      chain, 1.0F);
    }
};

void ExpectDim(const Dim& d, float x1, float y1, float x2, float y2, const char* what) {
    EXPECT_NEAR(d.x1, x1, 0.05F) << what;
    EXPECT_NEAR(d.y1, y1, 0.05F) << what;
    EXPECT_NEAR(d.x2, x2, 0.05F) << what;
    EXPECT_NEAR(d.y2, y2, 0.05F) << what;
}

// Picked to the upper right: the chain along the outline lies on its top edge's line and is
// drawn above (left of its run from right to left); the one across it on the right edge's line,
// drawn to the right; each 2.5 x scale out, after the 500 extension.
TEST_F(PolyDimTest, PickedUpperRightPutsTheChainsAboveAndRight) {
    Rectangle({}, 1500, 800, 1);
    const auto d = Dims();
    ASSERT_EQ(d.size(), 2U);
    ExpectDim(d[0], 1000, 500, -1000, 500, "along");
    EXPECT_FLOAT_EQ(d[0].position, 250.0F + 500.0F) << "ext -250: right of the leftward run, above";
    EXPECT_EQ(d[0].text, "2000");
    ExpectDim(d[1], 1000, 500, 1000, -500, "across");
    EXPECT_FLOAT_EQ(d[1].position, -750.0F) << "ext +250: left of the downward run, right";
    EXPECT_EQ(d[1].text, "1000");
}

// The same in the footing's own axes when it is turned by 30 degrees.
TEST_F(PolyDimTest, TurnedOutlineIsDimensionedInItsOwnAxes) {
    const float a = 30.0F * 3.1415927F / 180.0F, c = std::cos(a), s = std::sin(a);
    Rectangle({}, 1500 * c - 800 * s, 1500 * s + 800 * c, 1, 2, a);
    const auto d = Dims();
    ASSERT_EQ(d.size(), 2U);
    ExpectDim(d[0], 1000 * c - 500 * s, 1000 * s + 500 * c, -1000 * c - 500 * s,
              -1000 * s + 500 * c, "along");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2000", "1000"}));
}

// A pick on the box centre's axes: below for l_y = 0, right for l_x = 0.
TEST_F(PolyDimTest, PickOnTheCentreAxes) {
    Rectangle({}, 0, 0, 1);
    const auto d = Dims();
    ASSERT_EQ(d.size(), 2U);
    ExpectDim(d[0], 1000, -500, -1000, -500, "along, on the bottom edge");
    EXPECT_LT(d[0].position, 0.0F) << "below";
    ExpectDim(d[1], 1000, 500, 1000, -500, "across, on the right edge");
}

// The overall sizes of the 2000 x 1000 rectangle picked to the upper right, with lines of
// another layer drawn first: a number that would stand on one goes outside the end of its second
// point, or else of its first, wherever it is clear (placement 200, the points swapped for the
// first end); with none in the way it stays in the middle (placement 0). The values stay.
TEST_F(PolyDimTest, OverallNumbersStandOffTheLinesThroughThem) {
    struct Case {
        const char* what;
        std::vector<std::array<float, 4>> lines;
        int placement; // of the "2000" above the outline
    };
    const Case cases[] = {
        {"nothing in the way", {}, 0},
        {"an axis through the middle", {{0, -3000, 0, 3000}}, 200},
        {"an axis through the middle and a line beyond the first end",
         {{0, -3000, 0, 3000}, {-1500, 0, -1500, 3000}},
         200},
        {"axes through the middle of both", {{0, -3000, 0, 3000}, {-3000, 0, 3000, 0}}, 200},
    };
    for (const Case& c : cases) {
        DimTest::Empty();
        host_.FindDrawing(1)->Clear();
        cfgSetPen(30, 1, 1, 7, 0);
        for (const auto& l : c.lines)
            cfgDrawLine(l[0], l[1], l[2], l[3]);
        Rectangle({}, 1500, 800, 0);
        const auto d = All(EntityKind::DIMENSION);
        ASSERT_EQ(d.size(), 2U) << c.what;
        EXPECT_EQ(Texts(), (std::vector<std::string>{"2000", "1000"})) << c.what;
        EXPECT_EQ(d[0].i0 % 1000 / 100 * 100, c.placement) << c.what;
        EXPECT_EQ(NumbersInTheWay(), std::vector<std::string>{}) << c.what;
        EXPECT_NEAR(std::fabs(d[0].v[2] - d[0].v[0]), 2000.0F, 0.05F) << c.what;
    }
}

TEST_F(PolyDimTest, ChainFlagAndMergedFeet) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> columns;
        int chain;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"a column splits both chains", {{200, 100}}, 1, {"1200", "800", "600", "400"}},
        {"flag -1 is odd", {{200, 100}}, -1, {"1200", "800", "600", "400"}},
        {"even: overall size", {{200, 100}}, 2, {"2000", "1000"}},
        {"even 0: overall size", {{200, 100}}, 0, {"2000", "1000"}},
        {"feet within 0.1 merge", {{-999.95F, 499.95F}}, 1, {"2000", "1000"}},
        {"feet 0.2 apart do not", {{-999.8F, 0}}, 1, {"0", "2000", "500", "500"}},
    };
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        Rectangle(c.columns, 1500, 800, c.chain);
        EXPECT_EQ(Texts(), c.texts) << c.what;
    }
}

TEST_F(PolyDimTest, RoundCapIsDimensionedByItsDiameterTwice) {
    const std::array<float, 2> x{500, 800}, y{300, 0};
    DIMPOLYANDCOL(2000, 2000, 1, x.data(), y.data(), 0.0F, 2, 500.0F, 0, 1.0F);
    const auto d = Dims();
    ASSERT_EQ(d.size(), 2U);
    ExpectDim(d[0], 900, 700, 100, 700, "along, on the circle's top tangent");
    ExpectDim(d[1], 900, 700, 900, -100, "across, on its right tangent");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"800", "800"}));
}

// One direction (mode 1): the one the pick lies further along.
TEST_F(PolyDimTest, ModeOneDrawsTheDirectionOfThePick) {
    Rectangle({}, 3000, 100, 1, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1000"}));
    host_.FindDrawing(1)->Clear();
    Rectangle({}, 100, 3000, 1, 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"2000"}));
}

TEST_F(PolyDimTest, TooFewFeetOrTooManyPointsDrawNothing) {
    std::array<float, 4> x{0, 0.05F, 0, 0}, y{0, 0, 0.05F, 0};
    DIMPOLYANDCOL(10, 10, 4, x.data(), y.data(), 0.0F, 2, 500.0F, 1, 1.0F);
    EXPECT_TRUE(Dims().empty()) << "every foot merges into one";
    std::vector<float> many(plan::kMaxPolyDimPoints + 1);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = 10.0F * static_cast<float>(i);
    DIMPOLYANDCOL(10, 10, static_cast<int>(many.size()), many.data(), many.data(), 0.0F, 2, 500.0F,
                  1, 1.0F);
    EXPECT_TRUE(Dims().empty()) << "201 points";
    DIMPOLYANDCOL(10, 10, 0, x.data(), y.data(), 0.0F, 2, 500.0F, 1, 1.0F);
    EXPECT_TRUE(Dims().empty()) << "none";
}

TEST_F(PolyDimTest, RunningExtreme) {
    struct Case {
        int sign;
        float value, limit, expected;
    };
    const Case cases[] = {{1, 5, 3, 5}, {1, 2, 3, 3}, {-1, 2, 3, 2}, {-1, 5, 3, 3}, {0, 9, 3, 3}};
    for (const Case& c : cases) {
        float limit = c.limit;
        FXLIMIT(c.sign, c.value, limit);
        EXPECT_EQ(limit, c.expected) << c.sign << " " << c.value;
    }
}

TEST_F(PolyDimTest, SortingAlongALineAndIntoRows) {
    // Along -x: points at the same position keep their order (y tells them apart).
    std::array<float, 5> x{1, 3, 2, 3, 3.05F}, y{0, 1, 0, 2, 3};
    int n = 5;
    SORT_BY_LINE(0, 0, -1, 0, n, x.data(), y.data(), 0);
    EXPECT_EQ(x, (std::array<float, 5>{3.05F, 3, 3, 2, 1}));
    EXPECT_EQ(y, (std::array<float, 5>{3, 1, 2, 0, 0}));
    SORT_BY_LINE(0, 0, -1, 0, n, x.data(), y.data(), 1);
    EXPECT_EQ(n, 5); // neighbours lie 1 apart or more: nothing merges
    std::array<float, 3> px{0, 0.05F, 5}, py{0, 0, 0};
    n = 3;
    SORT_BY_LINE(0, 0, 1, 0, n, px.data(), py.data(), 1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(px[0], 0.05F) << "the later of two close points stays";
    std::array<float, 4> rx{5, 1, 3, 0}, ry{100, 102, 0, 98};
    SORT_XY(4, rx.data(), ry.data(), 5.0F);
    EXPECT_EQ(rx, (std::array<float, 4>{3, 0, 1, 5}));
}

TEST_F(PolyDimTest, LeaderWithItsText) {
    const std::string text = "J-1" + std::string(77, ' ');
    DRAW_ZQBZ(0, 0, 500, 300, text.data(), 80, 200, 0);
    const auto lines = All(EntityKind::LINE);
    const auto texts = All(EntityKind::TEXT);
    ASSERT_EQ(lines.size(), 1U);
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0].text.substr(0, 3), "J-1");
    host_.FindDrawing(1)->Clear();
    DRAW_ZQBZ(0, 0, 500, 300, text.data(), 80, 200, 1);
    EXPECT_TRUE(All(EntityKind::LINE).empty()) << "no leader";
    const std::string blank(80, ' ');
    host_.FindDrawing(1)->Clear();
    DRAW_ZQBZ(0, 0, 500, 300, blank.data(), 80, 200, 1);
    EXPECT_TRUE(Everything().empty());
}

TEST_F(PolyDimTest, RowOfSingleDimensions) {
    const std::array<float, 2> x1{0, 0}, y1{0, 1000}, x2{1500, 2500}, y2{0, 1000};
    int flag = -1;
    DIMN_NEF(2, x1.data(), y1.data(), x2.data(), y2.data(), 300, 200, 0, flag, 0, kPolyScale);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1500", "2500"}));
}

} // namespace
