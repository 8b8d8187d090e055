// The steel table of the foundation slab: frame, legs from the anchorage length, lengths by grade.
#include "plan/slab/slabtable.h"

#include "design/code/anchorage.h"
#include "plan/entries.h"
#include "slabtest.h"

#include <cmath>
#include <map>
#include <tuple>

namespace {

using cadhost::EntityKind;
using design::At;
using slabtest::Ent;
using slabtest::SlabTest;

const std::string kG1 = "\x82", kG2 = "\x83", kG3 = "\x84";

class SlabTableTest : public SlabTest {
protected:
    void SetUp() override {
        SlabTest::SetUp();
        CFBCTRL.IR_ = 30;
        CFBCTRL.IG2_ = 2;
    }
    void Row(int i, int d, int L, int n, int e4, int e5, int L2 = 0, int weight = 0) {
        const int values[8] = {d, L, n, e4, e5, 0, L2, weight};
        for (int c = 1; c <= 8; ++c)
            At(CFBSECGJ.JGJ, i, c) = values[c - 1];
        CFBCTRL.NUG_ = std::max(CFBCTRL.NUG_, i);
    }
    // The texts of the table row standing near yrow + 1 (the row's cells), by their x.
    std::map<float, std::string> CellsOf(float yrow) const {
        std::map<float, std::string> cells;
        for (const Ent& t : Texts()) {
            if (t.v[1] >= yrow && t.v[1] < yrow + 7.0F && t.v[4] == 0.0F)
                cells[t.v[0]] = t.text;
        }
        return cells;
    }
    std::size_t HorizontalLines() const {
        std::size_t n = 0;
        for (const Ent& l : Lines())
            n += l.v[1] == l.v[3] && l.v[2] - l.v[0] == 102.0F ? 1 : 0;
        return n;
    }
};

TEST_F(SlabTableTest, FrameRowsAndFilledRowsAreIndependent) {
    Row(1, 12, 3000, 10, 0, 0);
    Row(2, 14, 3000, 10, 0, 0);
    struct Case {
        int frame, rows;
        std::size_t lines, marks;
    };
    // Horizontal lines: the top line, under the header band, and under each frame row and the
    // empty row.
    for (const Case& c : {Case{0, 0, 3, 0}, Case{2, 0, 5, 0}, Case{0, 2, 3, 2}, Case{3, 1, 6, 1}}) {
        ClearAll();
        BGJB(c.frame, c.rows, 0.0F, 0.0F);
        EXPECT_EQ(HorizontalLines(), c.lines) << c.frame << "/" << c.rows;
        EXPECT_EQ(All(EntityKind::REBAR_MARK).size(), c.marks) << c.frame << "/" << c.rows;
        std::vector<std::string> titles;
        for (const Ent& t : All(EntityKind::CHINESE_TEXT))
            titles.push_back(t.text);
        EXPECT_EQ(titles, (std::vector<std::string>{"底板钢筋表", "编号", "钢筋简图", "规格",
                                                    "长度", "根数", "重量"}));
    }
    // The lowest line closes the empty row: 10 + 7 * (frame rows + 1) below the top.
    ClearAll();
    BGJB(3, 0, 0.0F, 0.0F);
    float lowest = 0.0F;
    for (const Ent& l : Lines())
        lowest = std::min({lowest, l.v[1], l.v[3]});
    EXPECT_EQ(lowest, -38.0F);
}

// Legs: la of the bar less the mean width of the listed beams, at least 10 d; none when an end
// value is positive. Rows of d 12, L 3000, grade 2, C30: ftk = 0.3476 * 30^0.55 *
// (1 - 1.645 * 0.14)^0.45 = 2.0060, ft = 1.4329, la = 0.14 * 300 / 1.4329 * 12 = 351.7.
TEST_F(SlabTableTest, LegsFromTheAnchorageLengthLessTheMeanBeamWidth) {
    int la = 0, laE = 0, lap = 0;
    MGUCD1(30, 12, 2, 2, 0, la, laE, lap);
    ASSERT_EQ(la, 351);
    struct Case {
        const char* what;
        std::vector<float> widths; // of the listed beams' sections
        int e4, e5;
        std::string legs; // the leg figures, "" for none
        std::string total;
        bool strayBeam = false; // a beam past the elements listed last
    };
    const Case cases[] = {
        {"no beams listed: la", {}, 0, 0, "351", "3702"},
        {"mean width 200: la - 200", {150, 250}, 0, 0, "151", "3302"},
        {"mean width 300: 10 d", {300}, 0, -5, "120", "3240"},
        {"end value 4 positive: none", {}, 50, 0, "", "3000"},
        {"end value 5 positive: none", {}, 0, 1, "", "3000"},
        // The stray beam is left out of the mean as well as the sum: 200, not 400 / 3.
        {"a beam past the elements: the mean of the others", {150, 250}, 0, 0, "151", "3302", true},
        {"only a beam past the elements: la", {}, 0, 0, "351", "3702", true},
    };
    for (const Case& c : cases) {
        ClearAll();
        CFBCTRL.NBL_ = static_cast<int>(c.widths.size());
        CFBCTRL.NB_ = CFBCTRL.NBL_;
        for (int j = 1; j <= CFBCTRL.NBL_; ++j) {
            At(CSLABGJ.IBEM_JH, j, 1) = j;
            At(CFBSPAN.IBEM1, j, 4) = -j; // the section's sign marks a free end only
            At(CFBSPAN.BEE, j, 1) = c.widths[static_cast<std::size_t>(j - 1)];
        }
        if (c.strayBeam)
            At(CSLABGJ.IBEM_JH, ++CFBCTRL.NBL_, 1) = CFBCTRL.NB_ + 1;
        Row(1, 12, 3000, 10, c.e4, c.e5);
        BGJB(1, 1, 0.0F, 0.0F);
        std::string legs;
        for (const Ent& t : Texts()) {
            if (t.v[4] == 90.0F)
                legs += legs.empty() ? t.text : "," + t.text;
        }
        EXPECT_EQ(legs, c.legs.empty() ? "" : c.legs + "," + c.legs) << c.what;
        EXPECT_EQ(CellsOf(-17.0F)[70.0F], c.total) << c.what;
    }
}

// One row by grade: the symbol, the sketch and the total length; row 1 at (0, -17).
TEST_F(SlabTableTest, RowsByGrade) {
    struct Case {
        const char* what;
        int d, L, grade, L2, weight;
        std::string size, total, weight2;
        std::size_t sketchLines; // the bar and its legs
        std::size_t hooks;       // hook lines, 1.3 long
    };
    const Case cases[] = {
        {"grade 1, d 20: two hooks of 125", 20, 3000, 1, 0, 74, kG1 + "20", "3250", "74", 1, 4},
        {"grade 2: legs", 20, 3000, 2, 0, 74, kG2 + "20", "3400", "74", 3, 0},
        {"grade 3: legs", 20, 3000, 3, 0, 74, kG3 + "20", "3400", "74", 3, 0},
        {"grade 4: no sketch", 20, 3000, 4, 0, 74, kG3 + "20", "3000", "74", 0, 0},
        {"negative d: grade I symbol, grade 2 sketch", -20, 3000, 2, 0, 74, kG1 + "20", "3400",
         "74", 3, 0},
        {"negative L: grade I symbol", 20, -3000, 3, 0, 74, kG1 + "20", "3400", "74", 3, 0},
        {"six characters of d", 12345678, 3000, 4, 0, 1, kG3 + "123456", "3000", "1", 0, 0},
        {"weight as stored", 20, 3000, 4, 0, -7, kG3 + "20", "3000", "-7", 0, 0},
    };
    const float y = -17.0F;
    for (const Case& c : cases) {
        ClearAll();
        TAA(0.0F, y, 1, c.d, c.L, 200, 200, 10, c.grade, 1.0F, c.L2, c.weight);
        auto cells = CellsOf(y);
        EXPECT_EQ(cells[56.5F], c.size) << c.what;
        EXPECT_EQ(cells[83.5F], "10") << c.what;
        EXPECT_EQ(cells[70.0F], c.total) << c.what;
        EXPECT_EQ(cells[97.0F], c.weight2) << c.what;
        std::size_t sketch = 0, hooks = 0;
        for (const Ent& l : Lines()) {
            const float length = std::hypot(l.v[2] - l.v[0], l.v[3] - l.v[1]);
            if (std::fabs(length - 1.3F) < 0.01F)
                ++hooks;
            else
                ++sketch;
        }
        EXPECT_EQ(sketch, c.sketchLines) << c.what;
        EXPECT_EQ(hooks, c.hooks) << c.what;
    }
}

TEST_F(SlabTableTest, SecondLengthBeforeTheLengthWithADash) {
    TAA(0.0F, 0.0F, 1, 20, 3000, 0, 0, 10, 1, 1.0F, 1500, 0);
    std::vector<std::tuple<float, std::string, int>> figures;
    for (const Ent& t : Texts()) {
        if (t.v[0] == 29.0F || t.v[0] == 31.0F || t.v[0] == 32.0F)
            figures.emplace_back(t.v[0], t.text, t.i0);
    }
    EXPECT_EQ(figures, (std::vector<std::tuple<float, std::string, int>>{{29.0F, "1500", 1},
                                                                         {31.0F, "3000", 3}}));
    bool dash = false;
    for (const Ent& l : Lines())
        dash = dash || (l.v == std::vector<float>{29.0F, 4.1F, 31.0F, 4.1F});
    EXPECT_TRUE(dash);
}

} // namespace
