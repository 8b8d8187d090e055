// Pile and pile-cap dimensions: the piles of the caps join the pile table while the command runs,
// the user picks piles and reference axes, and places each chain and its leader.
#include "plan/dims/piledims.h"

#include "annotation/plan/textboxes.h"
#include "drawkit/dimrows.h"
#include "drawkit/marks.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "model/geometry/axisline.h"
#include "model/queries/planqueries.h"
#include "plan/axes/axisparts.h"
#include "plan/dims/numberplaces.h"
#include "plan/dims/picking.h"
#include "plan/dims/polydims.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace {
// Layer of the temporary axis highlights, also named when the highlight of a deselected axis is
// taken away.
constexpr int kHighlightLayer = 400;
constexpr int kHighlightColour = 12;
// Parallel enough to share a dimension: the cosine between two axes' directions.
constexpr float kParallel = 0.98F;

bool Cancelled() {
    return cfgIsCancelled() != 0;
}

// What BZPILE changes on the host and in the pile table, put back on every way out.
class PileRun {
public:
    // The count is taken here, before any cap pile is appended, so the object has to exist before
    // GatherCapPiles runs.
    PileRun() : piles_(CPILE.pileCount) {}
    ~PileRun() {
        // Resetting the count is enough to drop the appended piles; what lies beyond it is no
        // longer part of the table.
        CPILE.pileCount = piles_;
        cfgSetXorMode(0);
        // An Esc while axes are being picked leaves with recording still off, hence the reset
        // here.
        cfgSetEntityRecording(1);
        cfgClearTempGraphics();
        pen_.Restore();
    }
    PileRun(const PileRun&) = delete;
    PileRun& operator=(const PileRun&) = delete;

private:
    plan::axes::SavedPen pen_;
    int piles_;
};

// Appends the piles of every cap's type to the pile table, turned and moved with the cap. Caps
// that share another cap's type (type <= 0) have no layout of their own and add nothing.
void GatherCapPiles() {
    const int caps = std::min(CIDAIS.capCount, zqmain::kMaxPileCaps);
    for (int c = 1; c <= caps; ++c) {
        const auto& cap = CIDAIS.caps[c - 1];
        // Both the type and the node are used as indices below, so a cap with either out of range
        // is passed over.
        if (cap.capType < 1 || cap.capType > std::min(CDAIS.typeCount, zqmain::kMaxPileCapTypes) ||
            cap.node < 1 || cap.node > zqmain::kMaxPlanNodes)
            continue;
        const auto& type = CDAIS.types[cap.capType - 1];
        const float cx = CXY_PM_FDT.xy[cap.node - 1][0] + cap.offsetX;
        const float cy = CXY_PM_FDT.xy[cap.node - 1][1] + cap.offsetY;
        const float ca = std::cos(cap.rotation), sa = std::sin(cap.rotation);
        const int count = std::clamp(type.pileCount, 0, zqmain::kMaxPilesPerCapType);
        for (int k = 0; k < count; ++k) {
            // A full table ends the gathering for all remaining caps. The piles appended so far
            // stay selectable.
            if (CPILE.pileCount >= zqmain::kMaxPiles) {
                host::ShowPrompt("桩数超过10240,承台下其余的桩不能选择.\\");
                return;
            }
            const auto& p = type.piles[k];
            // Turns the pile's place by the cap's rotation, then moves it to the cap's centre: at
            // 90 degrees a pile at (1000, 0) lands at (cx, cy + 1000). Appended piles get the
            // numbers after the table's own, so the pick routines treat them like any other pile.
            CPILE.piles[CPILE.pileCount++] = {p.pileType, cx + p.x * ca - p.y * sa,
                                              cy + p.x * sa + p.y * ca, cap.rotation + p.rotation};
        }
    }
}

struct Ends {
    float ax = 0.0F, ay = 0.0F, bx = 0.0F, by = 0.0F;
};

// The first and last node of a straight grid line; false for an arc or a line without nodes.
bool StraightLine(int line, Ends& e) {
    int n = 0, centre = 0, arc = 0;
    ARCDATA_NOARC_I0(line, n, centre, arc);
    // A line needs two nodes to have a direction, and its number is checked before it indexes
    // lineStart.
    if (arc != 0 || n < 2 || line < 1 || line > CJAN.lineCount)
        return false;
    // lineStart holds a zero-based place in nodeList; the line's n nodes stand there in a row, so
    // the last is at + n - 1.
    const int at = CJAN.lineStart[line - 1];
    const int first = CJAN.nodeList[at], last = CJAN.nodeList[at + n - 1];
    if (first < 1 || last < 1 || first > zqmain::kMaxPlanNodes || last > zqmain::kMaxPlanNodes)
        return false;
    e = {CXY_PM_FDT.xy[first - 1][0], CXY_PM_FDT.xy[first - 1][1], CXY_PM_FDT.xy[last - 1][0],
         CXY_PM_FDT.xy[last - 1][1]};
    return true;
}

void DrawAxis(const Ends& e, int colour) {
    cfgSetPen(kHighlightLayer, 1, 1, colour, 0);
    cfgDrawLine(e.ax, e.ay, e.bx, e.by);
}

// The axes picked in one pass: numbers, negative once picked again.
struct AxisPass {
    // The sign carries the state: 5 is chosen, -5 was chosen and dropped, and a third pick makes
    // it 5 again.
    std::vector<int> axes;
    // Direction in radians of the first axis picked. It stays the reference for the pass even if
    // that axis is dropped later.
    float phi = 0.0F;
    bool Any() const {
        return std::any_of(axes.begin(), axes.end(), [](int a) { return a > 0; });
    }
};

// The axis selection of one pass; false on Esc.
bool PickAxes(AxisPass& pass) {
    for (;;) {
        int line = 0;
        SELECTLINEAXIS(line);
        if (Cancelled())
            return false;
        // A click that meets no axis and an input status other than 0 both give 0, and either ends
        // the selection with what has been picked.
        if (line == 0)
            return true;
        Ends e;
        // An axis that cannot be used, like the repeated and non-parallel ones below, leads to
        // another pick instead of ending the pass.
        if (!StraightLine(line, e))
            continue;
        // Compares without the sign, so a dropped axis is found again and not entered a second
        // time.
        const auto it = std::find_if(pass.axes.begin(), pass.axes.end(),
                                     [line](int a) { return std::abs(a) == line; });
        if (it != pass.axes.end()) {
            *it = -*it;
            if (*it < 0) {
                // Draws over the highlight in colour 0, then calls for the line's mark on the
                // highlight layer.
                DrawAxis(e, 0);
                int word = 0;
                cfgDrawPileMark(kHighlightLayer, kHighlightLayer, line, line, word);
            } else {
                DrawAxis(e, kHighlightColour);
            }
            continue;
        }
        const float dir = std::atan2(e.by - e.ay, e.bx - e.ax);
        if (pass.axes.empty()) {
            // The first axis sets the direction; each later one must lie within about 11.5 degrees
            // of it, the angle whose cosine is 0.98.
            pass.phi = dir;
        } else if (std::cos(dir - pass.phi) <= kParallel) {
            host::ShowPrompt("轴线与原有轴线不平行,不能在一起标注.\\");
            continue;
        }
        pass.axes.push_back(line);
        DrawAxis(e, kHighlightColour);
    }
}

} // namespace

void SELECTLINEAXIS(int& line) {
    host::ShowPrompt("请用光标选择和桩同时标注的轴线.[Esc]中断选择.\\");
    // Set before anything can return, so Esc, a failed pick and a miss all read as 0.
    line = 0;
    float x = 0.0F, y = 0.0F;
    int status = 0;
    cfgGetPoint(0, 0.0F, 0.0F, x, y, status);
    int mode = 0;
    float tolerance = 0.0F;
    cfgGetPickSettings(mode, tolerance);
    if (Cancelled() || status != 0)
        return;
    // The first straight axis within the tolerance is taken in line order, even if a later one is
    // nearer.
    for (int k = 1; k <= CJAN.lineCount; ++k) {
        Ends e;
        if (!StraightLine(k, e))
            continue;
        float fx = 0.0F, fy = 0.0F, d = 0.0F;
        int on = 0;
        // Only the distance d decides; the foot point and the on flag are not looked at.
        cfgPointToLine(e.ax, e.ay, e.bx, e.by, x, y, fx, fy, d, on, 0.01F);
        if (std::fabs(d) <= tolerance) {
            line = k;
            return;
        }
    }
}

namespace {

// Moves one end of the chain (the position or the leader) with the cursor; false when the user
// leaves.
bool Place(const int& n, const float* x, const float* y, const float& theta, const float& ext,
           const int& mark, const float& scale, float& px, float& py, float& lx, float& ly,
           bool leader) {
    // Status 2 keeps the loop going, 0 accepts the point and 1 leaves.
    int status = 2;
    while (status == 2) {
        // While the position moves, the leader end follows it at one scale across the chain: with
        // theta 0 it sits at (px, py + scale). In the leader stage the position stands still and
        // only lx, ly move.
        if (!leader) {
            lx = px - scale * std::sin(theta);
            ly = py + scale * std::cos(theta);
        }
        DIMMP(n, x, y, theta, px, py, lx, ly, ext, mark, scale);
        float gx = 0.0F, gy = 0.0F;
        status = 2;
        cfgGetPoint(0, 0.0F, 0.0F, gx, gy, status);
        // Repeats the call above with the same arguments to erase it under XOR, so the new cursor
        // point may be stored only afterwards.
        DIMMP(n, x, y, theta, px, py, lx, ly, ext, mark, scale);
        (leader ? lx : px) = gx;
        (leader ? ly : py) = gy;
        // The preview is already erased here, so leaving puts nothing in the drawing.
        if (status == 1 || Cancelled())
            return false;
        if (status != 0)
            status = 2;
    }
    return true;
}

} // namespace

// Runs two drags, first for the chain's position and then for its leader, and draws the lasting
// chain only if both were accepted. The previews go through DIMMP, the final chain through
// ChainDimension.
void INTERACTIVEDIMMP(const int& n, const float* x, const float* y, const float& theta,
                      const float& ext, const int& mark, const float& scale) {
    host::ShowPrompt("请点取尺寸标注位置 ([TAB]可修改标注的数字) \\");
    float px = 0.0F, py = 0.0F, lx = 0.0F, ly = 0.0F;
    cfgSetXorMode(1);
    if (!Place(n, x, y, theta, ext, mark, scale, px, py, lx, ly, false)) {
        // The command can go on after a chain is abandoned, so XOR is switched off here and not
        // left to the end of the run.
        cfgSetXorMode(0);
        return;
    }
    host::ShowPrompt("请点取引线位置 \\");
    // The leader drag starts from the position just chosen instead of the offset point the first
    // drag kept.
    lx = px;
    ly = py;
    if (!Place(n, x, y, theta, ext, mark, scale, px, py, lx, ly, true)) {
        cfgSetXorMode(0);
        return;
    }
    // Off before the chain is drawn for good, or its lines would cancel against what they cross.
    cfgSetXorMode(0);
    // The end numbers keep clear of what the drawing holds before the chain: the faces of a tie
    // beam running across a segment would strike its number.
    const plan::Clutter clutter = plan::Clutter::OfDrawing();
    const auto clear = [&clutter](float x1, float y1, float x2, float y2, float length,
                                  float height) {
        // Builds the box a number would fill at its usual place on the given line and answers true
        // when nothing in the drawing touches it.
        const drawkit::LineTextPlace at = drawkit::TextOnLine(x1, y1, x2, y2);
        const int centred = 2;
        return clutter.Hits(annotation::TextBoxAt(at.x, at.y, at.angle, centred, at.vAlign, length,
                                                  height, 0.0F)) == 0;
    };
    drawkit::ChainDimension(n, x, y, theta, px, py, lx, ly, ext, mark, scale, clear);
}

// Each round selects piles once and then dimensions them in two passes, normally along two
// directions at right angles. Esc at any step ends the command, and PileRun then takes the cap
// piles out of the table again.
void BZPILE(const float& scale) {
    const PileRun run;
    GatherCapPiles();
    // The list has the same size as the capacity passed to the selection, so count cannot run past
    // it.
    std::vector<int> list(zqmain::kMaxPiles);
    std::vector<float> xs(zqmain::kMaxPiles), ys(zqmain::kMaxPiles);
    for (;;) {
        cfgClearPrompt();
        host::ShowPrompt("请选择要标注桩,[Tab]键转换选择方式.[Esc]中断选择.\\");
        // status must start at 0, since CONTINUESNAPPILE tests it before its first selection.
        int count = 0, status = 0;
        CONTINUESNAPPILE(list.data(), count, status, zqmain::kMaxPiles);
        if (Cancelled() || count == 0)
            return;
        float theta = 0.0F;
        for (int pass = 1; pass <= 2; ++pass) {
            AxisPass axes;
            // Highlights drawn during the axis selection are not recorded; recording is on again
            // before the dimension is drawn.
            cfgSetEntityRecording(0);
            if (!PickAxes(axes))
                return;
            cfgSetEntityRecording(1);
            int mark = 0;
            if (axes.Any()) {
                // The chain runs across the axes. With phi 0 theta is half pi and stays; with phi
                // half pi it becomes pi and is folded to 0, so opposite directions do not turn the
                // chain round. The limit lies just above half pi, so rounding cannot flip an
                // upright chain.
                theta = axes.phi + host::kHalfPi;
                if (theta > 1.6022123F)
                    theta -= host::kPi;
            } else {
                // Without axes the first pass offers 0 degrees and the second a right angle to the
                // first pass's chain: after 30 degrees it offers 120.
                const float preset = pass == 1 ? 0.0F : theta + host::kHalfPi;
                std::array<float, 1> value{preset * 180.0F / host::kPi};
                constexpr std::string_view kAsk = "没有参考轴线,请输入标注角度(度):\\";
                int answer = 0;
                cfgAskValues(kAsk.data(), static_cast<int>(kAsk.size()), 1, value.data(), answer);
                if (Cancelled())
                    return;
                // The answer comes in degrees and is turned back into radians; an answer without a
                // value keeps the offered angle.
                theta = answer == 0 ? value[0] * host::kPi / 180.0F : preset;
                mark = 1;
            }
            int n = 0;
            for (int k = 0; k < count && n < zqmain::kMaxPiles; ++k) {
                const int p = list[static_cast<std::size_t>(k)];
                // The cap piles are still in the table during the command, so their numbers pass
                // this test too.
                if (p < 1 || p > CPILE.pileCount)
                    continue;
                xs[static_cast<std::size_t>(n)] = CPILE.piles[p - 1].x;
                ys[static_cast<std::size_t>(n)] = CPILE.piles[p - 1].y;
                ++n;
            }
            // Adds both ends of each axis still chosen; dropped ones are negative and fail a < 1.
            // The chain runs across the axis, so its two ends fall at nearly the same place along
            // it. Room for both is checked together, so no axis goes in by halves.
            for (int a : axes.axes) {
                Ends e;
                if (a < 1 || !StraightLine(a, e) || n + 2 > zqmain::kMaxPiles)
                    continue;
                xs[static_cast<std::size_t>(n)] = e.ax;
                ys[static_cast<std::size_t>(n++)] = e.ay;
                xs[static_cast<std::size_t>(n)] = e.bx;
                ys[static_cast<std::size_t>(n++)] = e.by;
            }
            // A chain needs at least two points to have a segment; with fewer the pass draws
            // nothing.
            if (n >= 2) {
                INTERACTIVEDIMMP(n, xs.data(), ys.data(), theta, scale, mark, scale);
                // Tells Esc from a chain that was merely abandoned: after the latter the command
                // goes on to the next pass or selection.
                if (Cancelled())
                    return;
            }
        }
    }
}

// Asks until a point falls in a cap, then hands back the cap's number, its outline in x and y, its
// rotation and the picked point. When the model has no caps it returns before setting any output,
// so callers must initialise them.
void SELECTDAIS(int& cap, int& n, float* x, float* y, float& px, float& py, float& rotation) {
    const int caps = std::min(CIDAIS.capCount, zqmain::kMaxPileCaps);
    if (caps <= 0)
        return;
    cap = 0;
    n = 0;
    for (;;) {
        cfgClearPrompt();
        host::ShowPrompt("请选择要标注的承台.\\");
        int status = 0;
        cfgGetPoint(0, 0.0F, 0.0F, px, py, status);
        // Leaves with cap 0 and n 0, which callers read as nothing chosen.
        if (Cancelled() || status != 0)
            return;
        for (int c = 1; c <= caps; ++c) {
            rotation = CIDAIS.caps[c - 1].rotation;
            int m = 0;
            // Each candidate's outline overwrites x and y, so they describe the chosen cap only
            // because the search stops at the hit. The same holds for rotation.
            DAISPOLY(c, 1, m, x, y);
            bool hit = false;
            // A single vertex means a round cap: x[0], y[0] is the centre and x[1] the diameter,
            // so 1200 reaches 600 from the centre.
            if (m == 1) {
                hit = cfgDistance(px, py, x[0], y[0]) <= 0.5F * x[1];
            } else if (m > 1) {
                int code = 0;
                cfgLocatePointInPolygon(m, x, y, px, py, code);
                hit = code > 0;
            }
            if (hit) {
                cap = c;
                n = m;
                return;
            }
        }
        host::ShowPrompt("承台没有选中.\\");
    }
}

void BZDAIS() {
    if (CIDAIS.capCount <= 0)
        return;
    cfgClearPrompt();
    std::array<float, plan::kMaxPolyDimPoints> x{}, y{};
    for (;;) {
        // Fresh zeros each round, since a cap or n of 0 is what ends the loop.
        int cap = 0, n = 0;
        float px = 0.0F, py = 0.0F, rotation = 0.0F;
        SELECTDAIS(cap, n, x.data(), y.data(), px, py, rotation);
        if (cap == 0 || n == 0)
            return;
        // Five paper mm in drawing units: 500 at a plan scale of 100.
        const float ext = 5.0F * CPAPERPARA.planScale;
        // Nodes of columns standing in the cap are appended behind its n outline points, up to the
        // room of the arrays, so that the dimensions take them in.
        int count = n;
        const int columns = std::min(CPROJECT.columnCount, model::kMaxColumns);
        for (int c = 1; c <= columns && count < plan::kMaxPolyDimPoints; ++c) {
            const int node = CPROJECT.columns[c - 1][0];
            if (node < 1 || node > zqmain::kMaxPlanNodes)
                continue;
            const float nx = CXY_PM_FDT.xy[node - 1][0], ny = CXY_PM_FDT.xy[node - 1][1];
            int inside = 0;
            // Tests against the first n points only; the column nodes added so far are not part of
            // the outline.
            cfgLocatePointInPolygon(n, x.data(), y.data(), nx, ny, inside);
            if (inside == 0)
                continue;
            x[static_cast<std::size_t>(count)] = nx;
            y[static_cast<std::size_t>(count)] = ny;
            ++count;
        }
        DIMPOLYANDCOL(px, py, count, x.data(), y.data(), rotation, 2, ext, 0, 1.0F);
    }
}
