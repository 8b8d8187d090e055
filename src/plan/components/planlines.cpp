// Line components on the plan: each routine sets its kind's pen (tag: the component number,
// colour 0 when erasing) and draws the component through the component store. The footing
// parameters at the nodes and the strip-footing materials along the grid segments.
#include "plan/components/planlines.h"

#include "host/cfg.h"
#include "host/constants.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/geometry/axisline.h"
#include "model/geometry/footingoutline.h"
#include "model/queries/planqueries.h"
#include "model/stores/compnames.h"
#include "model/stores/componentkind.h"
#include "model/stores/gridsegstore.h"
#include "model/stores/plancmp.h"
#include "plan/components/itemrange.h"
#include "results/loads/keyedrecords.h"
#include "rt/numbers.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Pairs a component kind with the pen its draw routine uses. The constants below are the one place
// where a kind's layer, line type and colour are set; drawing and erasing both go through them, so
// the two can't drift apart.
struct KindPen {
    model::ComponentKind kind;
    int layer;
    int lineType;
    int colour;
    bool tagged; // the component number goes with its entities
};

constexpr KindPen kStripFooting{model::ComponentKind::STRIP_FOOTING, 61, 1, 10, true};
constexpr KindPen kWall{model::ComponentKind::WALL, 41, 1, 2, true};
constexpr KindPen kFoundationBeam{model::ComponentKind::FOUNDATION_BEAM, 111, 1, 11, true};
// Tie beams and ring beams are the untagged kinds: their pen carries tag 0 instead of the
// component number.
constexpr KindPen kTieBeam{model::ComponentKind::TIE_BEAM, 71, 1, 3, false};
constexpr KindPen kSlabBand{model::ComponentKind::SLAB_BAND, 121, 3, 15, true};
constexpr KindPen kRingBeam{model::ComponentKind::RING_BEAM, 73, 1, 5, false};
constexpr KindPen kFullWall{model::ComponentKind::FULL_WALL, 43, 1, 7, true};

// Shared body of the seven component draw routines. The pen is set inside the loop, before each
// DRWCMPNT, because the tag changes with the component and the colour comes from the item range,
// which knows whether this is an erase.
void DrawKind(const KindPen& pen, int count, int n) {
    // A single component is handed to the store whatever the count: the store checks it.
    const plan::ItemRange items = plan::ItemsOf(n, std::max(count, n < 0 ? -n : n));
    for (int i = items.first; i <= items.last; ++i) {
        cfgSetPen(pen.layer, pen.lineType, 1, items.Colour(pen.colour), pen.tagged ? i : 0);
        DRWCMPNT(model::KindNumber(pen.kind), i);
        if (items.single)
            cfgRegenerate();
    }
}

constexpr int kField = 80;

// The text of value k of a footing-parameter record, right-aligned in its edit width; false
// when there is none (k outside 1 to 9, or the reciprocal of a value 8 of 0).
bool FootingParameterText(int k, const std::int32_t* rec, char* field) {
    // The record is an array of 32-bit integers in which some words hold the bits of a float.
    // Copying the bytes reinterprets them; a cast of the value would convert the bit pattern to a
    // meaningless number.
    auto real = [rec](int v) {
        float f = 0.0F;
        std::memcpy(&f, &rec[v - 1], sizeof f);
        return f;
    };
    if (k == 1) {
        rt::PutI(field, 5, rec[1]);
    } else if (k >= 2 && k <= 6) {
        rt::PutF(field, 5, 2, real(k + 1));
    } else if (k == 7) {
        // Tested before the division, so a zero word gives no text instead of an infinity. A word
        // of 0.25 is written as 4.00.
        if (real(8) == 0.0F)
            return false;
        rt::PutF(field, 5, 2, 1.0F / real(8));
    } else if (k == 8) {
        rt::PutF(field, 12, 2, real(1));
    } else if (k == 9) {
        rt::PutF(field, 12, 3, real(9));
    } else {
        return false;
    }
    return true;
}

} // namespace

namespace plan {

// Node i must lie within the coordinate table: the index is used unchecked, so callers filter
// their nodes first.
void TextAtNode(int i, int layer, int colour, const char* text, int textLen, int length,
                bool chinese) {
    const int hAlign = 1, vAlign = 3;
    TextAt(i, layer, colour, text, textLen, length, chinese, CXY_PM_FDT.xy[i - 1][0],
           CXY_PM_FDT.xy[i - 1][1], hAlign, vAlign);
}

// length is the number of characters to draw, textLen the room of the buffer holding them. The
// text is always horizontal and its entities carry i as their tag.
void TextAt(int i, int layer, int colour, const char* text, int textLen, int length, bool chinese,
            float x, float y, int hAlign, int vAlign) {
    cfgSetPen(layer, 1, 1, colour, i);
    const TextSize size = PlanTextSize();
    const float angle = 0.0F;
    if (chinese)
        cfgDrawChineseText(length, text, textLen, x, y, size.first, size.second, hAlign, vAlign,
                           angle);
    else
        cfgDrawText(length, text, textLen, x, y, size.first, size.second, hAlign, vAlign, angle);
}

// Indexed directly by node number, so entry 0 is unused and the size is the node count plus one. A
// zero entry means no cap; other entries are cap numbers from 1.
std::vector<int> CapsByNode() {
    const int nodes = std::clamp(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
    std::vector<int> caps(static_cast<std::size_t>(nodes) + 1, 0);
    // Runs downwards so that the lowest-numbered cap wins at a shared node: with caps 2 and 5 on
    // one node, 5 is stored first and then overwritten by 2.
    for (int k = std::clamp(CIDAIS.capCount, 0, zqmain::kMaxPileCaps); k >= 1; --k) {
        const int node = CIDAIS.caps[k - 1].node;
        if (CIDAIS.caps[k - 1].capType != 0 && node >= 1 && node <= nodes)
            caps[static_cast<std::size_t>(node)] = k;
    }
    return caps;
}

// n must be at least 1: on an empty range the searches return the end pointer, which is then read.
FoundationBox OutlineBox(int n, const float* x, const float* y) {
    FoundationBox box;
    box.xmin = *std::min_element(x, x + n);
    box.xmax = *std::max_element(x, x + n);
    box.ymin = *std::min_element(y, y + n);
    box.ymax = *std::max_element(y, y + n);
    box.found = true;
    return box;
}

FoundationBox CapAt(int node, const std::vector<int>& capsByNode) {
    FoundationBox box;
    // Tested against the size of the table, so a node beyond the count used to build it yields a
    // box that is not found.
    if (node < 1 || static_cast<std::size_t>(node) >= capsByNode.size())
        return box;
    const int k = capsByNode[static_cast<std::size_t>(node)];
    if (k <= 0)
        return box;
    std::array<float, zqmain::kMaxCapOutlinePoints + 2> x{}, y{};
    int n = 0;
    DAISPOLY(k, 1, n, x.data(), y.data());
    n = std::min(n, zqmain::kMaxCapOutlinePoints);
    // One point stands for a circle: its centre is in x[0], y[0] and its diameter in x[1]. A
    // centre at x = 1000 with diameter 600 gives a box from 700 to 1300.
    if (n == 1) {
        const float r = 0.5F * x[1];
        const float xs[2] = {x[0] - r, x[0] + r}, ys[2] = {y[0] - r, y[0] + r};
        box = OutlineBox(2, xs, ys);
    } else if (n > 1) {
        box = OutlineBox(n, x.data(), y.data());
    }
    box.cap = box.found;
    return box;
}

// A cap takes precedence over a footing at the same node. Without a cap the box is that of the
// footing's first step, the same outline the plan view draws.
FoundationBox FoundationAt(int node, const std::vector<int>& capsByNode) {
    if (node < 1 || static_cast<std::size_t>(node) >= capsByNode.size())
        return {};
    if (const FoundationBox cap = CapAt(node, capsByNode); cap.found)
        return cap;
    std::array<float, 5> x{}, y{};
    float cx = 0.0F, cy = 0.0F, angle = 0.0F;
    int flag = 0;
    JOINTTODJPOLY(node, x.data(), y.data(), cx, cy, angle, flag, 1);
    return flag == 1 ? OutlineBox(4, x.data(), y.data()) : FoundationBox{};
}

void EraseOrRedraw(void (*draw)(const int&), int n) {
    // Zero needs its own branch: negated it is still zero, which the draw routines take as every
    // component, not as an erase.
    if (n == 0) {
        cfgRedraw();
        return;
    }
    draw(-n);
}

} // namespace plan

extern "C" {

void DRW_CS(const int& k, const int& n) {
    if (k < 1 || k > 9)
        return;
    const int nodes = std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes);
    const plan::ItemRange items = plan::ItemsOf(n, nodes);
    for (int i = items.first; i <= items.last; ++i) {
        if (CXY_PM_FDT.nodeSkip[i - 1] == 1)
            continue;
        CDjRecordStore::Record rec{};
        if (!g_DjRecordStore.GetRecord(i, rec.data()))
            continue;
        char field[kField];
        // Blanked for each node, because the length is later measured over the whole field while
        // the number fills only its first 5 or 12 characters.
        std::memset(field, ' ', sizeof field);
        if (!FootingParameterText(k, rec.data(), field))
            continue;
        // The number is right-aligned in its edit width; moved to the front, its leading blanks no
        // longer count in the length or push the text off the node.
        cfgLeftJustify(field, kField);
        const int length = cfgTrimmedLength(field, kField);
        const bool chinese = false;
        plan::TextAtNode(i, 100, items.Colour(15), field, kField, length, chinese);
        if (items.single)
            cfgRegenerate();
    }
}

void DRW_TJKIND(const int& n) {
    constexpr float kTwoPi = 2.0F * host::kPi;
    const int none = 0;
    cfgSetKindList(&none);
    const int nodes = std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes);
    const int segments = std::clamp<int>(CJAN.segmentCount, 0, zqpm::kMaxPlanSegments);
    const plan::ItemRange items = plan::ItemsOf(n, segments);
    const plan::TextSize size = plan::PlanTextSize();
    auto valid = [nodes](int node) { return node >= 1 && node <= nodes; };
    for (int i = items.first; i <= items.last; ++i) {
        int seg[3] = {};
        GETGRIDSEG(i, seg);
        const int kind = CPLANCMP.segmentStripKind[i - 1];
        // Both end nodes are checked here, before their coordinates are indexed below.
        if (kind < 1 || kind > 7 || !valid(seg[0]) || !valid(seg[1]))
            continue;
        char field[kField];
        std::memset(field, ' ', sizeof field);
        int length = 0;
        TJKINDCHAR(kind, field, kField, length);
        int count = 0, centre = 0, arc = 0;
        ARCDATA_NOARC_I0(seg[2], count, centre, arc);
        const float xa = CXY_PM_FDT.xy[seg[0] - 1][0], ya = CXY_PM_FDT.xy[seg[0] - 1][1];
        const float xb = CXY_PM_FDT.xy[seg[1] - 1][0], yb = CXY_PM_FDT.xy[seg[1] - 1][1];
        float x = 0.5F * (xa + xb), y = 0.5F * (ya + yb);
        float angle = std::atan2(yb - ya, xb - xa) * 180.0F / host::kPi;
        // A straight segment leaves centre at 0, which is no valid node, so it keeps the chord's
        // midpoint and direction set above.
        if (valid(centre)) {
            const float xc = CXY_PM_FDT.xy[centre - 1][0], yc = CXY_PM_FDT.xy[centre - 1][1];
            const float a1 = std::atan2(ya - yc, xa - xc);
            float a2 = std::atan2(yb - yc, xb - xc);
            const float r = std::hypot(xa - xc, ya - yc);
            // The arc runs counterclockwise from the first node to the second. With ends at 170
            // and -170 degrees the second becomes 190 and the middle 180; without the turn the
            // middle would be 0, on the opposite side of the circle.
            if (a2 < a1)
                a2 += kTwoPi;
            float mid = 0.5F * (a1 + a2);
            if (mid >= kTwoPi)
                mid -= kTwoPi;
            // Text follows the tangent and is kept from standing upside down: on the upper half 90
            // degrees are taken off the middle angle, on the lower half added. Middles of 90 and
            // -90 degrees both give 0.
            const float d = mid >= 0.0F && mid < host::kPi ? 1.0F : -1.0F;
            x = xc + r * std::cos(mid);
            y = yc + r * std::sin(mid);
            angle = mid * 180.0F / host::kPi - 90.0F * d;
        }
        cfgSetPen(92, 1, 1, items.Colour(15), i);
        const int hAlign = 2, vAlign = 3;
        cfgDrawChineseText(length, field, std::max(length, 0), x, y, size.first, size.second,
                           hAlign, vAlign, angle);
        if (items.single)
            cfgRegenerate();
    }
}

void DRW_TJ(const int& n) {
    DrawKind(kStripFooting, CPLANCMP.stripFootingCount, n);
}
void DRW_WA(const int& n) {
    DrawKind(kWall, CPMGJBZ.wallCount, n);
}
void DRW_FBEAM(const int& n) {
    DrawKind(kFoundationBeam, CIFBEAM.count, n);
}
void DRW_DL(const int& n) {
    DrawKind(kTieBeam, CIDJQL.tieBeamCount, n);
}
void DRW_SLABBAND(const int& n) {
    DrawKind(kSlabBand, CISLABBAND.count, n);
}
void DRW_QL(const int& n) {
    DrawKind(kRingBeam, CIDJQL.ringBeamCount, n);
}
void DRW_FWA(const int& n) {
    DrawKind(kFullWall, CFULLWALL.fullWallCount, n);
}

// Each erase routine must name the draw routine of its own kind, since the pen comes from there.
// ERASE_TJ(3) calls DRW_TJ(-3), which draws strip footing 3 again with the same layer and line
// type but colour 0.
void ERASE_TJ(const int& n) {
    plan::EraseOrRedraw(&DRW_TJ, n);
}
void ERASE_WA(const int& n) {
    plan::EraseOrRedraw(&DRW_WA, n);
}
void ERASE_FBEAM(const int& n) {
    plan::EraseOrRedraw(&DRW_FBEAM, n);
}
void ERASE_DL(const int& n) {
    plan::EraseOrRedraw(&DRW_DL, n);
}
void ERASE_SLABBAND(const int& n) {
    plan::EraseOrRedraw(&DRW_SLABBAND, n);
}
void ERASE_QL(const int& n) {
    plan::EraseOrRedraw(&DRW_QL, n);
}
void ERASE_FWA(const int& n) {
    plan::EraseOrRedraw(&DRW_FWA, n);
}
}
