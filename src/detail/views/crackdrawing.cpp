// The crack-width drawing "BEAMCRACK.t": each element's crack width at mid-span and at its
// supports, from the bars of the annotation store, coloured by size; and the bar-editing view
// "FBOLDGJ.t" with the skeleton of the elements. Both are fresh drawings in the
// construction-drawing folder.
#include "detail/views/crackdrawing.h"

#include "annotation/entries.h"
#include "annotation/plan/collectivelayout.h"
#include "annotation/plan/textboxes.h"
#include "annotation/plan/textutils.h"
#include "annotation/store/storeentries.h"
#include "design/bars/supportbars.h"
#include "design/beams/frames.h"
#include "design/beams/spanplan.h"
#include "design/beams/spans.h"
#include "design/code/barcentres.h"
#include "design/code/crackwidth.h"
#include "design/driver/driver.h"
#include "design/entries.h"
#include "design/results/elementdata.h"
#include "design/results/readresults.h"
#include "design/results/records.h"
#include "detail/sheet/sheet.h"
#include "drawkit/textextent.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "rt/path.h"
#include "rt/strcat.h"
#include "zqmain/functions.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using design::At;

namespace {

constexpr int kNameField = 256;
constexpr int kTextField = 80;
constexpr int kWidthLayer = 9;
constexpr float kTextWidth = 200.0F;
constexpr float kTextHeight = 300.0F;
// Each width stands this far off its beam's face, and a support's widths begin this far from the
// node along their element: past the gap and the height of the crossing beam's widths and of a
// column name under the node, so the widths of the two beams at one node and the two sides of a
// support never meet, nor meet the plan's column names when the widths are copied in.
constexpr float kLineGap = 100.0F;
constexpr float kNodeGap = 3.0F * kLineGap + 2.0F * kTextHeight;
// The longest support width the row leaves room for: five characters ("99.99").
constexpr float kSupportRun = 5.0F * kTextWidth;
constexpr int kComponentRoom = 50;
constexpr float kDegree = host::kPiCut / 180.0F;

void Report(const std::string& text) {
    cfgShowPrompt(text.data(), static_cast<int>(text.size()));
}

// The file in the construction-drawing folder: the path and a zero byte in a blank-padded field;
// length counts the zero byte. False when the name does not fit.
bool ViewFileName(const char* file, char (&field)[kNameField], int& length) {
    const std::string_view name(file);
    const int n = detail::ConstructionDrawingName(name, field, kNameField);
    if (n < 0)
        return false;
    length = n + static_cast<int>(name.size()) + 1;
    return true;
}

// A fresh drawing of the file under the number: its folder made when missing, an old file
// removed. False, reported, when either cannot be done: nothing is drawn then.
bool OpenFreshDrawing(int number, const char (&name)[kNameField], int length) {
    const std::string path(name, static_cast<std::size_t>(length - 1));
    const std::size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos) {
        const std::string folder = path.substr(0, slash);
        if (!rt::FolderExists(folder) && rt::MakeFolders(folder) != rt::IoStatus::OK) {
            Report(rt::StrCat("不能建立文件夹", folder, " \\"));
            return false;
        }
    }
    // Whatever stands under the name goes; a folder there cannot, and is reported.
    if ((rt::FileExists(path) || rt::FolderExists(path)) &&
        rt::DeleteFile(path) != rt::IoStatus::OK) {
        Report(rt::StrCat("旧文件", path, "不能删除, 未画图 \\"));
        return false;
    }
    cfgNewDrawing();
    cfgOpenDrawing(number, name, kNameField, length);
    cfgSetDrawingMode(80800);
    cfgSetSnapMode(1);
    return true;
}

// The bars of a kind (1 bottom left, 2 top, 3 bottom right) of a span, by diameter.
struct Bars {
    int n1 = 0, d1 = 0, n2 = 0, d2 = 0;
};

Bars CrackBars(int kind, int beam, int span) {
    Bars b;
    const int spare = 0;
    GETFBPFBARCRACK(kind, beam, span, b.n1, b.d1, b.n2, b.d2, spare);
    return b;
}

// The continuous beam and span of the first plan component on element e; false for none.
bool BeamAndSpan(int e, int& beam, int& span) {
    int list[kComponentRoom] = {};
    int count = 0;
    BEAMNUM_DUIWEI(e, list, count);
    const int c = list[0];
    if (c == 0)
        return false;
    beam = NGETCFBNO(c);
    span = NGETCFBSPANNO(c);
    return true;
}

// The width after the current code of the bars in section J under moment M (kN·m) with the
// bars' centre at the cover and their outer edge at cs from the face; false when there are no
// bars to compute with.
bool Width(const Bars& bars, int J, float M, float cover, float cs, float& w) {
    const float s2 = static_cast<float>(bars.n2 * bars.d2 * bars.d2 + bars.n1 * bars.d1 * bars.d1);
    const float s1 = static_cast<float>(bars.n1 * bars.d1 + bars.n2 * bars.d2);
    if (!(s1 > 0.0F) || !design::IsSection(J))
        return false;
    const float nu = CFBCTRL.IG0_ == 1 ? 1.0F : 0.7F;
    const float nuPrime = CFBCTRL.IG0_ == 1 ? 0.7F : 1.0F;
    const float deq = s2 / s1;
    const float as = s2 * host::kPiCut / 4.0F;
    const float b = At(CFBSPAN.BEE, J, 1);
    const float h = (At(CFBSPAN.BEE, J, 4) + At(CFBSPAN.BEE, J, 5)) / 2.0F + At(CFBSPAN.BEE, J, 2);
    const float deqB = deq / nuPrime;
    float w89 = 0.0F;
    CRACKWIDE(h, b, deq, nu, deqB, as, CFBSPAN.ES0, CFBSPAN.FTK0, M, cover, cs, w89, w);
    return true;
}

// The width w in the shared text buffer with its two decimals; the count of characters shown.
int WidthText(float w) {
    int n = 0;
    ZFBH2(w, CFBSECGJ.TEXT, kTextField, n, kTextField);
    // ZFBH2 drops the decimals from a whole number, which would print a width of zero as "0.".
    if (w == std::trunc(w) && n > 0)
        n += 2;
    return n;
}

float WidthLength(float w) {
    const int n = WidthText(w);
    return drawkit::TextExtent(std::string_view(CFBSECGJ.TEXT, static_cast<std::size_t>(n)),
                               kTextWidth);
}

// How many half text heights farther off its line a width may stand to keep clear of the plan:
// up to ten text heights, as far as the bay beside a beam with a wide flange reaches past the
// column's name and the in-situ texts that fill its near side. Farther than four, a width with
// no leader reads as standing alone in the bay: such places come after those a leader reaches.
constexpr int kLifts = 20;
constexpr int kNearLifts = 8;

// What the widths keep clear of when the plan is open as they are drawn: its texts and circles
// (the widths copied in before apart) and its lines, which a plan with the widths copied in
// shows with them; and the widths drawn before.
struct Clutter {
    annotation::TextBoxSet texts;
    annotation::SegmentSet lines;
    annotation::TextBoxSet widths;
    std::vector<std::array<float, 4>> beams; // each beam element's line: x1, y1, x2, y2
    annotation::SegmentSet beamLines;        // the same lines, filed by place
    annotation::SegmentSet leaders;          // the widths' leaders drawn before
};
std::optional<Clutter> g_clutter;

// The plan's texts and lines when the plan "Fbpf.T" is the current drawing; none otherwise.
std::optional<Clutter> PlanClutter() {
    static constexpr std::string_view kPlan = "Fbpf.T";
    int plan = 0, current = 0;
    CHECKTFILENAME(kPlan.data(), static_cast<int>(kPlan.size()), static_cast<int>(kPlan.size()),
                   plan);
    NEF_GETNWAYS(current);
    if (plan == 0 || current != plan)
        return std::nullopt;
    Clutter c;
    annotation::AddDrawingTexts(
        c.texts, [](int) { return true; }, kWidthLayer);
    c.lines = annotation::DrawingLineSet([](int) { return true; }, true);
    return c;
}

// Whether a width in box b, belonging to the beam whose line runs through (x, y) at angle a
// (radians), stands nearer that line than any other beam's parallel to it, so that a reader
// takes it for its own beam's. The elements of its own line (on it to a millimetre) do not count.
bool NearerOwnLine(const annotation::TextBox& b, float x, float y, float a) {
    const float ux = std::cos(a), uy = std::sin(a);
    // The box's corner stands at its top; the centre is half its length along, half its depth down.
    const float cx = b.x + 0.5F * (b.length * b.ux + b.depth * b.uy);
    const float cy = b.y + 0.5F * (b.length * b.uy - b.depth * b.ux);
    const auto across = [&](float px, float py) {
        return std::fabs((px - x) * uy - (py - y) * ux);
    };
    const float own = across(cx, cy);
    for (const auto& [x1, y1, x2, y2] : g_clutter->beams) {
        const float dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
        if (len <= 0.0F || std::fabs(dx * uy - dy * ux) > 0.02F * len || across(x1, y1) < 1.0F)
            continue;
        const float t = std::clamp(((cx - x1) * dx + (cy - y1) * dy) / (len * len), 0.0F, 1.0F);
        if (std::hypot(cx - x1 - t * dx, cy - y1 - t * dy) <= own)
            return false;
    }
    return true;
}

// A width's place: its insertion point, vertical alignment, size (a text height) and what it
// meets there.
struct WidthPlace {
    std::array<float, 2> p{};
    int v = 1;
    float height = kTextHeight;
    int meets = 0;
};

// A width that finds no clear place at full size, beside its beam or with a leader, tries this
// smaller one, which fits the band between a web face and the edge of a flange the full size
// overruns, before standing over a text or a line. Under the 2.5 mm the sheets' marks keep at
// 1:100, it is the last resort before that.
constexpr float kSmallHeight = 2.0F * kTextHeight / 3.0F;

// The search of DrawWidth for the text at one size: its own place, slid along its line (away
// from the node for a support's width, which begins or ends at its anchor; either way for a
// centred one) by up to `slide`, then the other side of its line, then each of these half a text
// height farther off the line (up to `lifts`); the first clear place, or the first that meets
// least.
WidthPlace SearchPlace(std::string_view text, float x, float y, int hAlign, int vAlign, float angle,
                       float gap, float slide, float height, int lifts) {
    const float a = angle * kDegree;
    const float width = height * kTextWidth / kTextHeight;
    // Standing texts move off the line upwards, hanging ones downwards, in the text's own frame.
    const auto place = [&](int v, float g, float s) {
        const float off = v == 3 ? -g : g;
        return std::array<float, 2>{x + s * std::cos(a) - off * std::sin(a),
                                    y + s * std::sin(a) + off * std::cos(a)};
    };
    // What the box meets: a text, a width drawn before, a line through it. A width over another
    // weighs double: it hides both on the widths' own drawing as well as on the plan.
    const auto box = [&](int v, const std::array<float, 2>& p) {
        return annotation::TextBoxOf(text, p[0], p[1], angle, hAlign, v, width, height);
    };
    const auto meets = [&](const annotation::TextBox& b) {
        return static_cast<int>(g_clutter->texts.Covers(b)) +
               2 * static_cast<int>(g_clutter->widths.Covers(b)) +
               static_cast<int>(g_clutter->lines.Strikes(b));
    };
    const int steps = static_cast<int>(std::max(slide, 0.0F) / height);
    const int tries = hAlign == 2 ? 2 * steps : steps;
    const float sign = hAlign == 1 ? -1.0F : 1.0F;
    // Steps along: 0, 1, 2, ... away; a centred width alternates the two ways.
    const auto along = [&](int k) {
        const int pair = (k + 1) / 2; // 0, 1, 1, 2, 2, ...: whole steps on either side
        return hAlign == 2 ? static_cast<float>(pair) * (k % 2 == 1 ? 1.0F : -1.0F)
                           : static_cast<float>(k) * sign;
    };
    WidthPlace best{place(vAlign, gap, 0.0F), vAlign, height, 0};
    best.meets = meets(box(vAlign, best.p));
    for (int lift = 0; lift <= lifts && best.meets > 0; ++lift)
        for (const int v : {vAlign, 4 - vAlign})
            for (int k = 0; k <= tries && best.meets > 0; ++k) {
                const auto p =
                    place(v, gap + 0.5F * static_cast<float>(lift) * height, along(k) * height);
                const annotation::TextBox b = box(v, p);
                if (!NearerOwnLine(b, x, y, a))
                    continue;
                if (const int m = meets(b); m < best.meets)
                    best = {p, v, height, m};
            }
    return best;
}

// Whether the segments a and b cross at a point inside both.
bool SegmentsCross(const annotation::Segment& a, const annotation::Segment& b) {
    const auto side = [](float ax, float ay, float bx, float by, float cx, float cy) {
        return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    const float d1 = side(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1);
    const float d2 = side(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
    const float d3 = side(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1);
    const float d4 = side(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
    return d1 * d2 < 0.0F && d3 * d4 < 0.0F;
}

// A width that stands away from its beam, and the leader from its element's point on the beam
// line to the nearest point of the width's box.
struct LeaderPlace {
    WidthPlace place;
    annotation::Segment leader;
};

// How far a leader reaches from its element's point: ten text heights, as far as the search
// beside the line lifts a width.
constexpr float kLeaderReach = 10.0F * kTextHeight;

// Whether a leader stays clear: it runs through no text, width or leader drawn before, and
// across no beam line but its own (the element lines on the leader's start, to a millimetre).
bool LeaderClear(const annotation::Segment& l) {
    const float len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    if (len <= 0.0F)
        return false;
    // The leader as a thin box: a tenth of a text height wide, so that it keeps clear of the
    // characters' feet and tops as well as their strokes.
    const float angle = std::atan2(l.y2 - l.y1, l.x2 - l.x1) / kDegree;
    const annotation::TextBox thin =
        annotation::TextBoxAt(l.x1, l.y1, angle, 3, 2, len, 0.1F * kTextHeight, 0.0F);
    if (g_clutter->texts.Covers(thin) || g_clutter->widths.Covers(thin))
        return false;
    const auto across = [&](const annotation::Segment& b) {
        const float bl = std::hypot(b.x2 - b.x1, b.y2 - b.y1);
        const bool own = bl > 0.0F && std::fabs((l.x1 - b.x1) * (b.y2 - b.y1) -
                                                (l.y1 - b.y1) * (b.x2 - b.x1)) < bl;
        return !own && SegmentsCross(l, b);
    };
    return !g_clutter->beamLines.Any(thin, across) &&
           !g_clutter->leaders.Any(
               thin, [&](const annotation::Segment& b) { return SegmentsCross(l, b); });
}

// Whether the text of box b stands on its own beam's line, the line through (x, y) parallel to
// it: the line runs through its characters or its feet (up to a tenth of its height under the
// baseline), where it reads as written on the line (a small width fits between the axis and a
// face of a wide web). A line along its top edge or above does not count.
bool OnOwnLine(const annotation::TextBox& b, float x, float y) {
    const float height = b.depth / 1.2F, m = b.depth / 12.0F;
    // A point of the baseline: the box's corner, down by the depth less the margin.
    const float bx = b.x + (b.depth - m) * b.uy, by = b.y - (b.depth - m) * b.ux;
    const float over = ((y - by) * b.ux - (x - bx) * b.uy) / height;
    return over > -0.1F && over < 0.99F;
}

// The last resort of a width with no clear place beside its beam: the clear place within the
// leader's reach of its element's run on the beam line whose leader is shortest and stays clear
// (LeaderClear), the text read along the beam as beside it; none where no place is. The run is
// the stretch the search slides the width along: from (x, y) by up to `slide` away from the node
// for a support's width (which begins or ends there), either way for a centred one. The leader
// starts on the run at the point nearest the box's middle and is at least a width's gap long: a
// box nearer its line than that stands beside it, where the search without a leader looks.
std::optional<LeaderPlace> LeaderSearch(std::string_view text, float x, float y, int hAlign,
                                        int vAlign, float angle, float slide, float height) {
    const float a = angle * kDegree, ux = std::cos(a), uy = std::sin(a);
    const float width = height * kTextWidth / kTextHeight;
    const float reach = std::max(slide, 0.0F);
    const float from = hAlign == 3 ? 0.0F : -reach, to = hAlign == 1 ? 0.0F : reach;
    const int steps = static_cast<int>((kLeaderReach + reach) / (0.5F * height));
    std::optional<LeaderPlace> best;
    float shortest = kLeaderReach;
    for (int i = -steps; i <= steps; ++i)
        for (int j = -steps; j <= steps; ++j) {
            const float s = 0.5F * height * static_cast<float>(i);
            const float g = 0.5F * height * static_cast<float>(j);
            const std::array<float, 2> p{x + s * ux - g * uy, y + s * uy + g * ux};
            const annotation::TextBox b =
                annotation::TextBoxOf(text, p[0], p[1], angle, hAlign, vAlign, width, height);
            // The leader's start on the run, by the box's middle. Its length reaches the box's
            // nearest point; it is drawn on to the text's (the box without its margin, a twelfth
            // of its depth), so that it ends at the characters. Both in the box's frame: along
            // and down from its corner.
            const float mid = (b.x + 0.5F * (b.length * b.ux + b.depth * b.uy) - x) * ux +
                              (b.y + 0.5F * (b.length * b.uy - b.depth * b.ux) - y) * uy;
            const float t = std::clamp(mid, from, to);
            const float sx = x + t * ux, sy = y + t * uy;
            const float m = b.depth / 12.0F;
            const float along = (sx - b.x) * b.ux + (sy - b.y) * b.uy;
            const float down = (sx - b.x) * b.uy - (sy - b.y) * b.ux;
            const float len = std::hypot(along - std::clamp(along, 0.0F, b.length),
                                         down - std::clamp(down, 0.0F, b.depth));
            const float ta = std::clamp(along, m, b.length - m);
            const float td = std::clamp(down, m, b.depth - m);
            const annotation::Segment l{sx, sy, b.x + ta * b.ux + td * b.uy,
                                        b.y + ta * b.uy - td * b.ux};
            if (len < kLineGap || len >= shortest || OnOwnLine(b, x, y) ||
                !NearerOwnLine(b, x, y, a) || g_clutter->texts.Covers(b) ||
                g_clutter->widths.Covers(b) || g_clutter->lines.Strikes(b) || !LeaderClear(l))
                continue;
            shortest = len;
            best = LeaderPlace{{p, vAlign, height, 0}, l};
        }
    return best;
}

// The width standing `gap` above its line or hanging `gap` under it. With the plan's clutter
// known, where that place covers a text or a line runs through it, the width takes the first
// clear place of the search (SearchPlace) at full size up to four text heights off, else slid
// twice as far along its beam, else the nearest clear place at full size with a leader to its
// element on the beam (LeaderSearch), else the same at the small size: the search slid as far
// and twice as far, then the leader; else the search lifted up to ten text heights, at full
// size, then small. Where none finds one, the place of the search that meets least, the first on
// a tie. Every place stands nearer its own beam than any other.
void DrawWidth(float w, float x, float y, int hAlign, int vAlign, float angle, float gap = kLineGap,
               float slide = 0.0F) {
    cfgSetPen(kWidthLayer, 1, 1, detail::CrackColour(w, CFBSECGJ.WLIM), 1);
    const int n = WidthText(w);
    const std::string_view text(CFBSECGJ.TEXT, static_cast<std::size_t>(n));
    const float a = angle * kDegree;
    const float off = vAlign == 3 ? -gap : gap;
    WidthPlace best{{x - off * std::sin(a), y + off * std::cos(a)}, vAlign, kTextHeight, 0};
    if (g_clutter) {
        best = SearchPlace(text, x, y, hAlign, vAlign, angle, gap, slide, kTextHeight, kNearLifts);
        const auto search = [&](float reach, float height, int lifts) {
            if (best.meets > 0) {
                const WidthPlace other =
                    SearchPlace(text, x, y, hAlign, vAlign, angle, gap, reach, height, lifts);
                if (other.meets < best.meets)
                    best = other;
            }
        };
        search(2.0F * slide, kTextHeight, kNearLifts);
        const auto lead = [&](float height) {
            std::optional<LeaderPlace> led;
            if (best.meets > 0)
                led = LeaderSearch(text, x, y, hAlign, vAlign, angle, slide, height);
            if (led) {
                best = led->place;
                cfgDrawLine(led->leader.x1, led->leader.y1, led->leader.x2, led->leader.y2);
                // Later widths keep off it as off a line of the plan; later leaders do not cross
                // it.
                g_clutter->lines.Add(led->leader);
                g_clutter->leaders.Add(led->leader);
            }
        };
        lead(kTextHeight);
        search(slide, kSmallHeight, kNearLifts);
        search(2.0F * slide, kSmallHeight, kNearLifts);
        lead(kSmallHeight);
        search(slide, kTextHeight, kLifts);
        search(2.0F * slide, kTextHeight, kLifts);
        search(slide, kSmallHeight, kLifts);
        search(2.0F * slide, kSmallHeight, kLifts);
        g_clutter->widths.Add(annotation::TextBoxOf(text, best.p[0], best.p[1], angle, hAlign,
                                                    best.v, best.height * kTextWidth / kTextHeight,
                                                    best.height));
    }
    cfgDrawText(n, CFBSECGJ.TEXT, kTextField, best.p[0], best.p[1],
                best.height * kTextWidth / kTextHeight, best.height, hAlign, best.v, angle);
}

// A pile of the plan as the circle round it: a round pile's own, a rectangular or shaped one's
// through its corners.
struct PileCircle {
    float x = 0.0F, y = 0.0F, r = 0.0F;
};

std::vector<PileCircle> PlanPiles() {
    std::vector<PileCircle> out;
    const int types = std::clamp(CTYPEPILE.typeCount, 0, zqmain::kMaxPileTypes);
    const int piles = std::clamp(CPILE.pileCount, 0, zqmain::kMaxPiles);
    for (int i = 0; i < piles; ++i) {
        const zqmain::Pile& p = CPILE.piles[i];
        if (p.pileType < 1 || p.pileType > types)
            continue;
        const zqmain::PileType& t = CTYPEPILE.types[p.pileType - 1];
        const auto a = static_cast<float>(t.size1), b = static_cast<float>(t.size2);
        const bool round = t.shape != 1 && t.shape != 7;
        out.push_back({p.x, p.y, round ? 0.5F * a : 0.5F * std::hypot(a, b)});
    }
    return out;
}

// A support's width at node (x, y) for the element that runs from there towards (xo, yo): it
// begins (or ends, when the text reads towards the node) a node gap along that element, off its
// line by `off` (see LineOffset), so it stands beside its own element, clear of the node and of the
// other side's width. Piles of the plan stand on the element's line, where a plan with the widths
// copied in would show both unreadable: where one stands in the width's row under the line, the
// width begins a line gap past it; where that carries it past the element's end, it stands over the
// line instead, a line gap above the piles in its run and no nearer the line than `off`.
void DrawSupportWidth(float w, float x, float y, float xo, float yo, float angle, float off,
                      const std::vector<PileCircle>& piles) {
    const float len = std::hypot(xo - x, yo - y);
    const float dx = len > 0.0F ? (xo - x) / len : 0.0F, dy = len > 0.0F ? (yo - y) / len : 0.0F;
    const float a = angle * kDegree;
    const int hAlign = dx * std::cos(a) + dy * std::sin(a) >= 0.0F ? 3 : 1;
    const float run = WidthLength(w);
    // A pile's place along the element from the node and under the line in the text's frame.
    const auto along = [&](const PileCircle& p) { return (p.x - x) * dx + (p.y - y) * dy; };
    const auto under = [&](const PileCircle& p) {
        return (p.x - x) * std::sin(a) - (p.y - y) * std::cos(a);
    };
    const auto inRun = [&](const PileCircle& p, float start) {
        return along(p) + p.r > start && along(p) - p.r < start + run;
    };
    // The hanging row: from the offset to the offset and a text height under the line.
    float start = kNodeGap;
    for (bool moved = true; moved;) {
        moved = false;
        for (const PileCircle& p : piles) {
            const bool inRow = under(p) + p.r > off && under(p) - p.r < off + kTextHeight;
            if (inRow && inRun(p, start)) {
                start = along(p) + p.r + kLineGap;
                moved = true;
            }
        }
    }
    // Slid, it begins in its half of the element.
    if (start == kNodeGap || start + run <= len) {
        DrawWidth(w, x + start * dx, y + start * dy, hAlign, 3, angle, off, 0.5F * len - start);
        return;
    }
    float gap = off;
    for (const PileCircle& p : piles)
        if (inRun(p, kNodeGap))
            gap = std::max(gap, p.r - under(p) + kLineGap);
    DrawWidth(w, x + kNodeGap * dx, y + kNodeGap * dy, hAlign, 1, angle, gap);
}

float Mend(int e, int k) {
    return At(CFBSPAN.MEND, e, k);
}
float Angle(int e) {
    return static_cast<float>(At(CFBSECGJ.ANGSEG, e)) / 10.0F;
}
bool IsElement(int e) {
    return e >= 1 && e <= design::kMaxElements;
}
// Elements whose widths are drawn: beams (ELKIND up to 2) not excluded by K_30.
bool Checked(int e) {
    return IsElement(e) && design::Elkind(e) <= 2 && At(CFBSPAN.K_30, e) != 1;
}
// The centre of e's designed bars at mid-span (s 0) or at end s from their face; without a
// designed set, the first layer of the largest of the drawn bars.
float Centre(int e, int s, const Bars& bars) {
    const int ds = At(CFBGJ.STIRD, e);
    const design::BarSet set = s == 0 ? design::MidSet(e) : design::SupportSet(e, s);
    if (set.N > 0)
        return design::SetCentre(set, ds, s == 0);
    return design::LayerCentre(ds, std::max(bars.d1, bars.d2), 0, 1, s == 0);
}
// The outermost bars' edge of e from its faces: on the stirrup at the cover.
float EdgeCover(int e) {
    return design::BarEdgeCover(At(CFBGJ.STIRD, e));
}
bool SegNode(int e, int end, float& x, float& y) {
    return design::NodeXY(At(CFBSECGJ.NODESEG, e, end), x, y);
}
// How far e's widths stand off its line: half its web width and a line gap, so that on a plan
// with the widths copied in they stand beside the beam, clear of its faces.
float LineOffset(int e) {
    const int J = std::abs(design::Secseg(e));
    return design::IsSection(J) ? 0.5F * At(CFBSPAN.BEE, J, 1) + kLineGap : kLineGap;
}

void MidSpanWidths() {
    const int count = std::min(CFBCTRL.NB_, design::kMaxElements);
    for (int e = 1; e <= count; ++e) {
        int beam = 0, span = 0;
        if (!Checked(e) || Mend(e, 2) > 0.0F || design::Secseg(e) < 0 ||
            !BeamAndSpan(e, beam, span))
            continue;
        float w = 0.0F, xi = 0, yi = 0, xj = 0, yj = 0;
        const Bars top = CrackBars(2, beam, span);
        if (!SegNode(e, 1, xi, yi) || !SegNode(e, 2, xj, yj) ||
            !Width(top, design::Secseg(e), std::fabs(Mend(e, 2)), Centre(e, 0, top), EdgeCover(e),
                   w))
            continue;
        // The plan names a component at the middle of its run, standing on its side +1 edge (on
        // the left of the run from node i to node j), so that a plan with the widths copied in
        // keeps the names readable: where the names stand above the line, the width hangs below
        // it, in the row of the support widths (each a node gap plus a text length from its
        // node) when the element leaves room between them; elsewhere it stands above.
        const float a = Angle(e) * kDegree;
        const bool namesAbove = (xj - xi) * std::cos(a) + (yj - yi) * std::sin(a) >= 0.0F;
        const float room = 0.5F * std::hypot(xj - xi, yj - yi) - kNodeGap - kSupportRun;
        const bool hang = namesAbove && room >= 0.5F * WidthLength(w) + kLineGap;
        // Slid, it keeps clear of the support widths' room, or within the element's middle half
        // where the support widths leave none (they keep clear of it: it is drawn first).
        const float slide =
            std::max(room - 0.5F * WidthLength(w), 0.25F * std::hypot(xj - xi, yj - yi));
        DrawWidth(w, 0.5F * (xi + xj), 0.5F * (yi + yj), 2, hang ? 3 : 1, Angle(e), LineOffset(e),
                  slide);
    }
}

void SupportWidths(int e, const std::vector<PileCircle>& piles) {
    int beam = 0, span = 0;
    if (!Checked(e) || !BeamAndSpan(e, beam, span))
        return;
    const int sec = std::abs(design::Secseg(e));
    const int p = design::Prevseg(e), q = design::Nextseg(e);
    float x = 0, y = 0, xj = 0, yj = 0, w = 0.0F;
    if (!SegNode(e, 1, x, y) || !SegNode(e, 2, xj, yj))
        return;
    if (design::Secseg(e) >= 0 || p != 0) {
        const Bars bars = CrackBars(1, beam, span);
        if (Width(bars, sec, std::max(Mend(e, 1), 0.0F), Centre(e, 1, bars), EdgeCover(e), w))
            DrawSupportWidth(w, x, y, xj, yj, Angle(e), LineOffset(e), piles);
        // The end of the preceding element at the same support, on that element's side.
        const int pp = std::abs(p);
        float xp = 0, yp = 0;
        if (p != 0 && IsElement(pp) && SegNode(pp, 1, xp, yp) &&
            Width(bars, std::abs(design::Secseg(pp)), std::max(Mend(pp, 3), 0.0F),
                  Centre(pp, 2, bars), EdgeCover(pp), w))
            DrawSupportWidth(w, x, y, xp, yp, Angle(pp), LineOffset(pp), piles);
    }
    // The last element of a line that ends on a support.
    const Bars right = CrackBars(3, beam, span);
    if (sec > 0 && q == 0 && design::Secseg(e) >= 0 &&
        Width(right, sec, std::max(Mend(e, 3), 0.0F), Centre(e, 2, right), EdgeCover(e), w))
        DrawSupportWidth(w, xj, yj, x, y, Angle(e), LineOffset(e), piles);
}

} // namespace

namespace detail {

int& CrackDrawingNumber() {
    static int number = 0; // for the load: the next run reopens the drawing under it
    return number;
}

int CrackColour(float w, float wlim) {
    if (w > wlim)
        return 12;
    return w <= 0.3F ? 14 : 13;
}

} // namespace detail

namespace {

// A caption on a layer of its own (the axis labels', the drawing titles'), so that the widths'
// layer, which a plan may copy in over its own texts, holds the widths alone.
void DrawCaption(std::string_view layer, const std::string& text, float x, float y, float height,
                 int hAlign, int vAlign, float angle) {
    host::UseLayer(layer);
    const int n = static_cast<int>(std::min<std::size_t>(text.size(), kTextField));
    cfgDrawText(n, text.c_str(), n, x, y, 0.7F * height, height, hAlign, vAlign, angle);
}

// A caption of the widths' drawing (a beam line's name, the title) and where it stands.
struct LineName {
    std::string text;
    float x = 0.0F, y = 0.0F;
    int hAlign = 1;
    float angle = 0.0F;
};

// Each beam line's name ("A轴") before its first element, reading along the line, so that a
// reader can tell which beam a width belongs to.
std::vector<LineName> LineNames(int lines) {
    std::vector<LineName> out;
    for (int k = 1; k <= lines; ++k) {
        if (std::clamp(design::Beamseg(k, 0), 0, design::kMaxSpans) < 1)
            continue;
        const int e = std::abs(design::Beamseg(k, 1));
        float x = 0, y = 0, xj = 0, yj = 0;
        if (!IsElement(e) || !SegNode(e, 1, x, y) || !SegNode(e, 2, xj, yj))
            continue;
        const float len = std::hypot(xj - x, yj - y);
        if (len <= 0.0F)
            continue;
        const float dx = (xj - x) / len, dy = (yj - y) / len;
        const float angle = std::atan2(dy, dx) / kDegree;
        // Read left to right or upwards: a line running the other way ends its name at the node.
        const bool turned = angle > 90.5F || angle <= -89.5F;
        out.push_back({design::LineLabel(k), x - kNodeGap * dx, y - kNodeGap * dy, turned ? 3 : 1,
                       turned ? angle - 180.0F : angle});
    }
    return out;
}

// The title under the drawing: what the numbers are, their unit and the allowed width; centred
// under the elements, hanging from its point. None without elements.
std::optional<LineName> Title() {
    const int count = std::min(CFBCTRL.NB_, design::kMaxElements);
    float xmin = 0, xmax = 0, ymin = 0;
    bool any = false;
    for (int e = 1; e <= count; ++e) {
        for (int end = 1; end <= 2; ++end) {
            float x = 0, y = 0;
            if (!Checked(e) || !SegNode(e, end, x, y))
                continue;
            xmin = any ? std::min(xmin, x) : x;
            xmax = any ? std::max(xmax, x) : x;
            ymin = any ? std::min(ymin, y) : y;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    // With selection by crack width off the design keeps no allowed width (WLIM holds 1.1, which
    // is no limit an engineer would read): the title says the bars were not chosen by it.
    const std::string title =
        design::CrackSelectionOn()
            ? rt::StrCat("基础梁裂缝宽度(mm), 允许裂缝宽度", CFBSECGJ.WLIM, "mm")
            : std::string("基础梁裂缝宽度(mm), 未按允许裂缝宽度选筋");
    return LineName{title, 0.5F * (xmin + xmax), ymin - 2000.0F, 2, 0.0F};
}

} // namespace

void CRACKWIDETH() {
    // Each element's beam and span is looked up by its grid line: indexed once, not a scan of
    // every beam per element.
    const design::ScopedPlanIndex index;
    const int lines = std::clamp(CFBCTRL.NZX_ + CFBCTRL.NYH_, 0, design::kMaxBeamGroups);
    // The lines' names and the title, drawn last, are texts the widths keep clear of.
    const std::vector<LineName> names = LineNames(lines);
    const std::optional<LineName> title = Title();
    if (g_clutter) {
        const int count = std::min(CFBCTRL.NB_, design::kMaxElements);
        for (int e = 1; e <= count; ++e) {
            float x = 0, y = 0, xj = 0, yj = 0;
            if (design::Elkind(e) <= 2 && SegNode(e, 1, x, y) && SegNode(e, 2, xj, yj)) {
                g_clutter->beams.push_back({x, y, xj, yj});
                g_clutter->beamLines.Add({x, y, xj, yj});
            }
        }
        for (const LineName& l : names)
            g_clutter->texts.Add(annotation::TextBoxOf(l.text, l.x, l.y, l.angle, l.hAlign, 2,
                                                       0.7F * kTextHeight, kTextHeight));
        if (title)
            g_clutter->texts.Add(annotation::TextBoxOf(title->text, title->x, title->y, 0.0F, 2, 3,
                                                       1.4F * kTextHeight, 2.0F * kTextHeight));
    }
    MidSpanWidths();
    const std::vector<PileCircle> piles = PlanPiles();
    for (int k = 1; k <= lines; ++k) {
        const int count = std::clamp(design::Beamseg(k, 0), 0, design::kMaxSpans);
        for (int j = 1; j <= count; ++j)
            SupportWidths(design::Beamseg(k, j), piles);
    }
    for (const LineName& l : names)
        DrawCaption("轴线标注", l.text, l.x, l.y, kTextHeight, l.hAlign, 2, l.angle);
    if (title)
        DrawCaption("基础图名", title->text, title->x, title->y, 2.0F * kTextHeight, 2, 3, 0.0F);
    static const char kDone[] = "裂缝宽度计算结果图，图名：BEAMCRACK.T \\";
    cfgClearPrompt();
    cfgShowPrompt(kDone, static_cast<int>(sizeof kDone) - 1);
}

void CRACKWIDECALCU() {
    // Results the design refused (damaged, over the records' capacity, nothing to design) leave
    // no widths: a drawing of bare beam lines would read as beams without cracks.
    if (design::LastDesignRefused()) {
        if (!design::ResultsOverCapacity())
            host::ShowPrompt("没有基础梁的配筋结果(计算结果没有读入)，不画裂缝宽度图 \\");
        return;
    }
    char name[kNameField];
    int length = 0;
    if (!ViewFileName("BEAMCRACK.t", name, length)) {
        Report("图名太长, 未画图 \\");
        return;
    }
    // Gathered from the plan before another drawing becomes the current one.
    g_clutter = PlanClutter();
    int open = 0;
    CHECKTFILENAME(name, kNameField, length, open);
    int number = 0;
    if (open == 0) {
        GETFREETD(number);
    } else {
        // The number of the last run; before any run, the open drawing's own.
        cfgCloseDrawing(open);
        number = detail::CrackDrawingNumber() != 0 ? detail::CrackDrawingNumber() : open;
    }
    detail::CrackDrawingNumber() = number;
    if (!OpenFreshDrawing(number, name, length)) {
        g_clutter.reset();
        return;
    }
    // The beam axes on the widths' own layer: the pen left by the plan would put them on
    // whichever layer was drawn last.
    cfgSetPen(kWidthLayer, 1, 1, 7, 1);
    FRAME();
    CRACKWIDETH();
    g_clutter.reset();
    cfgZoomExtents();
}

void EDITOLDGJ() {
    CBZEDIT.EditedBeamCount = 0;
    std::fill(std::begin(CBZEDIT.EditedBeam), std::end(CBZEDIT.EditedBeam), 0);
    int number = 0;
    GETFREETD(number);
    char name[kNameField];
    int length = 0;
    if (!ViewFileName("FBOLDGJ.t", name, length)) {
        Report("图名太长, 未画图 \\");
        return;
    }
    if (!OpenFreshDrawing(number, name, length))
        return;
    FRAME_ZQ();
    cfgZoomExtents();
}
