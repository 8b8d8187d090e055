// An independent check of the demo's designs that reads nothing but the design dump: every bar
// set against the bar table and the area it must provide, side bars, stirrups and the first layer
// against their minimums, and every crack width recomputed after GB 50010-2002 with this file's
// own formula.
#include "barcentroid.h"
#include "demorun.h"
#include "rt/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Area of one bar in cm² by diameter (the design's bar table: 28 mm is 6.153).
const std::map<int, double> kBarArea = {{32, 8.043}, {28, 6.153}, {25, 4.909}, {22, 3.801},
                                        {20, 3.142}, {18, 2.545}, {16, 2.011}, {14, 1.539},
                                        {12, 1.131}, {10, 0.785}, {8, 0.503},  {6, 0.283}};

struct Bars {
    bool present = false;
    std::vector<std::pair<int, int>> groups; // count, diameter
    double area = 0.0;
    int N = 0, W = 0;
};

struct Width {
    bool computed = false;
    double value = 0.0;
    bool marked = false;
};

struct Element {
    int id = 0;
    double b = 0.0, web = 0.0, h = 0.0;
    double mend[3] = {};
    double ag[23] = {}; // 1-based columns
    Bars start, end, mid;
    int stird = 0, sideN = 0, sideD = 0;
    double flangeType = 0.0;
    int flangeSpacing = 0;
    Width width[3]; // start, mid, end
};

struct Dump {
    int concrete = 0, barClass = 0;
    double ftk = 0.0, es = 0.0, nu = 0.0, wlim = 0.0, skdl = 0.0, zkdl = 0.0;
    std::vector<Element> elements;
};

// The least ratio of a beam face's tension bars, max(0.2 %, 45 ft / fy %), with ft of the
// concrete grade and fy of the bar class after GB 50010-2002 (tables 4.1.4 and 4.2.3-1).
double MinimumRatio(int concrete, int barClass) {
    const std::map<int, double> ft = {{20, 1.10}, {25, 1.27}, {30, 1.43}, {35, 1.57},
                                      {40, 1.71}, {45, 1.80}, {50, 1.89}};
    const auto it = ft.find(concrete);
    const double fy = barClass <= 1 ? 210.0 : (barClass == 2 ? 300.0 : 360.0);
    return std::max(0.002, it == ft.end() ? 0.0 : 0.45 * it->second / fy);
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// "4x25+2x22 27.24 (N 6, W 6, I 3, M 2)" or "-".
Bars ParseBars(const std::string& text) {
    Bars bars;
    if (text == "-")
        return bars;
    bars.present = true;
    std::istringstream in(text);
    std::string groups;
    in >> groups >> bars.area;
    bars.groups = barcentroid::ParseDumpSet(text).groups;
    const auto open = text.find('(');
    int i = 0, m = 0;
    if (open == std::string::npos ||
        std::sscanf(text.c_str() + open, "(N %d, W %d, I %d, M %d)", &bars.N, &bars.W, &i, &m) != 4)
        bars.present = false;
    return bars;
}

// "0.080", "0.345 above WLIM" or "-".
Width ParseWidth(const std::string& text) {
    Width w;
    if (text == "-")
        return w;
    w.computed = std::sscanf(text.c_str(), "%lf", &w.value) == 1;
    w.marked = text.find("above WLIM") != std::string::npos;
    return w;
}

bool ParseDump(const std::string& text, Dump& dump, std::string& error) {
    std::istringstream in(text);
    std::string line;
    Element* e = nullptr;
    while (std::getline(in, line)) {
        if (StartsWith(line, "grades ")) {
            if (std::sscanf(line.c_str(), "grades IR_ %d, IG0_ %d", &dump.concrete,
                            &dump.barClass) != 2) {
                error = line;
                return false;
            }
        } else if (StartsWith(line, "FTK0 ")) {
            if (std::sscanf(line.c_str(), "FTK0 %lf, ES0 %lf, nu %lf", &dump.ftk, &dump.es,
                            &dump.nu) != 3 ||
                line.find("WLIM ") == std::string::npos) {
                error = line;
                return false;
            }
            dump.wlim = std::stod(line.substr(line.find("WLIM ") + 5));
        } else if (StartsWith(line, "factors ")) {
            double gbxsl = 0.0, fdbg = 0.0;
            if (std::sscanf(line.c_str(), "factors GBXSL_ %lf, FDBG_ %lf, SKDL_ %lf, ZKDL_ %lf",
                            &gbxsl, &fdbg, &dump.skdl, &dump.zkdl) != 4) {
                error = line;
                return false;
            }
        } else if (StartsWith(line, "  element ")) {
            dump.elements.emplace_back();
            e = &dump.elements.back();
            const auto paren = line.find("(b ");
            if (std::sscanf(line.c_str(), "  element %d:", &e->id) != 1 ||
                paren == std::string::npos ||
                std::sscanf(line.c_str() + paren, "(b %lf, web %lf, h %lf)", &e->b, &e->web,
                            &e->h) != 3) {
                error = line;
                return false;
            }
        } else if (e == nullptr) {
            continue;
        } else if (StartsWith(line, "    MEND ")) {
            std::sscanf(line.c_str(), "    MEND %lf %lf %lf", &e->mend[0], &e->mend[1],
                        &e->mend[2]);
        } else if (StartsWith(line, "    AG ")) {
            std::istringstream ag(line.substr(7));
            for (int c = 1; c <= 22; ++c)
                ag >> e->ag[c];
        } else if (StartsWith(line, "    start ")) {
            e->start = ParseBars(line.substr(10));
        } else if (StartsWith(line, "    end ")) {
            e->end = ParseBars(line.substr(8));
        } else if (StartsWith(line, "    mid ")) {
            e->mid = ParseBars(line.substr(8));
        } else if (StartsWith(line, "    STIRD ")) {
            int thru = 0, sided = 0;
            if (std::sscanf(line.c_str(), "    STIRD %d  TOPTHRU %d  side %dx%d a face (SIDED %d)",
                            &e->stird, &thru, &e->sideN, &e->sideD, &sided) != 5) {
                error = line;
                return false;
            }
            // The type, or the flange area where no flange bars were chosen.
            const auto flange = line.find("flange type ");
            int flangeD = 0;
            if (flange == std::string::npos ||
                std::sscanf(line.c_str() + flange, "flange type %lf: %d / %d", &e->flangeType,
                            &flangeD, &e->flangeSpacing) != 3) {
                error = line;
                return false;
            }
        } else if (StartsWith(line, "    widths ")) {
            // "widths start A, mid B, end C"
            const std::string rest = line.substr(11);
            const auto mid = rest.find(", mid ");
            const auto end = rest.find(", end ");
            if (!StartsWith(rest, "start ") || mid == std::string::npos ||
                end == std::string::npos) {
                error = line;
                return false;
            }
            e->width[0] = ParseWidth(rest.substr(6, mid - 6));
            e->width[1] = ParseWidth(rest.substr(mid + 6, end - mid - 6));
            e->width[2] = ParseWidth(rest.substr(end + 6));
        }
    }
    if (dump.elements.empty() || dump.es <= 0.0) {
        error = "no elements or no ES0";
        return false;
    }
    return true;
}

// w after GB 50010-2002 of the bars under moment M (kN·m) with bar centre distance as (mm).
double CodeWidth(const Dump& d, const Element& e, const Bars& bars, double M, double as) {
    double s2 = 0.0, s1 = 0.0;
    for (const auto& [n, dia] : bars.groups) {
        s2 += n * dia * dia;
        s1 += d.nu * n * dia;
    }
    if (s1 <= 0.0 || M <= 0.0)
        return 0.0;
    const double As = s2 * M_PI / 4.0; // mm²
    const double deq = s2 / s1;
    const double sigma = M * 1.0e6 / (0.87 * (e.h - as) * As);
    // c_s: the outermost bars' edge from the tension face, on the stirrup at 40 mm cover
    // (GB 50010 7.1.2, held to 20..65).
    const double c = std::clamp(40.0 + e.stird, 20.0, 65.0);
    const double rho = std::max(As / (0.5 * e.b * e.h), 0.01);
    const double psi = std::clamp(1.1 - 0.65 * d.ftk / (rho * sigma), 0.2, 1.0);
    return 2.1 * psi * sigma / d.es * (1.9 * c + 0.08 * deq / rho);
}

double BarCentroid(const Bars& bars, int ds, bool top) {
    return barcentroid::Centroid(bars.groups, bars.W, ds, top);
}

// The largest of the values of AG columns from..to (0 when none is larger).
double Largest(const Element& e, int from, int to, double sign) {
    double a = 0.0;
    for (int c = from; c <= to; ++c)
        a = std::max(a, sign * e.ag[c]);
    return a;
}

// Failures of one set: its area against the bar table and the requirement, its first layer.
void CheckBars(const Element& e, const Bars& bars, const char* where, double need,
               std::vector<std::string>& failures) {
    const std::string name = "element " + std::to_string(e.id) + " " + where;
    if (!bars.present) {
        if (need > 0.0)
            failures.push_back(name + ": no bars for " + std::to_string(need) + " cm2");
        return;
    }
    double area = 0.0;
    int count = 0;
    for (const auto& [n, dia] : bars.groups) {
        const auto it = kBarArea.find(dia);
        if (it == kBarArea.end()) {
            failures.push_back(name + ": no bar of " + std::to_string(dia) + " mm");
            return;
        }
        area += n * it->second;
        count += n;
    }
    if (std::abs(area - bars.area) > 0.006 || count != bars.N)
        failures.push_back(name + ": bars give " + std::to_string(area) + " cm2 in " +
                           std::to_string(count) + " bars, the dump " + std::to_string(bars.area));
    if (area + 0.005 < need)
        failures.push_back(name + ": " + std::to_string(area) + " cm2 for " + std::to_string(need));
    if (!(65 * bars.W - 33 < e.b - 80))
        failures.push_back(name + ": a first layer of " + std::to_string(bars.W) +
                           " does not fit into " + std::to_string(e.b));
}

std::vector<std::string> CheckDump(const Dump& d) {
    std::vector<std::string> failures;
    for (const Element& e : d.elements) {
        const std::string name = "element " + std::to_string(e.id);
        // (1) Support ends: the largest positive station area of their half (stations 1..4 are
        // columns 3..6, 6..9 columns 8..11; with two layers of bars the two-layer areas, 11
        // columns on); mid-span: the largest span-face (negative) area. Each at least the
        // minimum ratio of b h, times the support or mid-span factor.
        const double minimum = MinimumRatio(d.concrete, d.barClass) * e.b * e.h / 100.0;
        const int startFrom = e.start.N > e.start.W ? 14 : 3;
        const int endFrom = e.end.N > e.end.W ? 19 : 8;
        CheckBars(e, e.start, "start",
                  std::max(Largest(e, startFrom, startFrom + 3, 1.0), minimum) * d.zkdl, failures);
        CheckBars(e, e.end, "end",
                  std::max(Largest(e, endFrom, endFrom + 3, 1.0), minimum) * d.zkdl, failures);
        CheckBars(e, e.mid, "mid", std::max(Largest(e, 3, 11, -1.0), minimum) * d.skdl, failures);
        // Flange bars of a footing slab stand at most 200 mm apart.
        if (e.flangeType >= 1.0 && e.flangeType == std::floor(e.flangeType) &&
            e.flangeSpacing > 200)
            failures.push_back(name + ": flange bars " + std::to_string(e.flangeSpacing) +
                               " apart");
        // (2) Side bars: 0.1 % of b (web - 60) a face where web - 60 is at least 450 mm.
        const double web = e.web - 60.0;
        if (web >= 450.0) {
            const double side = e.sideN * M_PI / 4.0 * e.sideD * e.sideD;
            if (side < 0.001 * e.b * web)
                failures.push_back(name + ": side bars " + std::to_string(side) + " mm2 for " +
                                   std::to_string(0.001 * e.b * web));
        }
        if (e.stird < (e.h >= 1300.0 ? 10 : 8))
            failures.push_back(name + ": stirrups of " + std::to_string(e.stird) + " mm");
        // (3) Crack widths at the drawn bars' centroid: supports (bottom face) with the moment
        // at the face when positive, mid-span (top face) with the span moment's magnitude.
        const struct {
            const Bars& bars;
            double M, as;
            const char* where;
        } sections[] = {
            {e.start, std::max(e.mend[0], 0.0), BarCentroid(e.start, e.stird, false), "start"},
            {e.mid, std::abs(e.mend[1]), BarCentroid(e.mid, e.stird, true), "mid"},
            {e.end, std::max(e.mend[2], 0.0), BarCentroid(e.end, e.stird, false), "end"}};
        for (int s = 0; s < 3; ++s) {
            const Width& w = e.width[s];
            if (!w.computed)
                continue;
            const double mine = CodeWidth(d, e, sections[s].bars, sections[s].M, sections[s].as);
            if (std::abs(mine - w.value) > 0.001)
                failures.push_back(name + " " + sections[s].where + ": width " +
                                   std::to_string(w.value) + ", recomputed " +
                                   std::to_string(mine));
            if (std::abs(w.value - d.wlim) > 0.0005 && w.marked != (w.value > d.wlim))
                failures.push_back(name + " " + sections[s].where + ": marked wrongly");
        }
    }
    return failures;
}

// What a run must have said of its dump (out: the run's output, GBK): every layer of bars whose
// clear spacing, (b - 2 x 40 - n d) / (n - 1), is below max(25, d) at a support (bottom face) or
// max(30, 1.5 d) at mid-span (top face), and every crack width above WLIM, named with its
// element and place. A support that two elements share may be named by either.
std::vector<std::string> CheckReported(const Dump& d, const std::string& out) {
    std::vector<std::string> failures;
    const auto said = [&](int id, const char* where, const std::string& what) {
        return out.find("单元" + std::to_string(id) + where + what) != std::string::npos;
    };
    for (const Element& e : d.elements) {
        const struct {
            const Bars& bars;
            const char* where;
            const char* shared; // the same support named from the neighbouring element
            int neighbour;
            bool top;
            const Width& width;
        } sets[] = {{e.start, "左支座", "右支座", e.id - 1, false, e.width[0]},
                    {e.mid, "跨中", "跨中", e.id, true, e.width[1]},
                    {e.end, "右支座", "左支座", e.id + 1, false, e.width[2]}};
        for (const auto& s : sets) {
            const auto named = [&](const std::string& what) {
                return said(e.id, s.where, what) || said(s.neighbour, s.shared, what);
            };
            int diameter = 0;
            for (const auto& [n, dia] : s.bars.groups)
                diameter = std::max(diameter, dia);
            const int first = std::min(s.bars.N, s.bars.W);
            const int layers[2] = {first, s.bars.N - first};
            for (int l = 0; l < 2; ++l) {
                const int n = layers[l];
                if (n < 2 || diameter == 0)
                    continue;
                const double clear = (e.b - 80.0 - n * diameter) / (n - 1);
                const double least =
                    s.top ? std::max(30.0, 1.5 * diameter) : std::max(25.0, 1.0 * diameter);
                const std::string what = "钢筋第" + std::to_string(l + 1) + "排";
                if (clear < least - 0.05 && !named(what))
                    failures.push_back("element " + std::to_string(e.id) + " " + s.where +
                                       ": layer " + std::to_string(l + 1) + " of " +
                                       std::to_string(n) + " bars, " + std::to_string(clear) +
                                       " mm clear, not reported");
            }
            char width[16];
            std::snprintf(width, sizeof width, "%.3f", s.width.value);
            if (s.width.computed && s.width.value > d.wlim + 0.0005 && !named(width))
                failures.push_back("element " + std::to_string(e.id) + " " + s.where + ": width " +
                                   width + " above WLIM, not reported");
        }
    }
    return failures;
}

class DesignCheckTest : public demorun::DemoFolder {};

TEST_F(DesignCheckTest, TheDemosDesignsAgreeWithTheCode) {
    const struct {
        const char* name;
        const char* script; // nullptr: the demo's own script
        int pressure;       // kPa of soil reaction the results are derived for; 0 the demo's
        bool marked;        // whether widths above WLIM are expected
        bool said;          // whether the run has limits to report
    } cases[] = {
        {"selection off", "load\ndialog 2009 ok\nstart\ndesign 12\ndesigndump design.txt\n", 0,
         false, false},
        {"selection on, the demo", nullptr, 0, false, false},
        // The source saved by the demo's run before it is taken again: no dialog asks for one.
        {"beam table", "load\nstart\ndesign 13\ndesigndump design.txt\n", 0, false, false},
        // Under 400 kPa the beams need 32 mm bars in two layers, whose clear spacing is reported.
        // The counts of the supports with less area than the governing one, made from the
        // governing diameter, would leave widths above the allowed one: the design raises those
        // sets, so none stays marked.
        {"selection on, 400 kPa", nullptr, 400, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pressure != 0) {
            const std::string derive =
                (testpaths::BinDir() / "orva-fixture").string() + " results --derive " +
                (testpaths::SourceDir() / "examples/demo/foundation.json").string() +
                " --pressure " + std::to_string(c.pressure) + " --beam-table " + dir_.string() +
                " >/dev/null";
            ASSERT_EQ(std::system(derive.c_str()), 0) << derive;
        }
        std::filesystem::remove(dir_ / "design.txt");
        // The demo's script answers the source dialog of a first start-up: the source an earlier
        // case saved would leave that answer to the next dialog.
        if (c.script == nullptr)
            std::filesystem::remove(dir_ / "JZBZ_DAT.STA");
        ASSERT_EQ(c.script == nullptr ? RunDemo() : Run(c.script), 0)
            << demorun::Slurp(dir_ / "err");
        const std::string text = demorun::Slurp(dir_ / "design.txt");
        EXPECT_EQ(text.find("above WLIM") != std::string::npos, c.marked);
        Dump dump;
        std::string error;
        ASSERT_TRUE(ParseDump(text, dump, error)) << error;
        std::string all;
        for (const std::string& f : CheckDump(dump))
            all += f + "\n";
        for (const std::string& f :
             CheckReported(dump, rt::Utf8ToGbk(demorun::Slurp(dir_ / "out"))))
            all += f + "\n";
        EXPECT_EQ(all, "");
        // Under 400 kPa there is something to report: unsaid, the check finds it missing.
        EXPECT_EQ(CheckReported(dump, "").empty(), !c.said);
    }
}

// The check itself: each fault written into the demo's dump is found.
TEST_F(DesignCheckTest, FindsFaultsWrittenIntoTheDump) {
    ASSERT_EQ(Run("load\ndialog 2009 ok\nstart\ndesign 12\ndesigndump design.txt\n"), 0)
        << demorun::Slurp(dir_ / "err");
    const std::string good = demorun::Slurp(dir_ / "design.txt");
    const struct {
        const char* from;
        const char* to;
        const char* failure;
    } faults[] = {
        // A width 0.002 mm off.
        {"widths start 0.080, mid 0.730,", "widths start 0.080, mid 0.732,",
         "element 1 mid: width"},
        // A width marked although below WLIM.
        {"widths start 0.080,", "widths start 0.080 above WLIM,", "element 1 start: marked"},
        // An area that its bars do not give.
        {"mid 2x20+3x18 13.92", "mid 2x20+3x18 14.92", "element 1 mid: bars give"},
        // A mid-span set too small for 13.79 cm²: 2 x 3.142 + 2 x 2.545 = 11.37.
        {"mid 2x20+3x18 13.92 (N 5,", "mid 2x20+2x18 11.37 (N 4,", "element 1 mid: 11.37"},
        // A support set too small for 26.29 cm² at element 1's far end.
        {"end 4x25+2x22 27.24 (N 6, W 6, I 3, M 2)\n    mid 2x20+3x18",
         "end 4x25+1x22 23.44 (N 5, W 6, I 3, M 2)\n    mid 2x20+3x18", "element 1 end: 23.437"},
        // A support set that carries element 1's 10.78 cm² but not the minimum of its 500 x 1200
        // section, 0.2 % (45 x 1.43 / 360 = 0.179 % is less): 12.0 cm².
        {"start 4x25 19.64 (N 4, W 6, I 3, M 2)", "start 3x22 11.40 (N 3, W 6, I 4, M 2)",
         "element 1 start: 11.40"},
        // Flange bars 250 apart.
        {"flange type 1: 12 / 200", "flange type 1: 12 / 250", "element 1: flange bars 250"},
        // Eight bars of a first layer do not fit into 500 - 80 mm: 65 x 8 - 33 = 487.
        {"start 4x25 19.64 (N 4, W 6,", "start 4x25 19.64 (N 4, W 8,", "first layer of 8"},
        // Two 12 mm side bars a face, 226 mm² for 0.1 % x 400 x 715 = 286.
        {"side 3x12 a face", "side 2x12 a face", "element 5: side bars"},
        // Stirrups below 8 mm.
        {"STIRD 10  TOPTHRU 0  side 3x16", "STIRD 6  TOPTHRU 0  side 3x16", "stirrups of 6"},
        // A bar that the table does not hold.
        {"mid 2x20+3x18 13.92", "mid 2x21+3x18 13.92", "no bar of 21 mm"},
    };
    for (const auto& f : faults) {
        std::string text = good;
        const auto at = text.find(f.from);
        ASSERT_NE(at, std::string::npos) << f.from;
        text.replace(at, std::string(f.from).size(), f.to);
        Dump dump;
        std::string error;
        ASSERT_TRUE(ParseDump(text, dump, error)) << error;
        std::string all;
        for (const std::string& failure : CheckDump(dump))
            all += failure + "\n";
        EXPECT_NE(all.find(f.failure), std::string::npos) << f.to << "\n" << all;
    }
}

} // namespace
