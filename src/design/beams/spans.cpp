// Continuous beams and spans: analysis nodes mapped to plan nodes, the plan components of each
// analysis element, the beam and span code of each component, and the span table.
#include "design/beams/spans.h"
#include "design/beams/spanplan.h"
#include "design/results/records.h"
#include "host/constants.h"

#include "host/cfg.h"
#include "host/handovers.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/geometry/axisline.h"
#include "model/stores/componentkind.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

using design::At;

namespace {
constexpr int kSearchRoom = 50; // nodes and components of one element's stretch of its line
// A component's code is beam * 10000 + span, so beam 3, span 12 is 30012; dividing gives back 3
// and the remainder 12. Span numbers must stay below this base. Code 0 means the component belongs
// to no beam.
constexpr int kCodeBase = 10000;

// Direction from n1 to n2 in radians, -pi to pi. PlanNode leaves the coordinates alone for a node
// it does not know, so such a node counts as lying at the origin.
float Direction(int n1, int n2) {
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
    design::PlanNode(n1, x1, y1);
    design::PlanNode(n2, x2, y2);
    return std::atan2(y2 - y1, x2 - x1);
}

float Distance(int n1, int n2) {
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
    design::PlanNode(n1, x1, y1);
    design::PlanNode(n2, x2, y2);
    return std::hypot(x2 - x1, y2 - y1);
}

// The plan node of each analysis node: the lowest-numbered one closer than 1.0. The plan nodes
// sorted by x narrow the search to those less than 1.0 away in x.
void MapNodes(int analysisNodes) {
    std::memset(NODEMAP, 0, sizeof NODEMAP);
    const int planNodes = std::clamp(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
    std::vector<std::pair<double, int>> byX;
    byX.reserve(static_cast<std::size_t>(planNodes));
    for (int k = 1; k <= planNodes; ++k)
        byX.emplace_back(CXY_PM_FDT.xy[k - 1][0], k);
    std::sort(byX.begin(), byX.end());
    for (int i = 1; i <= analysisNodes; ++i) {
        const double x = At(CFBSPAN.JXY, i, 1), y = At(CFBSPAN.JXY, i, 2);
        int found = 0;
        // INT_MAX as the second key passes over every node at exactly x - 1.0, whatever its
        // number, which keeps the lower bound strict. For x = 5 the walk takes nodes with 4 < x <
        // 6.
        auto it = std::upper_bound(byX.begin(), byX.end(), std::make_pair(x - 1.0, INT_MAX));
        for (; it != byX.end() && it->first - x < 1.0; ++it) {
            const int k = it->second;
            const double dx = CXY_PM_FDT.xy[k - 1][0] - x, dy = CXY_PM_FDT.xy[k - 1][1] - y;
            // The walk goes by x, not by node number, so it cannot stop at the first hit: every
            // candidate is tested and the lowest number kept.
            if ((found == 0 || k < found) && std::sqrt(dx * dx + dy * dy) < 1.0)
                found = k;
        }
        // Stays 0 when no plan node is near enough; the element copy then carries 0 as that end.
        At(NODEMAP, i) = found;
    }
}

int MappedNode(int analysisNode) {
    return analysisNode >= 1 && analysisNode <= design::kMaxPlanNodes ? At(NODEMAP, analysisNode)
                                                                      : 0;
}

void CopyElements(int elements) {
    std::memset(IBEMPLAN, 0, sizeof IBEMPLAN);
    for (int e = 1; e <= elements; ++e) {
        for (int k = 1; k <= 6; ++k)
            At(IBEMPLAN, e, k) = At(CFBSPAN.IBEM1, e, k);
        // Words 2 and 3 change from analysis node numbers to plan node numbers, so NODEMAP must be
        // filled first. The other words keep their values.
        At(IBEMPLAN, e, 2) = MappedNode(At(CFBSPAN.IBEM1, e, 2));
        At(IBEMPLAN, e, 3) = MappedNode(At(CFBSPAN.IBEM1, e, 3));
    }
}

// A count from the records cut to the room of the tables, said once when it does not fit.
int Capped(int value, int room, const char* what) {
    if (value <= room)
        return std::max(value, 0);
    host::ShowMessage(rt::StrCat(what, value, " 超过 ", room, ",只处理前 ", room, " 个! \\"));
    return room;
}

// Numbers the spans of beam b along its elements and codes their components.
void CodeBeam(int b, int elements) {
    // The group's element range is cut to the elements that were copied into IBEMPLAN.
    const int first = std::max(At(CFBSPAN.IGROP, b, 1), 1);
    const int last = std::min(At(CFBSPAN.IGROP, b, 2), elements);
    int s = 1;
    int list[kSearchRoom];
    for (int e = first; e <= last; ++e) {
        int n1 = At(IBEMPLAN, e, 2), n2 = At(IBEMPLAN, e, 3), axis = At(IBEMPLAN, e, 5);
        if (axis < 0)
            GETARCAXIS(n1, n2, axis);
        int count = 0;
        GETBEAMNUM(n1, n2, axis, list, count);
        // An element with no plan component under it neither gets a code nor advances the span
        // number.
        if (count == 0)
            continue;
        // Tested before any code is written, so no component gets a span number beyond the table.
        // Components coded up to here keep their spans.
        if (s > design::kMaxSpans) {
            host::ShowMessage(rt::StrCat("第 ", b, " 根连续梁的跨数超过 ", design::kMaxSpans,
                                         ",其后的梁段不再分跨! \\"));
            return;
        }
        const float angle = Direction(n1, n2);
        int kind = 0, width = 0, offset = 0;
        // The support is looked up at the element's end node only, since it decides whether the
        // span closes there.
        GETSUPPORTNEW(n2, axis, angle, kind, width, offset);
        for (int k = 0; k < count; ++k)
            if (list[k] >= 1 && list[k] <= design::kMaxPlanBeamComponents)
                At(CCFBSPAN.ICFBCODE, list[k]) = b * kCodeBase + s;
        // Only a plain joint (-1) lets the next element continue the same span; kind 0 closes it
        // as well. Three elements ending in kinds 1, -1 and 2 get spans 1, 2 and 2.
        if (kind != -1)
            ++s;
    }
}

// The length of the span between nodes ni and nj; an arc's angle is taken the short way round,
// also across the -pi/pi seam of the directions.
int SpanLength(int ni, int nj, int axis) {
    // A centre of 0 marks a straight line, measured directly between the nodes; otherwise centre
    // is the plan node the radius and both directions are taken from. Either result is truncated
    // to whole units.
    int n = 0, centre = 0, arc = 0;
    ARCDATA_NOARC_I0(axis, n, centre, arc);
    if (centre == 0)
        return static_cast<int>(Distance(ni, nj));
    const float r = Distance(ni, centre);
    float d = std::fabs(Direction(nj, centre) - Direction(ni, centre));
    // Directions 3.0 and -3.0 differ by 6.0, but the arc between them is 2 * pi - 6.0, about 0.28.
    if (d > host::kPi)
        d = 2.0F * host::kPi - d;
    return static_cast<int>(d * r);
}

// Completes a span whose first and last components CREAT_CFBDATA has already stored: end nodes,
// supports and length.
void FillSpan(int b, int s) {
    const int c1 = At(CCFBSPAN.ICFBSPAN, 1, b, s), c2 = At(CCFBSPAN.ICFBSPAN, 2, b, s);
    const design::PlanRecord r1 = design::PlanBeamRecord(c1), r2 = design::PlanBeamRecord(c2);
    const int ni = r1[1];
    // The span runs from the first component's node i to the last one's node j; a single component
    // supplies both ends.
    const int nj = c2 != c1 ? r2[2] : r1[2];
    int length = SpanLength(ni, nj, r1[3]);
    const float angle = Direction(ni, nj);
    int flag = 0, width = 0, offset = 0;
    GETSUPPORT(ni, angle, flag, width, offset);
    At(CCFBSPAN.ICFBSPAN, 10, b, s) = ni;
    At(CCFBSPAN.ICFBSPAN, 6, b, s) = width;
    At(CCFBSPAN.ICFBSPAN, 8, b, s) = flag;
    // The start offset must be taken off before the next GETSUPPORT call overwrites it; the end
    // offset is added afterwards. A length of 6000 with offsets 100 and -50 is stored as 5850.
    length -= offset;
    GETSUPPORT(nj, angle, flag, width, offset);
    At(CCFBSPAN.ICFBSPAN, 11, b, s) = nj;
    At(CCFBSPAN.ICFBSPAN, 7, b, s) = width;
    At(CCFBSPAN.ICFBSPAN, 9, b, s) = flag;
    At(CCFBSPAN.ICFBSPAN, 4, b, s) = length + offset;
}

// Clears the span table's rows up to the most spans any beam holds. A span's words are written
// only with its beam's span count raised to cover it, so every row past that is already zero, and
// the whole table (3.3 MB) need not be cleared on every build.
void ClearUsedSpans() {
    int rows = 0;
    for (int b = 1; b <= design::kMaxBeams; ++b)
        rows = std::max(rows, std::clamp(At(CCFBSPAN.NCFBSPAN, b), 0, design::kMaxSpans));
    std::memset(CCFBSPAN.ICFBSPAN, 0, static_cast<std::size_t>(rows) * sizeof CCFBSPAN.ICFBSPAN[0]);
}

} // namespace

void DUIWEI() {
    // A rebuild starts from nothing: codes of components that left a beam, and spans of a beam
    // that became shorter, must not survive it.
    std::memset(CCFBSPAN.ICFBCODE, 0, sizeof CCFBSPAN.ICFBCODE);
    // Must run before the span counts are zeroed, because it reads them to know how many rows the
    // last build used.
    ClearUsedSpans();
    std::memset(CCFBSPAN.NCFBSPAN, 0, sizeof CCFBSPAN.NCFBSPAN);
    CCFBSPAN.NCFB = 0;
    // Lives until the function returns, so the component searches and the span table below share
    // one index.
    const design::ScopedPlanIndex index;
    // The order matters: the node map feeds the element copy, the copy feeds the component codes,
    // and the codes feed the span table.
    MapNodes(Capped(CFBCTRL.NJJ_, design::kMaxNodes, "节点数 NJJ_="));
    const int elements = Capped(CFBCTRL.NB_, design::kMaxElements, "单元数 NB_=");
    CopyElements(elements);
    const int groups = Capped(CFBSPAN.IZH_, design::kMaxBeamGroups, "梁组数 IZH_=");
    const int beams = Capped(groups, design::kMaxBeams, "连续梁数 ");
    for (int b = 1; b <= beams; ++b)
        CodeBeam(b, elements);
    // CREAT_CFBDATA reads this count to know which beams to complete, so it is set before that
    // call.
    CCFBSPAN.NCFB = beams;
    CREAT_CFBDATA(GETHZCMPNTCOUNT(model::KindNumber(model::ComponentKind::FOUNDATION_BEAM)));
    for (int b = 1; b <= beams; ++b)
        ADDFBPFWEIZHI(b);
}

void CREAT_CFBDATA(const int& n) {
    const int components = std::clamp(n, 0, design::kMaxPlanBeamComponents);
    for (int c = 1; c <= components; ++c) {
        const int b = NGETCFBNO(c), s = NGETCFBSPANNO(c);
        // Uncoded components give beam 0 and span 0 and are passed over here.
        if (b < 1 || b > design::kMaxBeams || s < 1 || s > design::kMaxSpans)
            continue;
        const design::PlanRecord rec = design::PlanBeamRecord(c);
        At(CCFBSPAN.ICFBSPAN, 2, b, s) = c;
        // A change of code from the component before marks the first of a span, while word 2 is
        // overwritten until the last. Components 4, 5 and 6 sharing code 20003 give first 4 and
        // last 6.
        if (c == 1 || At(CCFBSPAN.ICFBCODE, c - 1) != At(CCFBSPAN.ICFBCODE, c))
            At(CCFBSPAN.ICFBSPAN, 1, b, s) = c;
        // Section and offset are overwritten by each component in turn, so the span keeps those of
        // its highest-numbered one.
        At(CCFBSPAN.ICFBSPAN, 3, b, s) = rec[0];
        At(CCFBSPAN.ICFBSPAN, 5, b, s) = rec[4];
        // Raising the count along with the words is what ClearUsedSpans relies on to find every
        // used row.
        At(CCFBSPAN.NCFBSPAN, b) = std::max(At(CCFBSPAN.NCFBSPAN, b), s);
    }
    // A second pass, because a span's length and supports need its final first and last
    // components.
    const int beams = std::clamp(CCFBSPAN.NCFB, 0, design::kMaxBeams);
    for (int b = 1; b <= beams; ++b)
        for (int s = 1; s <= At(CCFBSPAN.NCFBSPAN, b); ++s)
            FillSpan(b, s);
}

void GETBEAMNUM(const int& n1, const int& n2, const int& axis, int* list, int& count) {
    std::fill(list, list + kSearchRoom, 0);
    count = 0;
    int n = 0, centre = 0, arc = 0;
    ARCDATA_NOARC_I0(axis, n, centre, arc);
    if (n == 0)
        return;
    // Positions in nodeList count from 1. The sign of n is dropped for the node count: a line
    // start of 20, arc 0 and n of -5 give positions 21 to 25.
    const int from = CJAN.lineStart[axis - 1] + arc + 1;
    const int to = std::min(CJAN.lineStart[axis - 1] + arc + std::abs(n), model::kMaxAxisNodeList);
    int p1 = 0, p2 = 0;
    for (int p = from; p <= to && (p1 == 0 || p2 == 0); ++p) {
        // One position never serves both ends: when n1 equals n2, the node must occur twice on the
        // line for a stretch to be found.
        if (p1 == 0 && CJAN.nodeList[p - 1] == n1)
            p1 = p;
        else if (p2 == 0 && CJAN.nodeList[p - 1] == n2)
            p2 = p;
    }
    if (p1 == 0 || p2 == 0)
        return;
    const int m = std::abs(p2 - p1) + 1;
    if (m > kSearchRoom) {
        host::ShowMessage(rt::StrCat("节点 ", n1, " 到 ", n2, " 之间的轴线节点超过 ", kSearchRoom,
                                     ",不能找到其上的基础梁! \\"));
        return;
    }
    int P[kSearchRoom];
    // P always runs from n1 to n2, even where the grid line lists them the other way round.
    const int step = p2 < p1 ? -1 : 1;
    for (int a = 0; a < m; ++a)
        P[a] = CJAN.nodeList[p1 + a * step - 1];
    bool full = false;
    auto add = [&](int c) {
        if (count < kSearchRoom)
            list[count++] = c;
        else
            full = true;
    };
    for (const auto& [c, rec] : design::BeamsOn(axis)) {
        const int i = rec[1], j = rec[2];
        // A component reaching from end to end is the whole answer, so anything collected before
        // it is discarded.
        if ((i == P[0] && j == P[m - 1]) || (j == P[0] && i == P[m - 1])) {
            std::fill(list, list + kSearchRoom, 0);
            list[0] = c;
            count = 1;
            return;
        }
        // Both ends must lie on the stretch. With P = 7, 8, 9 a component 8-9 is taken and 9-12 is
        // not. This loop finds components running along P, the next one those running against it.
        for (int a = 0; a < m - 1; ++a)
            if (P[a] == i)
                for (int b = a; b < m; ++b)
                    if (P[b] == j)
                        add(c);
        for (int a = 0; a < m - 1; ++a)
            if (P[a] == j)
                for (int b = a; b < m; ++b)
                    if (P[b] == i)
                        add(c);
    }
    if (full)
        host::ShowMessage(rt::StrCat("节点 ", n1, " 到 ", n2, " 之间的基础梁超过 ", kSearchRoom,
                                     ",只取前 ", kSearchRoom, " 根! \\"));
}

void GETARCAXIS(const int& n1, const int& n2, int& axis) {
    cfgArcAxisPoints(n1, n2, axis, CJAN.nodeList, CJAN.lineStart, CJAN.lineCount,
                     &CXY_PM_FDT.xy[0][0], 2);
}

void BEAMNUM_DUIWEI(const int& e, int* list, int& count) {
    if (e < 1 || e > design::kMaxElements + 1) {
        std::fill(list, list + kSearchRoom, 0);
        count = 0;
        return;
    }
    int n1 = At(IBEMPLAN, e, 2), n2 = At(IBEMPLAN, e, 3), axis = At(IBEMPLAN, e, 5);
    // Only the local axis is replaced; IBEMPLAN keeps the negative value, so the arc line is
    // looked up again on each call.
    if (axis < 0)
        GETARCAXIS(n1, n2, axis);
    GETBEAMNUM(n1, n2, axis, list, count);
}

int NGETCFBNO(const int& c) {
    if (c < 1 || c > design::kMaxPlanBeamComponents)
        return 0;
    return At(CCFBSPAN.ICFBCODE, c) / kCodeBase;
}

int NGETCFBSPANNO(const int& c) {
    if (c < 1 || c > design::kMaxPlanBeamComponents)
        return 0;
    return At(CCFBSPAN.ICFBCODE, c) % kCodeBase;
}

void TESTLIANG() {
    DUIWEI();
}

void STOP_COMMAND() {
    cfgCancelCommand();
}
