// Cursor picking on the plan: the selection modes, piles and pile caps under a point or inside an
// area, the isolated footing and the line component under the cursor, and a dragged text.
#include "plan/dims/picking.h"

#include "plan/dims/commandsteps.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/geometry/axisline.h"
#include "model/geometry/footingoutline.h"
#include "model/stores/plancmp.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace plan {

// One mode shared by all selections. Callers get a reference, so a switch made during one
// selection is where the next one starts.
int& SelectionMode() {
    static int mode = kSelectDirect; // 4 for the load; only the tests set another
    return mode;
}

} // namespace plan

namespace {

constexpr float kTwoPi = 6.2831853F;
constexpr int kModes = 4;

int NextMode(int mode) {
    // Steps 1, 2, 3, 4 and back to 1: 4 % 4 + 1 is 1.
    return mode % kModes + 1;
}

float NodeX(int node) {
    // Does not check the number; callers test it with IsNode first.
    return CXY_PM_FDT.xy[node - 1][0];
}
float NodeY(int node) {
    return CXY_PM_FDT.xy[node - 1][1];
}
bool IsNode(int node) {
    return node >= 1 && node <= zqmain::kMaxPlanNodes;
}

// The vertices of an area without the closing repeat of its first point.
int OpenCount(int n, const float* x, const float* y) {
    // Exact comparison, meant for a closing point that is a copy of the first. A closed triangle
    // comes in as 4 points and counts as 3.
    if (n > 1 && x[n - 1] == x[0] && y[n - 1] == y[0])
        return n - 1;
    return n;
}

bool Inside(int n, const float* x, const float* y, float px, float py) {
    int code = 0;
    cfgLocatePointInPolygon(n, x, y, px, py, code);
    return code != 0;
}

// Appends a code while there is room; false once the list is full.
bool Append(int* list, int& m, int capacity, int code) {
    // False means this code was dropped. A list that the last code fills exactly still returns
    // true, so the message for a full list appears only when something was left out.
    if (m >= capacity)
        return false;
    list[m++] = code;
    return true;
}

void ShowFull() {
    host::ShowPrompt("选中的桩太多,其余的没有选上.\\");
}

} // namespace

void SELECTCOORD(int& n, float* x, float* y, const int* off, int& status) {
    int& mode = plan::SelectionMode();
    n = 0;
    // With every mode off the skipping loop below would never end, so this case leaves before it.
    if (std::all_of(off, off + kModes, [](int w) { return w == 1; })) {
        status = 1;
        return;
    }
    for (;;) {
        n = 0;
        // Passes over the modes switched off: with off {0, 0, 1, 0} mode 3 becomes 4.
        while (off[mode - 1] == 1)
            mode = NextMode(mode);
        status = 0;
        switch (mode) {
        case plan::kSelectWindow: {
            host::ShowPrompt("窗口方式选择.请用光标输入对角坐标.\\");
            float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
            cfgGetWindow(x1, y1, x2, y2, status);
            if (status == 0) {
                n = 4;
                // Corners in order round the rectangle; taking them crosswise would give a polygon
                // that cuts itself.
                const std::array<float, 4> xs{x1, x2, x2, x1}, ys{y1, y1, y2, y2};
                std::copy(xs.begin(), xs.end(), x);
                std::copy(ys.begin(), ys.end(), y);
            }
            break;
        }
        case plan::kSelectFence:
            host::ShowPrompt("围区方式选择.请用光标输入区域顶点坐标.\\");
            cfgGetFence(n, x, y, status);
            break;
        case plan::kSelectLine: {
            host::ShowPrompt("直线方式选择.请用光标输入直线第一点坐标.\\");
            cfgGetPoint(0, 0.0F, 0.0F, x[0], y[0], status);
            if (status == 1 || cfgIsCancelled() != 0)
                break;
            host::ShowPrompt("请用光标输入下一点坐标.\\");
            int pickMode = 0;
            float tolerance = 0.0F;
            // The second point is taken with the host's current pick mode, unlike the first, which
            // uses mode 0.
            cfgGetPickSettings(pickMode, tolerance);
            cfgGetPoint(pickMode, 0.0F, 0.0F, x[1], y[1], status);
            // n stays 0 until the second point is in, so a line broken off halfway hands back no
            // points.
            if (status != 1)
                n = 2;
            break;
        }
        default:
            host::ShowPrompt("直接选择.请用光标选择目标.\\");
            cfgGetPoint(0, 0.0F, 0.0F, x[0], y[0], status);
            if (status != 1)
                n = 1;
            break;
        }
        // Status 2 asks for the next mode and goes round again, where n is cleared; every other
        // status goes back to the caller.
        if (cfgIsCancelled() != 0 || status != 2)
            return;
        mode = NextMode(mode);
    }
}

void SNAPPILEALL(const int& kind, int* list, int& m, int& status, const int& capacity) {
    m = 0;
    std::array<float, plan::kMaxSelectPoints> x{}, y{};
    int n = 0;
    // Line mode is off because a line encloses no piles.
    const std::array<int, 4> off{0, 0, 1, 0};
    // This call can change the selection mode, so the mode is read only after it returns.
    SELECTCOORD(n, x.data(), y.data(), off.data(), status);
    if (cfgIsCancelled() != 0 || status != 0)
        return;
    // A point only from the direct pick; an area needs three corners (a fence of fewer
    // encloses nothing).
    const bool direct = plan::SelectionMode() == plan::kSelectDirect && n == 1;
    const bool area = !direct && OpenCount(n, x.data(), y.data()) >= 3;
    bool full = false;
    if (kind == 1 || kind == 3) {
        if (direct) {
            int pile = 0;
            GETPILEBYCURSOR(x[0], y[0], pile);
            if (pile > 0)
                full = !Append(list, m, capacity, pile);
        } else if (area) {
            // An area takes a pile by its centre alone; a circle merely cut by the border is not
            // selected.
            for (int p = 1; p <= std::min(CPILE.pileCount, zqmain::kMaxPiles) && !full; ++p) {
                const auto& pile = CPILE.piles[p - 1];
                if (Inside(n, x.data(), y.data(), pile.x, pile.y))
                    full = !Append(list, m, capacity, p);
            }
        }
    }
    if (kind == 2 || kind == 3) {
        int mode = 0;
        float tolerance = 0.0F;
        if (direct)
            cfgGetPickSettings(mode, tolerance);
        // Runs after the piles so that their codes come first, and not at all if they already
        // overflowed the list.
        for (int c = 1; c <= std::min(CIDAIS.capCount, zqmain::kMaxPileCaps) && !full; ++c) {
            const auto& cap = CIDAIS.caps[c - 1];
            if (!IsNode(cap.node))
                continue;
            // The offset is added along the plan axes and is not turned with the cap.
            const float cx = NodeX(cap.node) + cap.offsetX;
            const float cy = NodeY(cap.node) + cap.offsetY;
            // A direct pick must fall within the pick tolerance of the cap's centre; the cap's
            // outline plays no part. The tolerance is fetched for that case only.
            const bool hit = direct ? cfgDistance(x[0], y[0], cx, cy) <= tolerance
                                    : area && Inside(n, x.data(), y.data(), cx, cy);
            // Cap 7 is listed as 10007.
            if (hit)
                full = !Append(list, m, capacity, plan::kCapCode + c);
        }
    }
    if (full)
        ShowFull();
}

void SNAPPILE(int* list, int& m, int& status, const int& capacity) {
    SNAPPILEALL(1, list, m, status, capacity);
}

void CONTINUESNAPPILE(int* list, int& count, int& status, const int& capacity) {
    count = 0;
    // The caller's status is read before the first selection, so it must be 0 on entry or nothing
    // is asked.
    while (status == 0) {
        int m = 0;
        // Each selection writes behind the earlier ones and gets only the room left: 10 of 50
        // taken leaves 40. Repeats are not filtered, so a pile selected twice is listed twice.
        SNAPPILE(list + count, m, status, std::max(capacity - count, 0));
        if (cfgIsCancelled() != 0)
            return;
        count += m;
    }
}

void GETPILEBYCURSOR(const float& x, const float& y, int& pile) {
    pile = 0;
    for (int p = 1; p <= std::min(CPILE.pileCount, zqmain::kMaxPiles); ++p) {
        const auto& each = CPILE.piles[p - 1];
        const int type = each.pileType;
        // A pile whose type is outside the table has no size to test against and cannot be picked.
        if (type < 1 || type > CTYPEPILE.typeCount || type > zqmain::kMaxPileTypes)
            continue;
        const float d = cfgDistance(each.x, each.y, x, y);
        // Half of size1 is the reach: a size of 600 holds points up to 300 from the centre.
        if (d <= 0.5F * static_cast<float>(CTYPEPILE.types[type - 1].size1)) {
            pile = p;
            return;
        }
    }
}

void GETDJBYCURSOR(const float& x, const float& y, int& node) {
    node = 0;
    const int nodes = std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes);
    for (int k = 1; k <= nodes; ++k) {
        // A link of 0 marks a node without a footing, which spares building its outline.
        if (CPLANCMP.nodeFootings[k - 1].link == 0)
            continue;
        std::array<float, 5> xs{}, ys{};
        float xc = 0.0F, yc = 0.0F, angle = 0.0F;
        int flag = 0;
        JOINTTODJPOLY(k, xs.data(), ys.data(), xc, yc, angle, flag, 1);
        int inside = 0;
        // The outline is tested only when the call reports it with flag 1; otherwise inside stays
        // 0 and the search goes on.
        if (flag == 1)
            cfgPointInPolygon(4, xs.data(), ys.data(), x, y, inside);
        if (inside != 0) {
            node = k;
            return;
        }
    }
}

int IFLAGP_IN_GRID(const float& x, const float& y, const int& i, const int& j, const int& c,
                   const float& tolerance) {
    if (!IsNode(i) || !IsNode(j))
        return 0;
    // No centre node means a straight segment. The tolerance is exclusive: a distance equal to it
    // is a miss.
    if (c == 0) {
        float d = 0.0F;
        cfgDistancePointLine(d, NodeX(i), NodeY(i), NodeX(j), NodeY(j), x, y);
        return std::fabs(d) < tolerance ? 1 : 0;
    }
    if (!IsNode(c))
        return 0;
    const float cx = NodeX(c), cy = NodeY(c);
    const float r = std::hypot(NodeX(i) - cx, NodeY(i) - cy);
    const float rp = std::hypot(x - cx, y - cy);
    if (rp == 0.0F)
        return 1;
    const float ai = std::atan2(NodeY(i) - cy, NodeX(i) - cx);
    float aj = std::atan2(NodeY(j) - cy, NodeX(j) - cx);
    float ap = std::atan2(y - cy, x - cx);
    // Lifts the end angle by a full turn so that the sweep from i runs counter-clockwise. With ai
    // 3.0 and aj -3.0, aj becomes 3.283; a point at -3.1 becomes 3.183 and lies between them.
    // Equal angles give a full circle.
    if (aj <= ai)
        aj += kTwoPi;
    if (ap < ai)
        ap += kTwoPi;
    // The radius must agree within the tolerance, and the product is negative only when the
    // point's angle lies outside the sweep.
    return std::fabs(r - rp) < tolerance && (ap - ai) * (aj - ap) >= 0.0F ? 1 : 0;
}

void GETHZCOMPONETBYCURSOR(const int& kind, const float& x, const float& y, int& number,
                           const int& n) {
    number = 0;
    int mode = 0;
    float tolerance = 0.0F;
    cfgGetPickSettings(mode, tolerance);
    for (int k = 1; k <= n; ++k) {
        std::array<int, 5> record{};
        GETENTITYDATA(kind, k, record.data());
        int count = 0, centre = 0, arc = 0;
        ARCDATA_NOARC_I0(record[3], count, centre, arc);
        // The record's end nodes and the centre of its grid line choose between the straight and
        // the arc test; centre 0 is straight.
        if (IFLAGP_IN_GRID(x, y, record[1], record[2], centre, tolerance) == 1) {
            number = k;
            return;
        }
    }
}

void INTERACTIVETEXT(const int& n, const char* text, int textLen, const float& width,
                     const float& height, float& x, float& y, const float& angle, int& status) {
    // Leaves status and position as the caller set them.
    if (n <= 0 || n > 256)
        return;
    host::ShowPrompt("请指定标注位置 \\");
    cfgSetXorMode(1);
    float ax = x, ay = y;
    status = 2;
    // A host that only ever reports moves cannot hold the command: past the budget it ends as
    // if cancelled.
    plan::PickBudget budget;
    while (status == 2 && budget.Take()) {
        // Drawn before the drag step and again after it at the same ax, ay: under XOR the second
        // draw removes the first.
        cfgDrawText(n, text, textLen, ax, ay, width, height, 2, 2, angle);
        cfgDragRubberBand(0, ax, ay, x, y, status);
        cfgDrawText(n, text, textLen, ax, ay, width, height, 2, 2, angle);
        if (status == 0 || status == 1)
            break;
        ax = x;
        ay = y;
        status = 2;
    }
    // Off before the final draw, which would otherwise vanish if something were drawn over it the
    // same way.
    cfgSetXorMode(0);
    if (status == 0) {
        cfgCancelCommand();
        cfgDrawText(n, text, textLen, ax, ay, width, height, 2, 2, angle);
    } else {
        // Also reached when the budget runs out with status still 2, so the caller sees 0 or 1
        // after a drag.
        status = 1;
    }
}
