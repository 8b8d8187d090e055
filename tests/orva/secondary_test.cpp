// The demo with a secondary beam (examples/secondary): a 400 x 800 beam at x = 3000 from axis A
// to axis D without columns at its joints. After "DRAWFBGJBZ", "FUJIAGUJIN" gives each of the
// beams on axes A to D mirrored additional stirrups (kind 9, an inner support) at x = 3000 and
// the secondary beam none (every beam it meets is higher); the groups compared with their
// golden dump, and the same after the command runs again, or after "DELALLFJGJ" and it.
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/crossings.h"
#include "annotation/plan/textboxes.h"
#include "design/beams/spans.h"
#include "design/results/records.h"
#include "detail/bars/bardetailing.h"
#include "detail/sheet/sheet.h"
#include "drawkit/dimvars.h"
#include "model/file/bridge.h"
#include "plugin/dispatcher.h"

#include "cadhost/export.h"
#include "demoplanhost.h"
#include "derivefixture.h"
#include "golden.h"
#include "resultsfixture.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "textboxes.h"
#include "ui/driver.h"

#include "annotation/store/mainfbpf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLow = 300000000, kHigh = 399999999;

class Secondary : public DemoPlanHost {
protected:
    void SetUp() override {
        DemoPlanHost::SetUp();
        UseEmptyDialogScript();
        std::ifstream in(Example() / "results-beamtable.json");
        fixtures::WriteResults(
            fixtures::DeriveFromDescription(nlohmann::json::parse(in), Example()), ".");
    }
    void TearDown() override {
        EntryPoint(HOST_UNLOAD, nullptr);
        CDIMVARS.IBZDONE = 0;
        g_MainFbpf.RemoveAll();
    }
    static fs::path Example() { return testpaths::SourceDir() / "examples/secondary"; }

    cadhost::CDrawing* Annotate() {
        std::ifstream in(Example() / "foundation.json");
        cadhost::CDrawing* plan = DrawPlan(nlohmann::json::parse(in));
        EXPECT_EQ(RunPluginCommand("DRAWFBGJBZ"), 0);
        EXPECT_EQ(plugin::LastPrepareStatus(), 0);
        EXPECT_EQ(RunPluginCommand("FUJIAGUJIN"), 0);
        host_.EndCommand();
        return plan;
    }

    // The additional stirrups: layer, code, kind, pen and points (lines) or text, point, size,
    // angle and alignment (callouts), sorted.
    static std::string Dump(const cadhost::CDrawing& d) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            const auto& a = d.Attr(e);
            if (e.IsErased() || a.tag < kLow || a.tag > kHigh)
                continue;
            const auto v = d.Values(e);
            std::string line = rt::StrCat(a.tag, " ", rt::GbkToUtf8(d.LayerName(a.layer)), " ",
                                          cadhost::EntityKindName(e.kind));
            if (cadhost::IsTextKind(e.kind)) {
                std::string text;
                for (const unsigned char c : d.Text(e))
                    text +=
                        c < 128 ? std::string(1, static_cast<char>(c)) : rt::StrCat("<", c, ">");
                rt::StrAppend(line, " \"", text, "\"");
                for (float x : v)
                    rt::StrAppend(line, " ", golden::Real(x, 1));
                rt::StrAppend(line, " ", e.i0, " ", e.i1);
            } else {
                rt::StrAppend(line, " pen ", a.lineType, " ", a.width, " ", a.colour);
                for (float x : v)
                    rt::StrAppend(line, " ", golden::Real(x, 1));
            }
            lines.push_back(std::move(line));
        }
        std::sort(lines.begin(), lines.end());
        std::string out;
        for (const std::string& line : lines)
            rt::StrAppend(out, line, "\n");
        return out;
    }
    static fs::path Golden() { return testpaths::SourceDir() / "tests/orva/golden/secondary.txt"; }
    // Calls f(entity, code, reals) for each entity of the drawing that is not erased.
    template <class F> static void ForEachLive(const cadhost::CDrawing& d, F f) {
        for (std::size_t i = 0; i < d.Size(); ++i) {
            const cadhost::Entity& e = d.At(i);
            if (!e.IsErased())
                f(e, d.Attr(e).tag, d.Values(e));
        }
    }
};

TEST_F(Secondary, MirroredStirrupsWhereTheSecondaryBeamFramesIn) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    // Which beams got a group, and of which kind; every mark lies about x = 3000.
    std::set<int> beams;
    std::map<int, std::multiset<float>> stirrups; // x of the stirrup lines by code
    int callouts = 0;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        const auto& a = plan->Attr(e);
        if (e.IsErased() || a.tag < kLow || a.tag > kHigh)
            continue;
        EXPECT_EQ(a.tag % 10, 9) << a.tag;
        beams.insert((a.tag - kLow) / 100000);
        if (cadhost::IsTextKind(e.kind))
            ++callouts;
        else if (a.width == 2)
            stirrups[a.tag].insert(std::round(plan->Values(e)[0]));
    }
    // Three lines on each side of x = 3000, each mirrored by one on the other side.
    for (const auto& [code, xs] : stirrups) {
        EXPECT_EQ(xs.size(), 6U) << code;
        for (const float x : xs)
            EXPECT_EQ(xs.count(6000.0F - x), 1U) << code << ": " << x;
    }
    // The beams on axes A, B, C and D: those of the elements from their first node to x = 3000.
    std::set<int> expected;
    for (int c = 1, n = GETHZCMPNTCOUNT(3); c <= n; ++c) {
        int r[5] = {};
        GETENTITYDATA(3, c, r);
        for (const auto& [i, j] : {std::pair{1, 19}, {5, 20}, {9, 21}, {13, 22}})
            if (r[1] == i && r[2] == j)
                expected.insert(NGETCFBNO(c));
    }
    EXPECT_EQ(expected.size(), 4U);
    EXPECT_EQ(beams, expected);
    EXPECT_EQ(callouts, 4);
    std::string error;
    for (const char* picture : {"secondary.png", "secondary.dxf"})
        EXPECT_TRUE(
            cadhost::ExportDrawing(host_, *plan, (testpaths::BinDir() / picture).string(), error))
            << error;
    const std::string first = Dump(*plan);
    EXPECT_TRUE(golden::MatchesGolden(first, Golden()));
    // Again: the same groups, not doubled.
    EXPECT_EQ(RunPluginCommand("FUJIAGUJIN"), 0);
    EXPECT_EQ(Dump(*plan), first);
    // The lines erased by "DELALLFJGJ" (the callouts stay) and drawn again: the same groups.
    EXPECT_EQ(RunPluginCommand("DELALLFJGJ"), 0);
    EXPECT_NE(Dump(*plan), first);
    EXPECT_EQ(RunPluginCommand("FUJIAGUJIN"), 0);
    EXPECT_EQ(Dump(*plan), first);
}

// Each beam's callout stands beside its crossing at x = 3000, its leader from its stirrups ending
// at the callout's point, and no line of the plan (a beam's face or flange, an axis, a column)
// runs across it: at the beams on axes B, C and D a slanting tick would carry it onto the
// flange of the beam on axis 1. No line of the stirrups or of the leader runs through a text of
// the plan: at axis B a tick square to the beam ran up through its support texts.
TEST_F(Secondary, CalloutsBesideTheCrossingClearOfThePlanLines) {
    const cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    constexpr int kPlanCodes = 100000000;
    std::vector<textboxes::Quad> planLines;
    std::map<int, std::vector<std::array<float, 4>>> leaders; // lines by stirrup code
    struct Callout {
        int code = 0;
        float x = 0.0F, y = 0.0F;
        textboxes::Quad box{};
    };
    std::vector<Callout> callouts;
    std::vector<textboxes::Quad> texts; // the plan's and its annotations'
    ForEachLive(*plan, [&](const cadhost::Entity& e, int tag, const auto& v) {
        if (e.kind == cadhost::EntityKind::LINE && tag < kPlanCodes)
            planLines.push_back(textboxes::BoxOf(*plan, e));
        if (e.kind == cadhost::EntityKind::LINE && tag >= kLow && tag <= kHigh)
            leaders[tag].push_back({v[0], v[1], v[2], v[3]});
        if (cadhost::IsTextKind(e.kind) && tag >= kLow && tag <= kHigh)
            callouts.push_back({tag, v[0], v[1], textboxes::BoxOf(*plan, e)});
        else if (cadhost::IsTextKind(e.kind))
            texts.push_back(textboxes::BoxOf(*plan, e));
    });
    // Whether the line runs through the text's box at more than 30 degrees to its baseline: the
    // box's corners lie on both sides of the line, and the line's run along itself overlaps the
    // box's, each by more than 1 mm.
    const auto across = [](const textboxes::Quad& text, const textboxes::Quad& line) {
        const double bx = text[2] - text[0], by = text[3] - text[1];
        const double lx = line[2] - line[0], ly = line[3] - line[1];
        const double blen = std::hypot(bx, by), llen = std::hypot(lx, ly);
        if (blen == 0.0 || llen == 0.0 || std::fabs(bx * ly - by * lx) <= 0.5 * blen * llen)
            return false;
        // The box's range and the line's along the line, overlapping.
        const auto overlap = [&](double nx, double ny) {
            double lo = HUGE_VAL, hi = -HUGE_VAL;
            for (std::size_t k = 0; k < 8; k += 2) {
                lo = std::min(lo, nx * text[k] + ny * text[k + 1]);
                hi = std::max(hi, nx * text[k] + ny * text[k + 1]);
            }
            const double a = nx * line[0] + ny * line[1], b = nx * line[2] + ny * line[3];
            return std::min(hi, std::max(a, b)) - std::max(lo, std::min(a, b));
        };
        double below = HUGE_VAL, above = -HUGE_VAL; // the corners off the line
        for (std::size_t k = 0; k < 8; k += 2) {
            const double d = (lx * (text[k + 1] - line[1]) - ly * (text[k] - line[0])) / llen;
            below = std::min(below, d);
            above = std::max(above, d);
        }
        return below < -1.0 && above > 1.0 && overlap(lx / llen, ly / llen) > 1.0;
    };
    for (const float axisY : {0.0F, 6600.0F, 13200.0F, 19800.0F}) {
        SCOPED_TRACE(testing::Message() << "the beam at y " << axisY);
        // Over or under the beam's own texts beside the crossing.
        const auto c = std::find_if(callouts.begin(), callouts.end(), [axisY](const Callout& k) {
            return std::fabs(k.y - axisY) < 2500.0F;
        });
        ASSERT_NE(c, callouts.end());
        EXPECT_LT(std::fabs(c->x - 3000.0F), 2500.0F) << c->x;
        const auto& own = leaders[c->code];
        EXPECT_TRUE(std::any_of(own.begin(), own.end(),
                                [&c](const std::array<float, 4>& l) {
                                    return std::hypot(l[2] - c->x, l[3] - c->y) < 1.0F;
                                }))
            << "no leader ends at " << c->x << " " << c->y;
        for (const textboxes::Quad& line : planLines)
            EXPECT_FALSE(across(c->box, line))
                << "callout at " << c->x << " " << c->y << " crossed by the line from " << line[0]
                << " " << line[1] << " to " << line[2] << " " << line[3];
        for (const auto& l : own) {
            const textboxes::Quad line{l[0], l[1], l[2], l[3], l[2], l[3], l[0], l[1]};
            for (const textboxes::Quad& text : texts) {
                EXPECT_FALSE(textboxes::Crosses(line, text))
                    << "the line from " << l[0] << " " << l[1] << " to " << l[2] << " " << l[3]
                    << " through the text at " << text[0] << " " << text[1];
            }
        }
    }
}

// A text's box from the host (corner 0 along to 1, up to 3) drawn in by `by` on every side, so
// that a line touching its edge does not count.
textboxes::Quad DrawnIn(const textboxes::Quad& q, double by) {
    const double l = std::hypot(q[2] - q[0], q[3] - q[1]), h = std::hypot(q[6] - q[0], q[7] - q[1]);
    if (l <= 2.0 * by || h <= 2.0 * by)
        return q;
    const double ux = (q[2] - q[0]) / l * by, uy = (q[3] - q[1]) / l * by;
    const double vx = (q[6] - q[0]) / h * by, vy = (q[7] - q[1]) / h * by;
    const double sx[4] = {1, -1, -1, 1}, sy[4] = {1, 1, -1, -1};
    textboxes::Quad out = q;
    for (std::size_t k = 0; k < 4; ++k) {
        out[2 * k] += sx[k] * ux + sy[k] * vx;
        out[2 * k + 1] += sx[k] * uy + sy[k] * vy;
    }
    return out;
}

// Every in-situ text stands clear of the plan's lines, as the host draws it and, a support text,
// at the length the layout measures: at the end of the first span on axis B the bottom bars
// "2Φ25+3Φ22", and at mid-span of the first span on axis A the top bars "4Φ18+1Φ16", are longer
// than the 1500 bay between the flanges of the beams on axes 1 and 1/1, and at mid-span of the
// second span the same top bars (on axis A) and bottom bars (on axis B) longer than its 1650 bay
// between the flanges of the beams on axes 1/1 and 2; every step out from the beam runs across a
// flange of the beams that close the bay, so they stand on the flange of their own beam instead.
TEST_F(Secondary, InSituTextsClearOfThePlanLines) {
    const cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    std::vector<annotation::Segment> lines;
    std::vector<const cadhost::Entity*> texts;
    ForEachLive(*plan, [&](const cadhost::Entity& e, int tag, const auto& v) {
        if (e.kind == cadhost::EntityKind::LINE && tag < annotation::kCollectiveBase)
            lines.push_back({v[0], v[1], v[2], v[3]});
        if (cadhost::IsTextKind(e.kind) && tag >= annotation::kInSituBase &&
            tag < annotation::kCalloutsFrom)
            texts.push_back(&e);
    });
    ASSERT_FALSE(texts.empty());
    for (const cadhost::Entity* t : texts) {
        const cadhost::Entity& e = *t;
        const auto v = plan->Values(e);
        const std::string text(plan->Text(e));
        const int tag = plan->Attr(e).tag;
        // The in-situ codes end in the text's kind: 5 and 6 the bars at a span's start and end.
        const bool support = tag % 10 == 5 || tag % 10 == 6;
        const annotation::TextBox measured =
            annotation::TextBoxOf(text, v[0], v[1], v[4], e.i0, e.i1, v[2], v[3]);
        const textboxes::Quad drawn = DrawnIn(textboxes::BoxOf(*plan, e), 1.0);
        for (const annotation::Segment& l : lines) {
            const std::string where =
                rt::StrCat(rt::GbkToUtf8(text), " (", tag, ") at ", v[0], " ", v[1],
                           " crossed by the line from ", l.x1, " ", l.y1, " to ", l.x2, " ", l.y2);
            EXPECT_FALSE(
                textboxes::Crosses({l.x1, l.y1, l.x2, l.y2, l.x2, l.y2, l.x1, l.y1}, drawn))
                << where << " as drawn";
            if (support) {
                EXPECT_FALSE(annotation::CrossesText(measured, l)) << where << " as measured";
            }
        }
    }
}

// The detail sheet of the beams on axis A and on the secondary axis 1/1 ("LMBREDRAW" at 1:50 and
// 1:20 on A0), after the additional stirrups of the plan: each crossing beam of an elevation
// stands at its own levels, its top and underside those of its section in the model measured
// from the drawn beam's underside (axis A, JL1 at -2.500: the secondary JL3, 800 from -2.100, from
// 400 to 1200; axis 1/1, JL3 at -2.100: JL1 at A and D from -400 to 800, JL2 at B and C, 1000
// from -2.300, from -200 to 800); and the elevation's zone of additional stirrups beside the
// secondary beam on axis A gives, at its spacing, the count the plan's callout there gives
// (2 x (800 / 200 + 1) = 10).
TEST_F(Secondary, DetailSheetCrossingBeamsAtTheirLevelsAndOneCountOfAdditionalStirrups) {
    cadhost::CDrawing* plan = Annotate();
    ASSERT_NE(plan, nullptr);
    // The plan's count and diameter at axis A (beam 1, inner support after span 1): "10", the
    // grade symbol, "14".
    int planCount = 0, planDia = 0;
    for (std::size_t i = 0; i < plan->Size(); ++i) {
        const cadhost::Entity& e = plan->At(i);
        if (!e.IsErased() && cadhost::IsTextKind(e.kind) &&
            plan->Attr(e).tag == annotation::StirrupCode(1, 1, 9)) {
            const std::string text(plan->Text(e));
            planCount = std::atoi(text.c_str());
            planDia = std::atoi(text.c_str() + text.find('\x82') + 1);
        }
    }
    ASSERT_EQ(planCount, 10);
    // The beam's stirrups are 8 mm in sets of four legs (A8@200(4)); the shear the crossing
    // transfers needs more. JL1 on axis A (q = 150 kPa x 1.8 m = 270 kN/m), spans of 3.0 m each
    // side of x = 3000: M 101.25 at axis 1, 202.5 at x = 3000, 684.45 at axis 2 (kN.m); the end
    // shears there 405 + 101.25 / 3 = 438.75 and 405 - 481.95 / 3 = 244.35, 683.1 kN transferred.
    // Half of it over the 5 positions of each side at 0.21 kN/mm²: 325.29 mm² a position; the
    // set's four legs supply 4 x (50.27 - 163 / 4) = 38.08 mm² beyond the least stirrup ratio
    // (1.63 cm² at 200); (325.29 - 38.08) / 2 legs = 143.6 mm² a leg: 14 mm (153.9).
    EXPECT_EQ(planDia, 14);

    host_.Input().Push(cadhost::InputEvent::Pick(1500.0F, 0.0F));
    host_.Input().Push(cadhost::InputEvent::Pick(3000.0F, 3300.0F));
    ui::ScriptedDriver().QueueDialog({2012, "ok", {{"1025", "50"}, {"1026", "20"}, {"1028", "0"}}});
    ui::ScriptedDriver().QueueFile("secondary-sheet.T");
    ASSERT_EQ(RunPluginCommand("LMBREDRAW"), 0);
    ASSERT_EQ(CFBSHEET.NSHEETBEAM, 2);
    const cadhost::CDrawing& sheet = *host_.Current();
    std::string error;
    cadhost::ExportOptions options;
    options.scale = 1.0;
    EXPECT_TRUE(cadhost::ExportDrawing(
        host_, sheet, (testpaths::BinDir() / "secondary-sheet.png").string(), error, options))
        << error;

    // The crossing beams' dashed outlines (pen layer 120) of each elevation (its coordinate
    // system: 1 axis A, 2 axis 1/1): the lines sorted along the elevation, a gap of more than
    // 1000 starting the next crossing beam; the x and y range of each.
    constexpr int kCrossingLayer = 120;
    std::map<std::uint32_t, std::vector<std::array<float, 4>>> lines; // x1 x2 y1 y2
    for (std::size_t i = 0; i < sheet.Size(); ++i) {
        const cadhost::Entity& e = sheet.At(i);
        if (e.IsErased() || e.kind != cadhost::EntityKind::LINE ||
            sheet.Attr(e).layer != kCrossingLayer)
            continue;
        const auto v = sheet.Values(e);
        lines[sheet.Attr(e).ucs].push_back({std::min(v[0], v[2]), std::max(v[0], v[2]),
                                            std::min(v[1], v[3]), std::max(v[1], v[3])});
    }
    std::map<std::uint32_t, std::vector<std::array<float, 4>>> crossings;
    for (auto& [ucs, all] : lines) {
        std::sort(all.begin(), all.end());
        for (const auto& l : all) {
            auto& list = crossings[ucs];
            if (list.empty() || l[0] > list.back()[1] + 1000.0F) {
                list.push_back(l);
                continue;
            }
            auto& c = list.back();
            c = {std::min(c[0], l[0]), std::max(c[1], l[1]), std::min(c[2], l[2]),
                 std::max(c[3], l[3])};
        }
    }
    ASSERT_EQ(crossings.size(), 2U);
    std::vector<std::vector<std::pair<float, float>>> levels;
    for (const auto& [ucs, list] : crossings) {
        levels.emplace_back();
        for (const auto& c : list)
            levels.back().emplace_back(c[2], c[3]);
    }
    using Range = std::pair<float, float>;
    EXPECT_EQ(levels[0], (std::vector<Range>{{400, 1200}}));
    EXPECT_EQ(levels[1], (std::vector<Range>{{-400, 800}, {-200, 800}, {-200, 800}, {-400, 800}}));

    // Axis A's zones beside the secondary beam's faces, and the spacing of their callouts.
    const std::uint32_t axisA = crossings.begin()->first;
    const float xl = crossings.begin()->second[0][0], xr = crossings.begin()->second[0][1];
    // The dimensions from the faces: the clear spans, and the zones lowest under the stubs.
    std::vector<std::pair<float, int>> fromFaces; // height, value
    int spacing = 0;
    for (std::size_t i = 0; i < sheet.Size(); ++i) {
        const cadhost::Entity& e = sheet.At(i);
        if (e.IsErased() || sheet.Attr(e).ucs != axisA)
            continue;
        const auto v = sheet.Values(e);
        const std::string text(sheet.Text(e));
        if (e.kind == cadhost::EntityKind::DIMENSION &&
            (std::fabs(std::min(v[0], v[2]) - xr) < 0.5F ||
             std::fabs(std::max(v[0], v[2]) - xl) < 0.5F) &&
            std::fabs(v[0] - v[2]) > 1.0F)
            fromFaces.emplace_back(v[1], std::atoi(text.c_str()));
        if (cadhost::IsTextKind(e.kind) && text.find('@') != std::string::npos &&
            v[0] > xl - 2000.0F && v[0] < xr + 2000.0F)
            spacing = std::atoi(text.c_str() + text.find('@') + 1);
    }
    ASSERT_FALSE(fromFaces.empty());
    const float lowest = std::min_element(fromFaces.begin(), fromFaces.end())->first;
    std::vector<int> zones;
    for (const auto& [y, value] : fromFaces)
        if (y == lowest)
            zones.push_back(value);
    ASSERT_EQ(zones, (std::vector<int>{800, 800}));
    ASSERT_EQ(spacing, 200);
    EXPECT_EQ(2 * (zones[0] / spacing + 1), planCount);
    // A zone is 16 paper mm at 1:50, too short for "Φ14@200" (7 characters of 2.33 mm) with its
    // circle: each side's callout stands beyond its zone's outer tick, clear of the crossing
    // beam's lines and of the other side's callout.
    std::vector<float> callouts; // their centres along the elevation
    for (std::size_t i = 0; i < sheet.Size(); ++i) {
        const cadhost::Entity& e = sheet.At(i);
        if (!e.IsErased() && sheet.Attr(e).ucs == axisA && cadhost::IsTextKind(e.kind) &&
            sheet.Text(e) == "\x82"
                             "14@200")
            callouts.push_back(sheet.Values(e)[0]);
    }
    std::sort(callouts.begin(), callouts.end());
    ASSERT_EQ(callouts.size(), 2U);
    EXPECT_LT(callouts[0], xl - 800.0F);
    EXPECT_GT(callouts[1], xr + 800.0F);

    // The rebar table schedules those additional stirrups as a row of their own, beside the
    // span's 26 ordinary stirrups of 8 mm round JL1's outline (500 x 1200 less the 40 mm cover:
    // 420 x 1120): the plan's diameter, closed round the bars those hold (their inside, 404 x
    // 1104), so 432 x 1132 over their own 14 mm, 2 x (432 + 1132) + 180 for the hooks of 14 mm =
    // 3308 long, the plan's 10 of them, 10 x 3.308 m x 1.209 kg/m (0.00617 x 14²) = 40.0, printed
    // 40 kg. The sheet's tables stand side by side, so a row's cells are read in order along its
    // height among the other table's.
    std::map<int, std::vector<std::pair<float, std::string>>> rows; // by height
    for (std::size_t i = 0; i < sheet.Size(); ++i) {
        const cadhost::Entity& e = sheet.At(i);
        if (!e.IsErased() && cadhost::IsTextKind(e.kind))
            rows[static_cast<int>(std::lround(sheet.Values(e)[1]))].emplace_back(
                sheet.Values(e)[0], std::string(sheet.Text(e)));
    }
    const auto rowsHolding = [&rows](const std::vector<std::string>& cells) {
        int found = 0;
        for (auto& [y, row] : rows) {
            std::sort(row.begin(), row.end());
            std::size_t k = 0;
            for (const auto& t : row)
                if (k < cells.size() && t.second == cells[k])
                    ++k;
            found += k == cells.size() ? 1 : 0;
        }
        return found;
    };
    const std::string d8 = "\x82"
                           "8"; // grade I, 8 mm
    const std::string additional = "\x82" + std::to_string(planDia);
    EXPECT_EQ(rowsHolding({"1132", "432", additional, "3308", std::to_string(planCount), "40"}), 1);
    EXPECT_EQ(rowsHolding({"1120", "420", d8, "3230", "26", "33"}), 1);
}

} // namespace

namespace {

// Generated models with crossings without a column (tests/support/modelgen.py): the model, its
// results derived under the generator's soil pressure, the plan annotated and the additional
// stirrups drawn.
class GeneratedCrossings : public DemoPlanHost {
protected:
    void SetUp() override {
        DemoPlanHost::SetUp();
        UseEmptyDialogScript();
    }
    void TearDown() override {
        EntryPoint(HOST_UNLOAD, nullptr);
        CDIMVARS.IBZDONE = 0;
        g_MainFbpf.RemoveAll();
    }
    nlohmann::json Annotate(const std::string& name) {
        const std::string cmd = "python3 " +
                                (testpaths::SourceDir() / "tests/support/modelgen.py").string() +
                                " " + name + " model.json > pressure.txt";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in("model.json"), pressure("pressure.txt");
        nlohmann::json model = nlohmann::json::parse(in);
        std::string word;
        float kpa = 0.0F;
        pressure >> word >> kpa;
        DrawPlan(model);
        const nlohmann::json derive = {{"derive",
                                        {{"model", (fs::current_path() / "model.json").string()},
                                         {"pressure", kpa},
                                         {"beamTable", true}}}};
        fixtures::WriteResults(fixtures::DeriveFromDescription(derive, "."), ".");
        EXPECT_EQ(RunPluginCommand("DRAWFBGJBZ"), 0);
        EXPECT_EQ(RunPluginCommand("FUJIAGUJIN"), 0);
        host_.EndCommand();
        return model;
    }
};

// The plan's callouts and the sheet's additional stirrups, each as diameter -> count: on the
// plan a callout's count over all its sides; on the sheet the pieces the rebar tables schedule.
using StirrupCountsByDia = std::map<int, int>;

StirrupCountsByDia PlanCallouts(const cadhost::CDrawing& plan) {
    StirrupCountsByDia out;
    for (std::size_t i = 0; i < plan.Size(); ++i) {
        const cadhost::Entity& e = plan.At(i);
        const int tag = plan.Attr(e).tag;
        const std::string text(plan.Text(e));
        const std::size_t grade = text.find_first_of("\x82\x83\x84");
        if (!e.IsErased() && cadhost::IsTextKind(e.kind) && tag >= kLow && tag <= kHigh &&
            tag % 10 >= 7 && grade != std::string::npos)
            out[std::atoi(text.c_str() + grade + 1)] += std::atoi(text.c_str());
    }
    return out;
}

StirrupCountsByDia SheetAdditional() {
    StirrupCountsByDia out;
    for (int k = 1; k <= CFBSHEET.NLPMENTRY; ++k) {
        const int count = detail::Bar(k, detail::kAdditionalStirrups, 4);
        if (count > 0)
            out[std::abs(detail::Bar(k, detail::kAdditionalStirrups, 1))] += count;
    }
    return out;
}

// One count at every crossing without a column, on the plan and on the sheet of the beams it
// draws them on: the 3 x 4 model without the column at A/4 (beam A runs on over axis 4's beam
// into its overhang: nothing beside the overhang in A, axis 4's beam its own group at its end)
// and with a secondary beam framing into the beams on axes A to E.
TEST_F(GeneratedCrossings, PlanAndSheetGiveOneCount) {
    struct Case {
        const char* model;
        std::vector<std::string> beams; // the axes whose beams the sheet draws
    };
    for (const Case& c :
         {Case{"m3x4-noA4", {"A", "4"}}, Case{"m3x4-secondary", {"A", "B", "C", "D", "E"}}}) {
        SCOPED_TRACE(c.model);
        TearDown();
        SetUp();
        const nlohmann::json model = Annotate(c.model);
        const StirrupCountsByDia plan = PlanCallouts(*host_.FindDrawing(kPlanDrawingId));
        ASSERT_FALSE(plan.empty());
        for (const auto& axis : model["axes"]) {
            if (std::find(c.beams.begin(), c.beams.end(), axis["name"]) == c.beams.end())
                continue;
            const auto& a = model["nodes"][axis["nodes"][0].get<int>() - 1];
            const auto& b = model["nodes"][axis["nodes"][1].get<int>() - 1];
            host_.Input().Push(
                cadhost::InputEvent::Pick((a[0].get<float>() + b[0].get<float>()) / 2,
                                          (a[1].get<float>() + b[1].get<float>()) / 2));
        }
        ui::ScriptedDriver().QueueDialog(
            {2012, "ok", {{"1025", "50"}, {"1026", "20"}, {"1028", "0"}}});
        ui::ScriptedDriver().QueueFile("sheet.T");
        ASSERT_EQ(RunPluginCommand("LMBREDRAW"), 0);
        ASSERT_EQ(CFBSHEET.NSHEETBEAM, static_cast<int>(c.beams.size()));
        EXPECT_EQ(SheetAdditional(), plan);
    }
}

} // namespace
