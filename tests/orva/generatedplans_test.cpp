// The annotated plans of generated models (tests/support/modelgen.py) that showed a fault of the
// plan's layout, run through orva as a user runs them: the model, its results derived under the
// generator's soil pressure, start-up, "DRAWFBGJBZ", the crack widths drawn while the plan is
// open, then "012" and "09" copying them onto the reopened plan, which is saved; its texts are read
// back as the host lays them out.
#include "demorun.h"
#include "rt/strcat.h"
#include "rt/text.h"
#include "tempfolder.h"
#include "testpaths.h"
#include "textclashes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// orva's status on the plan session of the model (modelgen's arguments) in `dir`. With `home`,
// once the plan is saved the crack widths are drawn again with another drawing current, which
// leaves every width at its own place beside its beam, into the saved "BEAMCRACK.t".
int RunPlanSession(const std::string& model, const fs::path& dir, bool home = false) {
    const std::string gen = "python3 " +
                            (testpaths::SourceDir() / "tests/support/modelgen.py").string() + " " +
                            model + " > " + (dir / "pressure.txt").string();
    EXPECT_EQ(std::system(gen.c_str()), 0) << gen;
    std::ifstream pressure(dir / "pressure.txt");
    std::string word, kpa;
    pressure >> word >> kpa;
    const std::string description = (dir / "model.json").string();
    demorun::RunFixture("model " + description + " " + dir.string());
    demorun::RunFixture("results --derive " + description + " --pressure " + kpa +
                        " --beam-table " + dir.string());
    // generated-check's own plan session, the plan saved once "09" has copied the widths onto it.
    const std::string script =
        "PYTHONIOENCODING=utf-8 python3 -c \"import runpy, sys; s = runpy.run_path(sys.argv[1], "
        "run_name='script')['PLAN_SCRIPT']; print(s.replace('command 09\\n', "
        "'command 09\\nsave current\\n" +
        (home ? std::string("open 77 home.T\\nmenu IDM_CRACK 1\\nsave current\\n") : "") +
        "'), end='')\" " + (testpaths::SourceDir() / "tools/generated-check.py").string() + " > " +
        (dir / "plan.orva").string();
    EXPECT_EQ(std::system(script.c_str()), 0) << script;
    const std::string cmd = "timeout 300 " + (testpaths::BinDir() / "orva").string() +
                            " --workdir " + dir.string() + " " + (dir / "plan.orva").string() +
                            " > " + (dir / "out").string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The plan session of the generated model of the seed, in `dir`: whether orva ended with status
// 0 (its output told where not).
testing::AssertionResult PlanOfSeed(const char* seed, const fs::path& dir) {
    const std::string args = std::string(seed) + " " + (dir / "model.json").string();
    if (RunPlanSession(args, dir) == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << demorun::Slurp(dir / "out");
}

// A saved plan's column names (layer 32), in-situ texts (group codes 200000000 to 299999999),
// collective rows (100000000 to 199999999) and the lines of its axes, columns and foundation
// beams (layers 6, 31 and 111).
struct PlanParts {
    std::vector<std::pair<std::string, textboxes::Quad>> names, inSitu, collective;
    std::vector<textboxes::Quad> lines, axes; // axes: the lines of layer 6 alone
    // The collective annotations' leaders, each with its entity code (the beam's block base + 1).
    std::vector<std::pair<int, textboxes::Quad>> leaders;
    std::vector<int> collectiveCodes;           // the entity code of each row in `collective`
    std::vector<textboxes::Quad> numbers;       // the dimensions' numbers
    std::vector<textboxes::Quad> chains;        // the dimensions' lines, extension lines, ticks
    std::vector<std::array<double, 3>> circles; // centre and radius: the axis bubbles
    std::string error;
};

PlanParts ReadPlanParts(const fs::path& file) {
    PlanParts out;
    cadhost::CDrawing drawing;
    if (!cadhost::ReadDrawingFile(file.string(), drawing, nullptr, out.error))
        return out;
    constexpr int kNameLayer = 32, kCollectiveFrom = 100000000, kInSituFrom = 200000000,
                  kInSituTo = 300000000;
    for (std::size_t i = 0; i < drawing.Size(); ++i) {
        const cadhost::Entity& e = drawing.At(i);
        const cadhost::EntityAttr& a = drawing.Attr(e);
        if (e.IsErased())
            continue;
        if (e.kind == cadhost::EntityKind::DIMENSION)
            out.numbers.push_back(textboxes::BoxOf(drawing, e)); // its text is drawn last
        if (e.kind == cadhost::EntityKind::CIRCLE && drawing.Values(e).size() >= 3)
            out.circles.push_back(
                {drawing.Values(e)[0], drawing.Values(e)[1], drawing.Values(e)[2]});
        if (!cadhost::IsTextKind(e.kind)) {
            if (e.kind == cadhost::EntityKind::DIMENSION)
                for (const textboxes::Quad& l : textboxes::LinesOf(drawing, e))
                    out.chains.push_back(l);
            if (a.tag > kCollectiveFrom && a.tag < kInSituFrom && a.tag % 100 == 1)
                for (const textboxes::Quad& l : textboxes::LinesOf(drawing, e))
                    out.leaders.emplace_back(a.tag, l);
            if (a.layer == 6 || a.layer == 31 || a.layer == 111)
                for (const textboxes::Quad& l : textboxes::LinesOf(drawing, e)) {
                    out.lines.push_back(l);
                    if (a.layer == 6)
                        out.axes.push_back(l);
                }
            continue;
        }
        auto text = std::pair{rt::GbkToUtf8(drawing.Text(e)), textboxes::BoxOf(drawing, e)};
        if (a.layer == kNameLayer)
            out.names.push_back(std::move(text));
        else if (a.tag >= kInSituFrom && a.tag < kInSituTo)
            out.inSitu.push_back(std::move(text));
        else if (a.tag >= kCollectiveFrom && a.tag < kInSituFrom) {
            out.collective.push_back(std::move(text));
            out.collectiveCodes.push_back(a.tag);
        }
    }
    if (out.names.empty() || out.inSitu.empty() || out.lines.empty())
        out.error = "no names, in-situ texts or lines";
    return out;
}

// What keeps a column name of a saved plan from being read: an in-situ text over it by more than
// a hair, or a line of an axis, a column or a foundation beam running into it.
std::vector<std::string> NamesHidden(const fs::path& file) {
    const PlanParts plan = ReadPlanParts(file);
    if (!plan.error.empty())
        return {plan.error};
    std::vector<std::string> out;
    for (const auto& [name, box] : plan.names) {
        const std::string at = rt::StrCat(" at ", box[0], " ", box[1]);
        for (const auto& [text, other] : plan.inSitu)
            if (textboxes::Penetration(box, other) > 3.0)
                out.push_back(rt::StrCat(name, " under ", text, at));
        for (const textboxes::Quad& l : plan.lines)
            if (textboxes::Crosses(l, box))
                out.push_back(rt::StrCat(name, " crossed by a line", at));
    }
    return out;
}

// The box drawn in by a twentieth of its height on every side: a line that only touches the text
// does not cross it.
textboxes::Quad Shrunk(textboxes::Quad q) {
    const double ux = q[2] - q[0], uy = q[3] - q[1], vx = q[6] - q[0], vy = q[7] - q[1];
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy), d = 0.05 * lv;
    const double au = d / lu, av = d / lv;
    const double su[4] = {1, -1, -1, 1}, sv[4] = {1, 1, -1, -1};
    for (std::size_t k = 0; k < 4; ++k) {
        q[2 * k] += su[k] * au * ux + sv[k] * av * vx;
        q[2 * k + 1] += su[k] * au * uy + sv[k] * av * vy;
    }
    return q;
}

// The in-situ texts of a saved plan over one another or over a column name by more than a hair.
std::vector<std::string> InSituTextsOver(const fs::path& file) {
    const PlanParts plan = ReadPlanParts(file);
    if (!plan.error.empty())
        return {plan.error};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < plan.inSitu.size(); ++i) {
        const auto& [text, box] = plan.inSitu[i];
        const std::string at = rt::StrCat(" at ", box[0], " ", box[1]);
        for (std::size_t j = i + 1; j < plan.inSitu.size(); ++j)
            if (textboxes::Penetration(box, plan.inSitu[j].second) > 3.0)
                out.push_back(rt::StrCat(text, " over ", plan.inSitu[j].first, at));
        for (const auto& [name, other] : plan.names)
            if (textboxes::Penetration(box, other) > 3.0)
                out.push_back(rt::StrCat(text, " over ", name, at));
    }
    return out;
}

// The middle of a text's box, from 30 % to 70 % of its height.
textboxes::Quad MiddleBand(const textboxes::Quad& q) {
    const double vx = q[6] - q[0], vy = q[7] - q[1];
    textboxes::Quad band = q;
    for (std::size_t k = 0; k < 4; ++k) {
        const double f = k < 2 ? 0.3 : -0.3; // the baseline's corners up, the top's down
        band[2 * k] += f * vx;
        band[2 * k + 1] += f * vy;
    }
    return band;
}

// The sine of the angle between a line and a text's baseline (their boxes' first edges).
double Sine(const textboxes::Quad& a, const textboxes::Quad& b) {
    const double ax = a[2] - a[0], ay = a[3] - a[1], bx = b[2] - b[0], by = b[3] - b[1];
    return std::abs(ax * by - ay * bx) / (std::hypot(ax, ay) * std::hypot(bx, by));
}

// The in-situ texts of a saved plan that a line of an axis, a column or a foundation beam runs
// across at more than 30 degrees to the text, through its box drawn in, where a stroke lying
// along it is lost; or strikes out along it, through the middle of its box for a quarter of its
// length or more.
std::vector<std::string> InSituTextsCrossed(const fs::path& file) {
    const PlanParts plan = ReadPlanParts(file);
    if (!plan.error.empty())
        return {plan.error};
    std::vector<std::string> out;
    for (const auto& [text, box] : plan.inSitu) {
        const double length = std::hypot(box[2] - box[0], box[3] - box[1]);
        for (const textboxes::Quad& l : plan.lines) {
            const std::string at = rt::StrCat(" at ", box[0], " ", box[1]);
            if (Sine(l, box) > 0.5 && textboxes::Crosses(l, Shrunk(box)))
                out.push_back(rt::StrCat(text, " crossed", at));
            else if (Sine(l, box) <= 0.5 &&
                     textboxes::InsideLength(l, MiddleBand(box)) >= 0.25 * length)
                out.push_back(rt::StrCat(text, " struck out", at));
        }
    }
    return out;
}

// The collective rows of a saved plan that a line of an axis, a column or a foundation beam
// (with `axesOnly`, of an axis at more than 30 degrees to the row) runs into, through the row's
// box drawn in.
std::vector<std::string> CollectiveRowsCrossed(const fs::path& file, bool axesOnly = false) {
    const PlanParts plan = ReadPlanParts(file);
    if (!plan.error.empty())
        return {plan.error};
    std::vector<std::string> out;
    for (const auto& [text, box] : plan.collective)
        for (const textboxes::Quad& l : axesOnly ? plan.axes : plan.lines)
            if ((!axesOnly || Sine(l, box) > 0.5) && textboxes::Crosses(l, Shrunk(box)))
                out.push_back(rt::StrCat(text, " crossed at ", box[0], " ", box[1]));
    return out;
}

// Where a short span's bottom bars under the beam fill the bay beside it up to the corner where
// the plan wrote the column's name, the name moves to another corner beside its column, or
// farther out in one where none is clear at its distance; and in the bays that wide flanges
// narrow, where the column's name and the in-situ texts of both beams fill the near side, a crack
// width finds its clear place farther off its line than five text heights. On the models that
// showed these, no text over another on the plan with the widths copied in (or, on a model
// whose bays hold texts longer than the room left, no name hidden).
TEST(GeneratedPlans, NamesAndCrackWidthsClearOfTheInSituTexts) {
    struct Model {
        const char* seed;
        const char* options; // modelgen's options after the file
        bool everyText;      // no text over another as well as no name hidden
    };
    const Model models[] = {{"1", " --max-bays 2", true}, {"4", "", true}, {"59", "", false}};
    for (const Model& m : models) {
        SCOPED_TRACE(m.seed);
        const TempFolder dir;
        const std::string args =
            std::string(m.seed) + " " + (dir.Path() / "model.json").string() + m.options;
        ASSERT_EQ(RunPlanSession(args, dir.Path()), 0) << demorun::Slurp(dir.Path() / "out");
        const fs::path plan = dir.Path() / "Fbpf.T";
        EXPECT_EQ(NamesHidden(plan), std::vector<std::string>{});
        if (m.everyText) {
            EXPECT_EQ(textclashes::TextsOverTexts(plan), std::vector<std::string>{});
        }
    }
}

// Bars longer than the bay beside their span, where every place along and off the beam runs
// across the flange of a beam closing the bay: seed 32's bottom bars under a vertical beam,
// seed 53's top bars over the horizontal beams of its 2.4 m bays, and seed 55's top bars over a
// vertical beam at mid-span, where a horizontal beam frames into it, which fit only farther along
// the span. Moved along alone and drawn narrower, they fit between the flanges: no line of an
// axis, a column or a beam across an in-situ text.
// On seed 37 the top bars over a vertical beam, whose rows no step of the rows together clears,
// stood over the support texts of the horizontal beams beside it; moved alone along the beam they
// stand clear: no text over another on the plan with the widths copied in.
// On seeds 46, 66 and 70 the bottom bars under vertical beams at mid-span, in bays that the
// column's name and the horizontal beams' bars had filled, were struck out by the web's face of
// their own beam, run across the beams closing the bay, or stood over another beam's bars: where
// no place is clear, the names give way, and bars in a bay just longer than they are slide along
// it by half pitches, so that they stand clear in the bay.
// On seeds 48, 83 and 85 the bottom bars of a vertical cantilever shorter than the text, whose
// root the horizontal beam's flange covers, ran across that beam and its axis wherever they stood
// beside it, or over another beam's bars; they stand past the cantilever's tip along its line.
// On seed 141 the rows over such a cantilever ran across the beam at its root: they stand past
// its tip too.
// On seeds 62 and 75 the bottom bars of a vertical beam, stepped out across a bay its column's
// name and the horizontal beams' bars filled, stood on the next beam's flange edge, which struck
// them out lengthwise; a line along a text weighs as one across it, and they stand on their own
// flange.
// On seeds 37 and 110 the rows over a vertical beam, in a span shorter than them even drawn
// narrower between the flanges of the beams across, with no run clear on their own flange at
// their place, ran across a beam across and its axis: slid along on the flange they stand within
// the span between the webs.
TEST(GeneratedPlans, BarsLongerThanTheirBayClearOfTheBeamsLines) {
    struct Model {
        const char* seed;
        bool crossed;   // no in-situ text crossed or struck out by a line, none over another or
                        // over a column name
        bool everyText; // no text over another on the plan with the widths copied in
    };
    const Model models[] = {{"32", true, false},  {"53", true, false}, {"55", true, false},
                            {"37", true, true},   {"46", true, false}, {"66", true, false},
                            {"70", true, false},  {"48", true, false}, {"83", true, false},
                            {"85", true, false},  {"62", true, false}, {"75", true, false},
                            {"110", true, false}, {"141", true, false}};
    for (const Model& m : models) {
        SCOPED_TRACE(m.seed);
        const TempFolder dir;
        const std::string args = std::string(m.seed) + " " + (dir.Path() / "model.json").string();
        ASSERT_EQ(RunPlanSession(args, dir.Path()), 0) << demorun::Slurp(dir.Path() / "out");
        const fs::path plan = dir.Path() / "Fbpf.T";
        if (m.crossed) {
            EXPECT_EQ(InSituTextsCrossed(plan), std::vector<std::string>{});
            EXPECT_EQ(InSituTextsOver(plan), std::vector<std::string>{});
        }
        if (m.everyText) {
            EXPECT_EQ(textclashes::TextsOverTexts(plan), std::vector<std::string>{});
        }
    }
}

// Bars under a beam in a bay that the bars of the beams laid out before it fill, with no clear
// place of their own even drawn narrower: on seed 57 the bottom bars of a vertical beam's 2.1 m
// span stood across the horizontal beam at the span's end and its axis, the bay beside them held
// by that beam's support bars; on seed 63 a vertical beam's support bars ran across the flange of
// the beam closing the bay; on seed 98 a support's bars stood over another beam's. On seed 81
// the rows over a vertical beam at mid-span, where a horizontal beam crosses it, found no clear
// place along it (the column's name filled the bay beside the crossing), and on seed 145 a row
// stood over a horizontal beam's support bars. The bars laid out before and the names give way
// where they have another clear place of their own, and the later texts take the place: no
// in-situ text crossed, none over another or over a column's name.
TEST(GeneratedPlans, BarsLaidOutBeforeGiveWayInACrowdedBay) {
    for (const char* seed : {"57", "63", "98", "81", "145"}) {
        SCOPED_TRACE(seed);
        const TempFolder dir;
        const std::string args = std::string(seed) + " " + (dir.Path() / "model.json").string();
        ASSERT_EQ(RunPlanSession(args, dir.Path()), 0) << demorun::Slurp(dir.Path() / "out");
        const fs::path plan = dir.Path() / "Fbpf.T";
        EXPECT_EQ(InSituTextsCrossed(plan), std::vector<std::string>{});
        EXPECT_EQ(InSituTextsOver(plan), std::vector<std::string>{});
        EXPECT_EQ(NamesHidden(plan), std::vector<std::string>{});
    }
}

// The in-situ texts of a saved plan whose boxes lie wholly within x0..x1, y0..y1.
std::vector<std::string> InSituTextsWithin(const fs::path& file, double x0, double y0, double x1,
                                           double y1) {
    const PlanParts plan = ReadPlanParts(file);
    if (!plan.error.empty())
        return {plan.error};
    std::vector<std::string> out;
    for (const auto& [text, box] : plan.inSitu) {
        bool inside = true;
        for (std::size_t k = 0; k < 4; ++k)
            inside = inside && box[2 * k] >= x0 && box[2 * k] <= x1 && box[2 * k + 1] >= y0 &&
                     box[2 * k + 1] <= y1;
        if (inside)
            out.push_back(text);
    }
    return out;
}

// Bays of 2.4 m each way whose 1.2 m flanges leave cells of 1.2 m, between bays three or four
// times as wide: the bottom bars of a vertical beam's span there and the horizontal beams' bars
// each need the cell's length, drawn as narrow as they go. On seeds 299, 390, 422, 516, 609, 799
// and 918 the vertical beam's bars, with no clear place on their side even with the bars laid out
// before and the names giving way, ran across the horizontal beam at the span's end and its axis.
// They stand on the beam's other side, off it the other way, in the wide bay: no in-situ text
// crossed, none over another or over a name; on seed 918 the bars of the span between y = 33.3 m
// and 35.7 m of the beam on x = 30.6 m (its flanges 600 either side) stand along the span against
// its left flange edge, one text height wide.
TEST(GeneratedPlans, BarsWithNoPlaceBesideTheirSpanStandOnTheBeamsOtherSide) {
    for (const char* seed : {"299", "516", "799", "918"}) {
        SCOPED_TRACE(seed);
        const TempFolder dir;
        ASSERT_TRUE(PlanOfSeed(seed, dir.Path()));
        const fs::path plan = dir.Path() / "Fbpf.T";
        EXPECT_EQ(InSituTextsCrossed(plan), std::vector<std::string>{});
        EXPECT_EQ(InSituTextsOver(plan), std::vector<std::string>{});
        EXPECT_EQ(NamesHidden(plan), std::vector<std::string>{});
        if (std::string(seed) == "918") {
            EXPECT_EQ(InSituTextsWithin(plan, 29600.0, 33900.0, 30000.0, 35100.0),
                      std::vector<std::string>{"2C22+4C20"});
        }
    }
}

// The crack widths of a saved plan (layer 9, copied in by "09") that another text covers by more
// than a hair, or that a line of an axis, a column or a foundation beam runs through (the box
// drawn in), where a checker reads neither; without `planTexts`, only another width counts as
// covering one.
std::vector<std::string> WidthsHidden(const fs::path& file, bool planTexts = true) {
    cadhost::CDrawing drawing;
    std::string error;
    if (!cadhost::ReadDrawingFile(file.string(), drawing, nullptr, error))
        return {error};
    constexpr int kWidthLayer = 9;
    std::vector<std::pair<std::string, textboxes::Quad>> widths, others;
    std::vector<textboxes::Quad> lines;
    for (std::size_t i = 0; i < drawing.Size(); ++i) {
        const cadhost::Entity& e = drawing.At(i);
        const int layer = drawing.Attr(e).layer;
        if (e.IsErased())
            continue;
        if (!cadhost::IsTextKind(e.kind)) {
            if (layer == 6 || layer == 31 || layer == 111)
                for (const textboxes::Quad& l : textboxes::LinesOf(drawing, e))
                    lines.push_back(l);
        } else if (!drawing.Text(e).empty()) {
            (layer == kWidthLayer ? widths : others)
                .emplace_back(rt::GbkToUtf8(drawing.Text(e)), textboxes::BoxOf(drawing, e));
        }
    }
    if (widths.empty() || lines.empty())
        return {"no widths or lines"};
    if (!planTexts)
        others.clear();
    std::vector<std::string> out;
    for (std::size_t a = 0; a < widths.size(); ++a) {
        const auto& [width, box] = widths[a];
        const std::string at = rt::StrCat(" at ", box[0], " ", box[1]);
        for (std::size_t b = 0; b < others.size() + widths.size(); ++b) {
            const auto& other = b < others.size() ? others[b] : widths[b - others.size()];
            if (b != others.size() + a && textboxes::Penetration(box, other.second) > 3.0)
                out.push_back(rt::StrCat(width, " over ", other.first, at));
        }
        for (const textboxes::Quad& l : lines)
            if (textboxes::Crosses(l, Shrunk(box)))
                out.push_back(rt::StrCat(width, " crossed by a line", at));
    }
    return out;
}

// The texts (in drawing order) and the lines of a drawing's layer 9, the crack widths' layer.
struct WidthLayer {
    std::vector<std::pair<std::string, textboxes::Quad>> texts;
    std::vector<textboxes::Quad> lines;
};

WidthLayer ReadWidthLayer(const fs::path& file, std::string& error) {
    WidthLayer out;
    cadhost::CDrawing drawing;
    if (!cadhost::ReadDrawingFile(file.string(), drawing, nullptr, error))
        return out;
    for (std::size_t i = 0; i < drawing.Size(); ++i) {
        const cadhost::Entity& e = drawing.At(i);
        if (e.IsErased() || drawing.Attr(e).layer != 9)
            continue;
        if (!cadhost::IsTextKind(e.kind))
            for (const textboxes::Quad& l : textboxes::LinesOf(drawing, e))
                out.lines.push_back(l);
        else if (!drawing.Text(e).empty())
            out.texts.emplace_back(rt::GbkToUtf8(drawing.Text(e)), textboxes::BoxOf(drawing, e));
    }
    return out;
}

// The crack widths of the saved plan that stand as near another beam's line parallel to them as
// their own beam's, or nearer, where a reader takes them for that beam's. A width's own beam is
// the element line nearest to it on the widths' drawing made with no plan open ("home"), where
// each stands at its first place beside its own beam; the plan's widths come in the same order.
// Also those that stand farther than seven text heights (2100) from their own beam's line with
// no leader ending at them (a line of layer 9 the home drawing has not, within a fifth of the
// text's height of its box): alone in the middle of a bay, they read as no beam's.
std::vector<std::string> WidthsNearerOtherBeams(const fs::path& plan, const fs::path& home) {
    std::string error;
    const WidthLayer own = ReadWidthLayer(home, error), placed = ReadWidthLayer(plan, error);
    if (!error.empty())
        return {error};
    if (own.texts.empty() || own.lines.empty() || own.texts.size() != placed.texts.size())
        return {rt::StrCat(own.texts.size(), " widths at home, ", placed.texts.size(), " placed")};
    const auto centre = [](const textboxes::Quad& q) {
        return std::array<double, 2>{(q[0] + q[2] + q[4] + q[6]) / 4,
                                     (q[1] + q[3] + q[5] + q[7]) / 4};
    };
    // The distance of c from line l, as a segment or (`whole`) as the whole line through it.
    const auto distance = [](const std::array<double, 2>& c, const textboxes::Quad& l, bool whole) {
        const double dx = l[2] - l[0], dy = l[3] - l[1], len2 = dx * dx + dy * dy;
        double t = ((c[0] - l[0]) * dx + (c[1] - l[1]) * dy) / len2;
        if (!whole)
            t = std::clamp(t, 0.0, 1.0);
        return std::hypot(c[0] - l[0] - t * dx, c[1] - l[1] - t * dy);
    };
    // Whether a leader of the plan's (a line the home drawing has not) ends at the box.
    const auto led = [&](const textboxes::Quad& q) {
        const double reach = 0.2 * std::hypot(q[6] - q[0], q[7] - q[1]);
        return std::any_of(placed.lines.begin(), placed.lines.end(), [&](const auto& l) {
            for (std::size_t k = 0; k < 4; ++k) {
                const textboxes::Quad edge{q[2 * k], q[2 * k + 1], q[(2 * k + 2) % 8],
                                           q[(2 * k + 3) % 8]};
                if (distance({l[0], l[1]}, edge, false) <= reach ||
                    distance({l[2], l[3]}, edge, false) <= reach)
                    return std::none_of(own.lines.begin(), own.lines.end(), [&](const auto& b) {
                        return std::hypot(l[0] - b[0], l[1] - b[1]) < 1.0 &&
                               std::hypot(l[2] - b[2], l[3] - b[3]) < 1.0;
                    });
            }
            return false;
        });
    };
    std::vector<std::string> out;
    for (std::size_t i = 0; i < placed.texts.size(); ++i) {
        const auto& [text, box] = placed.texts[i];
        if (text != own.texts[i].first)
            return {rt::StrCat(text, " placed where ", own.texts[i].first, " stands at home")};
        const double ux = box[2] - box[0], uy = box[3] - box[1];
        std::vector<textboxes::Quad> parallel;
        for (const textboxes::Quad& l : own.lines) {
            const double dx = l[2] - l[0], dy = l[3] - l[1];
            if (std::fabs(dx * uy - dy * ux) <= 0.02 * std::hypot(dx, dy) * std::hypot(ux, uy))
                parallel.push_back(l);
        }
        const auto c = centre(own.texts[i].second), p = centre(box);
        const auto nearest =
            std::min_element(parallel.begin(), parallel.end(), [&](const auto& a, const auto& b) {
                return distance(c, a, false) < distance(c, b, false);
            });
        if (nearest == parallel.end())
            return {rt::StrCat(text, " beside no beam")};
        const double mine = distance(p, *nearest, true);
        if (mine > 2100.0 && !led(box))
            out.push_back(rt::StrCat(text, " at ", p[0], " ", p[1], " ", mine, " off its beam"));
        for (const textboxes::Quad& l : parallel)
            if (distance({l[0], l[1]}, *nearest, true) >= 1.0 && distance(p, l, false) <= mine) {
                out.push_back(rt::StrCat(text, " at ", p[0], " ", p[1], " nearer the beam from ",
                                         l[0], " ", l[1]));
                break;
            }
    }
    return out;
}

// The leaders of the saved plan's crack widths (the lines of layer 9 that the widths' drawing
// made with no plan open, "home", has not) that run across a beam line of that drawing, more
// than a millimetre past it on both sides: a leader across a beam reads as pointing at it.
std::vector<std::string> WidthLeadersAcrossBeams(const fs::path& plan, const fs::path& home) {
    std::string error;
    const WidthLayer own = ReadWidthLayer(home, error), placed = ReadWidthLayer(plan, error);
    if (!error.empty())
        return {error};
    // The signed distance of (x, y) from the line through l's ends.
    const auto side = [](const textboxes::Quad& l, double x, double y) {
        const double dx = l[2] - l[0], dy = l[3] - l[1];
        return (dx * (y - l[1]) - dy * (x - l[0])) / std::hypot(dx, dy);
    };
    const auto apart = [&](const textboxes::Quad& l, const textboxes::Quad& m) {
        const double a = side(l, m[0], m[1]), b = side(l, m[2], m[3]);
        return (a > 1.0 && b < -1.0) || (a < -1.0 && b > 1.0);
    };
    const auto same = [](const textboxes::Quad& a, const textboxes::Quad& b) {
        const auto at = [](double x1, double y1, double x2, double y2) {
            return std::hypot(x1 - x2, y1 - y2) < 1.0;
        };
        return (at(a[0], a[1], b[0], b[1]) && at(a[2], a[3], b[2], b[3])) ||
               (at(a[0], a[1], b[2], b[3]) && at(a[2], a[3], b[0], b[1]));
    };
    std::vector<std::string> out;
    for (const textboxes::Quad& l : placed.lines) {
        if (std::any_of(own.lines.begin(), own.lines.end(),
                        [&](const auto& b) { return same(l, b); }))
            continue;
        for (const textboxes::Quad& b : own.lines)
            if (apart(l, b) && apart(b, l))
                out.push_back(rt::StrCat("the leader from ", l[0], " ", l[1],
                                         " across the beam from ", b[0], " ", b[1]));
    }
    return out;
}

// The leaders of the saved plan's crack widths (as WidthLeadersAcrossBeams finds them) that end
// farther than a fifth of a text height from every width's text: a reader follows a leader to the
// characters it ends at, and one ending short of them, at the clear margin round a width's box
// (the corner of a box laid out longer than the characters run), leads to none.
std::vector<std::string> WidthLeadersShortOfTheirText(const fs::path& plan, const fs::path& home) {
    std::string error;
    const WidthLayer own = ReadWidthLayer(home, error), placed = ReadWidthLayer(plan, error);
    if (!error.empty())
        return {error};
    // The distance of (x, y) from the segment from (ax, ay) to (bx, by).
    const auto distance = [](double x, double y, double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0.0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(ax + t * dx - x, ay + t * dy - y);
    };
    const auto reaches = [&](double x, double y) {
        return std::any_of(placed.texts.begin(), placed.texts.end(), [&](const auto& t) {
            const textboxes::Quad& q = t.second;
            const double reach = 0.2 * std::hypot(q[6] - q[0], q[7] - q[1]);
            for (std::size_t k = 0; k < 4; ++k)
                if (distance(x, y, q[2 * k], q[2 * k + 1], q[(2 * k + 2) % 8],
                             q[(2 * k + 3) % 8]) <= reach)
                    return true;
            return false;
        });
    };
    std::vector<std::string> out;
    for (const textboxes::Quad& l : placed.lines) {
        const bool beam = std::any_of(own.lines.begin(), own.lines.end(), [&](const auto& b) {
            return std::hypot(l[0] - b[0], l[1] - b[1]) + std::hypot(l[2] - b[2], l[3] - b[3]) <
                       1.0 ||
                   std::hypot(l[0] - b[2], l[1] - b[3]) + std::hypot(l[2] - b[0], l[3] - b[1]) <
                       1.0;
        });
        if (!beam && !reaches(l[0], l[1]) && !reaches(l[2], l[3]))
            out.push_back(rt::StrCat("the leader from ", l[0], " ", l[1], " to ", l[2], " ", l[3]));
    }
    return out;
}

// The leaders of the saved plan's crack widths (the lines of layer 9 the home drawing has not)
// shorter than a width's gap off its line (100, a millimetre at 1:100): a stub, or a line of no
// length where a width touches its beam's line, leads nowhere and reads as a stray mark.
std::vector<std::string> WidthLeadersTooShort(const fs::path& plan, const fs::path& home) {
    std::string error;
    const WidthLayer own = ReadWidthLayer(home, error), placed = ReadWidthLayer(plan, error);
    if (!error.empty())
        return {error};
    const auto same = [](const textboxes::Quad& a, const textboxes::Quad& b) {
        return std::hypot(a[0] - b[0], a[1] - b[1]) + std::hypot(a[2] - b[2], a[3] - b[3]) < 1.0 ||
               std::hypot(a[0] - b[2], a[1] - b[3]) + std::hypot(a[2] - b[0], a[3] - b[1]) < 1.0;
    };
    std::vector<std::string> out;
    for (const textboxes::Quad& l : placed.lines)
        if (std::hypot(l[2] - l[0], l[3] - l[1]) < 100.0 &&
            std::none_of(own.lines.begin(), own.lines.end(),
                         [&](const textboxes::Quad& b) { return same(l, b); }))
            out.push_back(rt::StrCat("the leader from ", l[0], " ", l[1], " to ", l[2], " ", l[3]));
    return out;
}

// Seed 83's 2.7 m bays and seed 44's 2.9 m ones, which the column names and in-situ texts fill,
// left no clear place near some widths: the search carried them beside the opposite beam, where
// they read as its widths. A place nearer another beam's line is none, so each width stands
// nearer its own. On seed 83 many widths, and on seed 44 some, stand with a leader to their
// beam: no leader runs across another beam (on seed 44 one did, the way to a clear place). On
// seed 158 a leader ended at the far corner of its width's box, short of the characters, and the
// width read as the next beam's: every leader ends at its width's text. On seeds 274 and 288
// widths stood 2.3 m to 2.8 m off their beam in the middle of a bay, with no leader, where one
// reached a clear place nearer their beam: a place a leader reaches comes before one lifted
// farther than four text heights. On seeds 1164 and 1664 the nearest place a leader reached had
// the width's box touch its beam's line: a leader of no length was drawn. A leader is at least a
// width's gap long.
TEST(GeneratedPlans, CrackWidthsNearerTheirOwnBeamThanAnyOther) {
    for (const char* seed : {"44", "83", "158", "274", "288", "1164", "1664"}) {
        SCOPED_TRACE(seed);
        const TempFolder dir;
        const std::string args = std::string(seed) + " " + (dir.Path() / "model.json").string();
        ASSERT_EQ(RunPlanSession(args, dir.Path(), true), 0) << demorun::Slurp(dir.Path() / "out");
        const fs::path plan = dir.Path() / "Fbpf.T", home = dir.Path() / "施工图" / "BEAMCRACK.t";
        EXPECT_EQ(WidthsNearerOtherBeams(plan, home), std::vector<std::string>{});
        EXPECT_EQ(WidthLeadersAcrossBeams(plan, home), std::vector<std::string>{});
        EXPECT_EQ(WidthLeadersShortOfTheirText(plan, home), std::vector<std::string>{});
        EXPECT_EQ(WidthLeadersTooShort(plan, home), std::vector<std::string>{});
    }
}

// The crack widths of a saved plan drawn lower than the tallest of them: under the 2.5 mm of
// paper the other texts keep at 1:100.
std::vector<std::string> WidthsBelowFullSize(const fs::path& file) {
    std::string error;
    const WidthLayer widths = ReadWidthLayer(file, error);
    if (!error.empty() || widths.texts.empty())
        return {error.empty() ? "no widths" : error};
    const auto depth = [](const textboxes::Quad& q) {
        return std::hypot(q[6] - q[0], q[7] - q[1]);
    };
    double full = 0.0;
    for (const auto& [text, box] : widths.texts)
        full = std::max(full, depth(box));
    std::vector<std::string> out;
    for (const auto& [text, box] : widths.texts)
        if (depth(box) < 0.99 * full)
            out.push_back(rt::StrCat(text, " at ", box[0], " ", box[1], " ", depth(box), " high"));
    return out;
}

// The crack widths of the saved plan that stand on a line of their layer parallel to them (the
// beam lines copied in with them): the line runs through the characters or along their feet
// (from a tenth of the height under the baseline up) past the text's middle, where the width
// reads as written on the beam line. A line along a width's top edge does not count.
std::vector<std::string> WidthsOnBeamLines(const fs::path& plan) {
    std::string error;
    const WidthLayer placed = ReadWidthLayer(plan, error);
    if (!error.empty())
        return {error};
    std::vector<std::string> out;
    for (const auto& [text, q] : placed.texts) {
        // The box's corners: 0 and 1 along the baseline, 3 above 0.
        const double run = std::hypot(q[2] - q[0], q[3] - q[1]);
        const double height = std::hypot(q[6] - q[0], q[7] - q[1]);
        if (run <= 0.0 || height <= 0.0)
            continue;
        const double ux = (q[2] - q[0]) / run, uy = (q[3] - q[1]) / run;
        for (const textboxes::Quad& l : placed.lines) {
            const double dx = l[2] - l[0], dy = l[3] - l[1];
            if (std::fabs(dx * uy - dy * ux) > 0.02 * std::hypot(dx, dy))
                continue;
            // How far the line stands over the baseline, in heights, and whether its run reaches
            // past the text's middle.
            const double over = ((l[1] - q[1]) * ux - (l[0] - q[0]) * uy) / height;
            const double mid = 0.5 * run, a = (l[0] - q[0]) * ux + (l[1] - q[1]) * uy,
                         b = (l[2] - q[0]) * ux + (l[3] - q[1]) * uy;
            if (over > -0.1 && over < 0.99 && std::min(a, b) < mid && std::max(a, b) > mid) {
                out.push_back(rt::StrCat(text, " on the beam line at ", q[0], " ", q[1]));
                break;
            }
        }
    }
    return out;
}

// On seeds 40 and 44, three or four widths meet on spans under 3 m, where every place within
// the search meets a name, an in-situ text or a line of the open plan: a width over another,
// which hides both on the widths' own drawing too, counts for more, so that none stands on
// another there. In seed 83's 3.0 m by 2.7 m bays, whose flanges of 1.25 m to 1.5 m leave a bay
// its column's name and in-situ texts fill, no place beside the beam at full size is clear for
// many widths: they stand in the nearest clear place with a leader to their beam, at full size
// (drawn two thirds as high beside their beam before, they fell under 2.5 mm at 1:100; so did
// some on seeds 36, 40, 53, 63 and 71). On seed 36 a width stood over a beam line's name, which
// the widths' drawing writes after them. On the plan with the widths copied in, no width under a
// text or another width, nor crossed by a line. On seeds 53, 63 and 71 a width with no clear
// place beside its beam stood over a column's name. On seeds 44 and 158 one width has no clear
// place at either size beside its beam, nor one a leader reaches at full size: it stood over a
// column's name and an in-situ text; drawn smaller, it stands in the nearest clear place with a
// leader to its beam, not on its beam's own line inside the web (where the small size fits on
// seed 44, written on the line).
TEST(GeneratedPlans, CrackWidthsApartWhereNoPlaceIsClear) {
    const struct {
        const char* seed;
        bool fullSize; // whether every width keeps the full size
    } cases[] = {{"36", true}, {"40", true}, {"44", false}, {"53", true},
                 {"63", true}, {"71", true}, {"83", true},  {"158", false}};
    for (const auto& [seed, fullSize] : cases) {
        SCOPED_TRACE(seed);
        const TempFolder dir;
        ASSERT_TRUE(PlanOfSeed(seed, dir.Path()));
        const fs::path plan = dir.Path() / "Fbpf.T";
        EXPECT_EQ(textclashes::TextsOverTexts(dir.Path() / "施工图" / "BEAMCRACK.t"),
                  std::vector<std::string>{});
        EXPECT_EQ(WidthsHidden(plan), std::vector<std::string>{});
        EXPECT_EQ(WidthsOnBeamLines(plan), std::vector<std::string>{});
        if (fullSize) {
            EXPECT_EQ(WidthsBelowFullSize(plan), std::vector<std::string>{});
        }
    }
}

// The collective rows of a saved plan that another block's leader runs through (its box drawn
// in), where the leader reads as pointing at them.
std::vector<std::string> LeadersThroughOtherRows(const fs::path& file) {
    const PlanParts plan = ReadPlanParts(file);
    if (!plan.error.empty())
        return {plan.error};
    if (plan.leaders.empty() || plan.collectiveCodes.size() != plan.collective.size())
        return {"no collective leaders"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < plan.collective.size(); ++i) {
        const auto& [text, box] = plan.collective[i];
        for (const auto& [code, l] : plan.leaders)
            if (code / 100 != plan.collectiveCodes[i] / 100 && textboxes::Crosses(l, Shrunk(box)))
                out.push_back(
                    rt::StrCat(text, " under the leader ", code, " at ", box[0], " ", box[1]));
    }
    return out;
}

// The collective rows of a saved plan over a dimension's number by more than a hair or run into
// by a dimension's line (through the row's box drawn in), and the collective leaders that run into
// a circle (an axis bubble, its name inside), each passing nearer its centre than its radius.
std::vector<std::string> CollectiveOverNumbersOrBubbles(const fs::path& file) {
    const PlanParts plan = ReadPlanParts(file);
    if (!plan.error.empty())
        return {plan.error};
    if (plan.numbers.empty() || plan.circles.empty() || plan.leaders.empty())
        return {"no dimensions, circles or collective leaders"};
    std::vector<std::string> out;
    for (const auto& [text, box] : plan.collective)
        for (const textboxes::Quad& number : plan.numbers)
            if (textboxes::Penetration(box, number) > 3.0)
                out.push_back(rt::StrCat(text, " over a number at ", box[0], " ", box[1]));
    for (const auto& [text, box] : plan.collective)
        for (const textboxes::Quad& l : plan.chains)
            if (textboxes::Crosses(l, Shrunk(box)))
                out.push_back(rt::StrCat(text, " on a dimension's line at ", box[0], " ", box[1]));
    for (const auto& [code, l] : plan.leaders)
        for (const auto& [cx, cy, r] : plan.circles) {
            const double dx = l[2] - l[0], dy = l[3] - l[1], len2 = dx * dx + dy * dy;
            const double t =
                len2 > 0.0 ? std::clamp(((cx - l[0]) * dx + (cy - l[1]) * dy) / len2, 0.0, 1.0)
                           : 0.0;
            if (std::hypot(l[0] + t * dx - cx, l[1] + t * dy - cy) < r)
                out.push_back(
                    rt::StrCat("the leader ", code, " through the circle at ", cx, " ", cy));
        }
    return out;
}

// On seeds 31 and 45 no third or sixth of a span of an inner beam had room for its collective
// rows, longer than the bays beside the beam's ends: laid out past an end, out of the plan, they
// ran across the next axis line's extension (and on seed 45 over the axis dimensions). Centred
// on a span that holds them, they stand clear of every axis, column and beam line.
TEST(GeneratedPlans, CollectiveRowsLongerThanThirdsFitOnTheirSpan) {
    for (const char* seed : {"31", "45"}) {
        SCOPED_TRACE(seed);
        const TempFolder dir;
        ASSERT_TRUE(PlanOfSeed(seed, dir.Path()));
        EXPECT_EQ(CollectiveRowsCrossed(dir.Path() / "Fbpf.T"), std::vector<std::string>{});
    }
}

// On seed 83 every place beside a span of JZL3 crossed another beam, the place past its right
// end was taken by JZL2's block and the rows stood past its left end across the axis lines and
// the axis dimension chain. Past the right end, stacked beyond JZL2's block with the leader along
// the beam's own line, no axis line runs across them. (Another block's first row stands along an
// axis line there, as before: lines across the rows alone are asked about.)
// On seeds 85, 137, 143 and 149 every place beyond the chains had its leader through the bubble
// of the beam's own axis, and the block stood between the chains across the axis lines (on 85 and
// 137 its last row over the chain's "2700"): beyond the bubble, its leader starting past it, no
// axis line runs across a row, no row stands on a dimension's number and no leader runs through a
// bubble.
// On seed 156 the block of a horizontal beam, past its left end, stood between the chains with
// the chain's line along one row and an axis's extension line across them all: the chains' lines
// weigh as the plan's other lines do, and no row stands on one.
TEST(GeneratedPlans, CollectiveRowsWithoutRoomNearTheBeamStandBeyondTheChains) {
    for (const char* seed : {"83", "85", "137", "143", "149", "156"}) {
        SCOPED_TRACE(seed);
        const TempFolder dir;
        ASSERT_TRUE(PlanOfSeed(seed, dir.Path()));
        EXPECT_EQ(CollectiveRowsCrossed(dir.Path() / "Fbpf.T", true), std::vector<std::string>{});
        EXPECT_EQ(CollectiveOverNumbersOrBubbles(dir.Path() / "Fbpf.T"),
                  std::vector<std::string>{});
    }
}

// A block that stands beyond the axis bubbles is led there along its beam's own line; on seed 37
// that line ran through the first row of the block beside the next beam's end, and on seed 85
// through another block's row past the top end: a leader through a row reads as that row's. No
// leader runs through another block's row.
TEST(GeneratedPlans, CollectiveLeadersThroughNoOtherBlock) {
    for (const char* seed : {"37", "83", "85"}) {
        SCOPED_TRACE(seed);
        const TempFolder dir;
        ASSERT_TRUE(PlanOfSeed(seed, dir.Path()));
        EXPECT_EQ(LeadersThroughOtherRows(dir.Path() / "Fbpf.T"), std::vector<std::string>{});
    }
}

} // namespace
