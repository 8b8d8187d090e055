// "LMBREDRAW" on the demo: the beams on axes A, 1 and B picked on the plan, the sheet filled from
// the span table, the dialog and the file choice, the design left as it was, and the sheet held
// until it is emptied.
#include "annotation/store/storeentries.h"
#include "design/beams/frames.h"
#include "design/beams/spanrecords.h"
#include "design/driver/driver.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "detail/sheet/papersize.h"
#include "detail/sheet/sheet.h"
#include "detail/sheet/sheetsteps.h"
#include "drawkit/dimvars.h"
#include "plugin/dispatcher.h"

#include "../cadhost/ezdxfrun.h"
#include "../detail/tableweights.h"
#include "cadhost/export.h"
#include "cadhost/geometry.h"
#include "demosheet.h"
#include "entitydump.h"
#include "golden.h"
#include "testpaths.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using cadhost::InputEvent;
using design::At;

// The elevation and section scales entered in dialog 2012 (the demo's results hold none).
const std::vector<std::pair<std::string, std::string>> kScales = {{"1025", "50"}, {"1026", "20"}};
// The same on an A0 sheet, which holds the demo's sections at 1:20.
const std::vector<std::pair<std::string, std::string>> kA0Sheet = {
    {"1025", "50"}, {"1026", "20"}, {"1028", "0"}};

class DemoSheetCommand : public DemoSheet {
protected:
    void SetUp() override {
        DemoSheet::SetUp();
        ui::ScriptedDriver().ClearQueue();
        ui::ScriptedDriver().ClearLog();
        CFBSHEET = {};
    }
    void TearDown() override {
        ui::ScriptedDriver().ClearQueue();
        DemoSheet::TearDown();
        CFBSHEET = {};
    }

    // A pick in the middle of continuous beam b's first element.
    void PickBeam(int b) {
        float xi = 0, yi = 0, xj = 0, yj = 0;
        ASSERT_TRUE(design::ElementAxis(At(CFBSPAN.IGROP, b, 1), xi, yi, xj, yj));
        host_.Input().Push(InputEvent::Pick((xi + xj) / 2.0F, (yi + yj) / 2.0F));
    }

    // Each sheet beam as "name: span count, elements".
    static std::vector<std::string> Sheet() {
        std::vector<std::string> out;
        for (int k = 0; k < CFBSHEET.NSHEETBEAM; ++k) {
            std::string row(CFBSHEET.SHEETBEAMNAME[k],
                            strnlen(CFBSHEET.SHEETBEAMNAME[k], detail::kSheetNameLength));
            row.erase(row.find_last_not_of(' ') + 1);
            row += ": " + std::to_string(CFBSHEET.SHEETBEAM[k][0]) + ",";
            for (int p = CFBSHEET.SHEETBEAM[k][1]; p <= CFBSHEET.SHEETBEAM[k][2]; ++p)
                row += " " + std::to_string(At(CFBSHEET.SHEETSPAN, p));
            out.push_back(row);
        }
        return out;
    }
    // The same rows from the design's span table and the annotation store's names.
    static std::vector<std::string> Expected(const std::vector<int>& beams) {
        std::vector<std::string> out;
        for (int b : beams) {
            char name[detail::kSheetNameLength] = {};
            GETFBPFNAME(b, name, detail::kSheetNameLength);
            std::string row(name, strnlen(name, detail::kSheetNameLength));
            row.erase(row.find_last_not_of(' ') + 1);
            row += ": " + std::to_string(At(CCFBSPAN.NCFBSPAN, b)) + ",";
            for (int s = 1; s <= At(CCFBSPAN.NCFBSPAN, b); ++s)
                row += " " + std::to_string(At(CCFBSPAN.ICFBSPAN, 1, b, s));
            out.push_back(row);
        }
        return out;
    }
    // The beams on axes A, 1 and B on an A0 sheet, drawn into "demosheet.T".
    void DrawDemoSheet() {
        PickBeam(1);
        PickBeam(5);
        PickBeam(2);
        ui::ScriptedDriver().QueueDialog({2012, "ok", kA0Sheet});
        ui::ScriptedDriver().QueueFile("demosheet.T");
        ASSERT_EQ(RunPluginCommand("LMBREDRAW"), 0);
        EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U);
    }
    std::size_t HighlightLines() const {
        const cadhost::CDrawing* plan = host_.FindDrawing(kPlanDrawingId);
        std::size_t n = 0;
        for (std::size_t i = 0; i < plan->Size(); ++i)
            if (!plan->At(i).IsErased() && plan->Attr(plan->At(i)).layer == 999)
                ++n;
        return n;
    }
};

TEST_F(DemoSheetCommand, PickedBeamsFillTheSheetOnceEachAndTheDesignStaysAsItWas) {
    Prepare();
    const std::vector<float> sections(&CFBSPAN.BEE[0][0],
                                      &CFBSPAN.BEE[0][0] + sizeof CFBSPAN.BEE / sizeof(float));
    PickBeam(1);
    PickBeam(5);
    PickBeam(1); // a second pick of axis A adds nothing
    PickBeam(2);
    ui::ScriptedDriver().QueueDialog({2012, "ok", kScales});
    ui::ScriptedDriver().QueueFileCancel();
    host_.ClearMessages();
    EXPECT_EQ(RunPluginCommand("LMBREDRAW"), 0);

    EXPECT_EQ(Sheet(), Expected({1, 5, 2}));
    EXPECT_EQ(CFBSHEET.NSHEETSPAN,
              At(CCFBSPAN.NCFBSPAN, 1) + At(CCFBSPAN.NCFBSPAN, 5) + At(CCFBSPAN.NCFBSPAN, 2));
    const std::vector<std::string> prompts = host_.Prompts();
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), std::string("该梁已经选过了 \\")), 1);
    // The bars were detailed; the file choice was cancelled, so no drawing was opened.
    EXPECT_GT(CFBSHEET.NLPMENTRY, CFBSHEET.NSHEETSPAN);
    EXPECT_FALSE(log_.Called("OpenDrawing"));
    EXPECT_EQ(HighlightLines(), 0U);
    // The detailing started from the element chain of the design (free ends marked by a
    // negative section); the drawing steps put the tables they changed back.
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        EXPECT_EQ(At(CFBSPAN.IBEM1, e, 4), At(CFBSECGJ.SECSEG, e)) << e;
        EXPECT_EQ(At(CFBSPAN.IBEM1, e, 5), At(CFBSECGJ.AXISSEG, e)) << e;
    }
    EXPECT_TRUE(std::equal(sections.begin(), sections.end(), &CFBSPAN.BEE[0][0]));
    // "LPMEDITPARA" redraws from copies too: the design is the same before and after.
    const std::vector<std::int32_t> elements(
        &CFBSPAN.IBEM1[0][0], &CFBSPAN.IBEM1[0][0] + sizeof CFBSPAN.IBEM1 / sizeof(std::int32_t));
    ui::ScriptedDriver().QueueDialog({2012, "ok", {}});
    ui::ScriptedDriver().QueueFileCancel();
    EXPECT_EQ(RunPluginCommand("LPMEDITPARA"), 0);
    EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U);
    EXPECT_TRUE(std::equal(elements.begin(), elements.end(), &CFBSPAN.IBEM1[0][0]));
    EXPECT_TRUE(std::equal(sections.begin(), sections.end(), &CFBSPAN.BEE[0][0]));

    // The sheet is held: a second "LMBREDRAW" picks nothing and says why.
    log_.Clear();
    host_.ClearMessages();
    PickBeam(3);
    EXPECT_EQ(RunPluginCommand("LMBREDRAW"), 0);
    EXPECT_FALSE(log_.Called("GetPoint"));
    EXPECT_EQ(host_.Prompts().size(), 1U);
    EXPECT_EQ(Sheet(), Expected({1, 5, 2}));
}

TEST_F(DemoSheetCommand, CancelledDialogKeepsThePickedBeamsAndTheirHighlights) {
    Prepare();
    PickBeam(5);
    ui::ScriptedDriver().QueueDialog({2012, "cancel", {}});
    EXPECT_EQ(RunPluginCommand("LMBREDRAW"), 0);
    EXPECT_EQ(Sheet(), Expected({5}));
    EXPECT_EQ(CFBSHEET.NLPMENTRY, 0); // not detailed
    EXPECT_EQ(HighlightLines(), static_cast<std::size_t>(At(CCFBSPAN.NCFBSPAN, 5)));
    // "LMBDIMBLK" now has a sheet; "LPMEDITPARA" with its dialog cancelled draws nothing.
    ui::ScriptedDriver().QueueDialog({2012, "cancel", {}});
    EXPECT_EQ(RunPluginCommand("LPMEDITPARA"), 0);
    EXPECT_FALSE(log_.Called("OpenDrawing"));
}

// A sheet held from before the results were refused (here the beam table chosen and gone) is
// not drawn again with bar-less beams: "LPMEDITPARA" says why and asks for nothing.
TEST_F(DemoSheetCommand, ASheetHeldIsNotRedrawnAfterTheResultsAreRefused) {
    Prepare();
    PickBeam(5);
    ui::ScriptedDriver().QueueDialog({2012, "cancel", {}});
    EXPECT_EQ(RunPluginCommand("LMBREDRAW"), 0);
    ASSERT_EQ(Sheet(), Expected({5}));
    std::filesystem::remove("BEAMEF.ZJ");
    CDIMVARS.IRESULTSRC = 2;
    int cancel = 0;
    KUB_MYMAIN(13, cancel);
    ASSERT_EQ(cancel, 1);
    ui::ScriptedDriver().ClearLog();
    host_.ClearMessages();
    log_.Clear();
    EXPECT_EQ(RunPluginCommand("LPMEDITPARA"), 0);
    EXPECT_TRUE(ui::ScriptedDriver().Records().empty());
    EXPECT_FALSE(log_.Called("OpenDrawing"));
    const auto prompts = host_.Prompts();
    EXPECT_NE(std::find(prompts.begin(), prompts.end(),
                        "没有基础梁的配筋结果(计算结果没有读入)，不画立剖面图 \\"),
              prompts.end());
    CDIMVARS.IRESULTSRC = 0;
}

TEST_F(DemoSheetCommand, JoiningLeavesCrossingBeamsApart) {
    Prepare();
    // Axes A and 1 cross but neither ends where the other begins: both stay.
    PickBeam(1);
    PickBeam(5);
    // The demo's results give no scales: the dialog takes none of 0.
    ui::ScriptedDriver().QueueDialog({2012, "ok", {{"1025", "50"}, {"1026", "20"}, {"2000", "1"}}});
    ui::ScriptedDriver().QueueFileCancel();
    EXPECT_EQ(RunPluginCommand("LMBREDRAW"), 0);
    EXPECT_EQ(CLPMSET.LPMAUTOJOIN, 1);
    EXPECT_EQ(Sheet(), Expected({1, 5}));
    EXPECT_EQ(CLPMSET.NRBTAB, 2);
}

TEST_F(DemoSheetCommand, EmptySheetRefusesMovesAndRedrawsNothing) {
    Prepare();
    host_.ClearMessages();
    EXPECT_EQ(RunPluginCommand("LMBDIMBLK"), 0);
    EXPECT_EQ(host_.Prompts(), std::vector<std::string>{"请先执行【选画梁图】菜单！！！\\"});
    ui::ScriptedDriver().QueueDialog({2012, "ok", {}});
    EXPECT_EQ(RunPluginCommand("LPMEDITPARA"), 0);
    EXPECT_EQ(ui::ScriptedDriver().Pending(), 0U); // the dialog ran
    EXPECT_FALSE(log_.Called("OpenDrawing"));
}

// The demo's sheet drawn whole, as the README's first command draws it: frame and title block, the
// three elevations, a rebar table per beam and the dowel table, and the section figures. Its
// entities are kept as a golden file; the DXF and PNG are written to test-output/orva. Nothing
// is drawn past the sheet's edge, no two items the layout placed overlap, the DXF passes an
// independent reader's audit, and every table's printed total agrees with its rows read back.
TEST_F(DemoSheetCommand, DemoSheetDrawnWhole) {
    namespace fs = std::filesystem;
    Prepare();
    DrawDemoSheet();
    // No question: the sections fit at 1:20.
    EXPECT_TRUE(ui::ScriptedDriver().Messages().empty());
    EXPECT_EQ(CFBCTRL.BLC_, 20.0F);
    ASSERT_NE(host_.CurrentId(), kPlanDrawingId);
    const cadhost::CDrawing& sheet = *host_.Current();

    EXPECT_TRUE(golden::MatchesGolden(golden::DumpEntities(sheet),
                                      testpaths::SourceDir() / "tests/orva/golden/demosheet.txt"));
    const fs::path dir = testpaths::BinDir() / ".." / "test-output" / "orva";
    fs::create_directories(dir);
    cadhost::ExportOptions options;
    options.scale = 1.0; // the sheet is drawn in paper millimetres
    std::string error;
    for (const char* ext : {".dxf", ".png"})
        ASSERT_TRUE(cadhost::ExportDrawing(host_, sheet, (dir / "demosheet").string() + ext, error,
                                           options))
            << error;

    // The sheet's edge: the frame (0, 0) .. (L, B), 25 of binding margin at the left, m around.
    float L = 0, B = 0, m = 0;
    PAPSIZ_LM(CLPMSET.LPMSHEETNO, L, B, m, CLPMSET.LPMWIDEXT, CLPMSET.LPMHIGHEXT);
    ASSERT_EQ(CLPMSET.LPMSHEETNO, 0);
    const cadhost::Extents drawn = cadhost::DrawingExtents(sheet);
    EXPECT_NEAR(drawn.x1, -25.0, 0.01);
    EXPECT_NEAR(drawn.y1, -m, 0.01);
    EXPECT_NEAR(drawn.x2, L + m, 0.01);
    EXPECT_NEAR(drawn.y2, B + m, 0.01);

    // Elevations, section figures and tables, each in its own box.
    const int items = CFBSHEET.NDETAILGRP;
    EXPECT_EQ(items, 3 + CLPMDRAW.NSECSHOWN + 4);
    for (int a = 0; a < items; ++a) {
        const float* p = CFBSHEET.DETAILBOX[a];
        EXPECT_TRUE(p[0] >= 0.0F && p[1] >= 0.0F && p[2] <= L && p[3] <= B) << "item " << a + 1;
        for (int b = a + 1; b < items; ++b) {
            const float* q = CFBSHEET.DETAILBOX[b];
            const bool apart = p[2] <= q[0] || q[2] <= p[0] || p[3] <= q[1] || q[3] <= p[1];
            EXPECT_TRUE(apart) << "items " << a + 1 << " and " << b + 1;
        }
    }

    // The four tables (three beams and the dowels) at the insertion points of their groups.
    int rows[4] = {};
    float xy[8] = {};
    for (std::size_t t = 0; t < 4; ++t) {
        rows[t] = CFBSHEET.RTABSTART[t + 1] - CFBSHEET.RTABSTART[t];
        const float* group = CFBSHEET.DETAILBOX[static_cast<std::size_t>(items) - 4 + t];
        xy[2 * t] = group[4];
        xy[2 * t + 1] = group[5];
        EXPECT_GT(rows[t], 0) << t;
    }
    EXPECT_TRUE(tableweights::TotalsAgree(dir / "demosheet.dxf", rows, 4, xy));
    if (!ezdxfrun::HasEzdxf())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    const auto out = ezdxfrun::Run(R"(import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print("AUDIT", len(d.audit().errors))
)",
                                   dir / "demosheet.dxf");
    EXPECT_EQ(out, std::vector<std::string>{"AUDIT 0"});
}

// "LMBDIMBLK" drags the sheet's first section figure by its insertion point: its group and the
// coordinate system it was drawn in move together. "LPMEDITPARA" then redraws the sheet without
// rebar tables into a new file; stirrups of grade II lose the plain-bar marker there.
TEST_F(DemoSheetCommand, DrawnSheetFigureMovedThenRedrawnWithoutTables) {
    Prepare();
    DrawDemoSheet();
    const int figure = CFBSHEET.NSHEETBEAM; // groups: the elevations, then the figures
    const std::vector<float> before(CFBSHEET.DETAILBOX[figure], CFBSHEET.DETAILBOX[figure] + 7);
    const float x = before[4], y = before[5];
    const auto origins = [&] {
        std::size_t n = 0;
        for (const cadhost::Ucs& u : host_.Current()->UcsTable())
            n += std::fabs(u.v[0] - (x + 10.0F)) < 1e-3F && std::fabs(u.v[1] - (y - 5.0F)) < 1e-3F;
        return n;
    };
    EXPECT_EQ(origins(), 0U);
    host_.SetPickDistance(2.0);
    host_.Input().Push(InputEvent::Pick(x, y));
    host_.Input().Push(InputEvent::Point(x + 10.0F, y - 5.0F));
    ASSERT_EQ(RunPluginCommand("LMBDIMBLK"), 0);
    const float* after = CFBSHEET.DETAILBOX[figure];
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(after[j], before[j] + (j % 2 == 0 ? 10.0F : -5.0F), 1e-3F) << j;
    EXPECT_EQ(after[6], before[6]);
    EXPECT_GE(origins(), 1U);

    const int sheetDrawing = host_.CurrentId();
    CFBCTRL.IG1_ = 2;
    ui::ScriptedDriver().QueueDialog({2012, "ok", {{"1027", "0"}}});
    ui::ScriptedDriver().QueueFile("notables.T");
    ASSERT_EQ(RunPluginCommand("LPMEDITPARA"), 0);
    EXPECT_EQ(CFBSHEET.NOBARTABLE, 1);
    ASSERT_NE(host_.CurrentId(), sheetDrawing);
    const cadhost::CDrawing& redrawn = *host_.Current();
    std::size_t texts = 0;
    for (std::size_t i = 0; i < redrawn.Size(); ++i) {
        const cadhost::Entity& e = redrawn.At(i);
        if (e.IsErased() || e.textLen == 0)
            continue;
        ++texts;
        const std::string text(redrawn.Text(e));
        EXPECT_EQ(text.find("钢筋表"), std::string::npos) << text;
        EXPECT_EQ(text.find("插筋表"), std::string::npos) << text;
    }
    EXPECT_GT(texts, 100U); // elevations and sections are there
    int stirrups = 0;
    for (int b = 0; b < CFBSHEET.NMARK; ++b) {
        if (CFBSHEET.SHEETBAR[b][1] != 3)
            continue;
        ++stirrups;
        EXPECT_GT(CFBSHEET.SHEETBAR[b][0], 0) << "mark " << b + 1;
    }
    EXPECT_GT(stirrups, 0);
}

// ---- The sheet on papers A0 to A3: every entity it draws, text boxes included, inside the
// inner frame, or the sheet refused with a message and nothing drawn; and the section-cut numbers
// clear of their ticks.

// The frame, sheet edge, centring marks and title blocks lie on this host layer, around the
// usable area.
constexpr int kFrameLayer = 310;
// The pen layer of the section-cut marks on the elevations.
constexpr int kCutLayer = 11;

// What an entity draws, in world coordinates: its extents (text boxes included), its straight
// segments and its text runs.
struct Drawn final : cadhost::CPrimitiveSink {
    cadhost::Extents box;
    std::vector<std::vector<double>> segments; // x1 y1 x2 y2
    std::vector<cadhost::TextRun> texts;
    std::vector<std::string> bytes; // the texts' bytes, kept while the runs point at them

    void Polyline(const double* xy, std::size_t n, bool /*closed*/) override {
        for (std::size_t i = 0; i < n; ++i)
            box.Add(xy[2 * i], xy[2 * i + 1]);
        for (std::size_t i = 1; i < n; ++i)
            segments.push_back({xy[2 * i - 2], xy[2 * i - 1], xy[2 * i], xy[2 * i + 1]});
    }
    void Fill(const double* xy, std::size_t n) override {
        for (std::size_t i = 0; i < n; ++i)
            box.Add(xy[2 * i], xy[2 * i + 1]);
    }
    void Arc(double cx, double cy, double r, double startDeg, double endDeg) override {
        cadhost::ArcSpan span;
        if (!cadhost::NormaliseArc(startDeg, endDeg, span))
            return;
        const double sweep = span.full ? 360.0 : span.sweep;
        for (int k = 0; k <= 36; ++k) {
            const double a = (span.start + sweep * k / 36.0) * cadhost::kDeg;
            box.Add(cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    void Disc(double cx, double cy, double r) override { Arc(cx, cy, r, 0.0, 360.0); }
    void Text(const cadhost::TextRun& run) override {
        double xy[8] = {};
        cadhost::TextBox(run, xy);
        for (std::size_t i = 0; i < 4; ++i)
            box.Add(xy[2 * i], xy[2 * i + 1]);
        texts.push_back(run);
        bytes.emplace_back(run.bytes); // the run's own bytes end with the flattening
    }
};

// A paper and what becomes of this fixture's sheet on it (the design of Prepare, not the demo
// script's, whose sheets detailsheets_test.cpp checks): A0 holds it at 1:20; A1 once the sections
// are drawn at 1:35 beside the rebar tables with their outer and inner stirrups (one question,
// answered Yes); on A2 and A3 the three elevations and the tables do not fit, whatever the section
// scale, and the sheet is refused.
struct Paper {
    int number;
    bool drawn;
    std::size_t questions;
    float sectionScale;
};

class DemoPapers : public DemoSheetCommand, public ::testing::WithParamInterface<Paper> {
protected:
    // "LMBREDRAW" on the beams on axes A, 1 and B at 1:50 and 1:20 on the paper given.
    void DrawOn(int paper) {
        PickBeam(1);
        PickBeam(5);
        PickBeam(2);
        ui::ScriptedDriver().QueueDialog(
            {2012, "ok", {{"1025", "50"}, {"1026", "20"}, {"1028", std::to_string(paper)}}});
        ui::ScriptedDriver().QueueFile("paper" + std::to_string(paper) + ".T");
        ASSERT_EQ(RunPluginCommand("LMBREDRAW"), 0);
    }
};

TEST_P(DemoPapers, EverythingInsideTheFrameOrTheSheetRefused) {
    const Paper p = GetParam();
    const int paper = p.number;
    Prepare();
    DrawOn(paper);
    // The question to draw the sections smaller comes once at the most.
    std::size_t questions = 0;
    for (const std::string& m : ui::ScriptedDriver().Messages())
        questions += m.find("是否缩小剖面比例") != std::string::npos;
    EXPECT_EQ(questions, p.questions);
    EXPECT_EQ(CFBCTRL.BLC_, p.sectionScale);
    ASSERT_EQ(host_.CurrentId() != kPlanDrawingId, p.drawn);

    if (!p.drawn) {
        // Refused: said so, nothing drawn.
        const std::vector<std::string> prompts = host_.Prompts();
        ASSERT_FALSE(prompts.empty());
        EXPECT_NE(prompts.back().find("图纸"), std::string::npos) << prompts.back();
        EXPECT_NE(prompts.back().find("请选更大的图纸"), std::string::npos) << prompts.back();
        return;
    }
    float L = 0, B = 0, m = 0;
    PAPSIZ_LM(paper, L, B, m, CLPMSET.LPMWIDEXT, CLPMSET.LPMHIGHEXT);
    const cadhost::CDrawing& sheet = *host_.Current();
    std::size_t checked = 0;
    for (std::size_t i = 0; i < sheet.Size(); ++i) {
        const cadhost::Entity& e = sheet.At(i);
        if (e.IsErased() || sheet.Attr(e).layer == kFrameLayer)
            continue;
        Drawn d;
        cadhost::FlattenEntity(sheet, e, d);
        if (d.box.empty)
            continue;
        ++checked;
        EXPECT_TRUE(d.box.x1 >= 0.0 && d.box.y1 >= 0.0 && d.box.x2 <= L && d.box.y2 <= B)
            << "entity " << i << " (" << sheet.Text(e) << ") " << d.box.x1 << " " << d.box.y1 << " "
            << d.box.x2 << " " << d.box.y2 << " outside 0 0 " << L << " " << B;
    }
    EXPECT_GT(checked, 1000U);

    // Each cut number stands one text height or more right of the tick it labels: the tick
    // that ends at the number's line, left of it and nearest.
    std::vector<std::vector<double>> ticks;
    std::vector<cadhost::TextRun> numbers;
    std::vector<std::string> keep;
    for (std::size_t i = 0; i < sheet.Size(); ++i) {
        const cadhost::Entity& e = sheet.At(i);
        if (e.IsErased() || sheet.Attr(e).layer != kCutLayer)
            continue;
        Drawn d;
        cadhost::FlattenEntity(sheet, e, d);
        for (const auto& s : d.segments)
            if (std::fabs(s[0] - s[2]) < 1e-6)
                ticks.push_back(s);
        numbers.insert(numbers.end(), d.texts.begin(), d.texts.end());
        keep.insert(keep.end(), d.bytes.begin(), d.bytes.end());
    }
    ASSERT_GT(numbers.size(), 10U);
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        cadhost::TextRun run = numbers[k];
        run.bytes = keep[k];
        double xy[8] = {};
        cadhost::TextBox(run, xy);
        const double left = std::min({xy[0], xy[2], xy[4], xy[6]});
        double nearest = 1e9;
        for (const auto& t : ticks) {
            const bool atLine = std::fabs(std::min(t[1], t[3]) - run.y) < 1e-3 ||
                                std::fabs(std::max(t[1], t[3]) - run.y) < 1e-3;
            if (atLine && t[0] <= left)
                nearest = std::min(nearest, left - t[0]);
        }
        ASSERT_LT(nearest, 1e9) << keep[k];
        EXPECT_GE(nearest, run.height - 1e-3) << keep[k];
    }
}

INSTANTIATE_TEST_SUITE_P(A0ToA3, DemoPapers,
                         ::testing::Values(Paper{0, true, 0, 20.0F}, Paper{1, true, 1, 30.0F},
                                           Paper{2, false, 0, 20.0F}, Paper{3, false, 0, 20.0F}));

} // namespace
