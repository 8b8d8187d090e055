// The steel table of the foundation slab bars.
#include "plan/slab/slabtable.h"

#include "design/code/anchorage.h"
#include "design/results/records.h"
#include "detail/elevation/barmarks.h"
#include "detail/sheet/pens.h"
#include "detail/tables/tablegeometry.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/prompt.h"
#include "plan/entries.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using design::At;

// The frame and the row cells of the detail sheet's rebar tables.
using detail::kRebarTable;
using detail::TableColumn;
// Draws the slab steel table: BGJB has TA rule the frame and headings, then passes the rows of JGJ
// one by one to TAA, which fills the cells and sketches the bar. Column positions come from the
// shared kRebarTable, so a change there moves this table too. The row pitch of 7 below a heading
// of 10 is written out in both TA and BGJB, and the two must stay equal or the text leaves its
// row. Bend lengths missing from JGJ are worked out from the anchorage length and the mean beam
// width.
constexpr float kWidth = kRebarTable.Width();
constexpr const std::array<float, 7>& kEdges = kRebarTable.edges;

void Chinese(std::string_view text, float x, float y, float w, float h) {
    // The length is counted in bytes, not characters, and goes along with the pointer because a
    // string_view need not end in a null.
    const int n = static_cast<int>(text.size());
    cfgDrawChineseText(n, text.data(), n, x, y, w, h, 3, 1, 0.0F);
}

void Number(int value, float x, float y, float w, float h, int hAlign, float angle = 0.0F) {
    char digits[12];
    int n = 0;
    cfgFormatInteger(value, digits, n);
    // Keeps the length within the buffer whatever the formatter reports; 12 characters hold any
    // int with its sign. Nothing is drawn for an empty result.
    n = std::clamp(n, 0, 12);
    if (n > 0)
        cfgDrawText(n, digits, n, x, y, w, h, hAlign, 1, angle);
}

// The length cell's figures standing on yText: L alone centred, or L2, a dash and L.
void LengthFigure(float x, float yText, float yDash, int L, int L2, float w, float h) {
    // A zero L2 means there is no second figure. Otherwise the two figures meet the dash from
    // opposite sides, L2 ending at 29 and L beginning at 31, so neither runs into it however many
    // digits it has.
    if (L2 == 0) {
        Number(L, x + 32.0F, yText, w, h, 2);
        return;
    }
    Number(L2, x + 29.0F, yText, w, h, 1);
    cfgDrawLine(x + 29.0F, yDash, x + 31.0F, yDash);
    Number(L, x + 31.0F, yText, w, h, 3);
}

// The mean width of the sections of the beams listed in IBEM_JH; beams or sections outside the
// tables are left out with a message, and out of the mean.
float MeanBeamWidth() {
    // A beam listed twice counts twice in the mean.
    const int listed = std::min(CFBCTRL.NBL_, design::kMaxJointElements);
    float sum = 0.0F;
    int counted = 0;
    for (int j = 1; j <= listed; ++j) {
        const int beam = At(CSLABGJ.IBEM_JH, j, 1);
        if (beam < 1 || beam > std::min(CFBCTRL.NB_, design::kMaxElements)) {
            host::ShowPrompt(rt::StrCat("梁号 ", beam, " 不在 1..", CFBCTRL.NB_, " 内, 略过"));
            continue;
        }
        // The section number may carry a sign, and only its size indexes BEE.
        const int section = std::abs(At(CFBSPAN.IBEM1, beam, 4));
        if (section < 1 || section > design::kMaxSections) {
            host::ShowPrompt(rt::StrCat("梁 ", beam, " 的截面号 ", section, " 超出截面表, 略过"));
            continue;
        }
        sum += At(CFBSPAN.BEE, section, 1);
        // Counts just the beams that gave a width, so skipped ones do not pull the mean down: 400,
        // a bad entry and 600 give 500.
        ++counted;
    }
    // Zero when no beam was usable, which makes BGJB take the full anchorage length as the leg.
    return counted > 0 ? sum / static_cast<float>(counted) : 0.0F;
}

} // namespace

namespace plan::slab {

// Cutting length from the straight part. Grade 1 adds a hook of 6.25 diameters at each end, so d =
// 12 and L = 3000 give 3000 + 2 * 75 = 3150; grades 2 and 3 add the two legs instead, so legs of
// 150 give 3300. Other grades get the straight part alone, and signs are ignored throughout.
int SlabBarLength(int d, int L, int legA, int legB, int grade) {
    const int a = std::abs(L);
    if (grade == 1)
        return a + 2 * rt::Nint(6.25 * std::abs(d));
    if (grade == 2 || grade == 3)
        return a + std::abs(legA) + std::abs(legB);
    return a;
}

} // namespace plan::slab

void TA(const float& x, const float& y, const int& nrows, const float& s, const int& kind) {
    host::UseLayer("基础钢筋表");
    const float xr = x + kWidth;
    cfgDrawLine(x, y, xr, y);
    const int rows = std::max(nrows, 0);
    float bottom = y;
    // Runs to rows + 1, so the frame has one band more than nrows. With nrows = 3 and s = 1 the
    // lines lie 10, 17, 24, 31 and 38 below the top. The last value of bottom is where the column
    // lines end, so they must be drawn after this loop.
    for (int k = 0; k <= rows + 1; ++k) {
        bottom = y - (7.0F * static_cast<float>(k) + 10.0F) * s;
        cfgDrawLine(x, bottom, xr, bottom);
    }
    for (const float e : kEdges)
        cfgDrawLine(x + e, y, x + e, bottom);
    float w = 0.0F, h = 0.0F;
    host::TextSize("钢筋表头", s, w, h);
    Chinese("底板钢筋表", x + 31.0F, y + 2.0F, w, h);
    // From kind 3 on the table gets its title but no column headings.
    if (kind >= 3)
        return;
    host::TextSize("钢筋表", 1.0F, w, h);
    struct Heading {
        std::string_view text;
        float at;
    };
    constexpr std::array<Heading, 6> kHeadings{{{"编号", 2.0F},
                                                {"钢筋简图", 20.0F},
                                                {"规格", 51.0F},
                                                {"长度", 64.0F},
                                                {"根数", 78.0F},
                                                {"重量", 91.0F}}};
    for (const Heading& c : kHeadings)
        Chinese(c.text, x + c.at, y - 9.0F, w, h);
}

// Writes one row standing on yrow, its lower line. The sketch depends on grade: hooks at both ends
// for 1, square legs for 2 and 3, none for other grades, whose remaining cells are still filled.
void TAA(const float& x, const float& yrow, const int& i, const int& d, const int& L,
         const int& legA, const int& legB, const int& n, const int& grade, const float& s,
         const int& L2, const int& weight) {
    const int dia = std::abs(d), len = std::abs(L), la = std::abs(legA), lb = std::abs(legB);
    const int count = std::abs(n);
    // A negative diameter or length forces the grade 1 symbol. Only the symbol changes: the sketch
    // and the cutting length below still follow grade.
    const char symbol = detail::GradeCharacter(d < 0 || L < 0 ? 1 : grade);
    std::string size(1, symbol);
    {
        char digits[12];
        int nd = 0;
        cfgFormatInteger(dia, digits, nd);
        size.append(digits, static_cast<std::size_t>(std::clamp(nd, 0, 6)));
    }
    host::UseLayer("基础标注钢筋");
    float w = 0.0F, h = 0.0F;
    host::TextSize("钢筋标注", s, w, h);
    cfgDrawRebarMark(x + kRebarTable.Cell(TableColumn::MARK) * s, yrow + 3.5F * s, i, 2.9F, 1.0F,
                     0);
    const int ns = static_cast<int>(size.size());
    cfgDrawText(ns, size.data(), ns, x + kRebarTable.Cell(TableColumn::BAR), yrow + s, w, h, 2, 1,
                0.0F);
    Number(count, x + kRebarTable.Cell(TableColumn::COUNT), yrow + s, w, h, 2);

    if (grade == 1) {
        LengthFigure(x, yrow + 2.0F * s, yrow + 2.0F * s + 2.1F, len, L2, w, h);
        host::UseLayer("基础钢筋线");
        cfgDrawLine(x + 18.0F, yrow + 0.9F * s, x + 45.0F, yrow + 0.9F * s);
        JGOU(x + 18.0F, yrow + 0.9F * s, 1);
        JGOU(x + 45.0F, yrow + 0.9F * s, 3);
    } else if (grade == 2 || grade == 3) {
        LengthFigure(x, yrow + 1.4F, yrow + 3.5F, len, L2, w, h);
        const float legW = 1.5F * s, legH = 2.0F * s;
        // A zero leg gets neither a figure nor a line, so a bar can be bent at one end only.
        if (la != 0)
            Number(la, x + 17.2F, yrow + 1.4F * s, legW, legH, 3, 90.0F);
        if (lb != 0)
            Number(lb, x + 48.1F, yrow + 1.4F * s, legW, legH, 3, 90.0F);
        host::UseLayer("基础钢筋线");
        cfgDrawLine(x + 18.0F, yrow + 5.2F, x + 45.0F, yrow + 5.2F);
        if (la != 0)
            cfgDrawLine(x + 18.0F, yrow + 5.2F, x + 18.0F, yrow + 5.2F - 3.9F * s);
        if (lb != 0)
            cfgDrawLine(x + 45.0F, yrow + 5.2F, x + 45.0F, yrow + 5.2F - 3.9F * s);
    }
    // The sketch has switched to the bar line layer, so the text layer must be set again before
    // the last two cells.
    host::UseLayer("基础标注钢筋");
    Number(plan::slab::SlabBarLength(dia, len, la, lb, grade),
           x + kRebarTable.Cell(TableColumn::LENGTH), yrow + s, w, h, 2);
    Number(weight, x + kRebarTable.Cell(TableColumn::WEIGHT), yrow + s, w, h, 2);
}

void BGJB(const int& frameRows, const int& barRows, const float& x, const float& y) {
    const float width = MeanBeamWidth();
    const float one = 1.0F;
    const int kind = 2;
    TA(x, y, frameRows, one, kind);
    // The frame is sized by frameRows and filled by barRows, independently; just the filling is
    // held to the size of JGJ.
    int rows = barRows;
    if (rows > design::kMaxBarRows) {
        host::ShowPrompt(rt::StrCat("钢筋表行数 ", rows, " 超过 ", design::kMaxBarRows));
        rows = design::kMaxBarRows;
    }
    for (int i = 1; i <= rows; ++i) {
        // Gives the lower line of band i in TA's frame: row 1 stands 17 below the top, where TA
        // drew its second line under the heading.
        const float yrow = y - (7.0F * static_cast<float>(i) + 10.0F) * one;
        const int d = At(CFBSECGJ.JGJ, i, 1);
        int leg = 0;
        // Legs are worked out only when neither end has a positive value in columns 4 and 5;
        // otherwise both go to TAA as 0.
        if (At(CFBSECGJ.JGJ, i, 4) <= 0 && At(CFBSECGJ.JGJ, i, 5) <= 0) {
            const int dia = std::abs(d), seismic = 2, cover = 0;
            int la = 0, laE = 0, lap = 0;
            MGUCD1(CFBCTRL.IR_, dia, seismic, CFBCTRL.IG2_, cover, la, laE, lap);
            leg = rt::Int(static_cast<double>(la) - width);
            // The leg is the anchorage left over after crossing the beam, but at least 10
            // diameters. With la = 700 and dia = 16, a width of 500 leaves 200, while 600 leaves
            // 100 and is raised to 160. The minimum also covers beams wider than la, where the
            // difference is negative.
            leg = std::max(leg, 10 * dia);
        }
        TAA(x, yrow, i, d, At(CFBSECGJ.JGJ, i, 2), leg, leg, At(CFBSECGJ.JGJ, i, 3), CFBCTRL.IG2_,
            one, At(CFBSECGJ.JGJ, i, 7), At(CFBSECGJ.JGJ, i, 8));
    }
}
