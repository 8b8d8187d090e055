// Columns and column caps on the plan. A column's label is its name and, with a bar formula, "S"
// and the formula's number; as a solid it rises from its bottom elevation (the top of its cap,
// when it has one) to the upper elevation. A cap is drawn in one stage when its top outline is
// its base outline, otherwise in two.
#include "plan/components/columns.h"

#include "design/loads/loadbridge.h"
#include "drawkit/textextent.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/records.h"
#include "model/geometry/outline.h"
#include "model/queries/planqueries.h"
#include "model/queries/raftoutline.h"
#include "model/stores/colcapstore.h"
#include "model/stores/componentkind.h"
#include "model/stores/components.h"
#include "model/stores/plancmp.h"
#include "plan/components/displaystate.h"
#include "plan/components/elevations.h"
#include "plan/components/itemrange.h"
#include "rt/text.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {
constexpr int kPlan = 2, kSolids = 3;
constexpr int kOutlineRoom = 1024;

// The cap index of every column (from 0; -1 none), as one drawing of the columns fills it.
using CapIndex = std::vector<int>;

int ColumnCount() {
    return std::clamp(CPMGJBZ.columnCount, 0, zqmain::kMaxPlanColumns);
}

int ColumnColour(int c) {
    const bool marked = c <= model::kMaxColumns && CCOLWALLINEPOINT.columnColourFlag[c - 1] == 1;
    return marked ? 14 : 6;
}

// The column's bottom, or the top of its cap when it stands on one.
float ColumnBottom(int c, const CapIndex& capOf) {
    float bottom = GETCOLUMNBASEQ(c);
    const int cap = capOf[c - 1];
    if (cap < 0)
        return bottom;
    int kind = 0;
    std::array<float, model::kCapOutlinePoints> x{}, y{};
    const int top = 3;
    GETCOLCAPPOLY(cap, top, kind, x.data(), y.data());
    if (kind > 0)
        GETCOLCAPELV(cap, top, bottom);
    return bottom;
}

// The label: the name up to its first NUL (all eight characters without one, trailing blanks
// dropped), then "S" and the bar formula's number when it has one.
int ColumnLabel(int c, char* field, int room) {
    const std::string name =
        rt::FieldText(CPMGJBZ.columnNames[c - 1], static_cast<int>(sizeof CPMGJBZ.columnNames[0]));
    int n = static_cast<int>(name.size());
    std::copy(name.begin(), name.end(), field);
    const int formula = c <= model::kMaxFormulaColumns ? CS_KCL_STEL.columnFormula[c - 1] : 0;
    if (formula > 0) {
        field[n++] = 'S';
        std::array<char, 80> digits{};
        int count = 0;
        cfgFormatInteger(formula, digits.data(), count);
        count = std::clamp(count, 0, room - n);
        std::memcpy(field + n, digits.data(), static_cast<std::size_t>(count));
        n += count;
    }
    return n;
}

// How far the outline reaches from (cx, cy) along the direction of `degrees`.
float SideReach(int count, const float* x, const float* y, float cx, float cy, float degrees) {
    const float ux = std::cos(degrees * host::kPi / 180.0F);
    const float uy = std::sin(degrees * host::kPi / 180.0F);
    float reach = 0.0F;
    for (int k = 0; k < count; ++k)
        reach = std::max(reach, (x[k] - cx) * ux + (y[k] - cy) * uy);
    return reach;
}

// A raft's outline on the plan, its arcs by their chords.
struct Outline {
    std::vector<float> x, y;

    // Even-odd test of the point against the outline.
    bool Holds(float px, float py) const {
        bool in = false;
        for (std::size_t i = 0, j = x.size() - 1; i < x.size(); j = i++)
            if ((y[i] > py) != (y[j] > py) &&
                px < x[j] + (py - y[j]) * (x[i] - x[j]) / (y[i] - y[j]))
                in = !in;
        return in;
    }
};

// The outlines of the rafts that lie in no other, with their types in the table: the edges a
// column name must not run across.
std::vector<Outline> RaftOutlines() {
    std::vector<Outline> out;
    const int items = std::clamp(CIRAFT.itemCount, 0, model::kMaxRaftItems);
    const int types = std::clamp(CRAFT.raftCount, 0, model::kMaxRafts);
    std::vector<float> x(model::kMaxRaftOutline + 1), y(x.size()), a(x.size());
    for (int i = 1; i <= items; ++i) {
        const model::RaftItem& item = CIRAFT.items[i - 1];
        if (item.link < 0 || item.raft < 1 || item.raft > types)
            continue;
        int n = 0;
        const int join = 0;
        const float sigma = 1.0F;
        RAFTPOLY(i, n, x.data(), y.data(), a.data(), join, sigma);
        if (n >= 3)
            out.push_back({{x.begin(), x.begin() + n}, {y.begin(), y.begin() + n}});
    }
    return out;
}

// True when a raft outline holds the one point and not the other: a label between them would
// cross the raft's edge.
bool AcrossRaftEdge(const std::vector<Outline>& rafts, float x1, float y1, float x2, float y2) {
    return std::any_of(rafts.begin(), rafts.end(),
                       [&](const Outline& r) { return r.Holds(x1, y1) != r.Holds(x2, y2); });
}

// A line of the plan drawn for a column, its cap or a beam at its node.
struct Line {
    float x1, y1, x2, y2;
};

void AddClosed(std::vector<Line>& out, int n, const float* x, const float* y) {
    for (int k = 0; k < n; ++k)
        out.push_back({x[k], y[k], x[(k + 1) % n], y[(k + 1) % n]});
}

// The foundation beams ending at each node, each node's in the store's order: gathered once for
// the columns drawn together, so that a column's name asks only the beams at its own node.
using BeamsAtNode = std::unordered_map<int, std::vector<int>>;

BeamsAtNode FoundationBeamsByNode() {
    BeamsAtNode out;
    const int beams = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    for (int k = 1; k <= g_ComponentSet.Count(beams); ++k) {
        const model::HzRecord r = g_ComponentSet.GetRecord(beams, k);
        out[r.nodeI].push_back(k);
        if (r.nodeJ != r.nodeI)
            out[r.nodeJ].push_back(k);
    }
    return out;
}

// The lines of the column's cap (its base outline, a round one by a polygon; the top lies
// inside it) and of the straight foundation beams ending at its node (bottom and web outlines).
std::vector<Line> NodeLines(int c, int cap, const BeamsAtNode& beamsAt) {
    std::vector<Line> out;
    if (cap >= 0) {
        int kind = 0;
        std::array<float, model::kCapOutlinePoints> x{}, y{};
        const int base = 1;
        GETCOLCAPPOLY(cap, base, kind, x.data(), y.data());
        if (kind == model::kCapRound) {
            constexpr int kSides = 16;
            std::array<float, kSides> px{}, py{};
            // Through the corners of the circumscribed polygon, so that it holds the circle.
            const float r = 0.5F * x[1] / std::cos(host::kPi / kSides);
            for (int k = 0; k < kSides; ++k) {
                const float t = 2.0F * host::kPi * static_cast<float>(k) / kSides;
                px[k] = x[0] + r * std::cos(t);
                py[k] = y[0] + r * std::sin(t);
            }
            AddClosed(out, kSides, px.data(), py.data());
        } else if (kind != model::kCapNoOutline) {
            AddClosed(out, 4, x.data(), y.data());
        }
    }
    const int node = CPMGJBZ.columns[c - 1][0];
    const int beams = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    const auto at = beamsAt.find(node);
    if (at == beamsAt.end())
        return out;
    for (const int k : at->second) {
        for (const bool web : {false, true}) {
            model::Outline o;
            const bool found = web ? g_ComponentSet.GetFBeamOutline(k, o)
                                   : g_ComponentSet.GetComponentOutline(beams, k, o);
            if (!found || o.arc)
                continue;
            std::array<float, 4> x{}, y{};
            for (std::size_t p = 0; p < 4; ++p) {
                x[p] = o.rec[p + 1][0];
                y[p] = o.rec[p + 1][1];
            }
            AddClosed(out, 4, x.data(), y.data());
        }
    }
    return out;
}

// Whether the segment (p, q) meets the box [u1, u2] x [v1, v2] (clipping it to the box).
bool SegmentMeetsBox(float pu, float pv, float qu, float qv, float u1, float u2, float v1,
                     float v2) {
    float t0 = 0.0F, t1 = 1.0F;
    const float du = qu - pu, dv = qv - pv;
    const float p[4] = {-du, du, -dv, dv};
    const float q[4] = {pu - u1, u2 - pu, pv - v1, v2 - pv};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0F) {
            if (q[k] < 0.0F)
                return false;
            continue;
        }
        const float t = q[k] / p[k];
        if (p[k] < 0.0F)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Where a column's name stands: its point and the host's alignment codes.
struct NamePlace {
    float x = 0.0F, y = 0.0F;
    int hAlign = 3, vAlign = 3;
};

// The name's place beside a column whose outline has `count` points: in one of the four corners
// round it, each tried in turn (below right first, then below left, above right, above left), a
// gap past the column's side and a gap past the outline's half diagonal (at least a text line)
// from its centre, or farther out past the faces of its cap and of the beams at its node that
// reach beyond it: at the nearest of those places where the name's box meets none of their lines
// and crosses no raft's edge. With no such place in any corner, below right as first placed.
NamePlace PlaceName(int count, const float* x, const float* y, float degrees, float length,
                    float height, const std::vector<Line>& lines,
                    const std::vector<Outline>& rafts) {
    const auto [xmin, xmax] = std::minmax_element(x, x + count);
    const auto [ymin, ymax] = std::minmax_element(y, y + count);
    const float cx = 0.5F * (*xmin + *xmax), cy = 0.5F * (*ymin + *ymax);
    const float ux = std::cos(degrees * host::kPi / 180.0F),
                uy = std::sin(degrees * host::kPi / 180.0F);
    const float gap = plan::LabelGap();
    const float drop = std::max(0.5F * std::hypot(*xmax - *xmin, *ymax - *ymin), height) + gap;
    // The lines in the name's frame: u along it, v across it (up), from the column's centre.
    std::vector<Line> local;
    local.reserve(lines.size());
    for (const Line& l : lines) {
        const float au = (l.x1 - cx) * ux + (l.y1 - cy) * uy,
                    av = -(l.x1 - cx) * uy + (l.y1 - cy) * ux;
        const float bu = (l.x2 - cx) * ux + (l.y2 - cy) * uy,
                    bv = -(l.x2 - cx) * uy + (l.y2 - cy) * ux;
        local.push_back({au, av, bu, bv});
    }
    const auto world = [&](float u, float v) {
        return std::array<float, 2>{cx + u * ux - v * uy, cy + u * uy + v * ux};
    };
    // A line lying a gap from the box is clear of it; one closer than half the gap is not.
    const float margin = 0.5F * gap;
    const auto clear = [&](float u1, float u2, float v1, float v2) {
        for (const Line& l : local)
            if (SegmentMeetsBox(l.x1, l.y1, l.x2, l.y2, u1 - margin, u2 + margin, v1 - margin,
                                v2 + margin))
                return false;
        const std::array<float, 2> corners[4] = {world(u1, v1), world(u2, v1), world(u2, v2),
                                                 world(u1, v2)};
        return std::none_of(std::begin(corners), std::end(corners), [&](const auto& p) {
            return AcrossRaftEdge(rafts, cx, cy, p[0], p[1]);
        });
    };
    struct Corner {
        float su, sv; // +1: right of the column / above it
    };
    static constexpr Corner kCorners[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const Corner& k : kCorners) {
        // The near edges of the name's box, measured outward from the column's centre: first
        // beside the column, then a gap past each end of a line that reaches farther out.
        const float side = SideReach(count, x, y, cx, cy, k.su > 0 ? degrees : degrees + 180.0F);
        std::vector<float> across{side + gap}, down{drop};
        for (const Line& l : local)
            for (const auto [u, v] : {std::array<float, 2>{l.x1, l.y1}, {l.x2, l.y2}}) {
                if (k.su * u + gap > side + gap)
                    across.push_back(k.su * u + gap);
                if (k.sv * v + gap > drop)
                    down.push_back(k.sv * v + gap);
            }
        // The first place beside the column costs nothing, or a rounding's worth less: a flag,
        // not the sign of the best cost, says whether a place was found.
        bool found = false;
        float best = 0.0F, bestU = 0.0F, bestV = 0.0F;
        for (const float a : across)
            for (const float d : down) {
                const float cost = (a - side - gap) + (d - drop);
                if (found && cost >= best)
                    continue;
                const float u1 = k.su > 0 ? a : -a - length;
                const float v1 = k.sv > 0 ? d : -d - height;
                if (!clear(u1, u1 + length, v1, v1 + height))
                    continue;
                found = true;
                best = cost;
                bestU = k.su * a;
                bestV = k.sv * d;
            }
        if (found) {
            const std::array<float, 2> p = world(bestU, bestV);
            return {p[0], p[1], k.su > 0 ? 3 : 1, k.sv > 0 ? 1 : 3};
        }
    }
    const float side = SideReach(count, x, y, cx, cy, degrees) + gap;
    const std::array<float, 2> p = world(side, -drop);
    return {p[0], p[1], 3, 3};
}

// False when the column has no outline.
bool DrawColumn(int c, const plan::ItemRange& items, float upper, const std::vector<int>& caps,
                const CapIndex& capOf, const std::vector<Outline>& rafts,
                const BeamsAtNode& beamsAt) {
    const std::int16_t* rec = CPMGJBZ.columns[c - 1];
    const int section = rec[1];
    std::array<float, model::kColumnOutlineRoom + 2> x{}, y{};
    const int count = model::ColumnOutline(c, x.data(), y.data());
    if (count <= 0)
        return false;
    cfgSetPen(31, 1, 1, items.Colour(ColumnColour(c)), c);
    const int state = CCMPDRAW.displayState;
    float labelX = 0.0F, labelY = 0.0F, labelAngle = 0.0F;
    bool onFoundation = false;
    if (count == 1) {
        const float r = 0.5F * x[1];
        if (state == kPlan) {
            const int fill = 2;
            cfgDrawFilledCircle(x[0], y[0], r, fill);
            const float size = section <= zqmain::kMaxColumnTypes ? CPMGJ.sizes[section - 1][0] : 0;
            labelX = x[0] - 0.35F * size;
            labelY = y[0];
        } else if (state == kSolids) {
            const float bottom = ColumnBottom(c, capOf);
            if (GETCOLUMNBASEQ(c) > upper)
                return true;
            const int mode = 2;
            cfgDraw3DCylinder(x[0], y[0], bottom, r, 0.0F, 360.0F, upper - bottom, r, mode);
            cfgDraw3DCylinder(x[0], y[0], upper, r, 0.0F, 360.0F, 0.0F, 0.0F, mode);
        }
    } else {
        float a = rec[4];
        if (a <= -90.0F)
            a += 180.0F;
        else if (a > 90.0F)
            a -= 180.0F;
        if (state == kPlan) {
            for (int k = 0; k < count; ++k)
                cfgDrawLine(x[k], y[k], x[(k + 1) % count], y[(k + 1) % count]);
            labelAngle = a;
            // On a pile cap or an isolated footing the label goes under it: clear of the piles
            // round the column, and of the footing's outline, which a name beside the column
            // would run across, and of the footing's dimensions beside its sides.
            const plan::FoundationBox box = plan::FoundationAt(rec[0], caps);
            if (box.found) {
                const float cx = 0.5F * (*std::min_element(x.begin(), x.begin() + count) +
                                         *std::max_element(x.begin(), x.begin() + count));
                labelX =
                    cx + SideReach(count, x.data(), y.data(), cx, 0.0F, 0.0F) + plan::LabelGap();
                labelY = box.ymin - plan::LabelGap();
                labelAngle = 0.0F;
                onFoundation = true;
            }
        } else if (state == kSolids) {
            if (GETCOLUMNBASEQ(c) > upper)
                return true;
            // Through the first corner.
            plan::DrawPrism(count, x.data(), y.data(), x[0], y[0], ColumnBottom(c, capOf), upper);
        }
    }
    if (state != kPlan)
        return true;
    std::array<char, 96> label{};
    const int n = ColumnLabel(c, label.data(), 80);
    cfgSetPen(32, 1, 1, items.Colour(6), c);
    if (n > 0) {
        const plan::TextSize size = plan::PlanTextSize();
        // A round column's label is centred left of its centre; another's stands in a corner
        // beside it, clear of the lines of the column, its cap and the beams at its node.
        int hAlign = count == 1 ? 2 : 3, vAlign = 3;
        if (count > 1 && !onFoundation) {
            const float run = drawkit::TextExtent(std::string_view(label.data(), n), size.first);
            std::vector<Line> lines = NodeLines(c, capOf[c - 1], beamsAt);
            AddClosed(lines, count, x.data(), y.data());
            const NamePlace place =
                PlaceName(count, x.data(), y.data(), labelAngle, run, size.second, lines, rafts);
            labelX = place.x;
            labelY = place.y;
            hAlign = place.hAlign;
            vAlign = place.vAlign;
        }
        cfgDrawText(n, label.data(), n, labelX, labelY, size.first, size.second, hAlign, vAlign,
                    labelAngle);
    }
    return true;
}

// One level of a cap: its outline kind, points and elevation.
struct CapLevel {
    int kind = 0;
    std::array<float, model::kCapOutlinePoints> x{}, y{};
    float z = 0.0F;

    CapLevel(int cap, int level) {
        GETCOLCAPPOLY(cap, level, kind, x.data(), y.data());
        GETCOLCAPELV(cap, level, z);
    }
    float Radius() const { return 0.5F * x[1]; }
};

void CapSides(const CapLevel& l) {
    for (int k = 0; k < 4; ++k)
        cfgDrawLine(l.x[k], l.y[k], l.x[(k + 1) % 4], l.y[(k + 1) % 4]);
}

void CapOutline(const CapLevel& l) {
    if (l.kind == model::kCapRound)
        cfgDrawArc(l.x[0], l.y[0], l.Radius(), 0.0F, 360.0F);
    else
        CapSides(l);
}

// The stage between two levels: a frustum for a round cap, else the box between their corners.
void CapStage(const CapLevel& lower, const CapLevel& upper) {
    const int mode = 2;
    if (lower.kind == model::kCapRound) {
        cfgDraw3DCylinder(lower.x[0], lower.y[0], lower.z, lower.Radius(), 0.0F, 360.0F,
                          upper.z - lower.z, upper.Radius(), mode);
        return;
    }
    plan::DrawStage(lower.x.data(), lower.y.data(), lower.z, upper.x.data(), upper.y.data(),
                    upper.z, mode);
}

void DrawCap(int cap, int colour) {
    const CapLevel base(cap, 1);
    cfgSetPen(31, 1, 1, colour, cap);
    if (base.kind == model::kCapNoOutline)
        return;
    const CapLevel top(cap, 3);
    const float change = std::fabs(top.x[1] - base.x[1]);
    const int mode = 2;
    if (CCMPDRAW.displayState == kPlan) {
        CapOutline(base);
        // The top outline is then the column's own section, which the column's drawing puts on
        // this layer: the cap adds only the lines from its corners up to the column's.
        if (change > 0.1F) {
            if (top.kind != model::kCapRound)
                for (int k = 0; k < 4; ++k)
                    cfgDrawLine(base.x[k], base.y[k], top.x[k], top.y[k]);
        }
    } else if (CCMPDRAW.displayState == kSolids) {
        const CapLevel middle(cap, 2);
        const bool single = change < 0.1F;
        if (single) {
            CapLevel lid = base;
            lid.z = top.z;
            CapStage(base, lid);
        } else {
            CapStage(base, middle);
            CapStage(middle, top);
        }
        if (base.kind == model::kCapRound) {
            const float r = single ? base.Radius() : top.Radius();
            cfgDraw3DCylinder(middle.x[0], middle.y[0], top.z, r, 0.0F, 360.0F, 0.0F, 0.0F, mode);
        }
    }
}

} // namespace

void DRAWTAI(const float* x, const float* y, const float* z, const int& attribute) {
    static constexpr int kFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 4, 8, 5},
                                         {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 4, 8, 7}};
    for (const auto& face : kFaces) {
        float fx[4], fy[4], fz[4];
        for (int k = 0; k < 4; ++k) {
            fx[k] = x[face[k] - 1];
            fy[k] = y[face[k] - 1];
            fz[k] = z[face[k] - 1];
        }
        const int four = 4;
        cfgDraw3DFace(four, fx, fy, fz, attribute);
    }
}

void plan::DrawStage(const float* lowerX, const float* lowerY, float zLower, const float* upperX,
                     const float* upperY, float zUpper, int attribute) {
    float x[8], y[8], z[8];
    for (int k = 0; k < 4; ++k) {
        x[k] = lowerX[k];
        y[k] = lowerY[k];
        z[k] = zLower;
        x[k + 4] = upperX[k];
        y[k + 4] = upperY[k];
        z[k + 4] = zUpper;
    }
    DRAWTAI(x, y, z, attribute);
}

void plan::DrawPrism(int n, const float* x, const float* y, float rx, float ry, float zFrom,
                     float zTo) {
    if (n < 1 || n > kOutlineRoom)
        return;
    std::array<float, kOutlineRoom + 2> px{}, py{};
    px[0] = rx;
    py[0] = ry;
    std::copy_n(x, n, px.begin() + 1);
    std::copy_n(y, n, py.begin() + 1);
    px[n + 1] = x[0];
    py[n + 1] = y[0];
    const int points = n + 2, flag = 1, colour = 32;
    cfgDraw3DPrism(points, px.data(), py.data(), rx, ry, zFrom, rx, ry, zTo, flag, colour);
}

extern "C" {

void DRW_CL(const int& n) {
    const float upper = GETUPELV();
    const int columns = ColumnCount();
    const plan::ItemRange items = plan::ItemsOf(n, columns);
    CapIndex capOf(zqmain::kMaxPlanColumns, -1);
    int* index = capOf.data();
    if (n == 0) {
        const int all = 1;
        COUNTCOLCAPIPBYCOL(all, columns, index);
    } else if (items.first <= items.last) {
        const int one = 0;
        COUNTCOLCAPIPBYCOL(one, items.first, index);
    }
    const std::vector<int> caps = plan::CapsByNode();
    const std::vector<Outline> rafts = RaftOutlines();
    const BeamsAtNode beamsAt = FoundationBeamsByNode();
    for (int c = items.first; c <= items.last; ++c) {
        if (CPMGJBZ.columns[c - 1][1] <= 0)
            continue;
        if (DrawColumn(c, items, upper, caps, capOf, rafts, beamsAt) && items.single)
            cfgRegenerate();
    }
}

void ERASE_CL(const int& n) {
    plan::EraseOrRedraw(&DRW_CL, n);
}

void ERASE_COLCAP(const int& n) {
    plan::EraseOrRedraw(&DRW_COLCAP, n);
}

void DRW_COLCAP(const int& n) {
    const int caps = GETCOLCAPNUM();
    int first = 0, last = caps - 1;
    if (n != 0) {
        // The cap of the column standing at the node.
        const int node = n < 0 ? -n : n;
        const int nodes = std::clamp(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
        const int column = node <= nodes ? CCOLWALLINEPOINT.nodeColumn[node - 1] : 0;
        if (column < 1 || column > ColumnCount())
            return;
        const int one = 0;
        CapIndex capOf(zqmain::kMaxPlanColumns, -1);
        COUNTCOLCAPIPBYCOL(one, column, capOf.data());
        first = last = capOf[column - 1];
    }
    const int colour = n < 0 ? 0 : 6;
    for (int i = first; i <= last; ++i) {
        if (i < 0)
            continue;
        DrawCap(i, colour);
        if (n != 0)
            cfgRegenerate();
    }
}
}
