// Isolated footings on the plan: labels from the kind's name or the footing prefix and number,
// stacked and tapered solids, erasing, and the kind names written where a column stands on a
// footing or a pile cap.
#include "plan/components/planfootings.h"

#include "comptest.h"
#include "rt/text.h"

#include <array>
#include <string>

namespace {

using namespace comptest;

class FootingTest : public ComponentTest {
protected:
    // Kind t: square steps of the widths, the heights, the kind code and base elevation.
    static void Kind(int t, std::vector<int> widths, std::vector<int> heights, int code = 1,
                     float base = -2.0F) {
        zqpm::FootingKind& k = CPLANCMP.footingKinds[t - 1];
        k.code = code;
        k.stepCount = static_cast<int>(widths.size());
        for (std::size_t j = 0; j < widths.size(); ++j) {
            k.stepWidth[j] = widths[j];
            k.stepLength[j] = widths[j];
            k.stepHeight[j] = heights[j];
        }
        CPLANCMP.footingBaseElevation[t - 1] = base;
    }
    static int Footing(float x, float y, int t) {
        const int n = Node(x, y);
        CPLANCMP.nodeFootings[n - 1].link = t;
        return n;
    }
    static void Prefix(const char* prefix) {
        CPROJECT.labelPrefixLength = static_cast<int>(std::strlen(prefix));
        std::memcpy(CPROJECT.labelPrefix, prefix, std::strlen(prefix));
    }
    // The z range of faces [first, first + 6).
    static std::array<float, 2> Levels(const std::vector<Ent>& faces, std::size_t first) {
        std::array<float, 2> r{1e9F, -1e9F};
        for (std::size_t f = first; f < first + 6; ++f)
            for (std::size_t p = 2; p < faces[f].v.size(); p += 3) {
                r[0] = std::min(r[0], faces[f].v[p]);
                r[1] = std::max(r[1], faces[f].v[p]);
            }
        return r;
    }
};

TEST_F(FootingTest, LabelsAreTheNameOrThePrefixAndTheNumberInFull) {
    Prefix("JC");
    struct Case {
        int t;
        const char* name;
        const char* label;
    };
    const Case cases[] = {{7, "", "JC7"}, {12, "", "JC12"}, {123, "", "JC123"}, {4, "J-A ", "J-A"}};
    for (const Case& c : cases) {
        host_.FindDrawing(1)->Clear();
        CXY_PM_FDT.nodeCount = 0;
        Kind(c.t, {2000}, {500});
        std::strncpy(CPLANCMP.footingKindNames[c.t - 1], c.name, 20);
        Footing(0, 0, c.t);
        DRW_DJ(0);
        const auto texts = All(EntityKind::TEXT);
        ASSERT_EQ(texts.size(), 1U) << c.t;
        EXPECT_EQ(texts[0].text, c.label);
        EXPECT_EQ(texts[0].pen.layer, 52);
        EXPECT_EQ(texts[0].pen.colour, 14);
        // Over the footing's upper-left corner (-1000, 1000), ending short of its left edge and
        // standing above its top: at its centre the column would cover it, above its middle the
        // dimensions of its top side would.
        EXPECT_EQ(texts[0].i0, 1) << c.t << ": ends at x";
        EXPECT_LT(texts[0].v[0], -1000.0F) << c.t;
        EXPECT_GT(texts[0].v[0], -1000.0F - texts[0].v[3]) << c.t;
        EXPECT_EQ(texts[0].i1, 1) << c.t << ": stands on y";
        EXPECT_GT(texts[0].v[1], 1000.0F) << c.t;
        EXPECT_LT(texts[0].v[1], 1000.0F + texts[0].v[3]) << c.t;
        // The outline is its four sides, drawn once: nothing else on the outline's layer.
        std::size_t sides = 0, others = 0;
        for (const Ent& e : Everything()) {
            if (e.pen.layer != 51)
                continue;
            if (e.kind == EntityKind::LINE)
                ++sides;
            else
                ++others;
        }
        EXPECT_EQ(sides, 4U) << c.t;
        EXPECT_EQ(others, 0U) << c.t;
    }
}

TEST_F(FootingTest, ANodeSharingAnotherFootingDrawsNothing) {
    Kind(1, {2000}, {500});
    Footing(0, 0, 1);
    Footing(3000, 0, -1);
    DRW_DJ(2);
    EXPECT_TRUE(Everything().empty());
    EXPECT_EQ(Calls("Regenerate"), 0);
}

TEST_F(FootingTest, StackedBlocksRiseFromTheBaseElevationWithoutLabel) {
    Kind(1, {3000, 2000, 1000}, {300, 300, 400}, 2);
    Footing(0, 0, 1);
    CCMPDRAW.displayState = 3;
    DRW_DJ(0);
    const auto faces = All(EntityKind::FACE_3D);
    ASSERT_EQ(faces.size(), 18U);
    const std::array<float, 2> want[] = {{-2000, -1700}, {-1700, -1400}, {-1400, -1000}};
    for (std::size_t b = 0; b < 3; ++b)
        EXPECT_EQ(Levels(faces, 6 * b), want[b]) << "block " << b + 1;
    EXPECT_NEAR(faces[6].v[0], -1000.0F, 0.01) << "block 2 on its own outline";
    EXPECT_TRUE(All(EntityKind::TEXT).empty());
}

TEST_F(FootingTest, ATaperedStageRunsFromTheBlocksTopToTheNextOutline) {
    Kind(1, {3000, 1000}, {300, 500}, 1);
    Footing(0, 0, 1);
    CCMPDRAW.displayState = 3;
    DRW_DJ(0);
    const auto faces = All(EntityKind::FACE_3D);
    ASSERT_EQ(faces.size(), 12U);
    EXPECT_EQ(Levels(faces, 0), (std::array<float, 2>{-2000, -1700}));
    EXPECT_EQ(Levels(faces, 6), (std::array<float, 2>{-1700, -1200}));
    // The stage's bottom face (face 1) on the block's outline, its top face (face 2) on level 2.
    EXPECT_NEAR(faces[6].v[0], -1500.0F, 0.01);
    EXPECT_NEAR(faces[7].v[0], -500.0F, 0.01);
}

TEST_F(FootingTest, EraseDrawsOutlineAndLabelInColourZero) {
    Prefix("J");
    Kind(1, {2000}, {500});
    Footing(0, 0, 1);
    Footing(5000, 0, 1);
    Footing(9000, 0, 1);
    ERASE_DJ(3);
    const auto all = Everything();
    ASSERT_FALSE(all.empty());
    for (const Ent& e : all) {
        EXPECT_EQ(e.pen.colour, 0);
        EXPECT_EQ(e.pen.tag, 3);
    }
    EXPECT_EQ(All(EntityKind::TEXT).size(), 1U);
    EXPECT_EQ(Calls("Regenerate"), 1);
    log_.Clear();
    ERASE_DJ(0);
    EXPECT_EQ(log_.Calls(), std::vector<std::string>{"Redraw()"});
}

TEST(FootingKindNames, KnownKindsFillTheFieldOthersKeepIt) {
    struct Case {
        int kind;
        const char* before;
        const char* after;
        int length;
    };
    const Case cases[] = {{2, "", "阶形现浇", 8}, {100, "", "桩基承台", 8}, {0, "X", "锥形现浇", 8},
                          {7, "", "阶形高杯", 8}, {8, "ABC", "ABC", 3},     {-1, "ABC", "ABC", 3},
                          {101, "", "", 0}};
    for (const Case& c : cases) {
        char field[80];
        rt::CopyPadded(field, sizeof field, c.before);
        int length = -1;
        DJKINDCHAR(c.kind, field, 80, length);
        EXPECT_EQ(length, c.length) << c.kind;
        EXPECT_EQ(rt::Trimmed(std::string_view(field, 80)), c.after) << c.kind;
        EXPECT_EQ(rt::TrimmedLength(std::string_view(field, 80)),
                  static_cast<std::size_t>(c.length));
    }
}

TEST_F(FootingTest, KindNamesStandWhereAColumnIsOnAFootingOrACap) {
    Kind(1, {2000}, {500});
    const int onFooting = Footing(0, 0, 1);
    const int onCap = Node(5000, 0);
    const int bare = Node(9000, 0);
    const int noColumn = Footing(12000, 0, 1);
    Column(onFooting, 500, 500);
    Column(onCap, 500, 500);
    Column(bare, 500, 500);
    Cap(1, onCap);
    CPLANCMP.nodeFootingKind[onFooting - 1] = 2;
    CPLANCMP.nodeFootingKind[onCap - 1] = 100;
    CPLANCMP.nodeFootingKind[noColumn - 1] = 2;
    DRW_DJKIND(0);
    const auto texts = All(EntityKind::CHINESE_TEXT);
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(rt::Trimmed(texts[0].text), "阶形现浇");
    EXPECT_EQ(texts[0].pen.tag, onFooting);
    EXPECT_EQ(rt::Trimmed(texts[1].text), "桩基承台");
    EXPECT_EQ(texts[1].pen.tag, onCap);
    EXPECT_EQ(texts[1].pen.layer, 91);
    EXPECT_EQ(texts[1].pen.colour, 15);
    // Under the footing (its sides at x -1000 and 1000, its bottom at y -1000), beginning past its
    // right side and hanging: clear of the axis and the tie beams through its node.
    EXPECT_EQ(texts[0].i0, 3);
    EXPECT_EQ(texts[0].i1, 3);
    EXPECT_GT(texts[0].v[0], 1000.0F);
    EXPECT_LT(texts[0].v[1], -1000.0F);
}

} // namespace
