// The demo's plan annotations end to end: the demo started on with its results, its plan drawn,
// "DRAWFBGJBZ" designing it and annotating every beam; the annotations compared with their golden
// dump (each code naming the beam, span and kind of its text), the same after a second run, and
// after leaving and coming back the store and the annotations reproduced from the saved files.
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/plannotation.h"
#include "annotation/plan/textboxes.h"
#include "annotation/store/mainfbpf.h"
#include "annotation/store/storelayout.h"
#include "design/entries.h"
#include "design/results/records.h"
#include "drawkit/dimvars.h"
#include "plugin/dispatcher.h"

#include "cadhost/export.h"
#include "demoresults.h"
#include "golden.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "textboxes.h"
#include "ui/driver.h"
#include "zqmain/functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using annotation::kCollectiveBase;
using annotation::kInSituBase;
using design::At;

// The layer "轴线" (6 in suite/layers.txt) of the axis lines.
constexpr int kAxisLayer = 6;

class DemoAnnotations : public DemoResultsHost {
protected:
    cadhost::CDrawing* Annotate() {
        cadhost::CDrawing* plan = DemoResultsHost::Annotate();
        EXPECT_EQ(plugin::LastPrepareStatus(), 0);
        return plan;
    }

    // The annotations by code: layer, code, kind, text, point and angle (texts), or ends (the
    // leaders).
    static std::string Dump(const cadhost::CDrawing& d) {
        std::vector<std::pair<int, std::string>> lines;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            const int code = d.Attr(e).tag;
            if (e.IsErased() || code < kCollectiveBase)
                continue;
            const auto v = d.Values(e);
            std::string line = rt::StrCat(rt::GbkToUtf8(d.LayerName(d.Attr(e).layer)), " ", code,
                                          " ", cadhost::EntityKindName(e.kind));
            if (cadhost::IsTextKind(e.kind)) {
                rt::StrAppend(line, " \"", rt::GbkToUtf8(d.Text(e)), "\" ", golden::Real(v[0], 1),
                              " ", golden::Real(v[1], 1), " ", golden::Real(v[4], 2));
            } else {
                for (float x : v)
                    rt::StrAppend(line, " ", golden::Real(x, 1));
            }
            lines.emplace_back(code, std::move(line));
        }
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string out;
        for (const auto& [code, line] : lines)
            rt::StrAppend(out, line, "\n");
        return out;
    }

    static fs::path Golden() {
        return testpaths::SourceDir() / "tests/orva/golden/demoannotations.txt";
    }
};

TEST_F(DemoAnnotations, EveryBeamAnnotatedAsItsGolden) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(CDIMVARS.IBZDONE, 1);
    ASSERT_EQ(CCFBSPAN.NCFB, 8);
    // Every code names a beam, a span of it and a kind of text.
    int leaders = 0;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        const int code = plan->Attr(e).tag;
        if (e.IsErased() || code < kCollectiveBase)
            continue;
        if (code < kInSituBase) {
            const int beam = (code - kCollectiveBase) / 100, part = (code - kCollectiveBase) % 100;
            EXPECT_TRUE(beam >= 1 && beam <= 8 && part >= 1 && part <= 7) << code;
            EXPECT_EQ(e.kind == cadhost::EntityKind::LINE, part == 1) << code;
            leaders += part == 1 ? 1 : 0;
        } else {
            const int rel = code - kInSituBase;
            const int beam = rel / 100000, span = rel % 100000 / 10, kind = rel % 10;
            ASSERT_TRUE(beam >= 1 && beam <= 8) << code;
            EXPECT_TRUE(span >= 1 && span <= At(CCFBSPAN.NCFBSPAN, beam)) << code;
            EXPECT_TRUE((kind >= 1 && kind <= 6) || kind == 9) << code;
        }
    }
    EXPECT_EQ(leaders, 8);
    std::string error;
    for (const char* picture : {"demoannotations.png", "demoannotations.dxf"}) {
        EXPECT_TRUE(
            cadhost::ExportDrawing(host_, *plan, (testpaths::BinDir() / picture).string(), error))
            << error;
    }
    EXPECT_TRUE(golden::MatchesGolden(Dump(*plan), Golden()));

    // A second run gives the same annotations.
    EXPECT_EQ(RunPluginCommand("DRAWFBGJBZ"), 0);
    EXPECT_TRUE(golden::MatchesGolden(Dump(*plan), Golden()));
}

// Every collective annotation's rows and leader stand clear of every in-situ text and of the
// plan's own texts (beam and axis names, titles) drawn before the annotations.
TEST_F(DemoAnnotations, CollectiveAnnotationsCoverNoOtherText) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    struct Piece {
        int code;
        std::string text;
        textboxes::Quad box;
    };
    std::vector<Piece> collective, others;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        const int code = plan->Attr(e).tag;
        const bool text = cadhost::IsTextKind(e.kind);
        if (e.IsErased() || (!text && code < kCollectiveBase))
            continue;
        Piece piece{code, text ? rt::GbkToUtf8(plan->Text(e)) : "leader",
                    textboxes::BoxOf(*plan, e)};
        (code >= kCollectiveBase && code < kInSituBase ? collective : others)
            .push_back(std::move(piece));
    }
    ASSERT_EQ(collective.size(), 8U + 39U); // 8 leaders, 39 rows
    ASSERT_GT(others.size(), 40U);
    for (const Piece& c : collective)
        for (const Piece& o : others)
            EXPECT_FALSE(textboxes::Overlap(c.box, o.box))
                << c.code << " \"" << c.text << "\" covers " << o.code << " \"" << o.text << "\"";
    // Nor does another text stand so close to a row that it reads as one of the block's rows
    // (theirs are 0.2 of the height apart): each row keeps almost half a height clear.
    const auto grown = [](const textboxes::Quad& q, double m) {
        const double lu = std::hypot(q[2] - q[0], q[3] - q[1]);
        const double lv = std::hypot(q[6] - q[0], q[7] - q[1]);
        const double ux = (q[2] - q[0]) / lu, uy = (q[3] - q[1]) / lu;
        const double vx = (q[6] - q[0]) / lv, vy = (q[7] - q[1]) / lv;
        const double su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        textboxes::Quad out = q;
        for (std::size_t k = 0; k < 4; ++k) {
            out[2 * k] += m * (su[k] * ux + sv[k] * vx);
            out[2 * k + 1] += m * (su[k] * uy + sv[k] * vy);
        }
        return out;
    };
    constexpr double kClear = 0.45 * 300.0; // the plan's text height 300
    for (const Piece& c : collective) {
        for (const Piece& o : others) {
            if (c.text == "leader" || o.text == "leader")
                continue;
            EXPECT_FALSE(textboxes::Overlap(grown(c.box, kClear), o.box))
                << c.code << " \"" << c.text << "\" close to " << o.code << " \"" << o.text << "\"";
        }
    }
}

// The axis lines run on past the plan's edge beams, where the collective annotations of those
// beams stand: no axis line runs through a row (JZL4's rows left of axis 1 ran across axis B).
TEST_F(DemoAnnotations, CollectiveRowsStandOffTheAxisLines) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    std::vector<annotation::Segment> axes;
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        if (e.IsErased())
            continue;
        const int code = plan->Attr(e).tag;
        if (e.kind == cadhost::EntityKind::LINE && plan->Attr(e).layer == kAxisLayer) {
            const auto v = plan->Values(e);
            axes.push_back({v[0], v[1], v[2], v[3]});
        } else if (cadhost::IsTextKind(e.kind) && code >= kCollectiveBase && code < kInSituBase) {
            rows.push_back(i);
        }
    }
    ASSERT_GE(axes.size(), 10U);
    ASSERT_EQ(rows.size(), 39U);
    for (const std::size_t i : rows) {
        const cadhost::Entity& r = plan->At(i);
        const auto v = plan->Values(r);
        const annotation::TextBox box =
            annotation::TextBoxOf(plan->Text(r), v[0], v[1], v[4], r.i0, r.i1, v[2], v[3]);
        for (const annotation::Segment& l : axes)
            EXPECT_FALSE(annotation::StrikesText(box, l))
                << plan->Attr(r).tag << " \"" << rt::GbkToUtf8(plan->Text(r)) << "\" on the axis "
                << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
    }
}

// The demo's crack widths ("BEAMCRACK.t", drawn after the annotations as the demo does): the
// beam lines on the widths' layer 9, and every width readable on its own: no two widths' boxes
// overlap and none crosses a beam line.
TEST_F(DemoAnnotations, CrackWidthsStandApartAndOffTheBeamLines) {
    ASSERT_NE(Annotate(), nullptr);
    CRACKWIDECALCU();
    const cadhost::CDrawing* crack = host_.Current();
    ASSERT_NE(crack, nullptr);
    std::vector<std::pair<std::string, textboxes::Quad>> widths;
    std::vector<textboxes::Quad> lines;
    for (std::size_t i = 0; i < crack->Size(); ++i) {
        const cadhost::Entity& e = crack->At(i);
        // The title and the lines' names stand on the title and axis-label layers.
        if (e.IsErased() || crack->Attr(e).layer == 100 || crack->Attr(e).layer == 532)
            continue;
        EXPECT_EQ(crack->Attr(e).layer, 9) << "entity " << i;
        if (e.kind == cadhost::EntityKind::LINE)
            lines.push_back(textboxes::BoxOf(*crack, e));
        else if (cadhost::IsTextKind(e.kind))
            widths.emplace_back(std::string(crack->Text(e)), textboxes::BoxOf(*crack, e));
    }
    ASSERT_GT(lines.size(), 20U);
    ASSERT_GT(widths.size(), 40U);
    for (std::size_t a = 0; a < widths.size(); ++a) {
        const auto& [text, box] = widths[a];
        const std::string where =
            rt::StrCat(text, " at ", golden::Real(box[0], 0), " ", golden::Real(box[1], 0));
        for (std::size_t b = a + 1; b < widths.size(); ++b)
            EXPECT_FALSE(textboxes::Overlap(box, widths[b].second))
                << where << " and " << widths[b].first;
        for (const textboxes::Quad& line : lines)
            EXPECT_FALSE(textboxes::Overlap(box, line)) << where << " crosses a beam line";
    }
}

// One name per beam: the plan drawing writes each foundation beam's section name beside it; once
// the beams carry their plan notation those names go, and the annotations' names stay alone. The
// texts of the other components (columns) stay. (The parameter sheet's redraw: DemoSave.)
TEST_F(DemoAnnotations, BeamsNamedByTheirAnnotationsAlone) {
    const auto texts = [](const cadhost::CDrawing& d, int layer) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (!e.IsErased() && cadhost::IsTextKind(e.kind) && d.Attr(e).layer == layer)
                out.push_back(rt::GbkToUtf8(d.Text(e)));
        }
        return out;
    };
    constexpr int kBeamLayer = 111, kColumnLayer = 31;
    DrawPlan();
    const cadhost::CDrawing* drawn = host_.Current();
    ASSERT_NE(drawn, nullptr);
    const std::vector<std::string> sectionNames = texts(*drawn, kBeamLayer);
    ASSERT_FALSE(sectionNames.empty());
    EXPECT_TRUE(std::all_of(sectionNames.begin(), sectionNames.end(),
                            [](const std::string& t) { return t.rfind("JL", 0) == 0; }));
    const std::size_t columnNames = texts(*drawn, kColumnLayer).size();

    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(texts(*plan, kBeamLayer).empty());
    EXPECT_EQ(texts(*plan, kColumnLayer).size(), columnNames);
}

TEST_F(DemoAnnotations, PlanDrawingOpenedOnlyWhenAnotherIsCurrent) {
    DrawPlan();
    for (const int current : {kPlanDrawingId, 0}) {
        zqmain::NoteCurrentDrawing(current);
        log_.Clear();
        log_.SetRecording(true);
        EXPECT_EQ(RunPluginCommand("DRAWFBGJBZ"), 0);
        log_.SetRecording(false);
        EXPECT_EQ(log_.CallsOf("OpenDrawing").size(), current == kPlanDrawingId ? 0U : 1U);
    }
    zqmain::ResetDrawings();
}

TEST_F(DemoAnnotations, ReopenedFromTheSavedFiles) {
    Annotate();
    EXPECT_EQ(folder_.Read("JZBZ_DAT.STA"), " 1\n 0.0\n 0.0\n");
    fs::remove("fbeam.gj");
    // The host's unload message saves the store after an annotation run (here the module is not
    // unloaded).
    ASSERT_EQ(CDIMVARS.IBZDONE, 1);
    EntryPoint(HOST_UNLOAD, nullptr);
    const std::string saved = folder_.Read("fbeam.gj");
    ASSERT_GE(saved.size(), 4U);
    EXPECT_EQ(saved.substr(0, 4), std::string("\x7d\x67\x32\x01", 4));
    annotation::StoreImage first;
    std::string error;
    ASSERT_EQ(annotation::ReadStoreImage(saved, first, error), annotation::StoreImageStatus::LOADED)
        << error;
    fs::rename("fbeam.gj", "first.gj");
    // With no leave since the annotation, the plan and the beam layout are not of the store's
    // run: the leave's mark names them for the next start. Taken away here, so that the start
    // below shows nothing.
    EXPECT_NE(folder_.Read("FBEAM_LEAVE.STA").find("owe Fbpf.T\n"), std::string::npos);
    fs::remove("FBEAM_LEAVE.STA");

    // Coming back: the source from "JZBZ_DAT.STA" (no dialog), the store from its file.
    CDIMVARS.IRESULTSRC = 0;
    ui::ScriptedDriver().ClearLog();
    fs::rename("first.gj", "fbeam.gj");
    EntryPoint(HOST_LOAD, nullptr);
    EntryPoint(HOST_MODULE_START, nullptr);
    host_.EndCommand();
    EXPECT_EQ(CDIMVARS.IRESULTSRC, 1);
    EXPECT_EQ(CDIMVARS.ISTATEFB, 1);
    EXPECT_TRUE(ui::ScriptedDriver().Log().empty());
    g_MainFbpf.SaveFile();
    annotation::StoreImage again;
    ASSERT_EQ(annotation::ReadStoreImage(folder_.Read("fbeam.gj"), again, error),
              annotation::StoreImageStatus::LOADED)
        << error;
    // The same collective and in-situ records (the name records of the start-up's numbering come
    // before those of the file, which are appended).
    const auto records = [](const annotation::StoreImage& image) {
        const std::string dump = annotation::DumpStoreImage(image);
        return dump.substr(0, dump.find("name records"));
    };
    EXPECT_EQ(records(again), records(first));
    EXPECT_NE(records(first).find("m_fRelElev 0.2"), std::string::npos);

    // Laid out afresh on the plan (its names and axes stay, the annotations are replaced) they
    // are drawn again as they were.
    CBZEDIT = annotation::LayoutRecord{};
    LABELBEAMTEXT(1);
    EXPECT_TRUE(golden::MatchesGolden(Dump(*host_.Current()), Golden()));
}

} // namespace
