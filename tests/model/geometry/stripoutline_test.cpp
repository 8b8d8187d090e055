// Strip-footing section outlines: the brick foot, the rubble and the concrete parts of every
// footing kind against hand-computed point lists, the wall-width helpers, and the limits (255
// steps a side, a host without step lengths, a rubble step width of 0).
#include "model/geometry/stripoutline.h"

#include "hostguard.h"
#include "model/file/records.h"

#include "cadhost/cfghost.h"
#include "cadhost/hosthelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<float, float>>;

// Gives the same step lengths P and Q for every code and leaves outlines as they are.
class StepHost final : public CCfgHost {
public:
    // Both lengths default to 60, so the expected lists can be worked by hand. A test may change
    // them before it calls a routine, and p = q = 0 plays a host with no step lengths.
    float p = 60.0F;
    float q = 60.0F;
    int offsetCalls = 0;
    std::vector<std::string> prompts;
    // The code is ignored here, so a test that changes only brickStepCode still gets p and q from
    // this host.
    void SectionOutline(const float& /*code*/, float& pp, float& qq) override {
        pp = p;
        qq = q;
    }
    // The points stay as they were passed in, so the expected lists hold the raw outline,
    // including a top point that occurs twice. The check pins the tolerance to 0.5 and the counter
    // shows whether a routine handed its outline over at all.
    void OffsetPolyline(int& /*n*/, float* /*x*/, float* /*y*/, const float& tol) override {
        EXPECT_FLOAT_EQ(tol, 0.5F);
        ++offsetCalls;
    }
    void ShowPrompt(const char* text, int textLen) override {
        // The length is passed separately, so the string is built from exactly textLen characters
        // and needs no terminating zero.
        prompts.emplace_back(text, static_cast<std::size_t>(textLen));
    }
};

// A parameter array WA(1..16): wall 240 unless given.
struct Wa {
    // Value-initialised, so each slot a test does not set reads as 0.
    std::array<float, model::kTjParamCount> v{};
    Wa(int kind, float b, float h) {
        // 2400 is a packed width code, not a width: it unpacks to layers of 0, 0 and 240. The wall
        // faces therefore lie at -120 and 120 in the outlines below.
        at(1) = 2400.0F;
        at(2) = b;
        at(4) = static_cast<float>(kind);
        at(5) = h;
    }
    // Slots count from 1 as in the routines' own numbering, so at(12) is v[11].
    float& at(int k) { return v[static_cast<std::size_t>(k - 1)]; }
    // Returns the object itself so that several slots can be set in one chained statement.
    Wa& set(int k, float value) {
        at(k) = value;
        return *this;
    }
};

// Fixes the two global settings the outlines depend on, installs the step host, and gives the
// three section routines one call form so that tests can compare whole point lists.
class OutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // CZQDAT is shared by the whole process, so the old values are kept here and put back in
        // TearDown, also when a test changes them midway.
        savedCode_ = CZQDAT.brickStepCode;
        savedAdd_ = CZQDAT.wallAddFlag;
        CZQDAT.brickStepCode = 6060.0F;
        CZQDAT.wallAddFlag = 0;
    }
    void TearDown() override {
        CZQDAT.brickStepCode = savedCode_;
        CZQDAT.wallAddFlag = savedAdd_;
    }

    // The arrays have the full outline capacity because the routines receive no size. The
    // parameter array is passed as writable, and what a routine stores in it stays in wa for the
    // next call.
    Points Run(void (*routine)(const int&, float*, float*, float*, int&), Wa& wa) {
        std::vector<float> x(model::kMaxTjOutlinePoints);
        std::vector<float> y(model::kMaxTjOutlinePoints);
        // Collect turns a count below 1 into an empty list, so a count left at -1 reads as no
        // outline.
        int n = -1;
        routine(1, wa.v.data(), x.data(), y.data(), n);
        return Collect(x, y, n);
    }
    // Brick, Rc and Rubble only adapt the routines to the one signature Run takes; Rubble drops
    // the footing number, which its routine does not have.
    static void Brick(const int& f, float* wa, float* x, float* y, int& n) {
        TJBRICKSECTION(f, wa, x, y, n);
    }
    static void Rc(const int& f, float* wa, float* x, float* y, int& n) {
        TJRCSECTION(f, wa, x, y, n);
    }
    static void Rubble(const int& /*f*/, float* wa, float* x, float* y, int& n) {
        TJRUBBLESECTION(wa, x, y, n);
    }
    static Points Collect(const std::vector<float>& x, const std::vector<float>& y, int n) {
        Points p;
        for (int i = 0; i < n; ++i)
            p.emplace_back(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]);
        return p;
    }

    // The host must be declared before its guard: members are destroyed in reverse order, so the
    // guard goes while the host still exists.
    StepHost host_;
    ScopedHost useHost_{&host_};
    float savedCode_ = 0.0F;
    std::int32_t savedAdd_ = 0;
};

// ---- Brick foot

TEST_F(OutlineTest, CentredBrickFootStepsOutToTheFootingEdges) {
    // The footing edge is at 600 and the wall face at 120, so (600 - 120) / 60 = 8 steps a side.
    // Four rises of 120 and four of 60 give the top at 720.
    Wa wa(6, 1200.0F, 150.0F);
    Points p = Run(Brick, wa);
    // Left half: eight steps of 60, heights alternating 120 and 60 from the bottom.
    Points left = {{-600, 0},   {-600, 120}, {-540, 120}, {-540, 180}, {-480, 180}, {-480, 300},
                   {-420, 300}, {-420, 360}, {-360, 360}, {-360, 480}, {-300, 480}, {-300, 540},
                   {-240, 540}, {-240, 660}, {-180, 660}, {-180, 720}, {-120, 720}};
    // Each side has two points per step and one at the top, 2 x 8 + 1 = 17, and a centred foot
    // needs no extra points between the halves.
    ASSERT_EQ(p.size(), 34U);
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(p[i], left[i]) << "left point " << i + 1;
        // The right half runs from the top down, so point i on the left pairs with point 33 - i,
        // with x negated.
        EXPECT_EQ(p[33 - i], std::make_pair(-left[i].first, left[i].second))
            << "right point " << 34 - i;
    }
    EXPECT_EQ(host_.offsetCalls, 1);
}

TEST_F(OutlineTest, EccentricBrickFootRisesToTheHigherTop) {
    Wa wa(6, 1200.0F, 150.0F);
    // An eccentricity of 100 moves the edges from -600 and 600 to -500 and 700. The left side
    // needs 380 / 60, rounded up to 7 steps, and the right side 580 / 60, rounded up to 10.
    wa.set(12, 100.0F);
    Points p = Run(Brick, wa);
    // 15 points on the left, 2 that join the unequal tops, and 21 on the right. The tops differ
    // because 7 steps rise 4 x 120 + 3 x 60 = 660 and 10 steps rise 5 x 120 + 5 x 60 = 900.
    ASSERT_EQ(p.size(), 38U);
    EXPECT_EQ(p.front(), std::make_pair(-540.0F, 0.0F)); // 7 steps, 40 beyond the edge at -500
    EXPECT_EQ(p[14], std::make_pair(-120.0F, 660.0F));   // left top
    EXPECT_EQ(p[15], std::make_pair(-120.0F, 900.0F));   // up the wall face to the right top
    EXPECT_EQ(p[16], std::make_pair(120.0F, 900.0F));
    EXPECT_EQ(p[17], std::make_pair(120.0F, 900.0F)); // right top, 10 steps
    EXPECT_EQ(p[18], std::make_pair(180.0F, 900.0F));
    EXPECT_EQ(p.back(), std::make_pair(720.0F, 0.0F)); // 20 beyond the edge at 700
}

TEST_F(OutlineTest, NegativeStepCodeMakesEveryStepTwoCoursesHigh) {
    CZQDAT.brickStepCode = -6060.0F;
    Wa wa(6, 1200.0F, 150.0F);
    Points p = Run(Brick, wa);
    ASSERT_EQ(p.size(), 34U);
    // Points i and i + 1 are the foot and head of one riser, so a stride of 2 visits the eight
    // risers of the left half and skips the treads.
    for (std::size_t i = 0; i + 1 < 16; i += 2)
        EXPECT_FLOAT_EQ(p[i + 1].second - p[i].second, 120.0F) << "step at point " << i + 1;
    // Eight rises of 120 give 960, against 720 with alternating heights.
    EXPECT_FLOAT_EQ(p[16].second, 960.0F);
}

TEST_F(OutlineTest, CushionKeepsTheFootInsideByItsProjection) {
    // A cushion of 300 with a ratio of 1.0 keeps the foot 300 inside the footing edges.
    Wa high(2, 1500.0F, 300.0F);
    // The edge at 750 less 300 leaves 450, and (450 - 120) / 60 = 5.5 is rounded up to 6 steps, so
    // the foot ends at 120 + 360 = 480.
    high.set(7, 1.0F);
    Points p = Run(Brick, high);
    ASSERT_EQ(p.size(), 26U);
    EXPECT_EQ(p.front(), std::make_pair(-480.0F, 300.0F));
    EXPECT_EQ(p.back(), std::make_pair(480.0F, 300.0F));
    // The foot starts on the cushion's top: 300 + 3 x 120 + 3 x 60 = 840.
    EXPECT_FLOAT_EQ(p[12].second, 840.0F);

    // Below 200 there is no cushion: the foot starts at the bottom and passes the edges.
    Wa low(2, 1500.0F, 150.0F);
    low.set(7, 1.0F);
    p = Run(Brick, low);
    // With the full 750 available, 630 / 60 = 10.5 becomes 11 steps, which gives 2 x 23 = 46
    // points and ends at 120 + 660 = 780.
    ASSERT_EQ(p.size(), 46U);
    EXPECT_EQ(p.front(), std::make_pair(-780.0F, 0.0F));
    EXPECT_EQ(p.back(), std::make_pair(780.0F, 0.0F));
}

TEST_F(OutlineTest, ConcreteFootingUnderABrickFoot) {
    Wa wa(3, 1500.0F, 300.0F);
    // With 2 in slot 15 the foot has two steps a side and ends at 120 + 2 x 60 = 240, far inside
    // the footing edge at 750.
    wa.set(13, 150.0F).set(14, 150.0F).set(15, 2.0F);
    Points foot = Run(Brick, wa);
    Points expectFoot = {{-240, 300}, {-240, 420}, {-180, 420}, {-180, 480}, {-120, 480},
                         {120, 480},  {180, 480},  {180, 420},  {240, 420},  {240, 300}};
    EXPECT_EQ(foot, expectFoot);
    // The brick routine writes the half width of its foot back into slot 16.
    EXPECT_FLOAT_EQ(wa.at(16), 240.0F);

    // Keep this call after the brick one and on the same array: the top of the concrete reaches
    // 290, which is 50 beyond the 240 left in slot 16.
    Points base = Run(Rc, wa);
    Points expectBase = {{-750, 0}, {-750, 150}, {-290, 300}, {290, 300}, {750, 150}, {750, 0}};
    EXPECT_EQ(base, expectBase);
}

// ---- Concrete and rubble parts

TEST_F(OutlineTest, ElasticFoundationBeamRibIsAtLeast50WiderThanTheWall) {
    Wa wa(4, 2000.0F, 300.0F);
    wa.set(8, 800.0F).set(11, 400.0F).set(13, 200.0F).set(14, 200.0F);
    Points expect = {{-1000, 0}, {-1000, 200}, {-200, 300}, {-200, 800},
                     {200, 800}, {200, 300},   {1000, 200}, {1000, 0}};
    EXPECT_EQ(Run(Rc, wa), expect);

    // Half of a 200 rib would be 100, inside the wall face at 120. The outline uses 120 + 50 = 170
    // instead, while the 400 rib above keeps its own half width of 200.
    wa.set(11, 200.0F);
    Points p = Run(Rc, wa);
    ASSERT_EQ(p.size(), 8U);
    EXPECT_FLOAT_EQ(p[2].first, -170.0F);
    EXPECT_FLOAT_EQ(p[5].first, 170.0F);
}

TEST_F(OutlineTest, RubbleOnConcreteBaseInTwoStepsOrOneBlock) {
    Wa wa(7, 2000.0F, 300.0F);
    wa.set(8, 300.0F).set(9, 800.0F).set(10, 1200.0F).set(11, 200.0F);
    wa.set(13, 150.0F).set(14, 150.0F);
    float ec = 0.0F;
    // The step count fixes the length of the rubble list: four points per step and two at the wall
    // faces, so 10 points for 2 steps and 6 points for 1.
    EXPECT_EQ(KIND7NSP(wa.v.data(), ec), 2);
    Points rubble = {{-600, 300}, {-600, 600}, {-400, 600}, {-400, 1200}, {-120, 1200},
                     {120, 1200}, {400, 1200}, {400, 600},  {600, 600},   {600, 300}};
    EXPECT_EQ(Run(Rubble, wa), rubble);
    // The top of the base reaches 650, again 50 beyond what stands on it, here the lower rubble
    // step at 600.
    Points base = {{-1000, 0}, {-1000, 150}, {-650, 300}, {650, 300}, {1000, 150}, {1000, 0}};
    EXPECT_EQ(Run(Rc, wa), base);

    // Slot 10 is the level of the rubble's top. Lowering it from 1200 to 800 leaves a single block
    // with the upper step's half width of 400.
    wa.set(10, 800.0F);
    EXPECT_EQ(KIND7NSP(wa.v.data(), ec), 1);
    Points block = {{-400, 300}, {-400, 800}, {-120, 800}, {120, 800}, {400, 800}, {400, 300}};
    EXPECT_EQ(Run(Rubble, wa), block);
}

TEST_F(OutlineTest, RubbleFootingStepsUpToTheTopWidth) {
    Wa wa(5, 2000.0F, 600.0F);
    // Steps are 150 wide and 300 high, and the top is 500 wide. The half width goes 1000, 850,
    // 700, 550, 400, 250, which makes six levels and a top at 1800 although the given height is
    // 600.
    wa.set(6, 150.0F).set(7, 300.0F).set(8, 500.0F);
    Points p = Run(Rubble, wa);
    ASSERT_EQ(p.size(), 26U); // 6 steps a side; the height grows to 6 x 300
    EXPECT_EQ(p.front(), std::make_pair(-1000.0F, 0.0F));
    EXPECT_EQ(p[1], std::make_pair(-1000.0F, 300.0F));
    EXPECT_EQ(p[2], std::make_pair(-850.0F, 300.0F));
    Points top = {{-250, 1500}, {-250, 1800}, {-120, 1800}, {120, 1800}, {250, 1800}, {250, 1500}};
    // Five full steps take the first ten points, so index 10 starts the sixth level. The slice
    // runs over the top to the matching point on the right.
    EXPECT_EQ(Points(p.begin() + 10, p.begin() + 16), top);
    EXPECT_EQ(p[24], std::make_pair(1000.0F, 300.0F));
    EXPECT_EQ(p.back(), std::make_pair(1000.0F, 0.0F));
    EXPECT_EQ(host_.offsetCalls, 0); // the rubble footing is not handed to the host
}

TEST_F(OutlineTest, KindsWithoutAnOutlineGiveNoPoints) {
    struct Case {
        int kind;
        bool brick, rc, rubble;
    };
    const Case cases[] = {{1, true, false, false},  {4, false, true, false},
                          {5, false, false, true},  {8, false, false, false},
                          {0, false, false, false}, {9, false, false, false}};
    for (const Case& c : cases) {
        Wa wa(c.kind, 1500.0F, 300.0F);
        // Each kind gets the same dimensions, so the difference between an empty and a filled list
        // comes from the kind.
        wa.set(6, 150.0F).set(7, 1.0F).set(9, 800.0F).set(11, 200.0F);
        EXPECT_EQ(!Run(Brick, wa).empty(), c.brick) << "kind " << c.kind;
        EXPECT_EQ(!Run(Rc, wa).empty(), c.rc) << "kind " << c.kind;
        EXPECT_EQ(!Run(Rubble, wa).empty(), c.rubble) << "kind " << c.kind;
    }
}

// ---- Helpers

TEST_F(OutlineTest, WallStaysWithinTheFooting) {
    // The wall of 240 is wider than the footing of 200. Its width is kept and the eccentricity
    // becomes half the excess, (240 - 200) / 2 = 20.
    Wa wa(6, 200.0F, 150.0F);
    float bw = 0.0F;
    float ec = 0.0F;
    GETWALLWIDTHEC(wa.v.data(), bw, ec, 0);
    EXPECT_FLOAT_EQ(bw, 240.0F);
    EXPECT_FLOAT_EQ(ec, 20.0F);
    // Only the sign of the small eccentricity survives: -5 gives -20, and the 0 before it counted
    // as positive.
    wa.set(12, -5.0F);
    GETWALLWIDTHEC(wa.v.data(), bw, ec, 0);
    EXPECT_FLOAT_EQ(ec, -20.0F);

    // The first brick step widens the wall only when the model adds it.
    Wa wide(6, 2000.0F, 150.0F);
    GETWALLWIDTHEC(wide.v.data(), bw, ec, -1);
    EXPECT_FLOAT_EQ(bw, 240.0F);
    CZQDAT.wallAddFlag = 1;
    GETWALLWIDTHEC(wide.v.data(), bw, ec, -1);
    // One step of 60 on each face: 240 + 2 x 60 = 360. It takes both the flag and the argument -1,
    // as the call with 0 below shows.
    EXPECT_FLOAT_EQ(bw, 360.0F);
    GETWALLWIDTHEC(wide.v.data(), bw, ec, 0);
    EXPECT_FLOAT_EQ(bw, 240.0F);
}

TEST_F(OutlineTest, WallFootAlternatesTheStepLengths) {
    struct Case {
        float p, q, w, f;
    };
    // The narrow walls 180 and 200 give less than a full step, matching (W - P - Q) / 2 = 30 and
    // 20. With P 100 and Q 60 the wider walls 400, 440 and 480 give 100, 60 and 100.
    const Case cases[] = {{60, 60, 180, 30},  {60, 60, 240, 60},   {60, 60, 370, 60},
                          {100, 60, 200, 20}, {100, 60, 400, 100}, {100, 60, 440, 60},
                          {100, 60, 480, 100}};
    for (const Case& c : cases) {
        host_.p = c.p;
        host_.q = c.q;
        // No case expects a negative result, so an output that was never written fails the
        // comparison.
        float f = -1.0F;
        WALLFOOT(c.w, 6060.0F, f);
        EXPECT_FLOAT_EQ(f, c.f) << "P " << c.p << " Q " << c.q << " W " << c.w;
    }
}

TEST_F(OutlineTest, WallWidthCodeUnpacksIntoThreeLayers) {
    struct Case {
        float code;
        int a, b, c;
        float s;
    };
    // 1202406 splits into 120, 240 and a last digit 6 that stands for 60, and the total is 120 +
    // 60 + 240 = 420. In 2400 the last digit is 0, so only the 240 layer remains.
    const Case cases[] = {{2400.0F, 0, 0, 240, 240.0F}, {1202406.0F, 120, 60, 240, 420.0F}};
    for (const Case& c : cases) {
        int a = -1;
        int b = -1;
        int cc = -1;
        float s = -1.0F;
        GETDOUBLEDATA(c.code, a, b, cc, s);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(cc, c.c);
        EXPECT_FLOAT_EQ(s, c.s);
    }
}

// ---- Limits

TEST_F(OutlineTest, LongestBrickOutlineFillsTheArraysExactly) {
    // 255 steps a side on an eccentric footing: 511 + 2 + 511 points.
    Wa wa(6, 100000.0F, 150.0F);
    // Without a bound the sides would need over 800 steps each. The eccentricity matters because
    // it adds the two middle points, even though both sides stop at the same count.
    wa.set(12, 100.0F);
    std::vector<float> x(model::kMaxTjOutlinePoints);
    std::vector<float> y(model::kMaxTjOutlinePoints);
    int n = 0;
    TJBRICKSECTION(1, wa.v.data(), x.data(), y.data(), n);
    ASSERT_EQ(n, model::kMaxTjOutlinePoints);
    EXPECT_FLOAT_EQ(x.front(), -120.0F - 255.0F * 60.0F);
    EXPECT_FLOAT_EQ(x.back(), 120.0F + 255.0F * 60.0F);
}

TEST_F(OutlineTest, RubbleStepsAreBoundedAndAZeroStepWidthGivesOneStep) {
    Wa wide(5, 100000.0F, 600.0F);
    // (50000 - 250) / 1 would ask for 49750 steps a side, far beyond the bound.
    wide.set(6, 1.0F).set(7, 300.0F).set(8, 500.0F);
    std::vector<float> x(model::kMaxTjOutlinePoints);
    std::vector<float> y(model::kMaxTjOutlinePoints);
    int n = 0;
    TJRUBBLESECTION(wide.v.data(), x.data(), y.data(), n);
    EXPECT_EQ(n, 2 * (2 * model::kMaxTjSteps) + 2);

    Wa zero(5, 2000.0F, 600.0F);
    // Slot 6 stays 0, so the step width cannot be divided by or stepped with. One step gives 4 + 2
    // = 6 points.
    zero.set(7, 300.0F).set(8, 500.0F);
    TJRUBBLESECTION(zero.v.data(), x.data(), y.data(), n);
    EXPECT_EQ(n, 6);
}

TEST_F(OutlineTest, HostWithoutStepLengthsFallsBackToTheCodesOwnLengths) {
    // A host that answers 0 would stall the step loops; the code 6060 itself gives 60 and 60.
    host_.p = 0.0F;
    host_.q = 0.0F;
    Wa wa(6, 1200.0F, 150.0F);
    // 6060 reads as 60 x 100 + 60, so the result equals that of the centred foot with a working
    // host.
    Points p = Run(Brick, wa);
    ASSERT_EQ(p.size(), 34U);
    EXPECT_EQ(p.front(), std::make_pair(-600.0F, 0.0F));
    EXPECT_EQ(p[16], std::make_pair(-120.0F, 720.0F));
}

} // namespace

namespace {

// With the host's own helpers: the step code decodes to 60 and 60, and the outline loses only
// the repeated top point, keeping its first and last points in place.
TEST(OutlineWithHostHelpers, EccentricBrickFootKeepsItsEnds) {
    cadhost::CHostHelpers helpers;
    ScopedHost useHost(&helpers);
    // This test does not use the fixture, so it saves and restores the global step code itself.
    float savedCode = CZQDAT.brickStepCode;
    CZQDAT.brickStepCode = 6060.0F;
    std::array<float, model::kTjParamCount> wa{2400.0F, 1200.0F, 0.0F, 6.0F, 150.0F};
    // Plain array indexing counts from 0, so this is slot 12, the eccentricity.
    wa[11] = 100.0F;
    std::vector<float> x(model::kMaxTjOutlinePoints);
    std::vector<float> y(model::kMaxTjOutlinePoints);
    int n = 0;
    TJBRICKSECTION(1, wa.data(), x.data(), y.data(), n);
    // Restored before the first ASSERT, which would leave the test at once and carry the changed
    // code into later tests.
    CZQDAT.brickStepCode = savedCode;
    // The raw outline has 38 points with (120, 900) in it twice; one of the two is dropped.
    ASSERT_EQ(n, 37);
    EXPECT_EQ(std::make_pair(x[0], y[0]), std::make_pair(-540.0F, 0.0F));
    EXPECT_EQ(std::make_pair(x[36], y[36]), std::make_pair(720.0F, 0.0F));
    for (int i = 1; i < n; ++i)
        EXPECT_FALSE(x[static_cast<std::size_t>(i)] == x[static_cast<std::size_t>(i - 1)] &&
                     y[static_cast<std::size_t>(i)] == y[static_cast<std::size_t>(i - 1)])
            << "point " << i + 1 << " repeats its predecessor";
}

} // namespace
