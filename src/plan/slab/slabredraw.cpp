// The stored slab-bar placements and their redraw at the leaving of the plan mode.
#include "plan/entries.h"
#include "plan/slab/slabbars.h"

#include "design/results/records.h"
#include "host/prompt.h"
#include "rt/numbers.h"
#include "rt/strcat.h"

#include "zqmain/records.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plan::slab {

// Redraws the slab bars from placements kept in one store that lives as long as the program.
// DRAWGJ chooses between the node bars and the beam bars by LZT_, then adds the through bars of
// the regions. The store holds where bars lie and whether they are labelled, while diameters and
// the like are read from JGJ at redraw time, so a changed row shows at the next redraw. Bar row
// numbers go through CheckedBarRow before they index JGJ, and bad entries are skipped so that the
// rest still draws.
SlabPlacements& SlabStore() {
    // For the load: the placing commands store the regions' bars, the redraws of later commands
    // read them.
    static SlabPlacements store{};
    return store;
}

// Splits a packed code by decimal places: the last three digits are c, the next three b, the rest
// a, which alone takes the sign. For example -90012005 gives a = -90, b = 12, c = 5. A negative
// code below one million in size loses its sign, since a is then 0.
NodeCode DecodeNodeCode(int code) {
    // Widened first, because the absolute value of the smallest int does not fit in an int.
    const long long m = std::llabs(static_cast<long long>(code));
    NodeCode n;
    n.a = static_cast<int>(m / 1000000) * (code < 0 ? -1 : 1);
    n.b = static_cast<int>(m / 1000 % 1000);
    n.c = static_cast<int>(m % 1000);
    return n;
}

// Gives r back when it can index JGJ, else 0 after a message. Row 0 is reported too, so callers
// for which 0 means no bar test for it beforehand.
int CheckedBarRow(int r, const char* what, int index) {
    // The row count is held to the table size, so a wrong NUG_ cannot let an index past the end of
    // JGJ through; with NUG_ at 0 or below no row passes.
    const int rows = std::clamp(CFBCTRL.NUG_, 0, design::kMaxBarRows);
    if (r >= 1 && r <= rows)
        return r;
    host::ShowPrompt(rt::StrCat(what, index, " 的钢筋行号 ", r, " 不在 1..", rows, " 内, 略过"));
    return 0;
}

// Copies the 1-based outline into 0-based arrays, which must have room for kMaxOutlineVertices
// values. On failure n is 0 and the arrays are untouched; a region number out of range fails
// silently, a wrong vertex count with a message.
bool RegionOutline(int region, float* ox, float* oy, int& n) {
    n = 0;
    if (region < 1 || region > design::kMaxSlabBands)
        return false;
    const int count = design::At(CSLABGJ.IBLK, region, 5);
    if (count < 1 || count > kMaxOutlineVertices) {
        host::ShowPrompt(rt::StrCat("板带 ", region, " 的边界点数 ", count, " 不在 1..",
                                    kMaxOutlineVertices, " 内, 略过"));
        return false;
    }
    for (int v = 1; v <= count; ++v) {
        ox[v - 1] = static_cast<float>(design::At(CSLABGJ.IBLX, region, v));
        oy[v - 1] = static_cast<float>(design::At(CSLABGJ.IBLY, region, v));
    }
    n = count;
    return true;
}

// Intersects the line through (px, py) along dir with the region's outline. Two crossings are
// needed for a bar to have both a start and an end; without an outline count stays 0 and the
// answer is false.
bool ClipToRegion(int region, int dir, float px, float py, int& inside, int* cx, int* cy) {
    float ox[kMaxOutlineVertices + 1];
    float oy[kMaxOutlineVertices + 1];
    int n = 0;
    int count = 0;
    if (RegionOutline(region, ox, oy, n))
        QJDCD1(ox, oy, n, dir, px, py, inside, cx, cy, count);
    return count >= 2;
}

// Takes the lower of the first two crossings, by y for dir 900 and by x otherwise, and moves it 2
// * s along dir. With dir 0, s = 2 and crossings at x = 5000 and 1000, the second is chosen and
// the start is x = 1004.
void ThroughBarStart(const int* cx, const int* cy, int dir, float s, float& x, float& y) {
    const bool first = dir == 900 ? cy[0] < cy[1] : cx[0] < cx[1];
    double c = 0.0, sn = 0.0;
    Direction(dir, c, sn);
    const int i = first ? 0 : 1;
    x = static_cast<float>(cx[i] + 2.0 * s * c);
    y = static_cast<float>(cy[i] + 2.0 * s * sn);
}

} // namespace plan::slab

namespace {

using design::At;

// The node's coordinates, false (with a message) for a node outside the lists.
bool NodeAt(int node, float& x, float& y) {
    // One entry past kMaxNodes is accepted as well. On false x and y keep their old values, so
    // callers must not go on with them.
    if (node < 1 || node > design::kMaxNodes + 1) {
        host::ShowPrompt(rt::StrCat("节点号 ", node, " 超出节点表, 略过"));
        return false;
    }
    x = static_cast<float>(At(CFBSPAN.JXY, node, 1));
    y = static_cast<float>(At(CFBSPAN.JXY, node, 2));
    return true;
}

// Bounds a loop count by the room of the store arrays; a negative count becomes 0, so the loop
// does not run.
int Count(int value, int room, const char* what) {
    if (value > room) {
        host::ShowPrompt(rt::StrCat(what, value, " 超过 ", room, ", 只画前 ", room, " 个"));
        return room;
    }
    return std::max(value, 0);
}

// A node can carry two bars: d = 1 takes row b on axis a, d = 2 takes row c on the axis square to
// it. The offset in the store runs along the bar's own line.
void ColumnStripBars(const int& flag, float s, int grade) {
    auto& st = plan::slab::SlabStore();
    const int nodes = Count(CFBCTRL.NJJ_, plan::slab::kSlabStoreEntries, "节点数 ");
    for (int j = 1; j <= nodes; ++j) {
        const plan::slab::NodeCode code = plan::slab::DecodeNodeCode(At(CFBDESIGN.NGC, j));
        const double t1 = code.a;
        // The turn of 90 degrees goes towards zero for a positive a, so a = 90 gives 0, while a =
        // 0 gives 90 and a = -30 gives 60.
        const double t2 = code.a > 0 ? t1 - 90.0 : t1 + 90.0;
        for (int d = 1; d <= 2; ++d) {
            const int ofs = At(st.SLABBAROFS, j, d);
            // A zero row or a zero offset means no bar here. It is tested before CheckedBarRow so
            // that nodes without bars raise no message.
            if ((d == 1 ? code.b : code.c) == 0 || ofs == 0)
                continue;
            const int r = plan::slab::CheckedBarRow(d == 1 ? code.b : code.c, "节点 ", j);
            float nx = 0.0F, ny = 0.0F;
            if (r == 0 || !NodeAt(j, nx, ny))
                continue;
            const double phi = (d == 1 ? t1 : t2) + 90.0;
            const int dir = plan::slab::LineDirection(phi);
            double c = 0.0, sn = 0.0;
            // phi is in degrees, Direction takes tenths of a degree.
            plan::slab::Direction(phi * 10.0, c, sn);
            const float x = static_cast<float>(nx + ofs * c), y = static_cast<float>(ny + ofs * sn);
            const int len1 = -At(CFBSECGJ.JGJ, r, 7), noLabel = At(st.SLABBARLBL, j, d);
            HGJ(x, y, dir, len1, At(CFBSECGJ.JGJ, r, 4), At(CFBSECGJ.JGJ, r, 5),
                At(CFBSECGJ.JGJ, r, 1), At(CFBSECGJ.JGJ, r, 6), r, noLabel, grade, s, flag, 0);
        }
    }
}

// Uses the same store arrays as ColumnStripBars, but indexed by beam and only in slot 1, so what
// an entry means depends on LZT_. NGC is likewise read here as a plain row number, not as a packed
// code.
void BeamBars(const int& flag, float s, int grade) {
    auto& st = plan::slab::SlabStore();
    const int beams = Count(CFBCTRL.NB_, plan::slab::kSlabStoreEntries, "梁数 ");
    for (int i = 1; i <= beams; ++i) {
        const int ofs = At(st.SLABBAROFS, i, 1);
        if (ofs == 0)
            continue;
        const int r = plan::slab::CheckedBarRow(At(CFBDESIGN.NGC, i), "梁 ", i);
        float nx = 0.0F, ny = 0.0F;
        if (r == 0 || !NodeAt(At(CFBSPAN.IBEM1, i, 2), nx, ny))
            continue;
        int dir = At(CFBSPAN.IBEM1, i, 1);
        double c = 0.0, sn = 0.0;
        plan::slab::Direction(dir, c, sn);
        float x = static_cast<float>(nx + ofs * c), y = static_cast<float>(ny + ofs * sn);
        const int arc = At(CFBSPAN.IBEM1, i, 5);
        // Only a negative column 5 takes this path; otherwise the bar stays at the straight offset
        // from the node. The call must come after the offset and before HGJ, which reads the same
        // x, y and dir.
        if (arc < 0)
            QHJD(x, y, dir, arc, nx, ny);
        const int zero = 0, noLabel = At(st.SLABBARLBL, i, 1);
        HGJ(x, y, dir, zero, At(CFBSECGJ.JGJ, r, 4), At(CFBSECGJ.JGJ, r, 5), At(CFBSECGJ.JGJ, r, 1),
            At(CFBSECGJ.JGJ, r, 6), r, noLabel, grade, s, flag, zero);
    }
}

// The through bars stored for the regions; the first extent of their bars is 0, as placed.
void ThroughBars(const int& flag, float s, int grade) {
    auto& st = plan::slab::SlabStore();
    const int regions = Count(CFBCTRL.NBO_, plan::slab::kThruRegions, "板带数 ");
    for (int i = 1; i <= regions; ++i) {
        for (int m = 1; m <= plan::slab::kThruSlots; ++m) {
            const float px = At(st.THRUBARPT, 1, i, m), py = At(st.THRUBARPT, 2, i, m);
            // Both coordinates zero marks an empty slot; a point with just one zero coordinate is
            // still drawn.
            if (px == 0.0F && py == 0.0F)
                continue;
            const int dir = rt::Int(At(st.THRUBARPT, 3, i, m));
            int inside = 0;
            int cx[plan::slab::kMaxCrossings] = {};
            int cy[plan::slab::kMaxCrossings] = {};
            if (!plan::slab::ClipToRegion(i, dir, px, py, inside, cx, cy))
                continue;
            float sx = 0.0F, sy = 0.0F;
            plan::slab::ThroughBarStart(cx, cy, dir, s, sx, sy);
            // The start was already moved in by 2 * s, so taking off 4 * s leaves the same gap at
            // the far end. With inside = 6000 and s = 2 the bar is 5992 long and lies 5 to the
            // side of the picked line.
            const int length = rt::Int(inside - 4.0 * s);
            const int side = rt::Int(2.5 * s);
            // The pair shares one start and length: bar 1 goes to the dir + 900 side with end code
            // 0, bar 2 to the opposite side with end code 1. Either may be missing, shown by row
            // 0.
            for (int bar = 1; bar <= 2; ++bar) {
                const int row = At(st.THRUBARROW, i, m, bar);
                if (row == 0)
                    continue;
                const int r = plan::slab::CheckedBarRow(row, "板带 ", i);
                if (r == 0)
                    continue;
                double c = 0.0, sn = 0.0;
                plan::slab::Direction(dir + (bar == 1 ? 900 : -900), c, sn);
                const float x = static_cast<float>(sx + side * c);
                const float y = static_cast<float>(sy + side * sn);
                const int firstExtent = 0, endCode = bar - 1,
                          noLabel = At(st.THRUBARLBL, i, m, bar);
                HGJ(x, y, dir, length, firstExtent, endCode, At(CFBSECGJ.JGJ, r, 1),
                    At(CFBSECGJ.JGJ, r, 6), r, noLabel, grade, s, flag, firstExtent);
            }
        }
    }
}

} // namespace

// With LZT_ equal to 1 but BZPJMS_ other than 2, neither node nor beam bars are drawn, yet the
// through bars still are. SetSpacingsOffBars comes once at the end, after all the HGJ calls.
void DRAWGJ(const int& flag) {
    const float s = CPAPERPARA.planScale;
    const int grade = CFBCTRL.IG2_;
    if (CFBCTRL.LZT_ == 1 && CFBCTRL.BZPJMS_ == 2)
        ColumnStripBars(flag, s, grade);
    if (CFBCTRL.LZT_ != 1)
        BeamBars(flag, s, grade);
    ThroughBars(flag, s, grade);
    SetSpacingsOffBars();
}
