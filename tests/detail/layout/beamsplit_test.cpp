// The split of a sheet beam too long for the sheet: where it is split, what moves, and where it
// stops (a beam that fits or has one entry, omitted entries, the 15 beams of a sheet).
#include "layoutfixture.h"

#include <vector>

namespace {

using layouttest::LayoutTest;

class BeamSplit : public LayoutTest {
protected:
    void Split(int i, float L, float es) {
        ZGJIADN(CFBSHEET.SHEETBEAM, CFBSHEET.SHEETSPAN, CFBSHEET.SPANSAME, lengths_, i,
                CFBSHEET.NSHEETBEAM, L, es, CFBSPAN.IBEM1[3], CFBSHEET.SHEETBEAMNAME);
    }
    std::vector<int> Row(int b) const {
        return {CFBSHEET.SHEETBEAM[b - 1], CFBSHEET.SHEETBEAM[b - 1] + 3};
    }
};

// W 400 at 1:50: 6700 + 8000 = 14700 gives 294 + 55 = 349; the third span brings 24400, 488 +
// 55 = 543 > 400: split before it. The beam after moves down with its name.
TEST_F(BeamSplit, BeforeTheSpanThatPassesTheSheet) {
    Beam({6000, 8000, 9000}, 1, 2, "JL1");
    Beam({5000}, 1, 2, "JL2");
    Split(1, 400.0F, 50.0F);
    ASSERT_EQ(CFBSHEET.NSHEETBEAM, 3);
    EXPECT_EQ(Row(1), (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(Row(2), (std::vector<int>{1, 3, 3}));
    EXPECT_EQ(Row(3), (std::vector<int>{1, 4, 4}));
    EXPECT_EQ(Name(2), "JL1");
    EXPECT_EQ(Name(3), "JL2");
}

TEST_F(BeamSplit, BeamsLeftAsTheyAre) {
    struct Case {
        const char* why;
        std::vector<int> spans;
        int omitted; // entry left out of the elevation (0 none)
        float L;
    } const cases[] = {
        {"fits", {6000, 8000, 9000}, 0, 600},
        {"one entry", {30000}, 0, 400},
        // Without the second span (omitted) 6700 + 9700 = 16400: 328 + 55 = 383.
        {"omitted span", {6000, 8000, 9000}, 2, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        Beam({}, 1);
        for (int length : c.spans) {
            ++elements_;
            design::At(CFBSPAN.IBEM1, elements_, 4) = 1;
            lengths_[elements_ - 1] = length;
            CFBSHEET.SHEETSPAN[CFBSHEET.NSHEETSPAN++] = elements_;
        }
        CFBSHEET.SHEETBEAM[0][1] = 1;
        CFBSHEET.SHEETBEAM[0][2] = CFBSHEET.NSHEETSPAN;
        if (c.omitted > 0)
            CFBSHEET.SPANSAME[c.omitted - 1] = 1;
        Split(1, c.L, 50.0F);
        EXPECT_EQ(CFBSHEET.NSHEETBEAM, 1);
        EXPECT_EQ(CFBSHEET.SHEETBEAM[0][2], static_cast<int>(c.spans.size()));
    }
}

// Spans of 9000 at W 400: 9700 gives 249, 18700 gives 429 > 400. With 14 beams on the sheet
// one split makes the 15th beam, which keeps the rest; with 15 nothing is split.
TEST_F(BeamSplit, NeverPastFifteenBeams) {
    Beam({9000, 9000, 9000, 9000});
    for (int b = 2; b <= 14; ++b)
        Beam({3000});
    Split(1, 400.0F, 50.0F);
    ASSERT_EQ(CFBSHEET.NSHEETBEAM, 15);
    EXPECT_EQ(Row(1), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Row(2), (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(Row(15), (std::vector<int>{1, 17, 17}));

    Split(2, 400.0F, 50.0F);
    EXPECT_EQ(CFBSHEET.NSHEETBEAM, 15);
    EXPECT_EQ(Row(2), (std::vector<int>{3, 2, 4}));
}

} // namespace
