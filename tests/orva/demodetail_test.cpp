// The bar detailing of the demo: its design run as "DRAWFBGJBZ" runs it, the annotation store
// built from it, the beams on axes A, 1 and B put on the detail sheet and detailed; the detail
// record dumped per entry against its golden file, and one span checked by hand; the marks,
// rebar-table rows and sections of the sheet against theirs. The sheet then laid out, its items
// dumped against their golden file and drawn as boxes in the sheet's frame; its cross-section
// figures drawn where the layout puts them, dumped against their golden file and exported to PNG.
#include "annotation/store/storeentries.h"
#include "design/beams/spanrecords.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "detail/bars/bardetailing.h"
#include "detail/sections/sectionbars.h"
#include "detail/sheet/frame.h"
#include "detail/sheet/sheet.h"
#include "detail/tables/rebartables.h"
#include "host/cfg.h"
#include "model/file/records.h"

#include "../detail/tableweights.h"
#include "cadhost/export.h"
#include "demolayout.h"
#include "demoplanhost.h"
#include "demosections.h"
#include "demosheet.h"
#include "derivefixture.h"
#include "entitydump.h"
#include "golden.h"
#include "resultsfixture.h"
#include "rt/numbers.h"
#include "rt/strcat.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using design::At;
using detail::Bar;

class DemoDetail : public DemoSheet {
protected:
    // Every entry with its element and the pieces that hold anything, fields 1 to 8.
    static std::string DumpBar() {
        static const char* const kKinds[detail::kMarkedKinds] = {
            "top 1",        "top 2",
            "top 3",        "top 4",
            "corner",       "bottom 2",
            "bottom 3",     "bottom 4",
            "stirrup",      "side",
            "tie",          "flange across",
            "flange along", "additional stirrups"};
        std::string out;
        for (int k = 1; k <= CFBSHEET.NLPMENTRY; ++k) {
            const int e = At(CFBSHEET.SHEETSPAN, k);
            rt::StrAppend(out, "entry ", k, " element ", e, " section ", At(CFBSPAN.IBEM1, e, 4));
            if (k <= CFBSHEET.NSHEETSPAN && At(CFBSHEET.LPMEND, k) != 0)
                rt::StrAppend(out, " end entry ", At(CFBSHEET.LPMEND, k));
            out += "\n";
            for (int j = 1; j <= detail::kMarkedKinds; ++j) {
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

    // The marks with their rows, each beam's rebar-table rows, and the sections: their rows,
    // drawing numbers, the draw list with partners, and the cuts of every entry.
    static std::string DumpNumbering() {
        std::string out = rt::StrCat("marks ", CFBSHEET.NMARK, "\n");
        for (int m = 1; m <= CFBSHEET.NMARK; ++m) {
            rt::StrAppend(out, "  ", m, ":");
            for (int c = 0; c < 6; ++c)
                rt::StrAppend(out, " ", CFBSHEET.SHEETBAR[m - 1][c]);
            out += "\n";
        }
        for (int b = 1; b <= CFBSHEET.NSHEETBEAM; ++b) {
            rt::StrAppend(out, "beam ", b, " rows ", CFBSHEET.RTABSTART[b - 1] + 1, "..",
                          CFBSHEET.RTABSTART[b], ":");
            for (int r = CFBSHEET.RTABSTART[b - 1] + 1; r <= CFBSHEET.RTABSTART[b]; ++r)
                rt::StrAppend(out, " ", CFBSHEET.RTABMARK[r - 1], "x", CFBSHEET.RTABCOUNT[r - 1]);
            out += "\n";
        }
        rt::StrAppend(out, "sections ", CFBSHEET.NSECT, ", drawing numbers ", CFBSHEET.NSECNUM,
                      ", figures ", CFBSHEET.NSECDRAW, "\n");
        for (int n = 1; n <= CFBSHEET.NSECT; ++n) {
            rt::StrAppend(out, "  ", n, ": number ", CFBSHEET.SECNUM[n - 1], " partner ",
                          CFBSHEET.SECPAIR[n - 1], " |");
            for (int v = 0; v < 15; ++v)
                rt::StrAppend(out, " ", CFBSHEET.SECTAB[n - 1][v]);
            out += "\n";
        }
        out += "draw list:";
        for (int i = 1; i <= CFBSHEET.NSECDRAW; ++i)
            rt::StrAppend(out, " ", CFBSHEET.SECORDER[i - 1]);
        out += "\ncuts (support, mid-span) per entry:";
        for (int k = 1; k <= CFBSHEET.NLPMENTRY; ++k)
            rt::StrAppend(out, " ", k, ":", CFBSHEET.SPANCODE[0][k - 1], "/",
                          CFBSHEET.SPANCODE[1][k - 1]);
        out += "\n";
        return out;
    }

    // The beam that entry k belongs to; an end entry belongs to its owner's beam.
    static int BeamOfEntry(int k) {
        for (int owner = 1; owner <= CFBSHEET.NSHEETSPAN; ++owner) {
            if (At(CFBSHEET.LPMEND, owner) == k)
                k = owner;
        }
        for (int b = 1; b <= CFBSHEET.NSHEETBEAM; ++b) {
            if (k >= CFBSHEET.SHEETBEAM[b - 1][1] && k <= CFBSHEET.SHEETBEAM[b - 1][2])
                return b;
        }
        return 0;
    }

    // The sheet laid out and its section figures drawn into a drawing of their own; the figure
    // count, -1 when the layout refuses the sheet.
    int DrawSections() {
        int id = kSectionsDrawing;
        const char name[] = "sections.T";
        const int n = static_cast<int>(sizeof name - 1);
        log_.OpenDrawing(id, name, n, n);
        log_.SetCurrentDrawing(id);
        const auto sheet = demosheet::LayOut();
        if (sheet == nullptr)
            return -1;
        demosheet::DrawSections(*sheet);
        return sheet->ns;
    }

    static constexpr int kSectionsDrawing = 2;
};

} // namespace

TEST_F(DemoDetail, BeamsOnAxesA1AndB) {
    DetailAxesA1AndB();
    EXPECT_TRUE(golden::MatchesGolden(DumpBar(),
                                      testpaths::SourceDir() / "tests/orva/golden/demodetail.txt"));
}

// Axis A's second span (element 2, 7200 between 500 mm columns, B 500, H 1200, flange 1800) from
// its texts, by hand.
TEST_F(DemoDetail, OneSpanByHand) {
    DetailAxesA1AndB();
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
    ASSERT_EQ((std::vector<int>{d, s}), (std::vector<int>{12, 200}));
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
    // Flange bars: 7200 / 200 = 36 across of 1800 less 40 cover at each end, 1720, as the section
    // draws them; along (1760 - 500) / 2 = 630, 630 / 200 x 2 + 2 = 8 of 7200 at the first text's
    // 200.
    EXPECT_EQ((std::vector<int>{Bar(2, 12, 1), Bar(2, 12, 4), Bar(2, 12, 5), Bar(2, 12, 6)}),
              (std::vector<int>{12, 36, 1720, 200}));
    EXPECT_EQ((std::vector<int>{Bar(2, 13, 1), Bar(2, 13, 4), Bar(2, 13, 5), Bar(2, 13, 6)}),
              (std::vector<int>{-10, 8, 7200, 200}));
}

// The marks, rebar-table rows and sections of the demo sheet against their golden file, and the
// rules they keep whatever the bars are.
TEST_F(DemoDetail, MarksListsAndSectionsOfAxesA1AndB) {
    DetailAxesA1AndB();
    ASSERT_GT(CFBSHEET.NMARK, 0);
    EXPECT_TRUE(golden::MatchesGolden(DumpNumbering(), testpaths::SourceDir() /
                                                           "tests/orva/golden/demonumbering.txt"));

    // Every piece with bars has a mark; an absorbed piece (no diameter, bars counted) shows the
    // mark of the nearest piece of its kind before it in its beam that holds bars.
    // Per beam and mark, the bars of its pieces (an end entry's copies of its owner's pieces, all
    // kinds but the bottom support rows 6 to 8, left out).
    std::vector<std::vector<int>> perBeam(
        static_cast<std::size_t>(CFBSHEET.NSHEETBEAM) + 1,
        std::vector<int>(static_cast<std::size_t>(CFBSHEET.NMARK) + 1, 0));
    for (int b = 1; b <= CFBSHEET.NSHEETBEAM; ++b) {
        std::vector<int> order;
        for (int k = CFBSHEET.SHEETBEAM[b - 1][1]; k <= CFBSHEET.SHEETBEAM[b - 1][2]; ++k)
            order.push_back(k);
        for (int k = 1; k <= CFBSHEET.NSHEETSPAN; ++k) {
            if (At(CFBSHEET.LPMEND, k) != 0 && BeamOfEntry(k) == b)
                order.push_back(At(CFBSHEET.LPMEND, k));
        }
        for (int j = 1; j <= 13; ++j) {
            int holder = 0;
            for (const int k : order) {
                SCOPED_TRACE(testing::Message() << "entry " << k << " kind " << j);
                if (Bar(k, j, 1) != 0 && Bar(k, j, 4) != 0) {
                    ASSERT_GE(Bar(k, j, 2), 1);
                    ASSERT_LE(Bar(k, j, 2), CFBSHEET.NMARK);
                    EXPECT_EQ(std::abs(CFBSHEET.SHEETBAR[Bar(k, j, 2) - 1][0]),
                              std::abs(Bar(k, j, 1)));
                    holder = Bar(k, j, 2);
                    // A four-leg set of stirrups is listed as its outer stirrup, once a set.
                    if (k <= CFBSHEET.NSHEETSPAN || (j >= 6 && j <= 8))
                        perBeam[static_cast<std::size_t>(b)][static_cast<std::size_t>(holder)] +=
                            j == 9 ? Bar(k, j, 4) / 2 : Bar(k, j, 4);
                } else if (Bar(k, j, 1) == 0 && Bar(k, j, 4) != 0 && holder != 0) {
                    EXPECT_EQ(Bar(k, j, 2), holder);
                }
            }
        }
    }
    // The inner stirrups of the four-leg sets (every stirrup text of the demo): marks that no
    // piece carries, one a set, so each beam counts as many as its outer stirrups.
    std::vector<int> carried(static_cast<std::size_t>(CFBSHEET.NMARK) + 1, 0);
    for (int k = 1; k <= CFBSHEET.NLPMENTRY; ++k)
        for (int j = 1; j <= 13; ++j)
            if (Bar(k, j, 2) >= 1 && Bar(k, j, 2) <= CFBSHEET.NMARK)
                carried[static_cast<std::size_t>(Bar(k, j, 2))] = 1;
    // Each beam's rows come in ascending marks with the bars of its pieces, and over all beams
    // they add up to each mark's count in the mark table.
    std::vector<int> perMark(static_cast<std::size_t>(CFBSHEET.NMARK) + 1, 0);
    for (int b = 1; b <= CFBSHEET.NSHEETBEAM; ++b) {
        std::vector<int> rows(perMark.size(), 0);
        int inner = 0, outer = 0;
        for (int r = CFBSHEET.RTABSTART[b - 1] + 1; r <= CFBSHEET.RTABSTART[b]; ++r) {
            const int m = CFBSHEET.RTABMARK[r - 1];
            ASSERT_GE(m, 1);
            ASSERT_LE(m, CFBSHEET.NMARK);
            if (r > CFBSHEET.RTABSTART[b - 1] + 1) {
                EXPECT_LT(CFBSHEET.RTABMARK[r - 2], m) << "beam " << b << " row " << r;
            }
            perMark[static_cast<std::size_t>(m)] += CFBSHEET.RTABCOUNT[r - 1];
            if (carried[static_cast<std::size_t>(m)] == 0) {
                EXPECT_EQ(CFBSHEET.SHEETBAR[m - 1][1], 3) << "mark " << m;
                inner += CFBSHEET.RTABCOUNT[r - 1];
                continue;
            }
            rows[static_cast<std::size_t>(m)] = CFBSHEET.RTABCOUNT[r - 1];
            if (CFBSHEET.SHEETBAR[m - 1][1] == 3)
                outer += CFBSHEET.RTABCOUNT[r - 1];
        }
        EXPECT_EQ(rows, perBeam[static_cast<std::size_t>(b)]) << "beam " << b;
        EXPECT_EQ(inner, outer) << "beam " << b;
        EXPECT_GT(inner, 0) << "beam " << b;
    }
    for (int m = 1; m <= CFBSHEET.NMARK; ++m)
        EXPECT_EQ(perMark[static_cast<std::size_t>(m)], CFBSHEET.SHEETBAR[m - 1][2])
            << "mark " << m;
    // The sections: every span entry has both cuts, but a cantilever's (negative section), which
    // is cut with its neighbouring span; the figures are the sections less partners.
    int cantilevers = 0;
    for (int k = 1; k <= CFBSHEET.NSHEETSPAN; ++k) {
        const bool cantilever = At(CFBSPAN.IBEM1, At(CFBSHEET.SHEETSPAN, k), 4) < 0;
        cantilevers += cantilever ? 1 : 0;
        for (int cut = 0; cut < 2; ++cut) {
            if (cantilever)
                EXPECT_EQ(CFBSHEET.SPANCODE[cut][k - 1], 0) << "entry " << k;
            else
                EXPECT_GE(CFBSHEET.SPANCODE[cut][k - 1], 1) << "entry " << k;
        }
    }
    EXPECT_EQ(cantilevers, 2); // axis A's end and axis 1's start
    int partners = 0;
    for (int n = 1; n <= CFBSHEET.NSECT; ++n)
        partners += CFBSHEET.SECPAIR[n - 1] != 0 ? 1 : 0;
    EXPECT_EQ(CFBSHEET.NSECDRAW, CFBSHEET.NSECT - partners);
}

// The rebar table's stirrup rows are the stirrups the fabricator cuts, as the sections draw them:
// the mark of every figure's stirrup is its outer stirrup with the figure's outline (axis A's
// 500 x 1200 at the 40 mm cover: 420 x 1120, cut 2 (420 + 1120) + 150 = 3230), and the rows of
// the inner stirrups (marks that no piece carries) are the inner stirrups the figures draw, of
// the same diameter, each drawn one with its row, to the millimetre the table writes.
TEST_F(DemoDetail, StirrupRowsAreTheStirrupsTheSectionsDraw) {
    DetailAxesA1AndB();
    ASSERT_GT(DrawSections(), 0);
    const cadhost::CDrawing* drawing = host_.FindDrawing(kSectionsDrawing);
    ASSERT_NE(drawing, nullptr);
    constexpr int kBarLayer = 22;
    struct Outline {
        float w = 0, h = 0;
    };
    std::map<std::uint32_t, Outline> outer;
    std::map<std::uint32_t, std::vector<std::pair<float, float>>> legs; // x, length
    for (std::size_t i = 0; i < drawing->Size(); ++i) {
        const cadhost::Entity& e = drawing->At(i);
        if (e.IsErased() || drawing->Attr(e).layer != kBarLayer)
            continue;
        const auto v = drawing->Values(e);
        const std::uint32_t ucs = drawing->Attr(e).ucs;
        if (e.kind == cadhost::EntityKind::POLYLINE && v.size() == 10) {
            const auto [x1, x2] = std::minmax({v[0], v[2], v[4], v[6]});
            const auto [y1, y2] = std::minmax({v[1], v[3], v[5], v[7]});
            outer[ucs] = {x2 - x1, y2 - y1};
        } else if (e.kind == cadhost::EntityKind::LINE && v[0] == v[2] && v[1] != v[3]) {
            legs[ucs].emplace_back(v[0], std::fabs(v[3] - v[1]));
        }
    }
    std::vector<int> carried(static_cast<std::size_t>(CFBSHEET.NMARK) + 1, 0);
    for (int k = 1; k <= CFBSHEET.NLPMENTRY; ++k)
        for (int j = 1; j <= 13; ++j)
            if (Bar(k, j, 2) >= 1 && Bar(k, j, 2) <= CFBSHEET.NMARK)
                carried[static_cast<std::size_t>(Bar(k, j, 2))] = 1;
    const auto row = [](int m) { return CFBSHEET.SHEETBAR[m - 1]; };
    // Outer rows: the figure's own stirrup mark.
    int f = 0;
    std::vector<std::pair<int, Outline>> inners; // diameter, outline of each figure's inner one
    for (const auto& [ucs, o] : outer) {
        const int k = At(CFBSHEET.SECORDER, ++f);
        SCOPED_TRACE(rt::StrCat("figure ", f, " section ", k));
        const int m = CFBSHEET.SECTAB[k - 1][9] % 1000;
        ASSERT_GE(m, 1);
        EXPECT_EQ(row(m)[1], 3);
        EXPECT_EQ(row(m)[5], rt::Nint(o.w));
        EXPECT_EQ(row(m)[4], rt::Nint(o.h));
        const auto& l = legs[ucs];
        ASSERT_EQ(l.size(), 2U); // one inner stirrup in the demo's 400 and 500 mm webs
        EXPECT_NEAR(l[0].second, o.h, 0.01F);
        inners.emplace_back(row(m)[0], Outline{std::fabs(l[1].first - l[0].first), l[0].second});
    }
    // Axis A's outer stirrup by hand.
    const int a = CFBSHEET.SECTAB[0][9] % 1000;
    EXPECT_EQ((std::vector<int>{row(a)[3], row(a)[4], row(a)[5]}),
              (std::vector<int>{3230, 1120, 420}));
    // The stirrups of figure section k round its bars, from the model, with the stirrup of mark
    // `stirrup` (its own for 0), in the web of its drawn outer stirrup at the 40 mm cover.
    const auto modelled = [](int k, const Outline& o, int stirrup) {
        int cnt[13] = {}, mark[13] = {};
        for (std::size_t j = 0; j < 13; ++j) {
            cnt[j] = CFBSHEET.SECTAB[k - 1][j + 1] / 1000;
            mark[j] = CFBSHEET.SECTAB[k - 1][j + 1] - 1000 * cnt[j];
        }
        if (stirrup > 0)
            mark[8] = stirrup;
        return detail::StirrupsOf(rt::Nint(o.w) + 80, rt::Nint(o.h) + 80, cnt, mark);
    };
    std::vector<std::pair<int, Outline>> figures; // section, outer outline
    figures.reserve(outer.size());
    f = 0;
    for (const auto& [ucs, o] : outer)
        figures.emplace_back(At(CFBSHEET.SECORDER, ++f), o);
    // The model's stirrups are the figures' own as drawn.
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const auto& [k, o] = figures[i];
        const detail::SectionStirrups own = modelled(k, o, 0);
        ASSERT_EQ(own.inners, 1) << "section " << k;
        EXPECT_NEAR(own.inner[0].w, inners[i].second.w, 0.01F) << "section " << k;
        EXPECT_NEAR(own.inner[0].h, inners[i].second.h, 0.01F) << "section " << k;
    }
    // Inner rows: each one a figure draws, or the inner stirrup of its own diameter round the bars
    // of a figure's section (a span's stirrups near a support whose section is cut for the
    // neighbouring span, which has other stirrups).
    int innerRows = 0;
    std::vector<std::array<int, 4>> undrawn; // diameter, width, height, count
    for (int m = 1; m <= CFBSHEET.NMARK; ++m) {
        if (carried[static_cast<std::size_t>(m)] != 0)
            continue;
        ++innerRows;
        SCOPED_TRACE(rt::StrCat("mark ", m));
        EXPECT_EQ(row(m)[1], 3);
        const bool drawn = std::any_of(inners.begin(), inners.end(), [&](const auto& in) {
            return in.first == row(m)[0] && rt::Nint(in.second.w) == row(m)[5] &&
                   rt::Nint(in.second.h) == row(m)[4];
        });
        if (!drawn) {
            undrawn.push_back({row(m)[0], row(m)[5], row(m)[4], row(m)[2]});
            ASSERT_EQ(CFBSHEET.secondDiameters[m - 1], row(m)[0]);
            const bool round = std::any_of(figures.begin(), figures.end(), [&](const auto& fig) {
                const detail::SectionStirrups s = modelled(fig.first, fig.second, m);
                return s.inners == 1 && rt::Nint(s.inner[0].w) == row(m)[5] &&
                       rt::Nint(s.inner[0].h) == row(m)[4];
            });
            EXPECT_TRUE(round) << row(m)[5] << " x " << row(m)[4];
        }
        // Cut as its set: the hook allowance of its diameter (150 up to 10 mm, else 180) over its
        // own outline.
        const int allowance = std::abs(row(m)[0]) <= 10 ? 150 : 180;
        EXPECT_EQ(row(m)[3], 2 * (row(m)[4] + row(m)[5]) + allowance);
    }
    // By hand, axis B (B 400, H 1000; spans of 6000, 7200 and 6000 with Φ10, Φ12 and Φ10 stirrups
    // at 200, four legs; sections 12-12 and 13-13 cut at its inner supports for the spans after
    // them): the first span's stirrups from 2410 before the support to the end (10 of them: the
    // bottom group there reaches 2410) stand round the five places of section 12-12's top bars,
    // 320 - 2 x (10 + 12.5) = 275 apart over four gaps; the inner stirrup round the second and the
    // fourth, 137.5 + 45 = 182.5 wide. The middle span's last 10 stand round the four places of
    // section 13-13, (320 - 2 x 24.5) / 3 = 90.33 apart, round the middle two: 90.33 + 49 = 139.
    // Both 1000 - 80 = 920 high.
    std::sort(undrawn.begin(), undrawn.end());
    EXPECT_EQ(undrawn, (std::vector<std::array<int, 4>>{{-12, 139, 920, 10}, {-10, 183, 920, 10}}));
    EXPECT_GE(innerRows, 1);
    // And every inner stirrup a figure draws has its row.
    for (const auto& [d, outline] : inners) {
        bool listed = false;
        for (int m = 1; m <= CFBSHEET.NMARK; ++m)
            listed =
                listed || (carried[static_cast<std::size_t>(m)] == 0 && row(m)[0] == d &&
                           row(m)[5] == rt::Nint(outline.w) && row(m)[4] == rt::Nint(outline.h));
        EXPECT_TRUE(listed) << d << ": " << outline.w << " x " << outline.h;
    }
}

namespace {

// Item i's extent (x1, y1, x2, y2).
struct Box {
    float x1, y1, x2, y2;
};

Box BoxOf(const demolayout::Arguments& a, int i) {
    return {a.ext[i - 1][0], a.ext[i - 1][1], a.ext[i - 1][2], a.ext[i - 1][3]};
}

std::string Fixed(float v) {
    std::string text = rt::FormatF(v, 12, 2);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// Every figure's stirrup and longitudinal bars stand where the design takes them: the stirrup at
// the code's 40 mm for a beam in the ground on every face; each face's first-layer bars' centres
// the cover plus the stirrup plus half that face's largest diameter inside it (40 + 10 + 12.5 =
// 62.5 mm for 25 mm bars, 60 for 20), the
// second layers the least clear spacing further in, the grid symmetric about the web axis, and
// every leg of the outer and inner stirrups with a bar of each first layer in its corner.
TEST_F(DemoDetail, SectionBarsAtTheDesignCoverHeldByEveryStirrupLeg) {
    DetailAxesA1AndB();
    const int figures = DrawSections();
    ASSERT_GT(figures, 0);
    const cadhost::CDrawing* drawing = host_.FindDrawing(kSectionsDrawing);
    ASSERT_NE(drawing, nullptr);
    constexpr int kBarLayer = 22;
    struct Figure {
        std::vector<float> stirrup; // the outer stirrup's corners
        std::vector<float> legs;    // x of the vertical bar lines (inner legs)
        std::vector<std::pair<float, float>> dots;
    };
    std::map<std::uint32_t, Figure> byUcs;
    for (std::size_t i = 0; i < drawing->Size(); ++i) {
        const cadhost::Entity& e = drawing->At(i);
        if (e.IsErased() || drawing->Attr(e).layer != kBarLayer)
            continue;
        Figure& f = byUcs[drawing->Attr(e).ucs];
        const auto v = drawing->Values(e);
        if (e.kind == cadhost::EntityKind::POLYLINE && v.size() == 10)
            f.stirrup.assign(v.begin(), v.end());
        else if (e.kind == cadhost::EntityKind::FILLED_CIRCLE)
            f.dots.emplace_back(v[0], v[1]);
        else if (e.kind == cadhost::EntityKind::LINE && v[0] == v[2] && v[1] != v[3])
            f.legs.push_back(v[0]);
    }
    ASSERT_EQ(byUcs.size(), static_cast<std::size_t>(figures));
    const auto diameter = [](int mark) { return std::abs(CFBSHEET.SHEETBAR[mark - 1][0]); };
    int f = 0;
    for (auto& [ucs, fig] : byUcs) {
        const int k = At(CFBSHEET.SECORDER, ++f);
        SCOPED_TRACE(rt::StrCat("figure ", f, " section ", k));
        const std::int32_t* v = CFBSHEET.SECTAB[k - 1];
        const int t = v[0];
        const auto mm = [&](int j) { return static_cast<float>(At(CFBSPAN.BEE, t, j)); };
        const float b = mm(1), h = mm(2) + (mm(4) + mm(5)) / 2.0F;
        const float ds = static_cast<float>(diameter(v[9] % 1000));
        // A layer's largest bar: kinds 5 to 7 the bottom's first layer, 1 to 3 the top's; 8 and
        // 4 the second layers.
        const auto largest = [&](int from, int to) {
            int d = 0;
            for (int j = from; j <= to; ++j)
                if (v[j] % 1000 > 0)
                    d = std::max(d, diameter(v[j] % 1000));
            return static_cast<float>(d);
        };
        const float dBottom = largest(5, 7), dTop = largest(1, 3);
        const float dBottom2 = largest(8, 8), dTop2 = largest(4, 4);
        // The stirrup at the 40 mm cover on every face.
        const float cb = 40.0F, ct = 40.0F;
        ASSERT_EQ(fig.stirrup.size(), 10U);
        float x1 = fig.stirrup[0], x2 = x1, y1 = fig.stirrup[1], y2 = y1;
        for (std::size_t i = 0; i < 10; i += 2) {
            x1 = std::min(x1, fig.stirrup[i]);
            x2 = std::max(x2, fig.stirrup[i]);
            y1 = std::min(y1, fig.stirrup[i + 1]);
            y2 = std::max(y2, fig.stirrup[i + 1]);
        }
        EXPECT_NEAR(x1, 40.0F, 0.01F);
        EXPECT_NEAR(b - x2, 40.0F, 0.01F);
        EXPECT_NEAR(y1, cb, 0.01F);
        EXPECT_NEAR(h - y2, ct, 0.01F);
        const float yBottom = cb + ds + dBottom / 2.0F, yTop = h - (ct + ds + dTop / 2.0F);
        std::vector<float> bottom, top;
        for (const auto& [x, y] : fig.dots) {
            if (std::fabs(y - yBottom) < 0.01F)
                bottom.push_back(x);
            if (std::fabs(y - yTop) < 0.01F)
                top.push_back(x);
        }
        const int nBottom = (v[5] + v[6] + v[7]) / 1000, nTop = (v[1] + v[2] + v[3]) / 1000;
        EXPECT_EQ(static_cast<int>(bottom.size()), nBottom);
        EXPECT_EQ(static_cast<int>(top.size()), nTop);
        // Second layers the code's least clear spacing inside the first: max(25, d) at the
        // bottom, max(30, 1.5 d) at the top, d the larger bar of the two layers.
        const struct {
            int n, over;
            float y;
        } second[] = {
            {v[8] / 1000, nBottom,
             yBottom + dBottom / 2.0F + std::max(25.0F, std::max(dBottom, dBottom2)) +
                 dBottom2 / 2.0F},
            {v[4] / 1000, nTop,
             yTop - dTop / 2.0F - std::max(30.0F, 1.5F * std::max(dTop, dTop2)) - dTop2 / 2.0F},
        };
        for (const auto& layer : second) {
            if (layer.n == 0)
                continue;
            const auto at = std::count_if(fig.dots.begin(), fig.dots.end(), [&](const auto& d) {
                return std::fabs(d.second - layer.y) < 0.01F;
            });
            EXPECT_EQ(static_cast<int>(at), std::min(layer.n, layer.over)) << layer.y;
        }
        // Each face's corner bars touch the stirrup's legs at the cover plus the stirrup plus half
        // that face's own bars, where the design measures its clear spacing; the fuller face's
        // positions are symmetric about the web axis, and every bar of the layer with fewer bars
        // stands on one of the fuller layer's positions mapped onto its own row, none between
        // two (five bars over six positions leave one free, not a bar on the axis a half spacing
        // from its neighbours).
        const auto cornerOf = [&](float d) { return 40.0F + ds + d / 2.0F; };
        const std::pair<std::vector<float>*, float> faces[] = {{&bottom, dBottom}, {&top, dTop}};
        for (const auto& [layer, d] : faces) {
            std::sort(layer->begin(), layer->end());
            ASSERT_GE(layer->size(), 2U);
            EXPECT_NEAR(layer->front(), cornerOf(d), 0.01F);
            EXPECT_NEAR(layer->back(), b - cornerOf(d), 0.01F);
        }
        const bool bottomFuller = bottom.size() >= top.size();
        const std::vector<float>& grid = bottomFuller ? bottom : top;
        const std::vector<float>& other = bottomFuller ? top : bottom;
        const float cg = cornerOf(bottomFuller ? dBottom : dTop);
        const float co = cornerOf(bottomFuller ? dTop : dBottom);
        for (std::size_t i = 0; i < grid.size(); ++i)
            EXPECT_NEAR(grid[i] + grid[grid.size() - 1 - i], b, 0.01F) << i;
        for (const float x : other)
            EXPECT_TRUE(std::any_of(grid.begin(), grid.end(),
                                    [&](float g) {
                                        const float mapped =
                                            co + (g - cg) * (b - 2.0F * co) / (b - 2.0F * cg);
                                        return std::fabs(mapped - x) < 0.01F;
                                    }))
                << "a bar off the positions at " << x;
        // Each leg, outer and inner (one inner stirrup in the demo's 400 and 500 mm webs), has a
        // bar of each first layer in its corner: touching the leg (ds + d/2 from it) or, on the
        // face of smaller bars, inside it by no more than the difference of the two faces' bars;
        // at least one face's bar touches it.
        EXPECT_EQ(fig.legs.size(), 2U);
        std::vector<float> legs = fig.legs;
        legs.push_back(x1);
        legs.push_back(x2);
        const float slack = std::fabs(dBottom - dTop) / 2.0F;
        for (const float leg : legs) {
            bool touched = false;
            for (const auto& [layer, d] : faces) {
                const float reach = ds + d / 2.0F;
                touched = touched || std::any_of(layer->begin(), layer->end(), [&](float x) {
                              return std::fabs(std::fabs(x - leg) - reach) < 0.01F;
                          });
                const bool held = std::any_of(layer->begin(), layer->end(), [&](float x) {
                    const float off = std::fabs(x - leg) - reach;
                    return off > -0.01F && off < slack + 0.01F;
                });
                EXPECT_TRUE(held) << "leg at " << leg;
            }
            EXPECT_TRUE(touched) << "leg at " << leg;
        }
    }
}

} // namespace

// The demo sheet laid out: the sheet, the scales and every item's insertion point and extent
// against the golden file; every item inside the usable area and apart from the others. Its eight
// figures do not fit at 1:20 under and beside the elevations; the user agrees to 1:25.
TEST_F(DemoDetail, SheetLayout) {
    DetailAxesA1AndB();
    const auto a = demolayout::Prepare();
    ui::CScriptedDriver driver;
    ui::SetCurrentDriver(&driver);
    driver.QueueMessageBox(ui::IDYES);
    const int status = demolayout::Run(*a);
    ui::SetCurrentDriver(nullptr);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(driver.Messages().size(), 1U);
    EXPECT_EQ(driver.Pending(), 0U);
    const int n = CFBSHEET.NSHEETBEAM;
    const int items = n + a->ns + a->nt;
    ASSERT_EQ(CFBSHEET.NDETAILGRP, items);
    std::string out =
        rt::StrCat("sheet ", Fixed(a->L), " x ", Fixed(a->B), ", margin ", Fixed(a->m),
                   "; elevations 1:", Fixed(a->es), ", sections 1:", Fixed(a->scale),
                   "; beam tables ", a->nrbtab, "\n");
    for (int i = 1; i <= items; ++i) {
        if (i <= n)
            rt::StrAppend(out, "elevation ", i);
        else if (i <= n + a->ns)
            rt::StrAppend(out, "figure ", i - n, " section ", CFBSHEET.SECORDER[i - n - 1]);
        else
            rt::StrAppend(out, "table ", i - n - a->ns, " rows ", a->trows[i - n - a->ns - 1]);
        const Box b = BoxOf(*a, i);
        rt::StrAppend(out, " at ", Fixed(a->pos[i - 1][0]), " ", Fixed(a->pos[i - 1][1]), " box ",
                      Fixed(b.x1), " ", Fixed(b.y1), " ", Fixed(b.x2), " ", Fixed(b.y2), "\n");
    }
    EXPECT_TRUE(
        golden::MatchesGolden(out, testpaths::SourceDir() / "tests/orva/golden/demolayout.txt"));

    for (int i = 1; i <= items; ++i) {
        SCOPED_TRACE(i);
        const Box b = BoxOf(*a, i);
        EXPECT_TRUE(b.x1 >= 0.0F && b.y1 >= 0.0F && b.x2 <= a->L && b.y2 <= a->B);
        for (int j = i + 1; j <= items; ++j) {
            const Box c = BoxOf(*a, j);
            EXPECT_TRUE(b.x2 <= c.x1 || c.x2 <= b.x1 || b.y2 <= c.y1 || c.y2 <= b.y1) << j;
        }
    }

    // The boxes in the frame, for a look.
    int id = 2;
    log_.OpenDrawing(id, "layout.T", 8, 8);
    log_.SetCurrentDrawing(id);
    DRAWPAPERFRAME(0.0F, 0.0F, a->L, a->B, a->m, 25.0F, 0, 1);
    for (int i = 1; i <= items; ++i) {
        const Box b = BoxOf(*a, i);
        RECCC(b.x1, b.y1, b.x2, b.y2, 1);
        const std::string label = rt::StrCat(i);
        cfgDrawText(static_cast<int>(label.size()), label.data(), static_cast<int>(label.size()),
                    a->pos[i - 1][0], a->pos[i - 1][1], 3.0F, 4.0F, 1, 1, 0.0F);
    }
    cadhost::ExportOptions options;
    options.scale = 1.0;
    std::string error;
    EXPECT_TRUE(cadhost::ExportDrawing(host_, *host_.FindDrawing(id),
                                       (testpaths::BinDir() / "demolayout.png").string(), error,
                                       options))
        << error;
}

// The rebar tables of the demo sheet drawn from its marks and rows into a drawing of their own,
// exported, and every table's printed total weighed again from the rows read back.
TEST_F(DemoDetail, RebarTablesWeighedFromTheExportedDrawing) {
    DetailAxesA1AndB();
    ASSERT_GT(CFBSHEET.NMARK, 0);
    // As the sheet driver does before the tables: stirrups of a grade other than I positive.
    for (int m = 1; m <= CFBSHEET.NMARK; ++m) {
        if (CFBSHEET.SHEETBAR[m - 1][1] == 3 && CFBCTRL.IG1_ != 1)
            CFBSHEET.SHEETBAR[m - 1][0] = std::abs(CFBSHEET.SHEETBAR[m - 1][0]);
    }
    const int tables = CFBSHEET.NSHEETBEAM;
    int rows[detail::kMaxSheetBeams] = {};
    float xy[2 * detail::kMaxSheetBeams] = {};
    for (int b = 1; b <= tables; ++b) {
        rows[b - 1] = CFBSHEET.RTABSTART[b] - CFBSHEET.RTABSTART[b - 1];
        ASSERT_GT(rows[b - 1], 0) << "beam " << b;
        const int column = b - 1; // side by side, 110 mm apart
        xy[2 * b - 2] = 110.0F * static_cast<float>(column);
        xy[2 * b - 1] = 300.0F;
    }
    int id = 2;
    const int n = 7;
    log_.NewDrawing();
    log_.OpenDrawing(id, "sheet.T", n, n);
    log_.SetCurrentDrawing(id);
    int mode = 2;
    TACB(rows, tables, xy, CFBSHEET.SHEETBAR, mode, CFBCTRL.IG0_, CFBCTRL.IG2_, tables);

    const std::filesystem::path dir = testpaths::BinDir() / ".." / "test-output" / "orva";
    std::filesystem::create_directories(dir);
    cadhost::ExportOptions options;
    options.scale = 1.0;
    for (const char* ext : {".png", ".dxf"}) {
        std::string error;
        ASSERT_TRUE(cadhost::ExportDrawing(
            host_, *host_.FindDrawing(id),
            (dir / (std::string("demo_rebar_tables") + ext)).string(), error, options))
            << error;
    }
    EXPECT_TRUE(tableweights::TotalsAgree(dir / "demo_rebar_tables.dxf", rows,
                                          static_cast<std::size_t>(tables), xy));
}

// Every figure of the sheet: its caption is its section number and its dimensions are the sizes
// of its section type as the design holds them (mm).
TEST_F(DemoDetail, SectionFiguresOfTheSheet) {
    DetailAxesA1AndB();
    ASSERT_GT(CFBSHEET.NSECDRAW, 0);
    const int figures = DrawSections();
    ASSERT_EQ(figures, CFBSHEET.NSECDRAW);
    const cadhost::CDrawing* drawing = host_.FindDrawing(kSectionsDrawing);
    ASSERT_NE(drawing, nullptr);

    // Per figure (by its coordinate system) the dimension texts and the caption digits.
    std::map<std::uint32_t, std::vector<std::string>> dims, texts;
    // Per figure its level-mark texts with their heights.
    constexpr int kLevelLayer = 5;
    std::map<std::uint32_t, std::vector<std::pair<std::string, float>>> levels;
    for (std::size_t i = 0; i < drawing->Size(); ++i) {
        const cadhost::Entity& e = drawing->At(i);
        if (e.IsErased())
            continue;
        const std::uint32_t ucs = drawing->Attr(e).ucs;
        if (e.kind == cadhost::EntityKind::DIMENSION)
            dims[ucs].emplace_back(drawing->Text(e));
        if (e.kind == cadhost::EntityKind::TEXT)
            texts[ucs].emplace_back(drawing->Text(e));
        if (e.kind == cadhost::EntityKind::TEXT && drawing->Attr(e).layer == kLevelLayer)
            levels[ucs].emplace_back(drawing->Text(e), drawing->Values(e)[1]);
    }
    ASSERT_EQ(dims.size(), static_cast<std::size_t>(figures));
    int f = 0;
    for (const auto& [ucs, shown] : dims) {
        const int k = At(CFBSHEET.SECORDER, ++f);
        SCOPED_TRACE(rt::StrCat("figure ", f, " section ", k));
        const int t = CFBSHEET.SECTAB[k - 1][0];
        const auto mm = [&](int j) { return static_cast<int>(At(CFBSPAN.BEE, t, j)); };
        const int h = mm(2) + (mm(4) + mm(5)) / 2;
        for (const int v : {mm(1), h, mm(3)}) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(v)), shown.end()) << v;
        }
        const auto& words = texts[ucs];
        EXPECT_GE(std::count_if(words.begin(), words.end(),
                                [&](const std::string& w) {
                                    return w.rfind(rt::StrCat(k, '-', k, ' '), 0) == 0;
                                }),
                  1);
        // The stirrups' callout beside their mark: the demo's 4-leg stirrups at 200.
        EXPECT_EQ(std::count_if(
                      words.begin(), words.end(),
                      [](const std::string& w) { return w.size() > 7 && w.ends_with("@200(4)"); }),
                  1);
        // The base level of the figure's beams (the model's JL1 -2.500 for section type 1, JL2
        // -2.300 for type 2), standing on the mark's top line 2.5 paper mm above the underside.
        const std::string level = t == 1 ? "-2.500" : "-2.300";
        ASSERT_EQ(levels[ucs].size(), 1U);
        EXPECT_EQ(levels[ucs][0].first, level);
        EXPECT_NEAR(levels[ucs][0].second, 2.5F * CZQDAT.sectionScale, 0.01F);
    }

    EXPECT_TRUE(
        golden::MatchesGolden(golden::DumpEntities(*drawing),
                              testpaths::SourceDir() / "tests/orva/golden/demosections.txt"));
    std::string error;
    cadhost::ExportOptions options;
    options.scale = 1.0;
    EXPECT_TRUE(cadhost::ExportDrawing(
        host_, *drawing, (testpaths::BinDir() / "demosections.png").string(), error, options))
        << error;
}
