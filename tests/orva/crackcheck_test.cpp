// An independent check of the demo's crack-width drawing "BEAMCRACK.t": each width it prints is
// recomputed after GB 50010-2002 from the design dump (sections, moments, element links) and the
// bar texts of the annotation store (the span's own, else the beam's), and located on the plan.
#include "barcentroid.h"
#include "demorun.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Element {
    double b = 0.0, h = 0.0;
    double mend[3] = {};
    int previous = 0, next = 0, section = 0, kind = 0;
    int stird = 0;
    barcentroid::DumpSet sets[3]; // start, mid, end
};

struct Dump {
    double ftk = 0.0, es = 0.0, nu = 0.0;
    std::map<int, Element> elements;
    std::vector<std::vector<int>> lines; // the elements of each line in order
};

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

bool ParseDesign(const std::string& text, Dump& d, std::string& error) {
    std::istringstream in(text);
    std::string line;
    Element* e = nullptr;
    while (std::getline(in, line)) {
        int id = 0, n1 = 0, n2 = 0, kind = 0;
        double gl = 0.0, web = 0.0;
        if (StartsWith(line, "FTK0 ")) {
            if (std::sscanf(line.c_str(), "FTK0 %lf, ES0 %lf, nu %lf", &d.ftk, &d.es, &d.nu) != 3)
                return error = line, false;
        } else if (StartsWith(line, "line ")) {
            d.lines.emplace_back();
        } else if (StartsWith(line, "  element ")) {
            const auto paren = line.find("(b ");
            if (d.lines.empty() ||
                std::sscanf(line.c_str(), "  element %d: nodes %d %d, GL %lf, section %d", &id, &n1,
                            &n2, &gl, &kind) != 5 ||
                paren == std::string::npos) {
                return error = line, false;
            }
            e = &d.elements[id];
            d.lines.back().push_back(id);
            if (std::sscanf(line.c_str() + paren, "(b %lf, web %lf, h %lf), kind %d", &e->b, &web,
                            &e->h, &e->kind) != 4)
                return error = line, false;
        } else if (e != nullptr && StartsWith(line, "    MEND ")) {
            if (std::sscanf(line.c_str(), "    MEND %lf %lf %lf", &e->mend[0], &e->mend[1],
                            &e->mend[2]) != 3)
                return error = line, false;
        } else if (e != nullptr && StartsWith(line, "    start ")) {
            e->sets[0] = barcentroid::ParseDumpSet(line.substr(10));
        } else if (e != nullptr && StartsWith(line, "    mid ")) {
            e->sets[1] = barcentroid::ParseDumpSet(line.substr(8));
        } else if (e != nullptr && StartsWith(line, "    end ")) {
            e->sets[2] = barcentroid::ParseDumpSet(line.substr(8));
        } else if (e != nullptr && StartsWith(line, "    STIRD ")) {
            std::sscanf(line.c_str(), "    STIRD %d", &e->stird);
        } else if (e != nullptr && StartsWith(line, "    links: ")) {
            if (std::sscanf(line.c_str(), "    links: previous %d, next %d, section %d",
                            &e->previous, &e->next, &e->section) != 3)
                return error = line, false;
        }
    }
    if (d.elements.empty() || d.es <= 0.0 || d.nu <= 0.0)
        return error = "no elements, ES0 or nu", false;
    return true;
}

// A span's record of the store: its own bar texts, elements and end points.
struct Span {
    int beam = 0, span = 0, first = 0, last = 0;
    std::string bottomLeft, bottomRight, top;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Store {
    std::map<int, std::pair<std::string, std::string>> beams; // beam: bottom, top
    std::vector<Span> spans;
};

std::string Quoted(const std::string& line) {
    const auto a = line.find('"'), b = line.rfind('"');
    return a == std::string::npos || b <= a ? std::string() : line.substr(a + 1, b - a - 1);
}

Store ParseStore(const std::string& text) {
    Store s;
    std::istringstream in(text);
    std::string line, field;
    bool inSitu = false;
    int beam = 0;
    std::string bottom, top;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        words >> field;
        if (field == "CBz_Yw") {
            inSitu = true;
            s.spans.emplace_back();
        } else if (field == "CBz_Jz" || field == "CBz_Mc") {
            inSitu = false;
        }
        Span* y = inSitu && !s.spans.empty() ? &s.spans.back() : nullptr;
        const std::string q = Quoted(line);
        if (y == nullptr) {
            if (field == "m_nBeam")
                words >> beam;
            else if (field == "m_strBottom")
                s.beams[beam].first = q;
            else if (field == "m_strTop")
                s.beams[beam].second = q;
        } else if (field == "m_nBeam") {
            words >> y->beam;
        } else if (field == "m_nSpan") {
            words >> y->span;
        } else if (field == "m_nFirstElem") {
            words >> y->first;
        } else if (field == "m_nLastElem") {
            words >> y->last;
        } else if (field == "m_strBottomLeft") {
            y->bottomLeft = q;
        } else if (field == "m_strBottomRight") {
            y->bottomRight = q;
        } else if (field == "m_strTop") {
            y->top = q;
        } else if (field == "m_fX1") {
            words >> y->x1;
        } else if (field == "m_fY1") {
            words >> y->y1;
        } else if (field == "m_fX2") {
            words >> y->x2;
        } else if (field == "m_fY2") {
            words >> y->y2;
        }
    }
    return s;
}

// Σ n d² and Σ n d of a bar text: "4C25+2C22", rows after a comma ("9C25,3/6").
void BarSums(const std::string& text, double& s2, double& s1) {
    s2 = s1 = 0.0;
    std::string groups = text.substr(0, text.find(','));
    std::replace(groups.begin(), groups.end(), '+', ' ');
    std::istringstream in(groups);
    std::string one;
    while (in >> one) {
        int n = 0, d = 0;
        char grade = 0;
        if (std::sscanf(one.c_str(), "%d%c%d", &n, &grade, &d) == 3) {
            s2 += n * d * d;
            s1 += n * d;
        }
    }
}

// w (mm) after GB 50010-2002 of the bars under M (kN·m) with the bars' centre at as (mm); -1
// when there are no bars.
double CodeWidth(const Dump& d, const Element& e, const std::string& bars, double M, double as) {
    double s2 = 0.0, s1 = 0.0;
    BarSums(bars, s2, s1);
    if (s1 <= 0.0)
        return -1.0;
    if (M <= 0.0)
        return 0.0;
    const double As = s2 * M_PI / 4.0;
    const double deq = s2 / (d.nu * s1);
    const double sigma = M * 1.0e6 / (0.87 * (e.h - as) * As);
    // c_s: the outermost bars' edge from the tension face, on the stirrup at 40 mm cover
    // (GB 50010 7.1.2, held to 20..65).
    const double c = std::clamp(40.0 + e.stird, 20.0, 65.0);
    const double rho = std::max(As / (0.5 * e.b * e.h), 0.01);
    const double psi = std::clamp(1.1 - 0.65 * d.ftk / (rho * sigma), 0.2, 1.0);
    return 2.1 * psi * sigma / d.es * (1.9 * c + 0.08 * deq / rho);
}

// The centre of the design's set of e at place s (0 start, 1 mid-span, 2 end) from its face.
double Centre(const Element& e, int s) {
    return barcentroid::Centroid(e.sets[s].groups, e.sets[s].W, e.stird, s == 1);
}

// A printed width: two decimals, zero too ("0.00").
std::string Printed(double w) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(100.0 * w) / 100.0);
    return text;
}

// Where a text stands: x and y rounded to the millimetre, its horizontal alignment (0 left,
// 1 centre, 2 right) and its angle in whole degrees in [0, 360).
using Place = std::tuple<long, long, int, long>;
Place At(double x, double y, int align, double angle) {
    return {std::lround(x), std::lround(y), align, std::lround(angle) % 360};
}

// The texts of the crack-width layer (host layer 9, "基础裂缝宽度") in a DXF by place.
std::map<Place, std::string> DxfTexts(const std::string& dxf, std::vector<std::string>& failures) {
    std::map<Place, std::string> texts;
    std::istringstream in(dxf);
    std::vector<std::pair<int, std::string>> pairs;
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        pairs.emplace_back(std::atoi(code.c_str()), value);
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first != 0 || pairs[i].second != "TEXT")
            continue;
        std::string layer, text;
        double x = 0, y = 0, ax = 0, ay = 0, angle = 0;
        int align = 0;
        for (std::size_t j = i + 1; j < pairs.size() && pairs[j].first != 0; ++j) {
            const auto& [c, v] = pairs[j];
            if (c == 8)
                layer = v;
            else if (c == 1)
                text = v;
            else if (c == 10)
                x = std::stod(v);
            else if (c == 20)
                y = std::stod(v);
            else if (c == 11)
                ax = std::stod(v);
            else if (c == 21)
                ay = std::stod(v);
            else if (c == 50)
                angle = std::stod(v);
            else if (c == 72)
                align = std::atoi(v.c_str());
        }
        if (layer != "基础裂缝宽度")
            continue;
        const Place p = align == 0 ? At(x, y, 0, angle) : At(ax, ay, align, angle);
        if (!texts.emplace(p, text).second)
            failures.push_back("two texts at " + std::to_string(std::get<0>(p)) + " " +
                               std::to_string(std::get<1>(p)));
    }
    return texts;
}

// Failures of the drawing's DXF against the widths recomputed from the design dump and the store
// dump; the count of widths recomputed in count.
// A pile of the plan: its centre and radius.
struct PlanPile {
    double x, y, r;
};

// The demo's piles outside its caps, each of a round type of the diameter size1.
std::vector<PlanPile> DemoPiles() {
    std::ifstream in(testpaths::SourceDir() / "examples/demo/foundation.json");
    const nlohmann::json model = nlohmann::json::parse(in);
    std::vector<PlanPile> piles;
    for (const auto& p : model.at("piles")) {
        const auto& type = model.at("pileTypes").at(p.at("type").get<std::size_t>() - 1);
        piles.push_back({p.at("x").get<double>(), p.at("y").get<double>(),
                         type.at("size1").get<double>() / 2.0});
    }
    return piles;
}

// Each element's span: the bar texts of its three kinds and its end points (one element a
// span in the demo, so the span's ends are the element's nodes).
struct Where {
    std::string bottomLeft, top, bottomRight;
    double x1, y1, x2, y2;
    // The span's direction in degrees, in (0, 360].
    double Angle() const {
        const double a = std::atan2(y2 - y1, x2 - x1) * 180.0 / M_PI;
        return a <= 0.0 ? a + 360.0 : a;
    }
};

// The spans of the store by their element; false with `error` for a span that is not one element
// of a known beam.
bool SpansByElement(const Store& store, std::map<int, Where>& spanOf, std::string& error) {
    for (const Span& y : store.spans) {
        const auto beam = store.beams.find(y.beam);
        if (y.first != y.last || beam == store.beams.end()) {
            error = "span " + std::to_string(y.span) + " of beam " + std::to_string(y.beam) +
                    ": not one element of a known beam";
            return false;
        }
        const auto own = [](const std::string& mine, const std::string& beams) {
            return mine.empty() ? beams : mine;
        };
        spanOf[y.first] = {own(y.bottomLeft, beam->second.first),
                           own(y.top, beam->second.second),
                           own(y.bottomRight, beam->second.first),
                           y.x1,
                           y.y1,
                           y.x2,
                           y.y2};
    }
    return true;
}

// The length of a width's text: its characters 0.8 of the width 200, the stop 0.5.
double TextLength(double w) {
    return 200.0 * (0.8 * static_cast<double>(Printed(w).size() - 1) + 0.5);
}

// Where a support's width w stands: from the node (x, y) along its element towards (tx, ty), gap
// under the line, moved past the piles in its run (the rule is told in CheckDrawing).
Place SupportPlace(const std::vector<PlanPile>& piles, double x, double y, double tx, double ty,
                   int align, double angle, double gap, double w) {
    const double len = std::hypot(tx - x, ty - y), a = angle * M_PI / 180.0;
    const double dx = (tx - x) / len, dy = (ty - y) / len, run = TextLength(w);
    const auto along = [&](const PlanPile& p) { return (p.x - x) * dx + (p.y - y) * dy; };
    const auto under = [&](const PlanPile& p) {
        return (p.x - x) * std::sin(a) - (p.y - y) * std::cos(a);
    };
    const auto inRun = [&](const PlanPile& p, double start) {
        return along(p) + p.r > start && along(p) - p.r < start + run;
    };
    double start = 900.0;
    for (bool moved = true; moved;) {
        moved = false;
        for (const PlanPile& p : piles)
            if (under(p) + p.r > gap && under(p) - p.r < gap + 300.0 && inRun(p, start)) {
                start = along(p) + p.r + 100.0;
                moved = true;
            }
    }
    double off = gap; // under the line
    if (start != 900.0 && start + run > len) {
        start = 900.0;
        off = -gap;
        for (const PlanPile& p : piles)
            if (inRun(p, start))
                off = std::min(off, under(p) - p.r - 100.0);
    }
    return At(x + start * dx + off * std::sin(a), y + start * dy - off * std::cos(a), align, angle);
}

// Each expected width against the text printed at its place, and every printed text where no
// width belongs.
void CompareWidths(const std::map<Place, double>& expected,
                   const std::map<Place, std::string>& printed,
                   std::vector<std::string>& failures) {
    if (expected.empty())
        failures.push_back("no width to recompute");
    for (const auto& [place, w] : expected) {
        const auto [x, y, align, angle] = place;
        const std::string where = std::to_string(x) + " " + std::to_string(y) + " align " +
                                  std::to_string(align) + " angle " + std::to_string(angle) + ": ";
        const auto it = printed.find(place);
        if (it == printed.end()) {
            failures.push_back(where + "no text for " + Printed(w));
            continue;
        }
        // A width within a hair of a rounding boundary may print either way: the module computes
        // in single precision, and the dump's moments carry one decimal (0.05 kN·m of 765 moves
        // a width of 0.285 by 1.9e-5 mm).
        const double hundredths = 100.0 * w;
        const bool boundary = std::fabs(hundredths - std::floor(hundredths) - 0.5) < 5.0e-3;
        if (it->second != Printed(w) &&
            !(boundary && std::fabs(std::stod(it->second) - w) < 0.0051))
            failures.push_back(where + "printed " + it->second + ", recomputed " + Printed(w));
    }
    for (const auto& [place, text] : printed)
        if (expected.count(place) == 0)
            failures.push_back("a text " + text +
                               " where no width belongs: " + std::to_string(std::get<0>(place)) +
                               " " + std::to_string(std::get<1>(place)));
}

std::vector<std::string> CheckDrawing(const std::string& design, const std::string& storeDump,
                                      const std::string& dxf, const std::vector<PlanPile>& piles,
                                      std::size_t& count) {
    Dump d;
    std::string error;
    if (!ParseDesign(design, d, error))
        return {"design dump: " + error};
    const Store store = ParseStore(storeDump);
    std::vector<std::string> failures;
    const std::map<Place, std::string> printed = DxfTexts(dxf, failures);

    std::map<int, Where> spanOf;
    if (!SpansByElement(store, spanOf, error))
        return {error};

    // The widths the rules give, by place: mid-span of an element that is not a cantilever with
    // a moment <= 0 (top bars); at a support the element's start (its bottom-left bars)
    // right-aligned, the preceding element's end left-aligned with the same bars, and the
    // end of a line's last element on a support with the bottom-right bars. Each width stands off
    // its beam's face: its offset from the line is half the element's web width b and 100. A
    // support's width hangs that offset below its line and begins (or ends) 900 from the node
    // along its own element, towards (tx, ty); a pile whose circle reaches into that row (the
    // offset to the offset and 300 under the line) and into the text's run moves the text's start
    // 100 past the pile, and where that carries the text past the element's far node it stands
    // 900 from the node, 100 above the highest pile in its run (at least the offset above the
    // line). A mid-span width hangs the offset below its line too where the span leaves room for
    // it between the support widths (each taken at five characters: 900 + 1000 from each node,
    // then 100 clear of the mid-span text, whose characters take 0.8 of the width 200, the stop
    // 0.5); otherwise it stands the offset above. (The plan's names stand above the line of a
    // span that runs the way its texts read, as all the demo's do.)
    const auto offset = [](const Element& e) { return e.b / 2.0 + 100.0; };
    std::map<Place, double> expected;
    const auto expect = [&](const Place& p, double w) {
        if (w >= 0.0)
            expected[p] = w;
    };
    for (const auto& [id, e] : d.elements) {
        const auto s = spanOf.find(id);
        if (e.kind > 2 || s == spanOf.end() || e.section <= 0 || e.mend[1] > 0.0)
            continue;
        const Where& w = s->second;
        const double a = w.Angle() * M_PI / 180.0;
        const double width = CodeWidth(d, e, w.top, std::fabs(e.mend[1]), Centre(e, 1));
        const double text = TextLength(width);
        const double room = std::hypot(w.x2 - w.x1, w.y2 - w.y1) / 2.0 - 900.0 - 1000.0;
        const double off = room >= text / 2.0 + 100.0 ? -offset(e) : offset(e);
        expect(At((w.x1 + w.x2) / 2.0 - off * std::sin(a), (w.y1 + w.y2) / 2.0 + off * std::cos(a),
                  1, w.Angle()),
               width);
    }
    for (const auto& line : d.lines) {
        for (const int id : line) {
            const Element& e = d.elements[id];
            const auto s = spanOf.find(id);
            if (e.kind > 2 || s == spanOf.end())
                continue;
            const Where& w = s->second;
            const int p = std::abs(e.previous);
            if (e.section >= 0 || e.previous != 0) {
                const double start =
                    CodeWidth(d, e, w.bottomLeft, std::max(e.mend[0], 0.0), Centre(e, 0));
                expect(SupportPlace(piles, w.x1, w.y1, w.x2, w.y2, 0, w.Angle(), offset(e), start),
                       start);
                if (p != 0 && spanOf.count(p) != 0) {
                    const double end =
                        CodeWidth(d, d.elements[p], w.bottomLeft,
                                  std::max(d.elements[p].mend[2], 0.0), Centre(d.elements[p], 2));
                    expect(SupportPlace(piles, w.x1, w.y1, spanOf[p].x1, spanOf[p].y1, 2,
                                        spanOf[p].Angle(), offset(d.elements[p]), end),
                           end);
                }
            }
            if (e.section > 0 && e.next == 0) {
                const double last =
                    CodeWidth(d, e, w.bottomRight, std::max(e.mend[2], 0.0), Centre(e, 2));
                expect(SupportPlace(piles, w.x2, w.y2, w.x1, w.y1, 2, w.Angle(), offset(e), last),
                       last);
            }
        }
    }

    CompareWidths(expected, printed, failures);
    count = expected.size();
    return failures;
}

std::string Lines(const std::vector<std::string>& failures) {
    std::string all;
    for (const std::string& f : failures)
        all += f + "\n";
    return all;
}

class CrackCheckTest : public demorun::DemoFolder {
protected:
    // The demo, with the annotation store saved just before the drawing is made; its design dump,
    // store dump and the drawing's DXF.
    void RunDemoWithStore(std::string& design, std::string& store, std::string& dxf) {
        std::string script = demorun::Slurp(testpaths::SourceDir() / "examples/demo/demo.orva");
        const auto menu = script.find("menu IDM_CRACK 1");
        ASSERT_NE(menu, std::string::npos);
        script.insert(menu, "storesave\n");
        ASSERT_EQ(Run(script), 0) << demorun::Slurp(dir_ / "err");
        design = demorun::Slurp(dir_ / "design.txt");
        dxf = demorun::Slurp(dir_ / "crack.dxf");
        ASSERT_EQ(Run("storedump fbeam.gj\n"), 0) << demorun::Slurp(dir_ / "err");
        store = demorun::Slurp(dir_ / "out");
    }
};

TEST_F(CrackCheckTest, EveryPrintedWidthIsTheCodesWidth) {
    std::string design, store, dxf;
    ASSERT_NO_FATAL_FAILURE(RunDemoWithStore(design, store, dxf));
    std::size_t count = 0;
    EXPECT_EQ(Lines(CheckDrawing(design, store, dxf, DemoPiles(), count)), "");
    // Every element's mid-span and every support side of the demo's eight lines.
    EXPECT_EQ(count, 74U);
}

// The check itself: each fault written into the drawing or the dumps is found.
TEST_F(CrackCheckTest, FindsFaultsWrittenIntoTheDrawing) {
    std::string design, store, dxf;
    ASSERT_NO_FATAL_FAILURE(RunDemoWithStore(design, store, dxf));
    const struct {
        std::string* in;
        const char* from;
        const char* to;
        const char* failure;
    } faults[] = {
        // Element 1's mid-span width (top bars 2C25+4C22, As 2502 mm², deq 23.09, their centre
        // 40 + 10 + 12.5 = 62.5 under the top, their edge c_s = 50, under 518.4 kN·m: sigma
        // 209.35, rho 0.01, psi 0.4772, w = 2.1 x 0.4772 x 209.35 / 2e5 x (95 + 184.7) = 0.2934)
        // printed 0.31.
        {&dxf, "\n  1\n0.29\n", "\n  1\n0.31\n", "printed 0.31, recomputed 0.29"},
        // The centred text's alignment point (350 under the line: half the web width 500 and
        // 100) moved 1 mm: no text where the width belongs.
        {&dxf, " 11\n3000.0\n 21\n-350.0\n", " 11\n3001.0\n 21\n-350.0\n", "no text for 0.29"},
        {&dxf, " 11\n3000.0\n 21\n-350.0\n", " 11\n3001.0\n 21\n-350.0\n",
         "a text 0.29 where no width belongs: 3001 -350"},
        // Element 1's mid-span moment halved: sigma 104.7, psi at its floor 0.2, w = 2.1 x 0.2 x
        // 104.7 / 2e5 x 279.7 = 0.061.
        {&design, "MEND 252.1 -518.4", "MEND 252.1 -259.2", "printed 0.29, recomputed 0.06"},
        // Its in-situ top bars 2C25+2C22: As 1742 mm², deq 23.60, sigma 300.7, psi 0.666, w =
        // 2.1 x 0.666 x 300.7 / 2e5 x (95 + 188.8) = 0.597.
        {&store, "m_strTop \"2C25+4C22\"", "m_strTop \"2C25+2C22\"",
         "printed 0.29, recomputed 0.60"},
    };
    for (const auto& f : faults) {
        const std::string good = *f.in;
        const auto at = f.in->find(f.from);
        ASSERT_NE(at, std::string::npos) << f.from;
        f.in->replace(at, std::string(f.from).size(), f.to);
        std::size_t count = 0;
        const std::string all = Lines(CheckDrawing(design, store, dxf, DemoPiles(), count));
        EXPECT_NE(all.find(f.failure), std::string::npos) << f.to << "\n" << all;
        *f.in = good;
    }
}

} // namespace
