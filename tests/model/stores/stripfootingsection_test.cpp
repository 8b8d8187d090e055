// Strip-footing sections: the parameter array by kind, the step lists and total heights, the
// polygonal sections with their automatic numbers, names and limits.
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"
#include "model/stores/sectiontable.h"
#include "model/stores/stripfootingsection.h"

#include "storehost.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <vector>

namespace {

using model::TjSectionValues;

// The fields get mostly distinct values (11, 12, 14, 15, 16, 150, 160) so that a slot of the
// parameter array shows which field was written into it. The values are not meant as a realistic
// footing; tests that depend on the geometry replace h1, b1 or zj first.
TjSectionValues Section(int kind, int b, int h) {
    TjSectionValues v;
    v.bwall = 2400;
    v.kind = kind;
    v.b = b;
    v.h = h;
    v.h1 = 11;
    v.b1 = 12;
    v.zj = 1000;
    v.gj = 14;
    v.wlzj = 15;
    v.wlgj = 16;
    v.ec = 0;
    v.hendl = 150;
    v.hendr = 160;
    v.bottomElevation = -1.5F;
    return v;
}

// Turns the 1-based WA(k) of the tests into the 0-based index of the array, so k must be at least
// 1. Only parametric sections can be read this way, since a polygonal one answers a null array.
float WaAt(const CTjSection& s, int k) {
    return s.GetWA()[k - 1];
}

using TjSectionTest = StoreTest;

TEST_F(TjSectionTest, ParameterArrayFollowsTheKind) {
    struct Case {
        int kind, h;
        std::array<float, 6> wa6to11; // WA(6) .. WA(11)
    };
    // Read each row by the values of Section: 12 is b1, 11 is h1, 1000 is zj, 14 is gj, 15 is wlzj
    // and 16 is wlgj. Kind 5 therefore holds b1, h1, zj in that order, while kind 3 holds zj, gj,
    // b1. Kind 6 uses a height of 180 because from 200 on WA(5) no longer repeats h.
    const Case cases[] = {
        {1, 300, {12, 1.0F, 0, 0, 0, 0}},     {2, 300, {12, 1.0F, 0, 0, 0, 0}},
        {3, 300, {1000, 14, 12, 0, 0, 0}},    {4, 300, {1000, 14, 11, 15, 16, 12}},
        {5, 300, {12, 11, 1000, 0, 0, 0}},    {6, 180, {12, 1000, 0, 0, 0, 0}},
        {7, 300, {1000, 14, 11, 15, 16, 12}},
    };
    for (const Case& c : cases) {
        CTjSection s;
        s.SetFromModel(Section(c.kind, 1500, c.h));
        EXPECT_FLOAT_EQ(WaAt(s, 1), 2400.0F);
        EXPECT_FLOAT_EQ(WaAt(s, 2), 1500.0F);
        EXPECT_FLOAT_EQ(WaAt(s, 3), -1.5F);
        EXPECT_FLOAT_EQ(WaAt(s, 4), static_cast<float>(c.kind));
        EXPECT_FLOAT_EQ(WaAt(s, 5), static_cast<float>(c.h));
        // The zeros are checked as well, so a value stored in a slot its kind does not use fails
        // the test.
        for (int k = 6; k <= 11; ++k)
            EXPECT_FLOAT_EQ(WaAt(s, k), c.wa6to11[static_cast<std::size_t>(k - 6)])
                << "kind " << c.kind << " WA(" << k << ")";
        EXPECT_FLOAT_EQ(WaAt(s, 13), 150.0F);
        EXPECT_FLOAT_EQ(WaAt(s, 14), 160.0F);
        EXPECT_FLOAT_EQ(WaAt(s, 15), 1.0F);
    }
}

TEST_F(TjSectionTest, BrickFootingOf200OrMoreIsDrawnOnA150Course) {
    CTjSection s;
    s.SetFromModel(Section(6, 1200, 240));
    EXPECT_FLOAT_EQ(WaAt(s, 5), 150.0F);
    // SetH alone has to refresh the array: the stored 150 gives way to 180 without a second
    // SetFromModel.
    s.SetH(180);
    EXPECT_FLOAT_EQ(WaAt(s, 5), 180.0F);
}

TEST_F(TjSectionTest, KindEightKeepsTheValuesAndStepsOfTheKindBefore) {
    CTjSection s;
    s.SetFromModel(Section(2, 1500, 300));
    float before = s.GetTotalHeight();
    EXPECT_FLOAT_EQ(before, 840.0F); // 300 of cushion and six brick steps up to 840
    // Kind 2 must be set first, since kind 8 fills in no steps or slots of its own here and shows
    // what the earlier kind left. The separate argument 2.5 comes back through GetKind8Value.
    s.SetAll(Section(8, 1500, 300), 2.5F);
    EXPECT_FLOAT_EQ(WaAt(s, 6), 12.0F);
    EXPECT_FLOAT_EQ(WaAt(s, 7), 1.0F);
    EXPECT_FLOAT_EQ(s.GetTotalHeight(), before);
    EXPECT_FLOAT_EQ(s.GetKind8Value(), 2.5F);
}

TEST_F(TjSectionTest, StepListsSplitTheOutlineAtItsTop) {
    CTjSection s;
    s.SetFromModel(Section(6, 1200, 150));
    // Eight steps a side of 120 and 60 alternately; the brick footing counts from 0.
    EXPECT_EQ(s.RisingHeights(), (std::vector<float>{120, 60, 120, 60, 120, 60, 120, 60}));
    // The falling side mirrors the rising one, so its list is the rising list reversed. One side
    // gives the total: four times 120 + 60 is 720.
    EXPECT_EQ(s.FallingHeights(), (std::vector<float>{60, 120, 60, 120, 60, 120, 60, 120}));
    EXPECT_FLOAT_EQ(s.GetTotalHeight(), 720.0F);
    EXPECT_EQ(s.RisingWidths().size(), 9U); // eight steps and the wall top
    // The wall width goes in as 2400 and comes out as a top of 240. That leaves (1200 - 240) / 2 =
    // 480 a side, or 60 for each of the eight steps.
    EXPECT_FLOAT_EQ(s.RisingWidths().back(), 240.0F);
    EXPECT_EQ(s.FallingWidths().size(), 7U);

    // A foot of more than 29 steps keeps all of them, so its height stays whole.
    CTjSection wide;
    // At 60 a step, the (10000 - 240) / 2 = 4880 on each side needs about 81 steps, far beyond 29.
    wide.SetFromModel(Section(6, 10000, 150));
    EXPECT_GT(wide.RisingHeights().size(), 29U);
    float sum = 0.0F;
    for (float rise : wide.RisingHeights())
        sum += rise;
    EXPECT_FLOAT_EQ(wide.GetTotalHeight(), sum);
}

TEST_F(TjSectionTest, TotalHeightByKind) {
    CTjSection beam;
    TjSectionValues v = Section(4, 2000, 800);
    v.h1 = 1000;
    beam.SetFromModel(v);
    // The total is the 1000 of h1; the 800 of h is not added to it.
    EXPECT_FLOAT_EQ(beam.GetTotalHeight(), 1000.0F);

    CTjSection rubble;
    TjSectionValues r = Section(5, 2000, 600);
    r.b1 = 150;
    r.h1 = 300;
    r.zj = 500;
    rubble.SetFromModel(r);
    EXPECT_FLOAT_EQ(rubble.GetTotalHeight(), 1800.0F); // its rising heights alone
}

TEST_F(TjSectionTest, SetExtraChangesTheArrayButNotTheSteps) {
    CTjSection s;
    s.SetFromModel(Section(3, 1500, 300));
    EXPECT_EQ(s.RisingHeights().size(), 1U); // one brick step a side with EXTRA 1
    // SetExtra updates WA(15) and GetExtra at once but leaves the step lists stale. UpdateSteps
    // must follow before heights are read, and only then does the one rise become four.
    s.SetExtra(4);
    EXPECT_FLOAT_EQ(WaAt(s, 15), 4.0F);
    EXPECT_EQ(s.GetExtra(), 4);
    EXPECT_EQ(s.RisingHeights().size(), 1U);
    s.UpdateSteps();
    EXPECT_EQ(s.RisingHeights().size(), 4U);
}

// ---- Polygonal sections

std::vector<float> Xs = {-600.0F, 600.7F, 600.7F, -600.0F};
// The outline runs from -1500 to -500, giving a height of 1000 and a bottom elevation of -1.5. The
// 600.7 in the x values makes the width 1200.7, so that truncation can be told from rounding.
std::vector<float> Ys = {-1500.0F, -1500.0F, -500.0F, -500.0F};

// Adds a section of two parts, four points with code 2 and then two points with code 4, all in one
// pair of coordinate arrays that the counts divide. The number is a local copy that the store
// overwrites with the one it assigns; a refused request for an automatic number returns 0.
int AddPoly(int number, const char* name = "P1") {
    const int codes[] = {2, 4};
    const int counts[] = {4, 2};
    std::vector<float> x = Xs;
    std::vector<float> y = Ys;
    x.insert(x.end(), {-100.0F, 100.0F});
    y.insert(y.end(), {-500.0F, -500.0F});
    SETTJPOLYSECT(number, 2, codes, counts, x.data(), y.data(), name,
                  static_cast<int>(std::strlen(name)));
    return number;
}

TEST_F(TjSectionTest, PolygonalSectionsAreNumberedFromTheCounter) {
    EXPECT_EQ(AddPoly(0), 10001);
    EXPECT_EQ(AddPoly(20000), 20000);
    // A negative number asks for an automatic one just as 0 does. The explicit 20000 has moved the
    // counter on, so the next is 20001 and not 10002.
    EXPECT_EQ(AddPoly(-1), 20001);
    int count = 0;
    std::array<int, 8> ids{};
    GETTJPOLYIDS(count, ids.data());
    ASSERT_EQ(count, 3);
    EXPECT_EQ((std::array<int, 3>{ids[0], ids[1], ids[2]}),
              (std::array<int, 3>{10001, 20000, 20001}));
}

// A section numbered INT_MAX takes the counter to its end: a further section without a number
// is refused with a message instead of being numbered past it.
TEST_F(TjSectionTest, NoAutomaticNumberIsLeftAfterTheLargestOne) {
    EXPECT_EQ(AddPoly(INT_MAX), INT_MAX);
    EXPECT_EQ(AddPoly(0), 0);
    EXPECT_EQ(g_TjPolySectionMap.Count(), 1);
    EXPECT_EQ(host_.prompts.size(), 1U);
}

TEST_F(TjSectionTest, PolygonalSectionReportsItsExtent) {
    int n = AddPoly(1000);
    const CTjSectionBase* s = g_SectionTable.FindTjSection(n);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetKind(), -1);
    // The -1 marks a polygonal section and differs from the 0 answered for an absent one.
    EXPECT_EQ(IGETTJSECKIND(n), -1);
    EXPECT_FLOAT_EQ(s->GetBottomElevation(), -1.5F);
    EXPECT_FLOAT_EQ(s->GetTotalHeight(), 1000.0F);
    EXPECT_EQ(s->GetB(), 1200); // 1200.7 truncated
    EXPECT_EQ(
        g_SectionTable.GetSectionWidth(model::KindNumber(model::ComponentKind::STRIP_FOOTING), n),
        1200);
    // The section height is 0 although the outline is 1000 high; that extent is available only
    // from GetTotalHeight.
    EXPECT_EQ(
        g_SectionTable.GetSectionHeight(model::KindNumber(model::ComponentKind::STRIP_FOOTING), n),
        0);
    EXPECT_EQ(s->GetWA(), nullptr);
}

TEST_F(TjSectionTest, PolygonalOutlinesComeFromTheirParts) {
    int n = AddPoly(0);
    CTjSectionBase* s = g_SectionTable.FindTjSection(n);
    ASSERT_NE(s, nullptr);
    // The outline calls are given no capacity, so the buffers must hold the largest outline.
    std::vector<float> x(model::kMaxTjOutlinePoints);
    std::vector<float> y(model::kMaxTjOutlinePoints);
    int count = -1;
    s->GetBrickOutline(1, x.data(), y.data(), count); // code 4
    EXPECT_EQ(count, 2);
    EXPECT_FLOAT_EQ(x[0], -100.0F);
    s->GetRcOutline(1, x.data(), y.data(), count); // code 2
    EXPECT_EQ(count, 4);
    EXPECT_FLOAT_EQ(y[2], -500.0F);
    s->GetRubbleOutline(x.data(), y.data(), count); // no part of code 3
    EXPECT_EQ(count, 0);

    // Without a part of code 2 the concrete outline is the part of code 1.
    const int codes[] = {1};
    const int counts[] = {4};
    int m = 0;
    SETTJPOLYSECT(m, 1, codes, counts, Xs.data(), Ys.data(), "Q", 1);
    g_SectionTable.FindTjSection(m)->GetRcOutline(1, x.data(), y.data(), count);
    EXPECT_EQ(count, 4);
}

TEST_F(TjSectionTest, PolygonalNamesEndWithAZeroByteWithin16Bytes) {
    int n = AddPoly(0, "ABCDEFGHIJKLMNOPQRST");
    std::array<char, 20> field{};
    field.fill('#');
    EXPECT_EQ(GETTJPOLYNAME(n, field.data(), static_cast<int>(field.size())), 0);
    EXPECT_STREQ(field.data(), "ABCDEFGHIJKLMNO");

    field.fill('#');
    // An unknown number returns nonzero and leaves the field untouched, so a caller must check the
    // result before using the name.
    EXPECT_NE(GETTJPOLYNAME(12345, field.data(), static_cast<int>(field.size())), 0);
    EXPECT_EQ(field[0], '#');
}

TEST_F(TjSectionTest, PolygonalSectionsBeyondTheirLimitsAreRefused) {
    // Below 1000 the number belongs to the parametric sections.
    int low = 500;
    const int codes[11] = {};
    const int counts[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::vector<float> x(1100);
    std::vector<float> y(1100);
    SETTJPOLYSECT(low, 1, codes, counts, x.data(), y.data(), "L", 1);
    EXPECT_EQ(g_TjPolySectionMap.Count(), 0);
    EXPECT_EQ(host_.prompts.size(), 1U);

    int parts = 0;
    SETTJPOLYSECT(parts, 11, codes, counts, x.data(), y.data(), "L", 1);
    EXPECT_EQ(parts, 0);
    // 600 + 401 is 1001 points, one more than a section may hold, though neither part is too long
    // by itself.
    const int many[] = {600, 401};
    int points = 0;
    SETTJPOLYSECT(points, 2, codes, many, x.data(), y.data(), "L", 1);
    EXPECT_EQ(g_TjPolySectionMap.Count(), 0);
    EXPECT_EQ(host_.prompts.size(), 3U);

    const int fits[] = {600, 400};
    SETTJPOLYSECT(points, 2, codes, fits, x.data(), y.data(), "L", 1);
    // The first automatic number is still free, so the refused calls did not use one up.
    EXPECT_EQ(points, 10001);
}

TEST_F(TjSectionTest, PolygonalSectionsBeyondTheIdListAreRefused) {
    for (int k = 0; k < model::kMaxPolySections; ++k)
        AddPoly(0);
    EXPECT_TRUE(host_.prompts.empty());
    EXPECT_EQ(AddPoly(0), 0);
    EXPECT_EQ(host_.prompts.size(), 1U);
    // The first section added above received 10001. Overwriting it needs no new entry, so it works
    // even with the list full.
    AddPoly(10001, "NEW"); // an existing section is still overwritten
    std::array<char, model::kPolyNameSize> name{};
    GETTJPOLYNAME(10001, name.data(), static_cast<int>(name.size()));
    EXPECT_STREQ(name.data(), "NEW");
    std::vector<int> ids(model::kMaxPolySections);
    int count = 0;
    GETTJPOLYIDS(count, ids.data());
    EXPECT_EQ(count, model::kMaxPolySections);
}

TEST_F(TjSectionTest, PolygonalSectionCopiesOutAndDeletes) {
    int n = AddPoly(0);
    int parts = 0;
    std::array<int, model::kMaxPolyParts> codes{};
    std::array<int, model::kMaxPolyParts> counts{};
    std::vector<float> x(model::kMaxPolyPoints);
    std::vector<float> y(model::kMaxPolyPoints);
    GETTJPOLYSECT(n, parts, codes.data(), counts.data(), x.data(), y.data());
    ASSERT_EQ(parts, 2);
    EXPECT_EQ(codes[1], 4);
    EXPECT_EQ(counts[0], 4);
    // The second part starts right after the four points of the first, at index 4.
    EXPECT_FLOAT_EQ(x[4], -100.0F);
    DELTJPOLYSECT(n);
    // For a deleted section the part count is set to 0, so the 2 of the earlier call does not
    // linger.
    GETTJPOLYSECT(n, parts, codes.data(), counts.data(), x.data(), y.data());
    EXPECT_EQ(parts, 0);
    EXPECT_EQ(g_SectionTable.FindTjSection(n), nullptr);
}

} // namespace
