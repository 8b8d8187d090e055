// The placement of slab bars on the plan and its two point tests.
#include "plan/slab/slabplace.h"

#include "design/results/records.h"
#include "drawkit/directions.h"
#include "host/attributes.h"
#include "host/cfg.h"
#include "host/constants.h"
#include "host/prompt.h"
#include "plan/slab/slabbars.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace {

using design::At;

// Largest distance between a click and a node in PickedColumnBars. The search starts with this
// value as its best distance, so a click farther from all the nodes selects nothing.
constexpr float kNodeReach = 4000.0F;
constexpr float kBandHalfWidth = 500.0F;
// Input statuses compared after a pick. A status other than these three is taken as a given point,
// so a further special key has to be added to the tests of the picking loops.
constexpr int kDel = 1, kTab = 2, kNoPoint = 3;

// Clears the earlier prompt first. Warnings go straight to host::ShowPrompt without that clearing.
void Prompt(std::string_view text) {
    cfgClearPrompt();
    host::ShowPrompt(text);
}

// Clamped to the bar table, so that the loop resetting the labels stays inside JGJLABEL whatever
// the count says.
int Rows() {
    return std::clamp(CFBCTRL.NUG_, 0, design::kMaxBarRows);
}

// The label flag of a bar row: 0 while no bar of the row carries its label on the plan, 1
// afterwards. It is returned by reference because callers test it and then set it.
std::int32_t& Label(int row) {
    return At(CFBSECGJ.JGJLABEL, row);
}

// Chooses between the node layout and the beam layout. With LZT_ equal to 1 and another BZPJMS_
// neither applies, and no support bars are placed.
bool ColumnStrip() {
    return CFBCTRL.LZT_ == 1 && CFBCTRL.BZPJMS_ == 2;
}

struct Pt {
    float x = 0.0F, y = 0.0F;
};

// The angle is in tenths of a degree, so callers holding degrees multiply by ten first. A negative
// length moves the point the opposite way.
Pt Moved(Pt p, double tenths, double length) {
    double c = 0.0, sn = 0.0;
    plan::slab::Direction(tenths, c, sn);
    return {static_cast<float>(p.x + length * c), static_cast<float>(p.y + length * sn)};
}

// Reads the coordinates of node j, with one entry past kMaxNodes still accepted. On false p keeps
// its former value.
bool Node(int j, Pt& p) {
    if (j < 1 || j > design::kMaxNodes + 1) {
        host::ShowPrompt(rt::StrCat("节点号 ", j, " 超出节点表, 略过"));
        return false;
    }
    p = {static_cast<float>(At(CFBSPAN.JXY, j, 1)), static_cast<float>(At(CFBSPAN.JXY, j, 2))};
    return true;
}

// The store keeps 16-bit offsets, so a value beyond them is held at the limit instead of wrapping
// to the other sign: 40000 is stored as 32767.
std::int16_t Offset(int t) {
    return static_cast<std::int16_t>(std::clamp<int>(t, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

// Limits a count read from the data to the room of the table it indexes. A negative count becomes
// 0, so the loops over it do not run.
int Counted(int value, int room, const char* what) {
    if (value > room) {
        host::ShowPrompt(rt::StrCat(what, value, " 超过 ", room, ", 只处理前 ", room, " 个"));
        return room;
    }
    return std::max(value, 0);
}

// The column's larger side over two, 0 for a node without a column.
float HalfColumn(int j) {
    // Node accepts one index more than kMaxNodes. The test keeps that index out of LZ and treats
    // such a node as having no column.
    const int type = j <= design::kMaxNodes ? At(CFBDESIGN.LZ, j, 1) : 0;
    if (type < 1)
        return 0.0F;
    if (type > design::kMaxColumnTypes) {
        host::ShowPrompt(rt::StrCat("节点 ", j, " 的柱类型 ", type, " 超出柱表, 尺寸取 0"));
        return 0.0F;
    }
    return static_cast<float>(std::max(At(CFBDESIGN.NZ, type, 7), At(CFBDESIGN.NZ, type, 8))) /
           2.0F;
}

// The two grid directions of a node code, in degrees.
void NodeAngles(const plan::slab::NodeCode& code, double& t1, double& t2) {
    // The second direction is perpendicular to the first and turned towards zero: 30 gives -60,
    // -30 gives 60, and 0 gives 90.
    t1 = code.a;
    t2 = code.a > 0 ? t1 - 90.0 : t1 + 90.0;
}

// A column bar of row r at node j, direction k, offset t along the direction turned by 90°.
void ColumnBar(int j, int k, int r, double theta, int t, float s) {
    auto& st = plan::slab::SlabStore();
    Pt node;
    if (!Node(j, node))
        return;
    // The flag is read before it is set, so the first bar of a row is drawn with its label and the
    // later ones without.
    const int noLabel = Label(r) == 1 ? 1 : 0;
    Label(r) = 1;
    // HGJ draws this bar across the direction it is given. Passing theta + 90 therefore lays the
    // bar along theta, while the offset t moves it sideways along phi. With theta 0 the bar runs
    // along x and sits t above the node.
    const double phi = theta + 90.0;
    const Pt p = Moved(node, phi * 10.0, t);
    At(st.SLABBAROFS, j, k) = Offset(t);
    At(st.SLABBARLBL, j, k) = static_cast<std::uint8_t>(noLabel);
    // Moved takes the unreduced angle, but HGJ gets the reduced one: 120 degrees becomes 1200
    // tenths and then -600.
    const int dir = plan::slab::LineDirection(phi), zero = 0;
    // The negated spread width selects the crossing bar in HGJ and lets it label the number of
    // bars over that width.
    HGJ(p.x, p.y, dir, -At(CFBSECGJ.JGJ, r, 7), At(CFBSECGJ.JGJ, r, 4), At(CFBSECGJ.JGJ, r, 5),
        At(CFBSECGJ.JGJ, r, 1), At(CFBSECGJ.JGJ, r, 6), r, noLabel, CFBCTRL.IG2_, s, zero, zero);
}

// The support bar of row r over beam j, t from its node i along the beam.
void BeamBar(int j, int r, int t, int noLabel, float s) {
    // The caller settles noLabel through BeamLabelFlag beforehand; nothing here touches the row's
    // label flag.
    auto& st = plan::slab::SlabStore();
    Pt node;
    if (!Node(At(CFBSPAN.IBEM1, j, 2), node))
        return;
    // The stored offset is the one along the straight direction from the start node, taken before
    // QHJD shifts the point. A reader of the store has to apply the arc step again.
    At(st.SLABBAROFS, j, 1) = Offset(t);
    At(st.SLABBARLBL, j, 1) = static_cast<std::uint8_t>(noLabel);
    int dir = At(CFBSPAN.IBEM1, j, 1);
    Pt p = Moved(node, dir, t);
    // A negative value marks an arc beam. QHJD then changes both the point and dir, so it must run
    // before HGJ.
    const int arc = At(CFBSPAN.IBEM1, j, 5);
    if (arc < 0)
        QHJD(p.x, p.y, dir, arc, node.x, node.y);
    const int zero = 0;
    // A first length of zero still gives a crossing bar, but without the count over a spread
    // width.
    HGJ(p.x, p.y, dir, zero, At(CFBSECGJ.JGJ, r, 4), At(CFBSECGJ.JGJ, r, 5), At(CFBSECGJ.JGJ, r, 1),
        At(CFBSECGJ.JGJ, r, 6), r, noLabel, CFBCTRL.IG2_, s, zero, zero);
}

int Beams() {
    return Counted(std::min(CFBCTRL.NB_, design::kMaxElements), plan::slab::kSlabStoreEntries,
                   "梁数 ");
}

// Whether another beam of row r than j (only later ones when laterOnly) is strictly longer.
bool LongerBeamOfRow(int j, int r, bool laterOnly) {
    // Equal lengths do not count as longer, otherwise two equally long beams would each leave the
    // label to the other and the row would have none.
    const int beams = Beams();
    for (int i = laterOnly ? j + 1 : 1; i <= beams; ++i) {
        if (i != j && At(CFBDESIGN.NGC, i) == r && At(CFBSPAN.GL, i) > At(CFBSPAN.GL, j))
            return true;
    }
    return false;
}

// Decides whether beam j carries the label of row r and claims it when it returns 0, so call it
// once for each bar placed. In an ascending pass with laterOnly the label falls on the first of
// the longest beams: for lengths 5000, 6000, 6000 it is the second.
int BeamLabelFlag(int j, int r, bool laterOnly) {
    if (Label(r) == 1 || LongerBeamOfRow(j, r, laterOnly))
        return 1;
    Label(r) = 1;
    return 0;
}

// The through bars of region i along dir at the point p, rows and flags from the band table
// (TEX_25 or TEY_25), stored in the region's next slot.
using BandTable = std::int32_t[4][design::kMaxSlabBandRows];

void ThroughBars(int i, Pt p, int dir, BandTable& band, float s) {
    auto& st = plan::slab::SlabStore();
    // The new slot follows the highest one in use, and gaps below it are not refilled: with slots
    // 1 and 3 taken, m is 4. A slot counts as used when its x or y is not zero.
    int m = 1;
    for (int k = 1; k <= plan::slab::kThruSlots; ++k) {
        // At counts from 1 and takes the indices in the reverse of the declared order: value,
        // region, slot.
        if (At(st.THRUBARPT, 1, i, k) != 0.0F || At(st.THRUBARPT, 2, i, k) != 0.0F)
            m = k + 1;
    }
    if (m > plan::slab::kThruSlots) {
        host::ShowPrompt(
            rt::StrCat("板带 ", i, " 已有 ", plan::slab::kThruSlots, " 处通长筋, 不再布置"));
        return;
    }
    int inside = 0;
    int cx[plan::slab::kMaxCrossings] = {};
    int cy[plan::slab::kMaxCrossings] = {};
    // Leaving here stores nothing, so the slot stays free for the next placement.
    if (!plan::slab::ClipToRegion(i, dir, p.x, p.y, inside, cx, cy) || inside == 0)
        return;
    Pt start;
    plan::slab::ThroughBarStart(cx, cy, dir, s, start.x, start.y);
    // The start already lies 2 s inside the outline, so taking off 4 s leaves the same gap at the
    // far end. With inside 10000 and s 100 the bar is 9600 long.
    const int length = rt::Int(inside - 4.0 * s);
    const int side = rt::Int(2.5 * s);
    // Bar 1 the bottom bar (row in value 2, flag in 4), bar 2 the top bar (values 1 and 3).
    for (int bar = 1; bar <= 2; ++bar) {
        const int rowValue = bar == 1 ? 2 : 1, flagValue = bar == 1 ? 4 : 3;
        const int row = At(band, i, rowValue);
        // The label flag belongs to the region and the bar, not to the row as with support bars.
        // It is read and then set, even when the row is 0, so later through bars of this region
        // are drawn without a label.
        const int noLabel = At(band, i, flagValue) != 0 ? 1 : 0;
        At(band, i, flagValue) = 1;
        if (row == 0)
            continue;
        const int r = plan::slab::CheckedBarRow(row, "板带 ", i);
        if (r == 0)
            continue;
        // The bottom bar goes 2.5 s to the left of the line and the top bar 2.5 s to the right,
        // which keeps them 5 s apart. For s 100 that is 250 on each side.
        const Pt q = Moved(start, dir + (bar == 1 ? 900 : -900), side);
        // The picked point is stored, not the computed start, so the clipping can be repeated from
        // it. This happens after the row checks, so a region without a usable row takes up no
        // slot.
        At(st.THRUBARPT, 1, i, m) = p.x;
        At(st.THRUBARPT, 2, i, m) = p.y;
        At(st.THRUBARPT, 3, i, m) = static_cast<float>(dir);
        At(st.THRUBARLBL, i, m, bar) = static_cast<std::uint8_t>(noLabel);
        At(st.THRUBARROW, i, m, bar) = static_cast<std::uint8_t>(r);
        // Bottom bars get end code 0 and top bars 1. With the offsets above, the legs of both turn
        // towards the line between them.
        const int zero = 0, endCode = bar - 1;
        HGJ(q.x, q.y, dir, length, zero, endCode, At(CFBSECGJ.JGJ, r, 1), At(CFBSECGJ.JGJ, r, 6), r,
            noLabel, CFBCTRL.IG2_, s, zero, zero);
    }
}

int Regions() {
    return Counted(CFBCTRL.NBO_, design::kMaxSlabBands, "板带数 ");
}

// ---- Automatic placement (modes 0 and 7)

void Automatic(int mode, float s) {
    // A full placement hands out the row labels anew. The interactive modes do not reset them, so
    // a bar picked later has no label if its row already has one.
    for (int r = 1; r <= Rows(); ++r)
        Label(r) = 0;
    if (ColumnStrip()) {
        const int nodes = Counted(CFBCTRL.NJJ_, plan::slab::kSlabStoreEntries, "节点数 ");
        for (int j = 1; j <= nodes; ++j) {
            // NGC holds an encoded pair of rows per node in this layout, but a plain JGJ row per
            // beam in the other branch.
            const int code = At(CFBDESIGN.NGC, j);
            if (code == 0)
                continue;
            const plan::slab::NodeCode c = plan::slab::DecodeNodeCode(code);
            double t1 = 0.0, t2 = 0.0;
            NodeAngles(c, t1, t2);
            // The bar is set 3 s outside the column's half size: for a 600 column and s 100 the
            // offset is 600 from the node.
            const int t = rt::Int(HalfColumn(j) + 3.0 * s);
            for (int k = 1; k <= 2; ++k) {
                const int row = k == 1 ? c.b : c.c;
                if (row == 0)
                    continue;
                const int r = plan::slab::CheckedBarRow(row, "节点 ", j);
                if (r != 0)
                    ColumnBar(j, k, r, k == 1 ? t1 : t2, t, s);
            }
        }
    } else if (CFBCTRL.LZT_ != 1) {
        const int beams = Beams();
        for (int j = 1; j <= beams; ++j) {
            const int code = At(CFBDESIGN.NGC, j);
            if (code == 0)
                continue;
            const int r = plan::slab::CheckedBarRow(code, "梁 ", j);
            if (r == 0)
                continue;
            const int flag = BeamLabelFlag(j, r, true);
            const float half = At(CFBSPAN.GL, j) / 2.0F;
            // The offset is kept off the exact middle, where bars of different beams could
            // coincide, by an amount that depends on the direction's sign. For a length of 6000
            // and s 100 it is 2850 for a positive direction and 3120 otherwise.
            const int t =
                At(CFBSPAN.IBEM1, j, 1) > 0 ? rt::Int(half - 1.5 * s) : rt::Int(half + 1.2 * s);
            BeamBar(j, r, t, flag, s);
        }
    }
    // Mode 7 ends with the support bars; mode 0 goes on to the through bars.
    if (mode != 0)
        return;
    for (int i = 1; i <= Regions(); ++i) {
        const Pt p{static_cast<float>(At(CSLABGJ.JBZ, i, 1)),
                   static_cast<float>(At(CSLABGJ.JBZ, i, 2))};
        ThroughBars(i, p, At(CSLABGJ.IBLK, i, 4), CSLABGJ.TEX_25, s);
    }
}

// ---- Picks

// A point with its status; false when the input ended (Esc, or DEL when delEnds).
struct Pick {
    Pt p;
    // Starts with a value that is none of the special statuses.
    int status = -1;
};

// The result is preset to from, which also goes to cfgGetPoint as the starting point; StraightBars
// and FurtherVertices pass the previous vertex there.
Pick GetPoint(int mode, Pt from) {
    Pick k;
    k.p = from;
    cfgGetPoint(mode, from.x, from.y, k.p.x, k.p.y, k.status);
    return k;
}

// Esc is reported apart from the status, so it has to be tested after each input as well as the
// status.
bool Escaped() {
    return cfgIsCancelled() != 0;
}

// ---- Interactive support and column bars (mode 1)

void PickedColumnBars(Pt p, float s) {
    int best = 0;
    float bestDistance = kNodeReach;
    const int nodes = Counted(CFBCTRL.NJJ_, plan::slab::kSlabStoreEntries, "节点数 ");
    for (int j = 1; j <= nodes; ++j) {
        Pt n;
        Node(j, n);
        const float d = std::hypot(n.x - p.x, n.y - p.y);
        // On equal distances the later node wins. Nodes without bars take part too, so a click
        // next to one gives the message below instead of jumping to a farther node.
        if (d <= bestDistance) {
            bestDistance = d;
            best = j;
        }
    }
    if (best == 0)
        return;
    const int code = At(CFBDESIGN.NGC, best);
    if (code == 0) {
        Prompt("此节点没有柱下支座短筋,请选其它节点 \\");
        return;
    }
    const plan::slab::NodeCode c = plan::slab::DecodeNodeCode(code);
    double t1 = 0.0, t2 = 0.0;
    NodeAngles(c, t1, t2);
    Pt node;
    Node(best, node);
    for (int k = 1; k <= 2; ++k) {
        const int row = k == 1 ? c.b : c.c;
        const int r = row == 0 ? 0 : plan::slab::CheckedBarRow(row, "节点 ", best);
        if (r == 0)
            continue;
        const double phi = (k == 1 ? t1 : t2) + 90.0;
        // The distant point only serves to span the line from the node along phi on which the
        // click is located.
        const Pt far = Moved(node, phi * 10.0, 6000.0);
        float fx = 0.0F, fy = 0.0F, dist = 0.0F;
        int onSegment = 0;
        cfgIntersectLines(node.x, node.y, far.x, far.y, p.x, p.y, fx, fy, dist, onSegment, 1.0F);
        double cs = 0.0, sn = 0.0;
        plan::slab::Direction(phi * 10.0, cs, sn);
        // Projecting onto phi gives a signed offset, so the bar can lie on either side of the
        // node. With the node at y 1000, phi 90 degrees and fy 700, t is -300.
        const int t = rt::Int((fx - node.x) * cs + (fy - node.y) * sn);
        // The unturned grid direction is passed, because ColumnBar adds the 90 degrees itself.
        ColumnBar(best, k, r, k == 1 ? t1 : t2, t, s);
    }
}

void PickedBeamBar(Pt p, float s) {
    int beam = 0;
    float dirRad = 0.0F, fx = 0.0F, fy = 0.0F, dist = 0.0F;
    LBHAO_KUB(p.x, p.y, CFBCTRL.NB_, beam, dirRad, fx, fy, dist);
    if (beam < 1 || beam > Beams())
        return;
    const int code = At(CFBDESIGN.NGC, beam);
    if (code == 0) {
        Prompt("此梁没有支座筋,请选其它梁 \\");
        return;
    }
    const int r = plan::slab::CheckedBarRow(code, "梁 ", beam);
    Pt node;
    if (r == 0 || !Node(At(CFBSPAN.IBEM1, beam, 2), node))
        return;
    const int dir = At(CFBSPAN.IBEM1, beam, 1), zero = 0;
    int x = 0, y = 0;
    // Intersects the beam's line through its start node with the perpendicular through the found
    // point, using whole coordinates.
    QJD(rt::Int(node.x), rt::Int(node.y), dir, zero, rt::Int(fx), rt::Int(fy), dir + 900, zero, x,
        y);
    // This is a plain distance from the start node and so not negative, unlike the offset of a
    // column bar.
    const int t = rt::Int(std::hypot(static_cast<double>(x) - node.x, y - node.y));
    // All other beams of the row are compared here, not just later ones, since picks come in no
    // fixed order. A shorter beam is drawn without a label and leaves it free for the longest one.
    BeamBar(beam, r, t, BeamLabelFlag(beam, r, false), s);
}

void SupportBars(float s) {
    const bool strip = ColumnStrip();
    if (!strip && CFBCTRL.LZT_ == 1)
        return;
    // The bound ends the loop even if the input never reports an end.
    for (int pick = 0; pick < host::kMaxAnswers; ++pick) {
        if (strip)
            Prompt("请用光标指定需配柱下短筋的节点及位置(按DEL退出)\\");
        else
            Prompt("请用光标指定需配筋的梁及位置(按DEL退出)\\");
        const Pick k = GetPoint(9, {});
        if (k.status == kDel || Escaped())
            return;
        if (k.status == kTab || k.status == kNoPoint)
            continue;
        if (strip)
            PickedColumnBars(k.p, s);
        else
            PickedBeamBar(k.p, s);
    }
}

// ---- Interactive through bars (modes 2 and 6)

// The direction of the first beam whose band (500 mm each side of its axis) holds p.
bool BeamDirectionAt(Pt p, int& dir) {
    for (int b = 1; b <= std::min(CFBCTRL.NB_, design::kMaxElements); ++b) {
        Pt ni, nj;
        if (!Node(At(CFBSPAN.IBEM1, b, 2), ni) || !Node(At(CFBSPAN.IBEM1, b, 3), nj))
            continue;
        const int a = At(CFBSPAN.IBEM1, b, 1);
        // The two points are opposite corners of a box around the axis. A horizontal beam from (0,
        // 0) to (6000, 0) gives (0, -500) and (6000, 500), which KJD tests against p.
        const Pt c1 = Moved(ni, a - 900, kBandHalfWidth);
        const Pt c2 = Moved(nj, a + 900, kBandHalfWidth);
        int status = 1;
        float x3 = 0.0F, y3 = 0.0F, x4 = 0.0F, y4 = 0.0F;
        KJD(a, c1.x, c1.y, c2.x, c2.y, p.x, p.y, status, x3, y3, x4, y4);
        if (status == 0) {
            dir = a;
            return true;
        }
    }
    return false;
}

void PickedThroughBars(int mode, float s) {
    // Mode 2 takes rows and flags from TEX_25, mode 6 from TEY_25; the rest of the procedure is
    // the same.
    auto& band = mode == 2 ? CSLABGJ.TEX_25 : CFBDESIGN.TEY_25;
    for (int pick = 0; pick < host::kMaxAnswers; ++pick) {
        Prompt("确定通长筋的方向,请用光标指定与该方向相同的梁(按TAB键盘输入)(按DEL放弃)\\");
        const Pick k = GetPoint(9, {});
        if ((k.status == kDel) || Escaped())
            return;
        int dir = 0;
        if (k.status == kTab) {
            static const char kAsk[] = "请键入通长钢筋的角度方向(-89.9度至90.0度)(按DEL放弃)\\";
            float degrees = 0.0F;
            int status = 0;
            cfgAskNumbers(kAsk, static_cast<int>(sizeof kAsk - 1), 1, &degrees, status);
            if (Escaped())
                return;
            if (status == kDel)
                continue;
            // Directions are whole tenths of a degree: -30.5 typed becomes -305.
            dir = rt::Nint(10.0 * degrees);
        } else if (k.status == kNoPoint) {
            continue;
        } else if (!BeamDirectionAt(k.p, dir)) {
            // A point that hits no beam ends the mode, whereas an answer without a point asks
            // again.
            return;
        }
        Prompt("请用光标指定该通长筋所在区域及位置(按DEL放弃)\\");
        const Pick at = GetPoint(0, {});
        if (Escaped())
            return;
        if (at.status == kDel || at.status == kTab || at.status == kNoPoint)
            continue;
        for (int i = 1; i <= Regions(); ++i) {
            int status = 1;
            KJD1(i, at.p.x, at.p.y, status);
            // The region must contain the point and have a direction within one degree of the
            // chosen one. The bar follows the chosen direction, and the first matching region ends
            // the search.
            if (status == 0 && std::abs(At(CSLABGJ.IBLK, i, 4) - dir) <= 10) {
                ThroughBars(i, at.p, dir, band, s);
                break;
            }
        }
    }
}

// ---- Free bars (modes 3, 4 and 5)

// What an input step gave: a value, a request to start the step's loop again (DEL, or an answer
// without a point), or the end of the mode (Esc, or DEL where it ends).
enum class Answer { GIVEN, AGAIN, END };

// The first point of a free bar after the prompt; DEL ends the mode.
Answer FirstPoint(std::string_view prompt, Pt& p) {
    Prompt(prompt);
    const Pick k = GetPoint(0, {});
    if (k.status == kDel || Escaped())
        return Answer::END;
    if (k.status == kTab || k.status == kNoPoint)
        return Answer::AGAIN;
    p = k.p;
    return Answer::GIVEN;
}

// Whole numbers of diameter, spacing and bar number.
Answer AskBarNumbers(std::array<int, 3>& v) {
    static const char kAsk[] = "请键入钢筋直径,间距和编号连续3个数(键入0不标注)(按DEL放弃)\\";
    std::array<float, 3> values{};
    int status = 0;
    cfgAskNumbers(kAsk, static_cast<int>(sizeof kAsk - 1), 3, values.data(), status);
    if (Escaped())
        return Answer::END;
    if (status == kDel)
        return Answer::AGAIN;
    // v is written only for a complete answer, so on AGAIN or END the caller's numbers stay as
    // they were.
    for (std::size_t i = 0; i < 3; ++i)
        v[i] = rt::Int(values[i]);
    return Answer::GIVEN;
}

// A free bar from a to b: from the end of smaller x (smaller y for equal x).
void FreeBar(Pt a, Pt b, int len2, int endCode, const std::array<int, 3>& v, float s) {
    // Ordering the ends makes the result independent of the order of the clicks, including the
    // side to which the legs turn.
    if (b.x < a.x || (b.x == a.x && b.y < a.y))
        std::swap(a, b);
    // Equal x would divide by zero in the slope, so a vertical bar gets 900 directly. For ends
    // (3000, 0) and (0, 3000) the swap starts at (0, 3000), the slope is -1 and the direction
    // -450.
    const int dir = a.x == b.x
                        ? 900
                        : plan::slab::LineDirection(std::atan((static_cast<double>(b.y) - a.y) /
                                                              (static_cast<double>(b.x) - a.x)) *
                                                    180.0 / host::kPiCutDouble);
    const int length = rt::Int(std::hypot(static_cast<double>(b.x) - a.x, b.y - a.y));
    // Free bars have no entry in SlabStore, so they are drawn as recorded entities rather than
    // display-only images.
    const int noLabel = 0, record = 1, layerMode = 0;
    HGJ(a.x, a.y, dir, length, len2, endCode, v[0], v[1], v[2], noLabel, CFBCTRL.IG2_, s, record,
        layerMode);
}

void StraightBars(int mode, float s) {
    for (int pick = 0; pick < host::kMaxAnswers; ++pick) {
        Pt first;
        const Answer a = FirstPoint("请用光标点出钢筋两端的位置(按DEL退出)\\", first);
        if (a != Answer::GIVEN) {
            if (a == Answer::END)
                return;
            continue;
        }
        const Pick second = GetPoint(0, first);
        if (Escaped())
            return;
        if (second.status == kDel || second.status == kTab || second.status == kNoPoint)
            continue;
        std::array<int, 3> v{};
        const Answer numbers = AskBarNumbers(v);
        if (numbers == Answer::END)
            return;
        // Mode 3 turns the legs to the right, mode 4 to the left. After DEL at the numbers the bar
        // is dropped and the loop asks for a new first point.
        if (numbers == Answer::GIVEN)
            FreeBar(first, second.p, 0, mode == 3 ? 0 : 1, v, s);
    }
}

// The further vertices of a polyline bar after its first one: GIVEN when TAB finished it, AGAIN
// when DEL discarded it, END on Esc.
Answer FurtherVertices(std::vector<Pt>& vertices) {
    for (int pick = 0; pick < host::kMaxAnswers; ++pick) {
        const Pick next = GetPoint(0, vertices.back());
        if (Escaped())
            return Answer::END;
        if (next.status == kDel)
            return Answer::AGAIN;
        if (next.status == kTab)
            return Answer::GIVEN;
        if (next.status == kNoPoint)
            continue;
        // The point beyond the limit is discarded, and the chain collected so far is finished as
        // if TAB had been pressed.
        if (vertices.size() == static_cast<std::size_t>(plan::slab::kMaxOutlineVertices)) {
            host::ShowPrompt(
                rt::StrCat("折线钢筋最多 ", plan::slab::kMaxOutlineVertices, " 个折点, 已结束"));
            return Answer::GIVEN;
        }
        vertices.push_back(next.p);
    }
    // Running out of answers ends the mode and drops the unfinished chain.
    return Answer::END;
}

void PolylineBars(float s) {
    std::vector<Pt> vertices;
    vertices.reserve(plan::slab::kMaxOutlineVertices);
    for (int pick = 0; pick < host::kMaxAnswers; ++pick) {
        Pt first;
        const Answer a =
            FirstPoint("请用光标点出折线钢筋各折点的位置(按DEL退出)(按TAB结束)\\", first);
        if (a == Answer::END)
            return;
        if (a == Answer::AGAIN)
            continue;
        // Starts a new chain, dropping the vertices of the previous bar but keeping the reserved
        // memory.
        vertices.assign(1, first);
        const Answer chain = FurtherVertices(vertices);
        if (chain == Answer::END)
            return;
        if (chain == Answer::AGAIN || vertices.size() < 2)
            continue;
        std::array<int, 3> v{};
        const Answer numbers = AskBarNumbers(v);
        if (numbers == Answer::END)
            return;
        if (numbers == Answer::AGAIN)
            continue;
        // Only the longest segment receives the typed numbers, so the polyline is labelled once,
        // where there is most room. On equal lengths the first segment is kept.
        std::size_t longest = 0;
        double longestLength = -1.0;
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
            const double l = std::hypot(static_cast<double>(vertices[i + 1].x) - vertices[i].x,
                                        static_cast<double>(vertices[i + 1].y) - vertices[i].y);
            if (l > longestLength) {
                longestLength = l;
                longest = i;
            }
        }
        const std::array<int, 3> none{};
        // End code 2 draws the segment without legs. The zeros in none stand for no annotation, as
        // the prompt for the numbers says.
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
            FreeBar(vertices[i], vertices[i + 1], 2, 2, i == longest ? v : none, s);
    }
}

} // namespace

void HBGJ(const int& mode, const float& s) {
    if (mode < 0 || mode > 7)
        return;
    cfgCancelCommand();
    constexpr std::string_view kBars = "基础钢筋线";
    // The layer is made current before any drawing starts.
    host::UseLayer(kBars);
    switch (mode) {
    case 0:
    case 7:
        Automatic(mode, s);
        break;
    case 1:
        SupportBars(s);
        break;
    case 2:
    case 6:
        PickedThroughBars(mode, s);
        break;
    case 3:
    case 4:
        StraightBars(mode, s);
        break;
    case 5:
        PolylineBars(s);
        break;
    default:
        break;
    }
    // Runs after each valid mode, also when the user broke it off, because bars drawn before the
    // break need their texts moved too. The mode functions must therefore return here normally.
    SetSpacingsOffBars();
}

// ---- Point tests

void KJD(const int& angle, const float& x1, const float& y1, const float& x2, const float& y2,
         const float& px, const float& py, int& status, float& x3, float& y3, float& x4,
         float& y4) {
    // The box is given by two opposite corners and the direction of one side. Its diagonal is
    // split into a along that direction and b across it, which yields the other two corners and
    // the limits for the point. With angle 0 and corners (0, -500) and (6000, 500), a is 6000 and
    // b 1000; the point (3000, 200) has parts 3000 and 700 and is inside, status 0.
    constexpr double kBorder = 1e-3; // float rounding of corners computed along the angle
    double c = 1.0, sn = 0.0;
    // The two axis directions use exact values, so no rounding of the sine or cosine tilts the
    // box.
    if (angle == 900) {
        c = 0.0;
        sn = 1.0;
    } else if (angle != 0) {
        plan::slab::Direction(angle, c, sn);
    }
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    const double a = dx * c + dy * sn, b = -dx * sn + dy * c;
    x3 = static_cast<float>(x1 + a * c);
    y3 = static_cast<float>(y1 + a * sn);
    x4 = static_cast<float>(x1 - b * sn);
    y4 = static_cast<float>(y1 + b * c);
    const double qx = static_cast<double>(px) - x1, qy = static_cast<double>(py) - y1;
    const double qa = qx * c + qy * sn, qb = -qx * sn + qy * c;
    // Either part of the diagonal may be negative, depending on which corners were given, hence
    // the ordering by min and max.
    const bool inA = qa >= std::min(0.0, a) - kBorder && qa <= std::max(0.0, a) + kBorder;
    const bool inB = qb >= std::min(0.0, b) - kBorder && qb <= std::max(0.0, b) + kBorder;
    status = inA && inB ? 0 : 1;
}

void KJD1(const int& region, const float& px, const float& py, int& status) {
    // Outside is the preset answer; it also stands when the outline cannot be read or no edge
    // crosses the point's height.
    status = 1;
    float ox[plan::slab::kMaxOutlineVertices + 1];
    float oy[plan::slab::kMaxOutlineVertices + 1];
    int n = 0;
    if (!plan::slab::RegionOutline(region, ox, oy, n))
        return;
    // Repeating the first vertex lets edge e run from e to e + 1 without a special case for the
    // last one.
    ox[n] = ox[0];
    oy[n] = oy[0];
    const double X = rt::Int(px), Y = rt::Int(py);
    // The lower end belongs to the edge and the upper one does not, so a vertex shared by edges 0
    // to 100 and 100 to 200 counts once at 100. Edges parallel to the test line are left out,
    // which keeps the divisions in xAt and yAt from meeting zero.
    const auto spans = [](double v, double a, double b) {
        return std::min(a, b) <= v && v < std::max(a, b);
    };
    const auto xAt = [&](int e) {
        return ox[e] + (Y - oy[e]) * (ox[e + 1] - ox[e]) / (oy[e + 1] - oy[e]);
    };
    const auto yAt = [&](int e) {
        return oy[e] + (X - ox[e]) * (oy[e + 1] - oy[e]) / (ox[e + 1] - ox[e]);
    };
    std::vector<int> rows;
    for (int e = 0; e < n; ++e) {
        if (spans(Y, oy[e], oy[e + 1]))
            rows.push_back(e);
    }
    // Both ends are included here, so a point on the border is inside.
    const auto between = [](double v, double a, double b) {
        return std::min(a, b) <= v && v <= std::max(a, b);
    };
    if (rows.size() == 2) {
        status = between(X, xAt(rows[0]), xAt(rows[1])) ? 0 : 1;
    } else if (rows.size() == 4) {
        // With four crossings the vertical through the point decides. Its edges are paired in
        // outline order, and Y lying between the two of a pair gives inside.
        std::vector<int> cols;
        for (int e = 0; e < n; ++e) {
            if (spans(X, ox[e], ox[e + 1]))
                cols.push_back(e);
        }
        for (std::size_t i = 0; i + 1 < cols.size(); i += 2) {
            if (between(Y, yAt(cols[i]), yAt(cols[i + 1])))
                status = 0;
        }
    } else if (rows.size() >= 6) {
        // Even-odd along the horizontal through the point, a point on the border inside.
        int right = 0;
        for (const int e : rows) {
            const double x = xAt(e);
            if (std::fabs(x - X) < 0.5) {
                status = 0;
                return;
            }
            // Counts the crossings to the right; an odd number means inside. For crossings at 0,
            // 100, 200, 300, 400 and 500, X 250 has three and is inside, X 150 has four and is
            // outside.
            right += x > X ? 1 : 0;
        }
        status = right % 2 == 1 ? 0 : 1;
    }
}
