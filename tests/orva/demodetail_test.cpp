// The bar detailing of the demo: its design run as "DRAWFBGJBZ" runs it, the annotation store
// built from it, the beams on axes A, 1 and B put on the detail sheet and detailed; the detail
// record dumped per entry against its golden file, and one span checked by hand.
#include "annotation/storeentries.h"
#include "design/driver.h"
#include "design/readresults.h"
#include "design/records.h"
#include "design/spanrecords.h"
#include "design/storehandover.h"
#include "detail/bardetailing.h"
#include "detail/sheet.h"

#include "demoplanhost.h"
#include "derivefixture.h"
#include "golden.h"
#include "resultsfixture.h"
#include "rt/strcat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using design::At;
using detail::Bar;

class DemoDetail : public DemoPlanHost {
protected:
    void TearDown() override { EntryPoint(HOST_UNLOAD, nullptr); }

    // The demo designed and its annotation store built, as the annotation run prepares them.
    void Prepare() {
        fixtures::WriteResults(fixtures::DeriveResults(DemoModel(), fixtures::DeriveOptions{}),
                               ".");
        ASSERT_NE(DrawPlan(), nullptr);
        RD_EFDATA();
        int cancel = -1;
        KUB_MYMAIN(12, cancel);
        ASSERT_EQ(cancel, 0);
        CLEARFBPF();
        GETBEAMGJ(12);
    }

    // The continuous beams on the sheet, each span by its first element.
    static void PutOnSheet(const std::vector<int>& beams) {
        CFBSHEET = {};
        int k = 0;
        for (std::size_t i = 0; i < beams.size(); ++i) {
            const int b = beams[i];
            CFBSHEET.SHEETBEAM[i][1] = k + 1;
            for (int s = 1; s <= At(CCFBSPAN.NCFBSPAN, b); ++s)
                CFBSHEET.SHEETSPAN[k++] = At(CCFBSPAN.ICFBSPAN, 1, b, s);
            CFBSHEET.SHEETBEAM[i][2] = k;
            CFBSHEET.SHEETBEAM[i][0] = At(CCFBSPAN.NCFBSPAN, b);
        }
        CFBSHEET.NSHEETBEAM = static_cast<int>(beams.size());
        CFBSHEET.NSHEETSPAN = k;
    }

    // Every entry with its element and the pieces that hold anything, fields 1 to 8.
    static std::string DumpBar() {
        static const char* const kKinds[13] = {
            "top 1",    "top 2",   "top 3", "top 4", "corner",        "bottom 2",    "bottom 3",
            "bottom 4", "stirrup", "side",  "tie",   "flange across", "flange along"};
        std::string out;
        for (int k = 1; k <= CFBSHEET.NLPMENTRY; ++k) {
            const int e = At(CFBSHEET.SHEETSPAN, k);
            rt::StrAppend(out, "entry ", k, " element ", e, " section ", At(CFBSPAN.IBEM1, e, 4));
            if (k <= CFBSHEET.NSHEETSPAN && At(CFBSHEET.LPMEND, k) != 0)
                rt::StrAppend(out, " end entry ", At(CFBSHEET.LPMEND, k));
            out += "\n";
            for (int j = 1; j <= 13; ++j) {
                bool any = false;
                for (int f = 1; f <= 8; ++f)
                    any = any || Bar(k, j, f) != 0;
                if (!any)
                    continue;
                rt::StrAppend(out, "  ", kKinds[j - 1], ":");
                for (int f = 1; f <= 8; ++f)
                    rt::StrAppend(out, " ", Bar(k, j, f));
                out += "\n";
            }
        }
        return out;
    }
};

} // namespace

TEST_F(DemoDetail, BeamsOnAxesA1AndB) {
    Prepare();
    // Axes A to D are beams 1 to 4, axes 1 to 4 beams 5 to 8.
    ASSERT_EQ(CCFBSPAN.NCFB, 8);
    PutOnSheet({1, 5, 2});
    BEAMGJ();
    EXPECT_TRUE(golden::MatchesGolden(DumpBar(),
                                      testpaths::SourceDir() / "tests/orva/golden/demodetail.txt"));
}

// Axis A's second span (element 2, 7200 between 500 mm columns, B 500, H 1200, flange 1800) from
// its texts, by hand.
TEST_F(DemoDetail, OneSpanByHand) {
    Prepare();
    PutOnSheet({1, 5, 2});
    BEAMGJ();
    ASSERT_EQ(At(CFBSHEET.SHEETSPAN, 2), 2);
    // The inputs: the span's texts and sizes.
    int n1 = 0, d1 = 0, n2 = 0, d2 = 0, row = 0, g1 = 0, g2 = 0;
    GETFBPFBAR(2, 1, 2, n1, d1, n2, d2, row, g1, g2);
    ASSERT_EQ((std::vector<int>{n1, d1, n2, d2, row}), (std::vector<int>{2, 25, 3, 22, 5}));
    GETFBPFBAR(2, 1, 1, n1, d1, n2, d2, row, g1, g2);
    ASSERT_EQ(d1, 20); // the first span's top bars: smaller, so la is that of 25 mm
    int d = 0, s = 0, legs = 0, grade = 0;
    GETFBPFHOOP(1, 1, 2, d, s, legs, grade);
    ASSERT_EQ((std::vector<int>{d, s, legs, grade}), (std::vector<int>{10, 200, 4, 1}));
    GETFBPFHOOP(2, 1, 2, d, s, legs, grade);
    ASSERT_EQ((std::vector<int>{d, s}), (std::vector<int>{12, 250}));
    GETFBPFHOOP(3, 1, 2, d, s, legs, grade);
    ASSERT_EQ((std::vector<int>{d, s}), (std::vector<int>{10, 200}));
    ASSERT_EQ(At(CFBSPAN.GL, 2), 7200.0F);
    ASSERT_EQ(At(CFBSPAN.BEE, 1, 1), 500.0F);
    ASSERT_EQ(At(CFBSPAN.BEE, 1, 3), 1800.0F);
    ASSERT_EQ(CFBCTRL.IR_, 30);
    ASSERT_EQ(CFBCTRL.IG0_, 3);

    // 2B25+3B22 in one row: pieces 2, 2, 1 of 25, 22, 22; la(25) = 879 past both faces: 879 - 250
    // on each side, 7200 + 2 x 629.
    EXPECT_EQ(Bar(2, 1, 1), 25);
    EXPECT_EQ(Bar(2, 1, 4), 2);
    EXPECT_EQ(Bar(2, 2, 1), 22);
    EXPECT_EQ(Bar(2, 3, 4), 1);
    EXPECT_EQ(Bar(2, 1, 5), 8458);
    // A10@200(4): w IJW((440 / 3) x 2) = 300, h 1140, zone 7200 - 100 - 500 = 6600, 2 x (33 + 1)
    // stirrups of 2 (300 + 1140) + 150.
    EXPECT_EQ(
        (std::vector<int>{Bar(2, 9, 1), Bar(2, 9, 4), Bar(2, 9, 5), Bar(2, 9, 6), Bar(2, 9, 7)}),
        (std::vector<int>{-10, 68, 3030, 300, 1140}));
    // Flange bars: 7200 / 250 = 28 across of 1800 - 40; along (1760 - 500) / 2 = 630, 630 / 200
    // x 2 + 2 = 8 of 7200 at the first text's 250.
    EXPECT_EQ((std::vector<int>{Bar(2, 12, 1), Bar(2, 12, 4), Bar(2, 12, 5), Bar(2, 12, 6)}),
              (std::vector<int>{12, 28, 1760, 250}));
    EXPECT_EQ((std::vector<int>{Bar(2, 13, 1), Bar(2, 13, 4), Bar(2, 13, 5), Bar(2, 13, 6)}),
              (std::vector<int>{-10, 8, 7200, 250}));
}
