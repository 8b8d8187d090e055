// The crack-width drawing "BEAMCRACK.t" and the bar-editing view "FBOLDGJ.t" on a line of three
// foundation beams with its spans built, bars from the annotation store; the element and node
// labels and the element skeleton.
#include "../../design/spanplan.h"
#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/store/mainfbpf.h"
#include "design/beams/spans.h"
#include "design/entries.h"
#include "design/results/elementdata.h"
#include "design/results/records.h"
#include "detail/views/crackdrawing.h"
#include "host/cfg.h"
#include "zqmain/followdrawings.h"
#include "zqmain/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using design::At;

struct CrackText {
    std::string text;
    float x, y;
    int hAlign, vAlign, colour;
    float angle;
    bool operator==(const CrackText&) const = default;
};

std::ostream& operator<<(std::ostream& os, const CrackText& t) {
    return os << "\"" << t.text << "\" at " << t.x << "," << t.y << " align " << t.hAlign << ","
              << t.vAlign << " colour " << t.colour << " angle " << t.angle;
}

// The construction-drawing folder under the current folder, and a file in it, as they are on
// disk (UTF-8).
std::filesystem::path Folder() {
    return std::filesystem::current_path() / std::filesystem::path(u8"施工图");
}
std::filesystem::path ViewFile(const char* name) {
    return Folder() / name;
}
// The file's name as the module spells it (GBK).
std::string ViewName(const char* name) {
    return (std::filesystem::current_path() / "施工图" / name).string();
}

class CrackDrawingTest : public spantest::SpanPlanTest {
protected:
    void SetUp() override {
        SpanPlanTest::SetUp();
        detail::CrackDrawingNumber() = 0; // no run before this test's
        std::filesystem::current_path(folder_.Path());
        zqmain::FollowDrawings(host_);
    }
    void TearDown() override {
        host_.SetDrawingObserver({});
        std::filesystem::current_path(start_);
        SpanPlanTest::TearDown();
    }

    // Plan nodes 1..4 along x at 6 m, elements 1..3 between them on one beam line of section 1
    // (500 x 1000), the design's values of a finished run, and 4B25 top and bottom in the store.
    void DesignedLine() {
        Load(spantest::Base());
        Elements(spantest::kLine, {});
        DUIWEI();
        CFBCTRL.NZX_ = 1;
        CFBCTRL.IG0_ = 2; // nu 0.7, nu' 1.0
        CFBSPAN.ES0 = 2.0e5F;
        CFBSPAN.FTK0 = 2.01F;
        CFBSECGJ.WLIM = 0.4F;
        At(CFBSPAN.BEE, 1, 1) = 500.0F;
        At(CFBSPAN.BEE, 1, 2) = 1000.0F;
        design::Beamseg(1, 0) = 3;
        for (int e = 1; e <= 3; ++e) {
            design::Elkind(e) = 1;
            design::Secseg(e) = 1;
            design::Prevseg(e) = e - 1;
            design::Nextseg(e) = e < 3 ? e + 1 : 0;
            At(CFBSECGJ.NODESEG, e, 1) = e;
            At(CFBSECGJ.NODESEG, e, 2) = e + 1;
            design::Beamseg(1, e) = e;
        }
        SetBars("4B25", "4B25");
        // The design's sets and stirrups, where the widths take the bars' centre from.
        for (int e = 1; e <= 3; ++e) {
            design::SetMidSet(e, {4, 4, 3, 2});
            design::SetSupportSet(e, 1, {4, 4, 3, 2});
            design::SetSupportSet(e, 2, {4, 4, 3, 2});
            At(CFBGJ.STIRD, e) = 10;
        }
    }
    // The collective texts of every beam of the line.
    static void SetBars(const std::string& bottom, const std::string& top) {
        for (int beam = 1; beam <= CCFBSPAN.NCFB; ++beam) {
            if (g_MainFbpf.FindJz(beam) == nullptr) {
                auto j = std::make_unique<CBz_Jz>();
                j->m_nBeam = beam;
                j->m_nSpanCount = At(CCFBSPAN.NCFBSPAN, beam);
                g_MainFbpf.m_arrJz.push_back(std::move(j));
            }
            g_MainFbpf.FindJz(beam)->m_strBottom = bottom;
            g_MainFbpf.FindJz(beam)->m_strTop = top;
        }
    }
    static float& Mend(int e, int k) { return At(CFBSPAN.MEND, e, k); }

    std::vector<CrackText> Texts(int layer) {
        std::vector<CrackText> out;
        const cadhost::CDrawing* d = host_.Current();
        if (d == nullptr)
            return out;
        for (std::size_t i = 0; i < d->Size(); ++i) {
            const cadhost::Entity& e = d->At(i);
            if (e.IsErased() || e.kind != cadhost::EntityKind::TEXT || d->Attr(e).layer != layer)
                continue;
            const auto v = d->Values(e);
            out.push_back(
                {std::string(d->Text(e)), v[0], v[1], e.i0, e.i1, d->Attr(e).colour, v[4]});
        }
        return out;
    }
    // Lines of the current drawing on the layer, or on any layer for -1.
    std::size_t Lines(int layer) {
        std::size_t n = 0;
        const cadhost::CDrawing* d = host_.Current();
        for (std::size_t i = 0; d != nullptr && i < d->Size(); ++i) {
            const cadhost::Entity& e = d->At(i);
            n += !e.IsErased() && e.kind == cadhost::EntityKind::LINE &&
                 (layer < 0 || d->Attr(e).layer == layer);
        }
        return n;
    }

    std::filesystem::path start_ = std::filesystem::current_path();
};

} // namespace

// A drawing of the name that is open is replaced under its own number (no run before it kept
// one).
TEST_F(CrackDrawingTest, OpenDrawingOfTheNameIsReplacedUnderItsNumberAndKeptForTheNextRun) {
    DesignedLine();
    std::filesystem::create_directories(Folder());
    const std::string name = ViewName("BEAMCRACK.t");
    const int seven = 7, n = static_cast<int>(name.size());
    cfgOpenDrawing(seven, name.c_str(), n, n);
    int current = seven;
    cfgSetCurrentDrawing(current);
    cfgDrawLine(0.0F, 0.0F, 1.0F, 1.0F);
    CRACKWIDECALCU();
    ASSERT_NE(host_.Current(), nullptr);
    EXPECT_EQ(host_.Current()->Id(), 7);
    const std::size_t drawn = host_.Current()->LiveCount();
    CRACKWIDECALCU();
    ASSERT_NE(host_.Current(), nullptr);
    EXPECT_EQ(host_.Current()->Id(), 7);
    EXPECT_EQ(host_.Current()->LiveCount(), drawn); // replaced, not drawn over
}

// Widths recomputed by hand after the current code's formula: 4B25 (As = 2500 x 3.1415925 / 4
// = 1963.50 mm2, deq 25), b 500, h 1000, Es 2e5, ftk 2.01, rho taken as 0.01; the bars on 10 mm
// stirrups at 40 mm cover, their centre 62.5 from either face (h0 937.5), their edge c_s = 40 +
// 10 = 50 from it:
//   M 300: sigma = 300e6 / (0.87 x 937.5 x 1963.50) = 187.33,
//     psi = 1.1 - 0.65 x 2.01 / (0.01 x 187.33) = 0.4026, w = 2.1 psi sigma / Es (1.9 x 50 +
//     0.08 x 25 / 0.01) = 7.919e-4 x 295 = 0.2336, at mid-span and at a support alike
//   M 450: sigma 280.99, psi 0.6350, w = 1.8735e-3 x 295 = 0.5527 (above WLIM 0.4)
// A moment of 0 gives a width of 0, drawn "0.00" as the other widths are.
TEST_F(CrackDrawingTest, WidthsAtMidSpanAndBothSidesOfEachSupport) {
    DesignedLine();
    Mend(2, 2) = -300.0F;
    Mend(2, 1) = 450.0F;
    Mend(1, 3) = 300.0F;
    Mend(3, 3) = 300.0F;
    CRACKWIDECALCU();
    const std::vector<CrackText> want = {
        // Mid-span: at the middle of the element, hanging 350 below it (half the web width 500
        // and a gap of 100: clear of the beam's face), clear of the names a plan writes on the
        // upper edge of its components (see MidSpanWidthsKeepClearOfNames).
        {"0.00", 3000, -350, 2, 3, 14, 0},
        {"0.23", 9000, -350, 2, 3, 14, 0},
        {"0.00", 15000, -350, 2, 3, 14, 0},
        // Supports, hanging 350 below the line: the element's start beginning 900 after the
        // node (3, 3); the preceding element's end ending 900 before it (1, 3); the end of the
        // line's last element. 900 = the gap of 100 three times and the text height 300 twice:
        // clear of the column name a plan writes under the node when the widths are copied in.
        {"0.00", 900, -350, 3, 3, 14, 0},
        {"0.55", 6900, -350, 3, 3, 12, 0},
        {"0.23", 5100, -350, 1, 3, 14, 0},
        {"0.00", 12900, -350, 3, 3, 14, 0},
        {"0.00", 11100, -350, 1, 3, 14, 0},
        {"0.23", 17100, -350, 1, 3, 14, 0},
    };
    EXPECT_EQ(Texts(9), want);
    // The line's name (it has none in the results: its number) before its first node, ending
    // 900 before it, on the axis labels' layer 100; the title 2000 under the line, centred on
    // it, with the unit and the allowed width, on the drawing titles' layer 532. The widths'
    // layer holds the widths alone.
    ASSERT_EQ(Texts(100).size(), 1U);
    EXPECT_EQ(Texts(100)[0].text, "轴线1");
    EXPECT_EQ(Texts(100)[0].x, -900.0F);
    EXPECT_EQ(Texts(100)[0].y, 0.0F);
    ASSERT_EQ(Texts(532).size(), 1U);
    EXPECT_EQ(Texts(532)[0].text, "基础梁裂缝宽度(mm), 允许裂缝宽度0.4mm");
    EXPECT_EQ(Texts(532)[0].x, 9000.0F);
    EXPECT_EQ(Texts(532)[0].y, -2000.0F);
    // The beam axes under the widths, on the widths' layer, and the closing prompt.
    EXPECT_EQ(Lines(-1), 3U);
    EXPECT_EQ(Lines(9), 3U);
    const auto& messages = host_.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "裂缝宽度计算结果图，图名：BEAMCRACK.T \\");
    EXPECT_TRUE(std::filesystem::is_directory(Folder())); // the folder was made
}

// Piles of the plan beside the line: the start's width at node 1 (it begins 900 after the node,
// hanging 350 under the line, 350 to 650, "0.00" running 580) begins 100 past a 400 pile in its
// row; a pile clear of the row (on the line, under the beam, or far under it) leaves it; where
// piles fill the row to the element's end it stands over the line at node gap, as far above it
// as it would hang, or 100 above the piles' tops where they reach higher (radius 200 on the
// line: 300, under the 350).
TEST_F(CrackDrawingTest, SupportWidthsKeepClearOfPiles) {
    struct Case {
        std::vector<std::pair<float, float>> piles;
        float x, y;
        int vAlign;
    };
    std::vector<std::pair<float, float>> row;
    std::vector<std::pair<float, float>> high = {{1400.0F, 300.0F}};
    for (float x = 1400.0F; x < 6000.0F; x += 600.0F)
        row.emplace_back(x, -500.0F);
    high.insert(high.end(), row.begin(), row.end());
    const Case cases[] = {
        {{}, 900.0F, -350.0F, 3},
        {{{1400.0F, -500.0F}}, 1700.0F, -350.0F, 3},
        {{{1400.0F, 0.0F}}, 900.0F, -350.0F, 3},
        {{{1400.0F, -1000.0F}}, 900.0F, -350.0F, 3},
        {{{600.0F, -500.0F}, {1400.0F, -500.0F}}, 1700.0F, -350.0F, 3},
        {row, 900.0F, 350.0F, 1},
        {high, 900.0F, 600.0F, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.piles.size() << " piles, the first at "
                                        << (c.piles.empty() ? 0.0F : c.piles[0].first));
        DesignedLine();
        CTYPEPILE.typeCount = 1;
        CTYPEPILE.types[0] = {};
        CTYPEPILE.types[0].size1 = 400; // round
        CPILE.pileCount = static_cast<int>(c.piles.size());
        for (std::size_t k = 0; k < c.piles.size(); ++k)
            CPILE.piles[k] = {1, c.piles[k].first, c.piles[k].second, 0.0F};
        CRACKWIDECALCU();
        CPILE.pileCount = 0;
        CTYPEPILE.typeCount = 0;
        const std::vector<CrackText> texts = Texts(9);
        const auto at = std::find_if(texts.begin(), texts.end(), [](const CrackText& t) {
            return t.hAlign == 3 && t.x < 6000.0F;
        });
        ASSERT_NE(at, texts.end());
        EXPECT_EQ(at->text, "0.00");
        EXPECT_FLOAT_EQ(at->x, c.x);
        EXPECT_FLOAT_EQ(at->y, c.y);
        EXPECT_EQ(at->vAlign, c.vAlign);
    }
}

// Every width stands beside its beam, not on it: across the line, each text's box (the text
// height 300 above its point when it stands, under it when it hangs) keeps a gap of at least 100
// off the beam's face, half the web width from the line, so that on a plan with the widths copied
// in no face line runs through a width. A line along x and one along y, a narrow and a wide web.
TEST_F(CrackDrawingTest, WidthsStandOffTheBeamsOutline) {
    const struct {
        const char* what;
        bool vertical;
        float web;
    } cases[] = {
        {"along x, web 500", false, 500.0F},
        {"along x, web 1200", false, 1200.0F},
        {"along y, web 500", true, 500.0F},
        {"along y, web 1200", true, 1200.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesignedLine();
        At(CFBSPAN.BEE, 1, 1) = c.web;
        Mend(2, 2) = -300.0F;
        Mend(2, 1) = 450.0F;
        Mend(1, 3) = 300.0F;
        if (c.vertical) {
            for (int n = 1; n <= 4; ++n) {
                At(CFBSPAN.JXY, n, 1) = 0;
                At(CFBSPAN.JXY, n, 2) = (n - 1) * 6000;
            }
            for (int e = 1; e <= 3; ++e)
                At(CFBSECGJ.ANGSEG, e) = 900;
        }
        CRACKWIDECALCU();
        const std::vector<CrackText> texts = Texts(9);
        EXPECT_EQ(texts.size(), 9U);
        for (const CrackText& t : texts) {
            const float a = t.angle * 3.14159265F / 180.0F;
            // The text's point across the line, measured the way the text stands: the line runs
            // through the origin, along x or along y.
            const float across = -t.x * std::sin(a) + t.y * std::cos(a);
            const float low = t.vAlign == 3 ? across - 300.0F : across;
            const float high = low + 300.0F;
            const float clear = std::max(low, -high); // off the line, on the text's own side
            EXPECT_GE(clear, 0.5F * c.web + 100.0F - 0.01F) << t;
            EXPECT_EQ(t.angle, c.vertical ? 90.0F : 0.0F) << t;
        }
    }
}

// A plan names its components at the middle of their runs, standing on the edge on the left of
// the run from node i to node j. The mid-span width takes the other side of the line, hanging in
// the row of the support widths, when the element leaves room for the three ("0.00" runs 580:
// 0.8 of the width 200 a digit, 0.5 the stop; the row needs 900 + 1000 + 290 + 100 from each
// node, 4580 in all); otherwise, or where the names stand below the line (a run from right to
// left read left to right), it stands above the line; either way 350 off it (half the web width
// 500 and 100).
TEST_F(CrackDrawingTest, MidSpanWidthsKeepClearOfNames) {
    const struct {
        const char* what;
        float from, to; // x of element 1's node i and node j
        float y;
        int vAlign;
    } cases[] = {
        {"a long run from left to right", 0, 6000, -350, 3},
        {"just room for the row", 0, 4600, -350, 3},
        {"too short for the row", 0, 4500, 350, 1},
        {"a run from right to left", 6000, 0, 350, 1},
    };
    DesignedLine();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool reversed = c.from > c.to;
        At(CFBSECGJ.NODESEG, 1, 1) = reversed ? 2 : 1;
        At(CFBSECGJ.NODESEG, 1, 2) = reversed ? 1 : 2;
        At(CFBSPAN.JXY, 1, 1) = 0;
        At(CFBSPAN.JXY, 2, 1) = static_cast<std::int32_t>(reversed ? c.from : c.to);
        CRACKWIDECALCU();
        const float mid = 0.5F * (c.from + c.to);
        bool found = false;
        for (const CrackText& t : Texts(9)) {
            if (t.hAlign != 2 || t.x != mid)
                continue;
            found = true;
            EXPECT_EQ(t, (CrackText{"0.00", mid, c.y, 2, c.vAlign, 14, 0}));
        }
        EXPECT_TRUE(found);
    }
}

// A line with a bend and a second section: element 1 (section 2, 500 x 900) turned 30 degrees
// off elements 2 and 3. Its end at the support it shares with element 2 is computed with its own
// section and written along it: h0 = 900 - 62.5 = 837.5, sigma = 300e6 / (0.87 x 837.5 x
// 1963.50) = 209.69, psi = 1.1 - 0.65 x 2.01 / (0.01 x 209.69) = 0.4770, w = 2.1 psi sigma / Es
// (1.9 x 50 + 200) = 0.3098. Element 2's own start there keeps section 1 and its own direction.
TEST_F(CrackDrawingTest, PrecedingElementAtABendWithItsOwnSectionAndAngle) {
    DesignedLine();
    At(CFBSPAN.BEE, 2, 1) = 500.0F;
    At(CFBSPAN.BEE, 2, 2) = 900.0F;
    design::Secseg(1) = 2;
    At(CFBSECGJ.ANGSEG, 1) = 300;
    Mend(1, 3) = 300.0F;
    Mend(2, 1) = 300.0F;
    CRACKWIDECALCU();
    std::vector<CrackText> atSupport;
    for (const CrackText& t : Texts(9))
        if (t.vAlign == 3 && std::fabs(t.x - 6000.0F) < 1000.0F)
            atSupport.push_back(t);
    // Element 1's width ends 900 before the node along element 1 and hangs 350 below (half its
    // web width 500 and 100) in its own turned frame: (5100 + 350 sin 30, -350 cos 30).
    const std::vector<CrackText> want = {
        {"0.23", 6900, -350, 3, 3, 14, 0},
        {"0.31", 5275, -303.109F, 1, 3, 13, 30},
    };
    ASSERT_EQ(atSupport.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        CrackText got = atSupport[k];
        EXPECT_NEAR(got.x, want[k].x, 0.01F) << got;
        EXPECT_NEAR(got.y, want[k].y, 0.01F) << got;
        got.x = want[k].x;
        got.y = want[k].y;
        EXPECT_EQ(got, want[k]);
    }
}

TEST_F(CrackDrawingTest, PositionsWithoutAWidth) {
    struct Case {
        const char* what;
        void (*change)();
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"a positive mid-span moment: no mid-span text",
         [] { At(CFBSPAN.MEND, 2, 2) = 10.0F; },
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"a free cantilever start without a preceding element: no start text, no mid-span",
         [] { design::Secseg(1) = -1; },
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"an element excluded by K_30",
         [] { At(CFBSPAN.K_30, 2) = 1; },
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"no bottom bars in the store: no support text (no division by zero)",
         [] { SetBars("", "4B25"); },
         {"0.00", "0.00", "0.00"}},
        {"no bars at all: nothing", [] { SetBars("", ""); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        DesignedLine();
        c.change();
        CRACKWIDECALCU();
        std::vector<std::string> texts;
        for (const CrackText& t : Texts(9))
            texts.push_back(t.text);
        EXPECT_EQ(texts, c.texts);
    }
}

// The title names the allowed width only where the bars were chosen by it (0.05 < WLIM <= 1.0);
// with that selection off the parameters hold 1.1, which the title must not print as a limit.
TEST_F(CrackDrawingTest, TitleNamesTheAllowedWidthOnlyWhereBarsWereChosenByIt) {
    const struct {
        float wlim;
        const char* title;
    } cases[] = {
        {0.4F, "基础梁裂缝宽度(mm), 允许裂缝宽度0.4mm"},
        {1.0F, "基础梁裂缝宽度(mm), 允许裂缝宽度1mm"},
        {1.1F, "基础梁裂缝宽度(mm), 未按允许裂缝宽度选筋"},
        {0.05F, "基础梁裂缝宽度(mm), 未按允许裂缝宽度选筋"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wlim);
        DesignedLine();
        CFBSECGJ.WLIM = c.wlim;
        CRACKWIDECALCU();
        ASSERT_EQ(Texts(532).size(), 1U);
        EXPECT_EQ(Texts(532)[0].text, c.title);
    }
}

TEST(CrackColour, BySizeAndAllowedWidth) {
    const struct {
        float w, wlim;
        int colour;
    } cases[] = {
        {0.3F, 0.4F, 14}, {0.31F, 0.4F, 13}, {0.41F, 0.4F, 12}, {0.25F, 0.2F, 12}, {0.0F, 0.2F, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::CrackColour(c.w, c.wlim), c.colour) << c.w << " " << c.wlim;
}

// Before any design run (the menu item is not guarded): an empty drawing, no crash.
TEST_F(CrackDrawingTest, BeforeAnyDesignAnEmptyDrawing) {
    CRACKWIDECALCU();
    ASSERT_NE(host_.Current(), nullptr);
    EXPECT_EQ(host_.Current()->LiveCount(), 0U);
}

// What stands in the way is reported and nothing is drawn: a file where the folder should be,
// an old drawing that cannot be removed (a folder of its name).
TEST_F(CrackDrawingTest, AFolderOrOldFileInTheWayIsReported) {
    DesignedLine();
    for (const bool folderBlocked : {true, false}) {
        SCOPED_TRACE(folderBlocked ? "folder" : "old file");
        std::filesystem::remove_all(Folder());
        if (folderBlocked)
            std::ofstream(Folder()) << "x";
        else
            std::filesystem::create_directories(ViewFile("BEAMCRACK.t") / "inside");
        host_.ClearMessages();
        const cadhost::CDrawing* before = host_.Current();
        CRACKWIDECALCU();
        EXPECT_EQ(host_.Current(), before);
        EXPECT_TRUE(Texts(9).empty());
        ASSERT_FALSE(host_.Messages().empty());
    }
}

TEST_F(CrackDrawingTest, BarEditingViewEmptiesTheEditedListAndDrawsTheSkeleton) {
    DesignedLine();
    CBZEDIT.EditedBeamCount = 2;
    CBZEDIT.EditedBeam[0] = 1;
    CBZEDIT.EditedBeam[1999] = 3;
    EDITOLDGJ();
    EXPECT_EQ(CBZEDIT.EditedBeamCount, 0);
    EXPECT_EQ(CBZEDIT.EditedBeam[0], 0);
    EXPECT_EQ(CBZEDIT.EditedBeam[1999], 0);
    ASSERT_NE(host_.Current(), nullptr);
    EXPECT_EQ(host_.Current()->FileName(), ViewName("FBOLDGJ.t"));
    EXPECT_EQ(Lines(998), 3U);
}

// Element labels and node numbers on layer 88; the skeleton on layer 998 with offsets.
TEST_F(CrackDrawingTest, ElementLabelsNodeNumbersAndSkeleton) {
    nlohmann::json plan = spantest::Base();
    // Nodes 5..13 further along x; element 4 from node 12 to node 13, element 5 back from
    // node 6 to node 5, moved 100 to its left.
    for (int k = 5; k <= 13; ++k)
        plan["nodes"].push_back({(k - 1) * 1000, 0});
    plan["axes"][0]["nodes"] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    plan["fbeams"].push_back({{"section", 1}, {"i", 12}, {"j", 13}, {"axis", 1}});
    plan["fbeams"].push_back({{"section", 2}, {"i", 6}, {"j", 5}, {"axis", 1}, {"extra", 100}});
    Load(plan);
    cfgSetPen(1, 1, 1, 7, 0);
    cfgDrawLine(0.0F, 0.0F, 10.0F, 10.0F);
    TESTCBNO1();
    const std::vector<CrackText> labels = Texts(88);
    ASSERT_EQ(labels.size(), 5U + 13U);
    EXPECT_EQ(labels[3].text, " 12L-  4-R 13");
    EXPECT_EQ(labels[3].x, 11500.0F);
    EXPECT_EQ(labels[3].hAlign, 2);
    EXPECT_EQ(labels[3].vAlign, 2);
    EXPECT_EQ(labels[3].colour, 15);
    EXPECT_NEAR(labels[3].angle, 360.0F, 0.01F); // from node 12 towards node 13
    EXPECT_EQ(labels[4].text, "  6L-  5-R  5");
    EXPECT_NEAR(labels[4].angle, 180.0F, 0.01F);
    EXPECT_EQ(labels[5].text, "  1");
    EXPECT_EQ(labels[17].text, " 13");
    EXPECT_EQ(labels[17].colour, 8);
    // Erasing layer 88, as "DELDEBUG" does, leaves the rest.
    const int layer = 88;
    cfgEraseLayer(layer);
    EXPECT_TRUE(Texts(88).empty());
    EXPECT_EQ(Lines(1), 1U);

    FRAME_ZQ();
    const cadhost::CDrawing& d = *host_.Current();
    std::vector<std::vector<float>> skeleton;
    std::vector<int> groups;
    for (std::size_t i = 0; i < d.Size(); ++i) {
        const cadhost::Entity& e = d.At(i);
        if (e.IsErased() || d.Attr(e).layer != 998)
            continue;
        const auto v = d.Values(e);
        skeleton.emplace_back(v.begin(), v.end());
        groups.push_back(d.Attr(e).tag);
        EXPECT_EQ(d.Attr(e).colour, 11);
    }
    ASSERT_EQ(skeleton.size(), 5U);
    EXPECT_EQ(skeleton[3], (std::vector<float>{11000, 0, 12000, 0}));
    // Node 6 -> node 5 runs towards -x: its left is -y; drawn from node j's side.
    ASSERT_EQ(skeleton[4].size(), 4U);
    EXPECT_NEAR(skeleton[4][0], 4000.0F, 1e-3F);
    EXPECT_NEAR(skeleton[4][1], -100.0F, 1e-3F);
    EXPECT_NEAR(skeleton[4][2], 5000.0F, 1e-3F);
    EXPECT_NEAR(skeleton[4][3], -100.0F, 1e-3F);
    EXPECT_EQ(groups, (std::vector<int>{1000001, 1000002, 1000003, 1000004, 1000005}));
}
