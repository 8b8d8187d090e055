// Outlines of plan line components: axis data, the outline from the corners of its edges (free
// ends, column cuts, arc angles), the text angle and the lengths of an outline.
#include "model/geometry/outline.h"
#include "host/constants.h"
#include "model/stores/componentkind.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/records.h"
#include "model/geometry/outlineedges.h"
#include "model/queries/nodestar.h"
#include "model/queries/planqueries.h"
#include "model/stores/sectiontable.h"
#include "rt/strcat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <vector>

namespace model {

using namespace edges;

// ==== Axis data ===============================================================================

bool GetAxisData(const ComponentRef& c, float m, float h, AxisData& a) {
    a.nodeI = c.rec.nodeI;
    a.nodeJ = c.rec.nodeJ;
    a.section = c.rec.section >= 0 ? c.rec.section
                                   : g_ComponentSet.GetRecord(c.kind, -c.rec.section).section;
    a.centre = ArcCentreOfKey(c.rec.key);
    if (!NodePoint(a.nodeI, a.xi, a.yi) || !NodePoint(a.nodeJ, a.xj, a.yj))
        return false;
    if (a.centre != 0 && !NodePoint(a.centre, a.cx, a.cy))
        a.centre = 0;
    a.width = g_SectionTable.GetSectionWidth(c.kind, a.section) * static_cast<double>(m);
    a.offset = c.rec.extra * static_cast<double>(h);
    if (c.kind == model::KindNumber(model::ComponentKind::STRIP_FOOTING)) {
        // A strip footing sits eccentrically under the wall on its grid line.
        const int rec[5] = {a.section, c.rec.nodeI, c.rec.nodeJ, c.rec.key, c.rec.extra};
        float value = 0.0F;
        GETTJECPARALLELWALL(rec, value, static_cast<int>(std::lround(h)));
        a.offset = value;
    }
    if (c.kind == model::KindNumber(model::ComponentKind::FOUNDATION_BEAM)) {
        const CFBeamSection* s = g_SectionTable.FBeam(a.section);
        if (c.web)
            a.width = s != nullptr ? s->b : 0;
        else if (s != nullptr)
            a.offset -= s->value7;
    }
    return true;
}

// ==== The outline =============================================================================

namespace {

// The neighbours of a component in the stars of its end nodes, by side: the member that closes
// its side +1 and its side -1 at node i and at node j.
struct Neighbours {
    int plusAtI = 0, minusAtI = 0, plusAtJ = 0, minusAtJ = 0;
};

// The members after and before the component in a node star (swapped for an arc, whose sides
// turn the other way); false when the component is not in the star.
bool StarNeighbours(const NodeStar& star, int index, bool arc, int& next, int& prev) {
    const int count = std::clamp(star.Count(), 0, kMaxStarMembers);
    for (int k = 1; k <= count; ++k)
        if (star.Member(k) == index) {
            next = star.Member(k == count ? 1 : k + 1);
            prev = star.Member(k == 1 ? count : k - 1);
            if (arc)
                std::swap(next, prev);
            return true;
        }
    return false;
}

// A side whose edge, running from a neighbour on another line to a continuation on this line,
// meets the first neighbour beyond the far end shrinks to the corner at that far end.
// collapse[q]: the corner q (closing-point order) takes the corner at its side's other end.
std::array<bool, 4> CollapsedCorners(const ComponentRef& c, const Band& b, const Neighbours& n) {
    std::array<bool, 4> collapse{};
    if (b.arc)
        return collapse;
    for (int side : {1, -1}) {
        const int atI = side == 1 ? n.plusAtI : n.minusAtI;
        const int atJ = side == 1 ? n.plusAtJ : n.minusAtJ;
        if (atI == c.index || atJ == c.index)
            continue;
        const int keyI = g_ComponentSet.GetRecord(c.kind, atI).key;
        const int keyJ = g_ComponentSet.GetRecord(c.kind, atJ).key;
        bool beyondJ = false, beforeI = false;
        if (keyI != c.rec.key && keyJ == c.rec.key) {
            std::optional<double> t = MeetAlong(c, b, true, side, atI);
            beyondJ = t && *t > b.len;
        }
        if (keyJ != c.rec.key && keyI == c.rec.key) {
            std::optional<double> t = MeetAlong(c, b, false, side, atJ);
            beforeI = t && *t < 0.0;
        }
        if (beyondJ != beforeI)
            collapse[static_cast<std::size_t>(side == 1 ? (beyondJ ? 0 : 1) : (beyondJ ? 2 : 3))] =
                true;
    }
    return collapse;
}

// The columns standing on the end nodes, from the per-node array the component is cut at.
void SetEndColumns(const ComponentRef& c, const Band& b, Outline& o) {
    if (c.columns == ColumnSource::NONE)
        return;
    const std::int32_t* perNode = c.columns == ColumnSource::STRIP_FOOTING
                                      ? CHzComponent::FootingArray()
                                      : CHzComponent::ColumnArray();
    if (perNode == nullptr)
        return;
    if (b.a.nodeI >= 1 && b.a.nodeI <= PlanNodeCount())
        o.columnI = perNode[b.a.nodeI - 1];
    if (b.a.nodeJ >= 1 && b.a.nodeJ <= PlanNodeCount())
        o.columnJ = perNode[b.a.nodeJ - 1];
}

// Cuts both edges at the outlines of the columns on the end nodes.
void CutCornersAtColumns(const ComponentRef& c, const Band& b, std::array<Corner, 4>& corners) {
    const std::vector<V> columnI = ColumnOutline(c, b.a.nodeI);
    const std::vector<V> columnJ = ColumnOutline(c, b.a.nodeJ);
    for (int side : {1, -1}) {
        const Edge edge = EdgeAt(b, b.a.offset + side * b.a.width / 2.0);
        Corner& atI = corners[side == 1 ? 0 : 2];
        Corner& atJ = corners[side == 1 ? 1 : 3];
        if (!columnI.empty())
            CutAtColumn(b, edge, atI.p, atJ.p, columnI);
        if (!columnJ.empty())
            CutAtColumn(b, edge, atJ.p, atI.p, columnJ);
    }
}

void PutPair(Outline& o, int pair, double x, double y) {
    o.rec[static_cast<std::size_t>(pair)] = {static_cast<float>(x), static_cast<float>(y)};
}

// Corner codes, closing flags and closing points of the four corners.
void StoreCorners(const std::array<Corner, 4>& corners, Outline& o) {
    for (std::size_t q = 0; q < 4; ++q) {
        o.cornerCode[q] = corners[q].code;
        o.closeFlag[q] = corners[q].flag;
        PutPair(o, static_cast<int>(9 + q), corners[q].closing.x, corners[q].closing.y);
    }
    o.codePlus = corners[0].code;
    o.codeMinus = corners[2].code;
}

// A straight outline: the corners of side -1, then of side +1, and the open part of a wall.
void PutStraightRecord(const Band& b, const std::array<Corner, 4>& corners, const OutlineParams& p,
                       bool part, Outline& o) {
    PutPair(o, 1, corners[2].p.x, corners[2].p.y);
    PutPair(o, 2, corners[3].p.x, corners[3].p.y);
    PutPair(o, 3, corners[0].p.x, corners[0].p.y);
    PutPair(o, 4, corners[1].p.x, corners[1].p.y);
    if (!part)
        return;
    int pair = 5;
    for (int side : {-1, 1}) {
        const Edge edge = EdgeAt(b, b.a.offset + side * b.a.width / 2.0);
        for (double d : {static_cast<double>(p.part1), static_cast<double>(p.part2)}) {
            const V pt = edge.p + edge.u * d;
            PutPair(o, pair++, pt.x, pt.y);
        }
    }
}

// An arc outline: start and end angles (degrees) of both edges with their radii, and the open
// part of a wall as angles. An edge whose start passes its end vanishes (its code becomes 0).
void PutArcRecord(const Band& b, const std::array<Corner, 4>& corners, const OutlineParams& p,
                  bool part, Outline& o) {
    const double radiusPlus = b.r + b.a.offset + b.a.width / 2.0;
    const double radiusMinus = b.r + b.a.offset - b.a.width / 2.0;
    auto degrees = [&](V pt) {
        const double a = AngleOf(b.c, pt) * host::kDegreesPerRadianDouble;
        return a < 0 ? a + 360.0 : a;
    };
    double startPlus = degrees(corners[0].p), endPlus = degrees(corners[1].p);
    double startMinus = degrees(corners[2].p), endMinus = degrees(corners[3].p);
    auto settle = [](double& start, double end, int& code) {
        if (start - end > 180.0)
            start -= 360.0;
        if (start > end)
            code = 0;
    };
    settle(startPlus, endPlus, o.codePlus);
    settle(startMinus, endMinus, o.codeMinus);
    PutPair(o, 1, startMinus, radiusMinus);
    PutPair(o, 2, endMinus, radiusPlus);
    PutPair(o, 3, startPlus, 0);
    PutPair(o, 4, endPlus, 0);
    if (part) {
        PutPair(o, 5, (b.thI + p.part1 / b.r) * host::kDegreesPerRadianDouble, 0);
        PutPair(o, 6, (b.thI + p.part2 / b.r) * host::kDegreesPerRadianDouble, 0);
        PutPair(o, 7, (b.thI + p.part1 / b.r) * host::kDegreesPerRadianDouble, 0);
        PutPair(o, 8, (b.thI + p.part2 / b.r) * host::kDegreesPerRadianDouble, 0);
    }
}

} // namespace

bool ComputeOutline(const ComponentRef& c, const OutlineParams& p, Outline& out) {
    Band b;
    if (!MakeBand(c, p.widthMul, p.offsetMul, b))
        return false;
    const NodeStar starI = FindChain(c.kind, c.index, b.a.nodeI);
    const NodeStar starJ = FindChain(c.kind, c.index, b.a.nodeJ);
    Neighbours n;
    if (!StarNeighbours(starI, c.index, b.arc, n.plusAtI, n.minusAtI) ||
        !StarNeighbours(starJ, c.index, b.arc, n.minusAtJ, n.plusAtJ))
        return false;
    double freeEnd = p.freeEnd == 1.0F ? b.a.width / 2.0 : p.freeEnd;
    if (b.arc && b.r < 1e-9)
        freeEnd = 0;
    const std::array<bool, 4> collapse = CollapsedCorners(c, b, n);
    n.plusAtI = RefineNeighbour(c, b, true, 1, n.plusAtI);
    n.plusAtJ = RefineNeighbour(c, b, false, 1, n.plusAtJ);
    n.minusAtI = RefineNeighbour(c, b, true, -1, n.minusAtI);
    n.minusAtJ = RefineNeighbour(c, b, false, -1, n.minusAtJ);
    // Corners in the order of the closing points: node i +1, node j +1, node i -1, node j -1.
    std::array<Corner, 4> corners{MakeCorner(c, b, true, 1, n.plusAtI, freeEnd),
                                  MakeCorner(c, b, false, 1, n.plusAtJ, freeEnd),
                                  MakeCorner(c, b, true, -1, n.minusAtI, freeEnd),
                                  MakeCorner(c, b, false, -1, n.minusAtJ, freeEnd)};
    Outline o;
    o.arc = b.arc;
    o.cx = static_cast<float>(b.c.x);
    o.cy = static_cast<float>(b.c.y);
    SetEndColumns(c, b, o);
    CutCornersAtColumns(c, b, corners);
    for (std::size_t q = 0; q < 4; ++q)
        if (collapse[q])
            corners[q].p = corners[q ^ 1U].p;
    o.starI = std::max(1, starI.Count());
    o.starJ = std::max(1, starJ.Count());
    StoreCorners(corners, o);
    const bool part = p.part && p.part2 > 0.0F;
    if (b.arc)
        PutArcRecord(b, corners, p, part, o);
    else
        PutStraightRecord(b, corners, p, part, o);
    out = o;
    return true;
}

// ==== Text angle ==============================================================================

float NormaliseTextAngle(float a) {
    int n = static_cast<int>(a);
    if (a - static_cast<float>(n) > 0.49999F)
        ++n;
    n %= 180;
    if (n <= -89)
        n += 180;
    if (n > 90.1)
        n -= 180;
    return static_cast<float>(n);
}

float TextAngle(const Outline& o) {
    const auto& r = o.rec;
    float a = 0.0F;
    if (o.arc) {
        float s = r[1][0];
        float e = r[2][0];
        while (e < s)
            e += 360.0F;
        while (e >= s + 360.0F)
            e -= 360.0F;
        a = (s + e) / 2.0F + 90.0F;
    } else if (std::hypot(r[2][0] - r[1][0], r[2][1] - r[1][1]) > 0.001F) {
        cfgLineAngle(a, r[1][0], r[1][1], r[2][0], r[2][1]);
    } else if (std::hypot(r[4][0] - r[3][0], r[4][1] - r[3][1]) > 0.001F) {
        cfgLineAngle(a, r[3][0], r[3][1], r[4][0], r[4][1]);
    }
    return NormaliseTextAngle(a);
}

// ==== Lengths =================================================================================

double MeasureOutline(const ComponentRef& c, const Outline& o, int type) {
    AxisData a;
    if (!GetAxisData(c, 1.0F, 1.0F, a))
        return 0.0;
    const auto& r = o.rec;
    double nodeDist = std::hypot(a.xj - a.xi, a.yj - a.yi);
    double e = c.rec.extra;
    auto span = [](double s, double en) {
        double d = (en - s) / host::kDegreesPerRadianDouble;
        return d < 0 ? d + 2 * host::kPiDouble : d;
    };
    double axis = nodeDist, meanEdge = 0, centre = 0;
    if (!o.arc) {
        auto dist = [&](int p, int q) { return std::hypot(r[q][0] - r[p][0], r[q][1] - r[p][1]); };
        double lPlus = dist(3, 4), lMinus = dist(1, 2);
        meanEdge = (lPlus + lMinus) / 2.0;
        double w1 = dist(1, 3), w2 = dist(2, 4);
        double w = (w1 + w2) / 2.0;
        double l = nodeDist;
        centre = w > 1e-9 ? ((w / 2 - e) * (l + lPlus) + (w / 2 + e) * (l + lMinus)) / (2 * w)
                          : (l + meanEdge) / 2.0;
    } else {
        double ri = std::hypot(a.xi - a.cx, a.yi - a.cy);
        double rj = std::hypot(a.xj - a.cx, a.yj - a.cy);
        double ti = std::atan2(a.yi - a.cy, a.xi - a.cx) * host::kDegreesPerRadianDouble;
        double tj = std::atan2(a.yj - a.cy, a.xj - a.cx) * host::kDegreesPerRadianDouble;
        axis = (ri + rj) / 2.0 * span(ti, tj);
        double rPlus = r[2][1], rMinus = r[1][1];
        double lPlus = rPlus * span(r[3][0], r[4][0]);
        double lMinus = rMinus * span(r[1][0], r[2][0]);
        meanEdge = (lPlus + lMinus) / 2.0;
        double w = rPlus - rMinus;
        double l = (rPlus - w / 2 + e) * span(ti, tj);
        centre = std::fabs(w) > 1e-9
                     ? ((w / 2 - e) * (l + lPlus) + (w / 2 + e) * (l + lMinus)) / (2 * w)
                     : l;
    }
    switch (type) {
    case 1:
        return c.kind == model::KindNumber(model::ComponentKind::STRIP_FOOTING) ? centre : nodeDist;
    case 2:
        return meanEdge;
    case 3:
        return c.kind == model::KindNumber(model::ComponentKind::STRIP_FOOTING) ? axis : centre;
    default:
        return 0.0;
    }
}

} // namespace model
