// The section table: widths, heights and top elevations of every component kind, parametric
// and polygonal strip-footing sections behind one interface, and the tables' capacities.
#include "model/file/bridge.h"
#include "model/stores/componentkind.h"
#include "model/stores/sectiontable.h"

#include "storehost.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using SectionTableTest = StoreTest;

void SetStrip(int number, int kind, int b, int h, float bottom) {
    SETTJSECDATA(number, 2400, kind, b, h, 0, 150, bottom, 0, 1000, 0, 0, 0, 0.0F, 150, 150);
}

TEST_F(SectionTableTest, ValuesOfEveryKind) {
    SetStrip(1, 2, 1500, 300, -1.5F);
    SETWALSECDATA(2, 239.8F);
    SETFBEAMDATA(3, 400, 1200, 1600, 300, 200, -2.5F, 0);
    SETLBEAMDATA(4, 250, 500, 1, 2, -0.8F);
    SETQBEAMDATA(6, 240, 180, 1, 2, -0.3F);
    SETFWALSECDATA(7, 300.6F);
    struct Case {
        int kind, number, width, height;
        float top;
    };
    const Case cases[] = {
        {1, 1, 1500, 300, -1.5F + 840.0F * 0.001F},
        {2, 2, 239, 0, 0.0F}, // truncated, not rounded
        {3, 3, 1600, 1200, 1200.0F * 0.001F - 2.5F},
        {4, 4, 250, 500, -0.8F},
        {5, 99, 500, 500, 0.0F}, // slab bands have no section record
        {6, 6, 240, 180, 180.0F * 0.001F - 0.3F},
        {7, 7, 300, 0, 0.0F},
        {0, 1, 0, 0, 0.0F},
        {8, 1, 0, 0, 0.0F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g_SectionTable.GetSectionWidth(c.kind, c.number), c.width) << "kind " << c.kind;
        EXPECT_EQ(g_SectionTable.GetSectionHeight(c.kind, c.number), c.height) << "kind " << c.kind;
        EXPECT_EQ(GETCMPNTTOPELV(c.kind, c.number), c.top) << "kind " << c.kind;
    }
    EXPECT_FLOAT_EQ(GETCMPNTTOPELV(3, 3), -1.3F);
}

TEST_F(SectionTableTest, StripSectionQueriesAnswerTheStoredFields) {
    SETTJSECDATA(5, 3700, 3, 1500, 300, 11, 12, -2.0F, 30, 13, 14, 15, 16, 7.5F, 17, 18);
    SETTJSECEXTRA(5, 2);
    int bwall, kind, b, h, h1, b1, ec, zj, gj, wlzj, wlgj, hendl, hendr;
    float bottom = 0.0F;
    GETTJSECDATA(5, bwall, kind, b, h, h1, b1, bottom, ec, zj, gj, wlzj, wlgj, hendl, hendr);
    EXPECT_EQ(
        (std::array<int, 13>{bwall, kind, b, h, h1, b1, ec, zj, gj, wlzj, wlgj, hendl, hendr}),
        (std::array<int, 13>{3700, 3, 1500, 300, 11, 12, 30, 13, 14, 15, 16, 17, 18}));
    EXPECT_FLOAT_EQ(bottom, -2.0F);
    EXPECT_EQ(IGETTJSECEXTRA(5), 2);
    EXPECT_FLOAT_EQ(GETTJSECBOTELV(5), -2.0F);
    EXPECT_FLOAT_EQ(GETTJSECVALUE8(5), 0.0F); // the fourteenth value is not kept

    std::array<float, 16> wa{};
    wa.fill(-9.0F);
    GETTJSECWA(5, wa.data());
    EXPECT_FLOAT_EQ(wa[0], 3700.0F);
    EXPECT_FLOAT_EQ(wa[14], 2.0F);  // EXTRA: the brick steps of kind 3
    EXPECT_FLOAT_EQ(wa[15], -9.0F); // only fifteen values are copied
}

TEST_F(SectionTableTest, SettingAnExistingSectionKeepsItAndResetsExtra) {
    SetStrip(1, 6, 1200, 150, -1.0F);
    SETTJSECEXTRA(1, 5);
    const CTjSectionBase* before = g_SectionTable.FindTjSection(1);
    SetStrip(1, 6, 1400, 150, -1.0F);
    EXPECT_EQ(g_SectionTable.FindTjSection(1), before);
    EXPECT_EQ(IGETTJSECEXTRA(1), 1);
    EXPECT_EQ(IGETTJSECB(1), 1400);
}

TEST_F(SectionTableTest, CopyAndCompareStripSections) {
    SetStrip(1, 2, 1500, 300, -1.5F);
    SetStrip(2, 2, 1600, 300, -1.5F);
    int equal = -1;
    TJSECDATAEQUALORNOT(1, 2, equal);
    EXPECT_EQ(equal, 0);
    const CTjSectionBase* one = g_SectionTable.FindTjSection(1);
    SETTJSECDATAEQUAL(1, 1);
    EXPECT_EQ(g_SectionTable.FindTjSection(1), one);
    SETTJSECDATAEQUAL(3, 2);
    TJSECDATAEQUALORNOT(3, 2, equal);
    EXPECT_EQ(equal, 1);
    EXPECT_FLOAT_EQ(g_SectionTable.FindTjSection(3)->GetTotalHeight(),
                    g_SectionTable.FindTjSection(2)->GetTotalHeight());
    // Copying from a section that does not exist leaves the target as it is.
    SETTJSECDATAEQUAL(3, 40);
    EXPECT_EQ(IGETTJSECB(3), 1600);
}

TEST_F(SectionTableTest, AbsentSectionsAnswerZero) {
    EXPECT_EQ(g_SectionTable.FindTjSection(9), nullptr);
    EXPECT_EQ(IGETTJSECB(9), 0);
    EXPECT_EQ(IGETTJSECKIND(9), 0);
    EXPECT_EQ(
        g_SectionTable.GetSectionWidth(model::KindNumber(model::ComponentKind::STRIP_FOOTING), 9),
        0);
    EXPECT_FLOAT_EQ(GETCMPNTTOPELV(1, 9), 0.0F);
    SETTJSECH(9, 100); // nothing to change
    EXPECT_EQ(g_SectionTable.FindTjSection(9), nullptr);
}

TEST_F(SectionTableTest, NumbersOutsideTheTablesAreRefused) {
    // A parametric section under a polygonal number could never be found again.
    SetStrip(1000, 2, 1500, 300, -1.5F);
    EXPECT_EQ(g_SectionTable.FindTjSection(1000), nullptr);
    SETWALSECDATA(700, 240.0F);
    SETFBEAMDATA(300, 400, 1200, 1600, 300, 200, -2.5F, 0);
    SETLBEAMDATA(200, 250, 500, 1, 2, -0.8F);
    SETQBEAMDATA(-1, 240, 180, 1, 2, -0.3F);
    EXPECT_EQ(host_.prompts.size(), 5U);
    EXPECT_FLOAT_EQ(WALL(700), 0.0F);
    int b = -1, h = -1, w = -1, f1 = -1, f2 = -1, v7 = -1;
    float e = -1.0F;
    GETFBEAMDATA(300, b, h, w, f1, f2, e, v7);
    EXPECT_EQ(b, 0);
    EXPECT_FLOAT_EQ(e, 0.0F);
    // The last entries of each table are usable.
    SETWALSECDATA(699, 240.0F);
    SETFBEAMDATA(299, 400, 1200, 1600, 300, 200, -2.5F, 0);
    EXPECT_FLOAT_EQ(WALL(699), 240.0F);
    EXPECT_EQ(g_SectionTable.GetSectionWidth(
                  model::KindNumber(model::ComponentKind::FOUNDATION_BEAM), 299),
              1600);
    EXPECT_EQ(host_.prompts.size(), 5U);
}

TEST_F(SectionTableTest, BeamSectionsCopyCompareAndClear) {
    SETQBEAMDATA(1, 240, 180, 1, 2, -0.3F);
    SETQBEAMSECDATAEQUAL(2, 1);
    int equal = 0;
    QBEAMSECDATAEQUALORNOT(1, 2, equal);
    EXPECT_EQ(equal, 1);
    SETQBEAMSECDATAZERO(2);
    QBEAMSECDATAEQUALORNOT(1, 2, equal);
    EXPECT_EQ(equal, 0);
    int b, h, bar1, bar2;
    float e = 0.0F;
    GETQBEAMDATA(1, b, h, bar1, bar2, e);
    EXPECT_EQ((std::array<int, 4>{b, h, bar1, bar2}), (std::array<int, 4>{240, 180, 1, 2}));
    EXPECT_FLOAT_EQ(e, -0.3F);
    SETFWALSECDATA(1, 370.0F);
    SETFWALLSECDATAEQUAL(2, 1);
    EXPECT_FLOAT_EQ(FWA(2), 370.0F);
}

} // namespace

// The module's own split switches to three-digit parts at 10000 (the host's step-code outline
// only at 100000, so 12060 differs between the two on purpose).
TEST(CombinedSize, SplitsAtTenThousandWithTheSmallPartRules) {
    struct Case {
        float code;
        int first;
        int second;
    };
    const Case cases[] = {
        {6060.0F, 60, 60},    {12060.0F, 60, 60},  // 12 and 60: 12 is raised to 60
        {120060.0F, 120, 60}, {40120.0F, 120, 40}, // the larger part first
        {2412.0F, 60, 60},    {9001.0F, 90, 90},   // first part up to 30; second part 1 or less
        {6059.5F, 60, 60},    {6059.4F, 60, 59},   // rounded up only beyond 0.49999
    };
    for (const Case& c : cases) {
        int first = 0;
        int second = 0;
        model::SplitCombinedSize(c.code, first, second);
        EXPECT_EQ(std::make_pair(first, second), std::make_pair(c.first, c.second)) << c.code;
    }
}
