// Linear dimensions through the headless host: the record of ten values, the code, the measured
// text, the pen, the base-line orientations and the values rounded to a step.
#include "drawkit/dimensions.h"

#include "drawkittest.h"
#include "hostguard.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using drawkittest::Dim;
using drawkittest::DrawkitTest;

// The codes expected below are this base plus a placement part (100, 200, 400, 800 or nothing)
// plus an orientation part (1 for a base line along x, 2 along y, otherwise 0).
constexpr int kBase = 1000000000 + 1000;
// The suite's sizes: "构件尺寸" 1.8 x 2.5, tick 1.25 (a 2.5 mm stroke), extension overshoot 2.0.
constexpr float kTextW = 1.8F, kTextH = 2.5F, kTick = 1.25F, kOver = 2.0F;

using DimensionTest = DrawkitTest;

TEST_F(DimensionTest, RecordCodeTextAndPenOfAMeasuredDimension) {
    CDIMVARS.IDIMLAYER = 120;
    DIM_NEF(0.0F, 0.0F, 1000.0F, 0.0F, 5.0F, 2.0F, 0.0F, 0, 0, 100.0F);
    const Dim d = LastDim();
    EXPECT_EQ(d.text, "1000");
    EXPECT_EQ(d.code, kBase); // 4 x 180 fits in 1000: no placement
    // Scale 100 multiplies the sizes: text 180 x 250, tick 125 x 0.7071 = 88.4, overshoot 200. The
    // ext of 5 and the gap of 2 stay unscaled: the line's distance is -(5 + 2) = -7 and both
    // extension lengths are 5.
    const std::array<float, 10> rec = {
        kTextW * 100, kTextH * 100, kTick * 100 * 0.7071F, -7.0F, 5.0F, kOver * 100,
        0.0F,         5.0F,         kOver * 100,           0.0F};
    for (std::size_t k = 0; k < rec.size(); ++k)
        EXPECT_FLOAT_EQ(d.rec[k], rec[k]) << "element " << k + 1;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array<float, 4>{d.x1, d.y1, d.x2, d.y2}),
              (std::array<float, 4>{0.0F, 0.0F, 1000.0F, 0.0F}));
    EXPECT_EQ(d.pen.layer, 120);
    EXPECT_EQ(d.pen.lineType, 1);
    EXPECT_EQ(d.pen.width, 180);
    EXPECT_EQ(d.pen.colour, 7);
    EXPECT_EQ(d.pen.tag, 0);
    // The variables were loaded with the first dimension.
    EXPECT_FLOAT_EQ(CDIMVARS.DIMTXTH, kTextH);
    EXPECT_FLOAT_EQ(CDIMVARS.DIMTICK, kTick);
    EXPECT_FLOAT_EQ(CDIMVARS.DIMEXTO, kOver);
}

TEST_F(DimensionTest, ModesSuppressExtensionLinesOrReplaceTheText) {
    struct Case {
        int mode;
        const char* text;
        float over1, over2;
    };
    // An overshoot of -1 stands for an extension line left out: mode -3 sets it in rec[5], mode -1
    // in rec[8]. Mode 25 keeps both lines and shows "2" instead of the measured 600.
    const Case cases[] = {
        {0, "600", kOver, kOver},  {1, "600", kOver, kOver},  {-3, "600", -1.0F, kOver},
        {-1, "600", kOver, -1.0F}, {-2, "600", kOver, kOver}, {7, "600", kOver, kOver},
        {25, "2", kOver, kOver},
    };
    for (const Case& c : cases) {
        DIM_NEF(0.0F, 0.0F, 0.0F, 600.0F, -5.0F, 1.0F, 0.0F, c.mode, 0, 1.0F);
        const Dim d = LastDim();
        EXPECT_EQ(d.text, c.text) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(d.rec[5], c.over1) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(d.rec[8], c.over2) << "mode " << c.mode;
        // The distance is |ext| + |gap| = 5 + 1 = 6 with the sign opposite to ext; an ext of 5
        // with a gap of 2 gave -7 in the first test.
        EXPECT_FLOAT_EQ(d.rec[3], 6.0F) << "a negative ext puts the line on the right";
    }
}

// Points, text and scale are fixed, so textpos alone decides the addend. -9 and 9 check that
// values further out are taken like -2 and 3.
TEST_F(DimensionTest, PlacementOfATextLongerThanTheDimension) {
    // "100" at scale 100 is 540 wide on a dimension of 100.
    const std::pair<int, int> cases[] = {{-1, 100}, {-2, 200}, {-9, 200}, {0, 800},
                                         {1, 800},  {2, 400},  {3, 200},  {9, 200}};
    for (const auto& [textpos, addend] : cases) {
        DIM_NEF(0.0F, 0.0F, 100.0F, 0.0F, 1.0F, 1.0F, 0.0F, 0, textpos, 100.0F);
        EXPECT_EQ(LastDim().code, kBase + addend) << "textpos " << textpos;
    }
}

TEST_F(DimensionTest, TextThatJustFitsAndEqualPoints) {
    // "2" is 1.8 wide: on a dimension of exactly 1.8 it fits, on 1.7 it does not.
    DIM_NEF(0.0F, 0.0F, 1.8F, 0.0F, 1.0F, 1.0F, 0.0F, 0, 2, 1.0F);
    EXPECT_EQ(LastDim().code, kBase);
    // textpos is 2 here as in the call before, so the 400 shows that a placement is added only
    // once the text does not fit.
    DIM_NEF(0.0F, 0.0F, 1.7F, 0.0F, 1.0F, 1.0F, 0.0F, 0, 2, 1.0F);
    EXPECT_EQ(LastDim().code, kBase + 400);
    // Equal points measure 0, and that one character is still 1.8 wide, so the text cannot fit and
    // textpos 0 gives 800.
    DIM_NEF(5.0F, 5.0F, 5.0F, 5.0F, 1.0F, 1.0F, 0.0F, 0, 0, 1.0F);
    EXPECT_EQ(LastDim().text, "0");
    EXPECT_EQ(LastDim().code, kBase + 800);
}

TEST_F(DimensionTest, NegativeScaleTakesLengthAndAngle) {
    // With a scale below zero the third and fourth arguments are a length and an angle in radians,
    // not a point: 500 at a quarter turn from (100, 100) ends at (100, 600). The magnitude 20
    // still scales the sizes, so a character is 1.8 x 20 = 36 wide.
    DIM_NEF(100.0F, 100.0F, 500.0F, 1.5707964F, 0.0F, 3.0F, 0.0F, 0, 0, -20.0F);
    const Dim d = LastDim();
    EXPECT_NEAR(d.x2, 100.0F, 1e-3);
    EXPECT_NEAR(d.y2, 600.0F, 1e-3);
    EXPECT_EQ(d.text, "500");
    EXPECT_FLOAT_EQ(d.rec[0], kTextW * 20);
    EXPECT_FLOAT_EQ(d.rec[3], 3.0F); // a zero ext puts the line on the right
}

TEST_F(DimensionTest, SizesOfZeroOrLessAreNotScaled) {
    // The sizes must be loaded before two of them are changed. Otherwise the first dimension would
    // load them itself, as in the first test, where a cleared tick became 1.25.
    RDDIMVARS();
    CDIMVARS.DIMTICK = 0.0F;
    CDIMVARS.DIMEXTO = -2.0F;
    DIM_NEF(0.0F, 0.0F, 1000.0F, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, 50.0F);
    const Dim d = LastDim();
    EXPECT_FLOAT_EQ(d.rec[2], 0.0F);
    // This is the value that proves the rule, since a tick of 0 is 0 scaled or not; a scaled
    // overshoot would be -2 x 50 = -100.
    EXPECT_FLOAT_EQ(d.rec[5], -2.0F);
    EXPECT_FLOAT_EQ(d.rec[0], kTextW * 50);
}

TEST_F(DimensionTest, PenModes) {
    CDIMVARS.IDIMLAYER = 61;
    CDIMVARS.IDIMPEN = 1;
    DIM_NEF(0.0F, 0.0F, 1000.0F, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, 1.0F);
    EXPECT_EQ(LastDim().pen.hostLayer, 100);

    int layer = 55, type = 2, width = 3, colour = 4, tag = 9;
    host_.SetPen(layer, type, width, colour, tag);
    CDIMVARS.IDIMPEN = 2;
    DIM_NEF(0.0F, 0.0F, 1000.0F, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, 1.0F);
    // IDIMLAYER is still 61, so layer 55 and the four other values can only come from the pen set
    // on the host: pen mode 2 leaves the current pen alone.
    const cadhost::EntityAttr pen = LastDim().pen;
    EXPECT_EQ((std::array<int, 5>{pen.layer, pen.lineType, pen.width, pen.colour, pen.tag}),
              (std::array<int, 5>{55, 2, 3, 4, 9}));
}

TEST_F(DimensionTest, OldStyleDimensionTakesItsExtensionsFromTheSpare) {
    // D = |ext| + |gap| = 10 at scale 10; the overshoot is 2 x 10.
    DIM_ME_OLD(0.0F, 0.0F, 1000.0F, 0.0F, 4.0F, 6.0F, -3.0F, 0, 0, 10.0F, 33);
    Dim d = LastDim();
    // A negative spare shortens the extension, 10 - 3 = 7, and leaves the overshoot at its scaled
    // default.
    EXPECT_FLOAT_EQ(d.rec[4], 7.0F);
    EXPECT_FLOAT_EQ(d.rec[5], 20.0F);
    EXPECT_EQ(d.pen.layer, 33);
    // Width 1 and tag 1 go with the layer argument; DIM_NEF's dimension pen had 180 and 0 in the
    // first test.
    EXPECT_EQ(d.pen.width, 1);
    EXPECT_EQ(d.pen.tag, 1);
    // D is now 40 + 6 = 46. The positive spare becomes the overshoot itself, unscaled, and both
    // extension lengths come to 26, which is 20 short of D. Mode -1 again puts -1 in rec[8].
    DIM_ME_OLD(0.0F, 0.0F, 1000.0F, 0.0F, 40.0F, 6.0F, 3.0F, -1, 0, 10.0F, 33);
    d = LastDim();
    EXPECT_FLOAT_EQ(d.rec[4], 26.0F);
    EXPECT_FLOAT_EQ(d.rec[7], 26.0F);
    EXPECT_FLOAT_EQ(d.rec[5], 3.0F);
    EXPECT_FLOAT_EQ(d.rec[8], -1.0F);
}

TEST_F(DimensionTest, GivenTextsAndValues) {
    const char text[] = "3x1500+2400";
    // The last two arguments are the length of the caller's field and the count of characters
    // wanted; both are 11 for this text.
    DIMA_NEF(0.0F, 0.0F, 6900.0F, 0.0F, 5.0F, 0.0F, 0.0F, 25, 0, 1.0F, text, 11, 11);
    EXPECT_EQ(LastDim().text, "3x1500+2400"); // the mode does not replace a given text
    // A count beyond the caller's field is cut to the field.
    DIMA_NEF(0.0F, 0.0F, 6900.0F, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, 1.0F, text, 6, 40);
    EXPECT_EQ(LastDim().text, "3x1500");

    // Halves round away from zero: rounding to even would give 1234 and -2. The points are 10
    // apart throughout, so the text comes from the value and not from the measured length.
    const std::pair<float, const char*> values[] = {{1234.5F, "1235"}, {-2.5F, "-3"}, {0.4F, "0"}};
    for (const auto& [value, expected] : values) {
        DIMDAT_NEF(0.0F, 0.0F, 10.0F, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, 1.0F, value);
        EXPECT_EQ(LastDim().text, expected) << value;
    }
}

TEST_F(DimensionTest, ScaledValuesAreAMultipleOfTheStep) {
    struct Case {
        float length, factor;
        int step;
        const char* text;
    };
    // The texts follow from rounding to a whole number first and then cutting down to a multiple
    // of the step: 1237.6 becomes 1238 and then 1235, not the nearer 1240, while 1234.9 becomes
    // 1235 and stays. With a step of 0 or less only the first rounding is left.
    const Case cases[] = {
        {1232.4F, 1.0F, 5, "1230"}, {1237.6F, 1.0F, 5, "1235"}, {1234.9F, 1.0F, 5, "1235"},
        {1000.0F, 0.5F, 5, "500"},  {1232.4F, 1.0F, 0, "1232"}, {1232.4F, 1.0F, -5, "1232"},
    };
    for (const Case& c : cases) {
        // Before start-up the step is 0; the value must then not be divided by it.
        CDIMVARS.IDIMSTEP = c.step;
        DIMSCAL_NEF(0.0F, 0.0F, c.length, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, 1.0F, c.factor);
        EXPECT_EQ(LastDim().text, c.text) << c.length << " step " << c.step;
    }
}

TEST_F(DimensionTest, BaseLineOrientation) {
    struct Case {
        float degrees;
        int orientation;
    };
    // The tolerance about an axis lies between 0.004 and 0.006 degrees, and a base line drawn
    // backwards counts as the same axis.
    const Case cases[] = {{0.004F, 1},   {179.996F, 1}, {-179.996F, 1}, {89.996F, 2},
                          {-90.004F, 2}, {0.006F, 0},   {45.0F, 0}};
    for (const Case& c : cases) {
        const double a = c.degrees * 3.14159265358979 / 180.0;
        const float xb = static_cast<float>(10000.0 * std::cos(a));
        const float yb = static_cast<float>(10000.0 * std::sin(a));
        // The points differ by 600 in x and 800 in y and lie 1000 apart, so the text tells which
        // of the three was measured.
        DIM2_NEF(100.0F, 200.0F, 700.0F, 1000.0F, 0.0F, 0.0F, xb, yb, 0.0F, 0.0F, 0.0F, 0, 0, 1.0F);
        const Dim d = LastDim();
        EXPECT_EQ(d.code - kBase, c.orientation) << c.degrees;
        if (c.orientation == 1) {
            EXPECT_EQ(d.text, "600");
            EXPECT_FLOAT_EQ(d.rec[3], 0.0F);
        }
        if (c.orientation == 2) {
            EXPECT_EQ(d.text, "800");
        }
        // Both points are at least 70 off each of these base lines, so the extension is held at
        // its limit of 3 x scale 1.
        EXPECT_FLOAT_EQ(d.rec[4], 3.0F) << c.degrees;
    }
}

TEST_F(DimensionTest, AlignedBaseLineMovesTheFartherPoint) {
    // Base line along +x from (0, 100) turned by 0.006 degrees is aligned; use a clear 45
    // degrees instead: base line from (0, 0) towards (1, 1).
    const float r = 0.70710678F;
    // Point 1 at 100 along and 10 left of the line, point 2 at 600 along and 50 left.
    const float x1 = 100 * r - 10 * r, y1 = 100 * r + 10 * r;
    const float x2 = 600 * r - 50 * r, y2 = 600 * r + 50 * r;
    DIM2_NEF(x1, y1, x2, y2, 0.0F, 0.0F, 1000.0F, 1000.0F, 0.0F, 0.0F, 0.0F, 0, 0, 10.0F);
    const Dim d = LastDim();
    EXPECT_EQ(d.code, kBase);
    // Measured along the base line, 600 - 100 = 500; the given points themselves are about 501.6
    // apart and would show 502.
    EXPECT_EQ(d.text, "500");
    // Point 2 moves square to the base line, from 50 off to point 1's 10 off, and keeps its 600
    // along it.
    EXPECT_NEAR(d.x2, 600 * r - 10 * r, 1e-3);
    EXPECT_NEAR(d.y2, 600 * r + 10 * r, 1e-3);
    EXPECT_NEAR(d.x1, x1, 1e-4);
    // The line lies on the base line: 10 to the right of the direction from point 1 to 2.
    EXPECT_NEAR(d.rec[3], 10.0F, 1e-3);
    EXPECT_NEAR(d.rec[4], 10.0F, 1e-3); // the smaller of the offset and 3 x the scale
}

TEST_F(DimensionTest, DimensionsOfTheLibraryFormUseTheirLayer) {
    DIM2(0.0F, 0.0F, 800.0F, 300.0F, 0.0F, 0.0F, 1000.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0, 0, 1.0F, 42);
    const Dim d = LastDim();
    EXPECT_EQ(d.pen.layer, 42);
    EXPECT_EQ(d.pen.tag, 1);
    // The base line runs along x, so the 300 in y does not count; the straight distance would be
    // about 854.
    EXPECT_EQ(d.text, "800");
}

TEST(DimensionNoHost, NothingIsDrawnAndNothingBreaks) {
    ScopedHost useHost(nullptr);
    // The fixture is not used here because it installs a host, so the variables are cleared by
    // hand. Sizes left from an earlier test would let the 2.5 below pass without any loading.
    CDIMVARS = {};
    DIM_NEF(0.0F, 0.0F, 1000.0F, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, -1.0F);
    DIMSCAL_NEF(0.0F, 0.0F, 1000.0F, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, 1.0F, 1.0F);
    EXPECT_FLOAT_EQ(CDIMVARS.DIMTXTH, 2.5F); // the suite's tables need no host
    CDIMVARS = {};
}

} // namespace

namespace {

// The layers of the shared library's dimensions (suite/layers.txt).
constexpr int kLibraryDimLayer = 521;

TEST_F(DimensionTest, LibraryVersionsDrawOnTheirLayerAndHandOverExtAndGap) {
    CDIMVARS.IDIMLAYER = 120;
    DIM(0.0F, 0.0F, 1000.0F, 0.0F, 5.0F, 2.0F, 0.0F, 0, 0, 100.0F);
    Dim d = LastDim();
    EXPECT_EQ(d.text, "1000");
    EXPECT_EQ(d.pen.layer, kLibraryDimLayer) << "not IDIMLAYER: DIM sets no dimension pen";
    // The last two reals are -ext and gap, so DIM passes on the parts whose sum is the 7 in
    // rec[3].
    EXPECT_EQ((d.after), (std::array<float, 3>{0.0F, -5.0F, 2.0F}));
    EXPECT_FLOAT_EQ(d.rec[3], -7.0F);
    // DIM_NEF hands over 0.0 for both.
    DIM_NEF(0.0F, 0.0F, 1000.0F, 0.0F, 5.0F, 2.0F, 0.0F, 0, 0, 100.0F);
    EXPECT_EQ((LastDim().after), (std::array<float, 3>{}));
    EXPECT_EQ(LastDim().pen.layer, 120);

    const char text[] = "ABC";
    DIMA(0.0F, 0.0F, 1000.0F, 0.0F, -3.0F, 1.0F, 0.0F, 0, 0, 1.0F, text, 3, 3);
    d = LastDim();
    EXPECT_EQ(d.text, "ABC");
    EXPECT_EQ(d.pen.layer, kLibraryDimLayer);
    // Unlike DIM, DIMA hands over zeros, although ext is -3 and gap is 1.
    EXPECT_EQ((d.after), (std::array<float, 3>{}));

    DIMDAT(0.0F, 0.0F, 10.0F, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, 1.0F, 1234.5F);
    EXPECT_EQ(LastDim().text, "1235");
    EXPECT_EQ(LastDim().pen.layer, kLibraryDimLayer);
    // The step of 5 comes from the fixture's SetUp; 1237.6 rounds to 1238 and is cut down to 1235.
    DIMSCAL(0.0F, 0.0F, 1237.6F, 0.0F, 5.0F, 0.0F, 0.0F, 0, 0, 1.0F, 1.0F);
    EXPECT_EQ(LastDim().text, "1235");
    EXPECT_EQ(LastDim().pen.layer, kLibraryDimLayer);
}

TEST_F(DimensionTest, LibraryPlacementOfALongText) {
    // "WIDE" at scale 100 is 720 wide on a dimension of 100: it never fits.
    const char text[] = "WIDE";
    struct Case {
        int textpos, library, own;
    };
    // Only textpos 3 tells the two apart: DIMA adds no placement although the text does not fit,
    // DIMA_NEF adds 200. From 4 on the table they agree again.
    const Case cases[] = {{-1, 100, 100}, {-2, 200, 200}, {0, 800, 800}, {1, 800, 800},
                          {2, 400, 400},  {3, 0, 200},    {4, 200, 200}};
    for (const Case& c : cases) {
        DIMA(0.0F, 0.0F, 100.0F, 0.0F, 1.0F, 1.0F, 0.0F, 0, c.textpos, 100.0F, text, 4, 4);
        EXPECT_EQ(LastDim().code, kBase + c.library) << "DIMA textpos " << c.textpos;
        DIMA_NEF(0.0F, 0.0F, 100.0F, 0.0F, 1.0F, 1.0F, 0.0F, 0, c.textpos, 100.0F, text, 4, 4);
        EXPECT_EQ(LastDim().code, kBase + c.own) << "DIMA_NEF textpos " << c.textpos;
    }
}

TEST_F(DimensionTest, BaseLineVersionWithTheCurrentPen) {
    // Set only to show that it is ignored: the dimension must come out on the host pen's layer 55.
    CDIMVARS.IDIMLAYER = 120;
    int layer = 55, type = 2, width = 3, colour = 4, tag = 9;
    host_.SetPen(layer, type, width, colour, tag);
    DIM2GZ(100.0F, 200.0F, 700.0F, 1000.0F, 0.0F, 0.0F, 1000.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0, 0,
           1.0F);
    const Dim d = LastDim();
    EXPECT_EQ(d.code, kBase + 1);
    EXPECT_EQ(d.text, "600");
    EXPECT_EQ(d.pen.layer, 55);
    EXPECT_EQ(d.pen.width, 3);
}

} // namespace
