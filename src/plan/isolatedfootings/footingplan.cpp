// The plan of an isolated footing below its section: blinding layer, base and upper steps, the
// quarter-circle window at the base's lower left corner with the base-plate bars, their
// slashes, leaders and callouts, the columns with their bars, and the plan dimension rows.
#include "host/constants.h"
#include "plan/isolatedfootings/footingparts.h"

#include "drawkit/dimensions.h"
#include "drawkit/marks.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "model/file/records.h"
#include "rt/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

using namespace plan::footing;

namespace {

struct Pt {
    float x = 0.0F, y = 0.0F;
};

float Dist(Pt a, Pt b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Corners of step i in the order lower left, lower right, upper right, upper left.
std::array<Pt, 4> StepCorners(int i, bool cone) {
    const auto& d = CDRAWSIZE;
    const Shift sh = cone ? (i == 1 ? Shift{} : Shift{d.offsetX, d.offsetY}) : StepShift(i);
    const float cx = sh.x, cy = PlanCentreY() + sh.y;
    const float ha = d.stepLength[i - 1] / 2.0F, hb = d.stepWidth[i - 1] / 2.0F;
    return {Pt{cx - ha, cy - hb}, Pt{cx + ha, cy - hb}, Pt{cx + ha, cy + hb}, Pt{cx - ha, cy + hb}};
}

void Rectangle(float cx, float cy, float a, float b) {
    const float x[5] = {cx - a / 2, cx + a / 2, cx + a / 2, cx - a / 2, cx - a / 2};
    const float y[5] = {cy - b / 2, cy - b / 2, cy + b / 2, cy + b / 2, cy - b / 2};
    cfgDrawPolyline(5, x, y);
}

void Outline(const std::array<Pt, 4>& c) {
    const float x[5] = {c[0].x, c[1].x, c[2].x, c[3].x, c[0].x};
    const float y[5] = {c[0].y, c[1].y, c[2].y, c[3].y, c[0].y};
    cfgDrawPolyline(5, x, y);
}

// The outline from p (on the lower edge) round by the other three corners to q (on the left
// edge): the part outside the window.
void OpenOutline(Pt p, const std::array<Pt, 4>& c, Pt q) {
    const float x[5] = {p.x, c[1].x, c[2].x, c[3].x, q.x};
    const float y[5] = {p.y, c[1].y, c[2].y, c[3].y, q.y};
    cfgDrawPolyline(5, x, y);
}

float Root(float v) {
    return std::sqrt(std::max(v, 0.0F));
}

// Radius r of the window before DJPINMSTEELRC.
float CornerDistance(bool cone) {
    const auto& d = CDRAWSIZE;
    const int n = d.stepCount;
    const float* a = d.stepLength;
    const float* b = d.stepWidth;
    if (cone) {
        int m = n;
        for (int i = 2; i <= n - 1; ++i) {
            if (d.stepTop[i] > d.stepTop[1] + 0.1F) {
                m = i;
                break;
            }
        }
        return std::hypot((a[0] - a[m - 1]) / 2.0F + d.offsetX,
                          (b[0] - b[m - 1]) / 2.0F + d.offsetY);
    }
    const auto fn = static_cast<float>(n);
    const float dx = n == 1 ? (a[0] - 500.0F) / 2.0F : (a[0] - a[1]) * fn / 2.0F;
    const float dy = n == 1 ? (b[0] - 500.0F) / 2.0F : (b[0] - b[1]) * fn / 2.0F;
    return std::hypot(dx + d.offsetX, dy + d.offsetY);
}

void ConeSteps(Pt o, float rc) {
    const auto& d = CDRAWSIZE;
    const int n = d.stepCount;
    for (int i = 2; i <= n; ++i) {
        const auto c = StepCorners(i, true);
        if (Dist(c[0], o) < rc) {
            const Pt p{o.x + Root(rc * rc - (c[0].y - o.y) * (c[0].y - o.y)), c[0].y};
            const Pt q{c[0].x, o.y + Root(rc * rc - (c[0].x - o.x) * (c[0].x - o.x))};
            OpenOutline(p, c, q);
        } else {
            Outline(c);
        }
    }
    if (rc <= 0.1F)
        return;
    for (int i = n; i >= 2; --i) {
        if (d.stepTop[i] - d.stepTop[i - 1] <= 0.1F)
            continue;
        const auto c = StepCorners(i, true), below = StepCorners(i - 1, true);
        for (int k = 1; k < 4; ++k)
            cfgDrawLine(c[k].x, c[k].y, below[k].x, below[k].y);
        // The corner-1 ridge ends on the window's arc.
        const float r = Dist(c[0], o);
        if (r <= rc || Dist(below[0], o) > rc)
            continue;
        const Pt end{o.x + (c[0].x - o.x) * rc / r, o.y + (c[0].y - o.y) * rc / r};
        cfgDrawLine(c[0].x, c[0].y, end.x, end.y);
    }
}

// Where the segment a-b meets the window's arc; false when it does not.
bool OnArc(Pt o, float rc, Pt a, Pt b, Pt& p) {
    float second = 0.0F;
    int count = 0;
    cfgSegmentArcIntersection(o.x, o.y, rc, 0.0F, 90.0F, a.x, a.y, b.x, b.y, 0.01F, p.x, p.y,
                              second, count);
    return count > 0;
}

void SteppedSteps(Pt o, float rc) {
    for (int i = 2; i <= CDRAWSIZE.stepCount; ++i) {
        const auto c = StepCorners(i, false);
        Pt p, q;
        if (rc >= 50.0F && OnArc(o, rc, c[0], c[1], p) && OnArc(o, rc, c[3], c[0], q))
            OpenOutline(p, c, q);
        else
            Outline(c);
    }
}

void DrawPlan(bool cone, int markSwitch, int barSwitch) {
    const PenScope pen;
    const auto& d = CDRAWSIZE;
    const float s = DetailScale();
    const float a1 = d.stepLength[0], b1 = d.stepWidth[0], yc = PlanCentreY();
    UseLayer("独立基础");
    Rectangle(0.0F, yc, a1 + 200.0F, b1 + 200.0F);
    Rectangle(0.0F, yc, a1, b1);
    const Pt o{-a1 / 2.0F, yc - b1 / 2.0F};
    float rc = 0.0F;
    DJPINMSTEELRC(CornerDistance(cone), WindowMinRadius(), a1, b1, rc);
    if (cone)
        ConeSteps(o, rc);
    else
        SteppedSteps(o, rc);
    STEEL_ON_DJ_PLAN(o.x, o.y, rc, d.barCodeX, d.barCodeY, a1, b1, d.columnCount, markSwitch);
    DRAWCOLUMPINGM(markSwitch, barSwitch);
    DIMPLAN(-7.0F * s, 10.0F * s, 2.0F * s);
}

// The first value of a sorted list and every later one more than 2.5 beyond the last taken.
std::vector<float> Taken(const float* values, int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i)
        if (out.empty() || values[i] > out.back() + 2.5F)
            out.push_back(values[i]);
    return out;
}

// One dimension per gap of the taken values along a row at `at` (y for a horizontal row, x for
// a vertical one); the half beyond the centre runs forward with the offset, the other backward
// with the offset negated.
void DimRow(const std::vector<float>& v, float at, float centre, bool horizontal, float off,
            float ext, float gap, float s) {
    for (std::size_t k = 0; k + 1 < v.size(); ++k) {
        // A number longer than its gap (the blinding's 100, a cone's 50 ledge round the
        // column) stands outside the gap's outer end, which is its second point, off its own
        // extension lines and clear of the inner neighbour's number.
        const bool end = k == 0 || k + 2 == v.size();
        const int style = end ? 0 : 1;
        const bool forward = (v[k] + v[k + 1]) / 2.0F >= centre;
        const float from = forward ? v[k] : v[k + 1], to = forward ? v[k + 1] : v[k];
        const float o = forward ? off : -off;
        if (horizontal)
            DIM(from, at, to, at, o, ext, gap, style, -2, s);
        else
            DIM(at, from, at, to, o, ext, gap, style, -2, s);
    }
}

// A chain of points along the angle, passed to the host in their order along it.
void Chain(std::vector<Pt> points, float angle, float off, float x, float y, float gap, float s,
           const TextSize& ts) {
    const float c = std::cos(angle), sn = std::sin(angle);
    std::stable_sort(points.begin(), points.end(),
                     [c, sn](Pt l, Pt r) { return l.x * c + l.y * sn < r.x * c + r.y * sn; });
    std::array<float, 2 * kMaxColumns + 2> xs{}, ys{};
    int count = 0;
    for (const Pt& p : points)
        if (count < static_cast<int>(xs.size()))
            cfgDimPlanChain(count, xs.data(), ys.data(), p.x, p.y, angle);
    cfgDimPlanLine(count, xs.data(), ys.data(), angle, off, x, y, gap, s, ts.w, ts.h);
}

int Digits(int v) {
    return static_cast<int>(std::to_string(v).size());
}

// The length of a bar callout as ZZJJJ writes it: grade symbol, diameter, "@" and spacing.
float CalloutLength(const BarCode& b, float s) {
    float w = 0.0F, h = 0.0F;
    constexpr std::string_view kStyle = "钢筋标注";
    GETTEXTSIZEBYNAME(kStyle.data(), static_cast<int>(kStyle.size()), w, h, s);
    return static_cast<float>(2 + Digits(b.diameter % 100) + Digits(b.spacing)) * w;
}

} // namespace

std::vector<std::array<float, 4>> plan::footing::PlanOutlineEdges() {
    const bool cone = !IsStepped(CDRAWSIZE.footingKind);
    const int n = std::clamp(CDRAWSIZE.stepCount, 0, 15);
    std::vector<std::array<float, 4>> edges;
    for (int i = 1; i <= n; ++i) {
        const auto c = StepCorners(i, cone);
        for (std::size_t k = 0; k < 4; ++k)
            edges.push_back({c[k].x, c[k].y, c[(k + 1) % 4].x, c[(k + 1) % 4].y});
        if (cone && i > 1) {
            const auto below = StepCorners(i - 1, cone);
            for (std::size_t k = 0; k < 4; ++k)
                edges.push_back({c[k].x, c[k].y, below[k].x, below[k].y});
        }
    }
    return edges;
}

void ZXDJPINGM(const int& markSwitch, const int& barSwitch) {
    DrawPlan(true, markSwitch, barSwitch);
}

void JTDJPINGM(const int& markSwitch, const int& barSwitch) {
    DrawPlan(false, markSwitch, barSwitch);
}

void DJPINMSTEELRC(const float& r, const float& rmin, const float& a1, const float& b1, float& rc) {
    rc = r <= rmin ? 0.0F : std::min(std::max(0.618F * r, rmin), std::min(a1, b1));
}

void STEEL_ON_DJ_PLAN(const float& x0, const float& y0, const float& rc, const float& codeX,
                      const float& codeY, const float& a1, const float& b1, const int& columns,
                      const int& markSwitch) {
    if (rc < WindowMinRadius() || rc <= 50.0F)
        return;
    const PenScope pen;
    const float s = DetailScale();
    const BarCode bx = SplitBarCode(codeX), by = SplitBarCode(codeY);
    // A spacing of 0 would never end the rows.
    if (bx.spacing < 1 || by.spacing < 1)
        return;
    const auto sx = static_cast<float>(bx.spacing), sy = static_cast<float>(by.spacing);
    UseLayer("独立基础");
    cfgDrawArc3Points(x0 + rc, y0, x0, y0 + rc, x0 + 0.707F * rc, y0 + 0.707F * rc);

    // One column on a wide base: every second bar stops a tenth of the base short.
    const bool shortY = columns == 1 && b1 >= 2499.0F;
    const bool shortX = columns == 1 && a1 >= 2499.0F;
    UseLayer("基础钢筋线");
    const int more = rt::Int((rc - 50.0F) / sy);
    int ny = 0;
    for (int k = 1; k <= more + 1; ++k) {
        const float x = x0 + 50.0F + static_cast<float>(k - 1) * sy;
        const float from = shortY && k % 2 == 0 ? y0 + b1 / 10.0F : y0 + 25.0F;
        const float to = y0 + Root(rc * rc - (x - x0) * (x - x0));
        if (!(to > from))
            break;
        cfgDrawLine(x, from, x, to);
        ++ny;
    }
    const int moreX = rt::Int((rc - 50.0F) / sx);
    int nx = 0;
    for (int k = 1; k <= moreX + 1; ++k) {
        const float y = y0 + 50.0F + static_cast<float>(k - 1) * sx;
        const float from = shortX && k % 2 == 0 ? x0 + 50.0F + a1 / 10.0F : x0 + 25.0F;
        const float to =
            k == 1 ? x0 + Root(rc * rc - 75.0F * 75.0F) : x0 + Root(rc * rc - (y - y0) * (y - y0));
        if (!(to > from))
            break;
        cfgDrawLine(from, y, to, y);
        ++nx;
    }

    // The leaders cross the first three bars of each direction, between the second and third
    // bars of the other.
    const int cy = ny >= 3 ? 3 : 2, cx = nx >= 3 ? 3 : 2;
    const float yl = y0 + 50.0F + sx - 50.0F, xl = x0 + 50.0F + sy - 50.0F;
    const bool everyOtherY = shortY && yl - y0 < b1 / 10.0F;
    const bool everyOtherX = shortX && xl - x0 < 50.0F + a1 / 10.0F;
    UseLayer("基础标注钢筋短斜线");
    for (int k = 1; k <= cy; ++k) {
        if (everyOtherY && k % 2 == 0)
            continue;
        const float x = x0 + 50.0F + static_cast<float>(k - 1) * sy;
        cfgDrawLine(x - 20.0F, yl - 20.0F, x + 20.0F, yl + 20.0F);
    }
    for (int k = 1; k <= cx; ++k) {
        if (everyOtherX && k % 2 == 0)
            continue;
        const float y = y0 + 50.0F + static_cast<float>(k - 1) * sx;
        cfgDrawLine(xl - 20.0F, y + 20.0F, xl + 20.0F, y - 20.0F);
    }

    UseLayer("基础标注钢筋");
    const int flag = 0;
    const float left = x0 - 20.0F * s - 100.0F;
    cfgDrawLine(left, yl, x0 + 50.0F + static_cast<float>(cy - 1) * sy + s, yl);
    ZZJJJ(by.diameter, by.spacing, left + 8.0F * s, yl, 0.0F, s);
    if (markSwitch == 1)
        cfgDrawRebarMark(left - kMarkSize * s, yl, 1, kMarkSize, s, flag);
    const float foot = y0 - 6.0F * s - 100.0F;
    // The callout stands on the foot left of the leader; where it would reach the base edge (and
    // the dimension rows' extension line there) the foot grows to the left to carry it clear.
    const float clear = std::max(0.0F, xl - 12.0F * s + CalloutLength(bx, s) / 2.0F - (x0 - s));
    const float lx[3] = {xl, xl, xl - 20.0F * s - clear};
    const float ly[3] = {y0 + 50.0F + static_cast<float>(cx - 1) * sx + s, foot, foot};
    cfgDrawPolyline(3, lx, ly);
    ZZJJJ(bx.diameter, bx.spacing, xl - 12.0F * s - clear, foot, 0.0F, s);
    if (markSwitch == 1)
        cfgDrawRebarMark(xl - 20.0F * s - clear - kMarkSize * s, foot, 2, kMarkSize, s, flag);
}

void DIMPLAN(const float& offset, const float& extension, const float& gap) {
    const PenScope pen;
    const auto& d = CDRAWSIZE;
    const float s = DetailScale();
    const int nx = std::clamp(d.dimXCount, 0, kMaxListValues);
    const int ny = std::clamp(d.dimYCount, 0, kMaxListValues);
    const float* xx = d.dimX;
    const float* yy = d.dimY;
    if (nx < 4 || ny < 4)
        return;
    const float a1 = d.stepLength[0];
    const float yb = yy[0] - 100.0F, xr = a1 / 2.0F + 100.0F;
    DimRow(Taken(xx, nx), yb, 0.0F, true, offset, extension, gap, s);
    DimRow(Taken(yy, ny), xr, PlanCentreY(), false, offset, extension, gap, s);

    // The base edges and the column centres. A column centre's extension line starts at the
    // first row's dimension line: carried further in it would cross that row's number.
    UseLayer("基础标注尺寸");
    const TextSize ts = MemberTextSize();
    const int m = std::clamp(d.columnCount, 0, kMaxColumns);
    const float rowLine = std::fabs(offset) + std::fabs(extension);
    std::vector<Pt> row = {{xx[2], yy[0]}, {xx[nx - 3], yy[0]}};
    std::vector<Pt> column = {{xx[nx - 1], yy[2]}, {xx[nx - 1], yy[ny - 3]}};
    for (int j = 0; j < m; ++j) {
        row.push_back({d.columnX[j], yb - rowLine});
        column.push_back({xr + rowLine, d.columnY[j]});
    }
    const float away = std::fabs(offset) + extension + 8.0F * s;
    Chain(row, 0.0F, -offset, xx[0], yb - away, gap, s, ts);
    Chain(column, host::kPi / 2.0F, -offset, xx[nx - 1] + away, yy[1], gap, s, ts);

    // The column centres the chains measure to: the centre line drawn from the first row's
    // dimension line out past the chain's, where the chain's extension line stands, broken
    // across the first row's numbers as an axis is.
    const float beyond = away + 3.0F * s;
    UseLayer("轴线");
    for (int j = 0; j < m; ++j) {
        cfgDrawLine(d.columnX[j], yb - rowLine, d.columnX[j], yb - beyond);
        cfgDrawLine(xr + rowLine, d.columnY[j], xr + beyond, d.columnY[j]);
    }
}
