// The checks on the counts, integers and values of the analysis results and on their match with
// the model, before the design uses any of them.
#include "design/results/resultchecks.h"

#include "design/results/elementvalues.h"
#include "design/results/records.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "rt/cellgrid.h"
#include "rt/numbers.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace design {

namespace {

// A size or offset in millimetres beyond any foundation (the sections' bound of 100 m), and a
// coordinate beyond any site (1000 km).
constexpr std::int32_t kMaxSizeMm = 100000;
constexpr std::int32_t kMaxCoordinateMm = 100000000;
constexpr std::int32_t kFullTurnTenths = 3600;
constexpr std::int32_t kFullTurnDegrees = 360;

// False, with the message, when v is outside lo..hi: "EF_DATA.ef 数组LZ节点3第1列=99不在[0,2]内".
bool InRange(const char* array, const char* what, int row, int column, std::int32_t v,
             std::int32_t lo, std::int32_t hi) {
    if (v >= lo && v <= hi)
        return true;
    host::ShowMessage(rt::StrCat("EF_DATA.ef 数组", array, what, row, "第", column, "列=", v,
                                 "不在[", lo, ",", hi, "]内,不能配筋! \\"));
    return false;
}

int Count(std::int32_t n, int room) {
    return std::clamp<std::int32_t>(n, 0, room);
}

bool ElementsInRange() {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    const int kbm = Count(CFBCTRL.KBM_, kMaxSections);
    const std::int32_t nzx = CFBCTRL.NZX_, nyh = CFBCTRL.NYH_;
    for (int e = 1; e <= nb; ++e) {
        // A cantilever carries its section number negative.
        const std::int32_t section = At(CFBSPAN.IBEM1, e, 4);
        if (!InRange("IBEM1", "单元", e, 1, At(CFBSPAN.IBEM1, e, 1), -kFullTurnTenths,
                     kFullTurnTenths) ||
            !InRange("IBEM1", "单元", e, 4, section == INT32_MIN ? 0 : std::abs(section), 1,
                     std::max(kbm, 1)) ||
            !InRange("IBEM1", "单元", e, 5, At(CFBSPAN.IBEM1, e, 5), -nyh, nzx) ||
            !InRange("LTYPE", "单元", e, 2, At(CFBDESIGN.LTYPE, e, 2), 1, 4))
            return false;
    }
    return true;
}

bool NodesInRange() {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    const int nodes = Count(CFBCTRL.NJJ_, kMaxNodes);
    const int types = Count(CFBDESIGN.NBZ_, kMaxColumnTypes);
    for (int n = 1; n <= nodes; ++n) {
        for (int k = 1; k <= 6; ++k)
            if (!InRange("JBEM", "节点", n, k, At(CFBDESIGN.JBEM, n, k), 0, nb))
                return false;
        for (int k = 1; k <= 2; ++k)
            if (!InRange("JXY", "节点", n, k, At(CFBSPAN.JXY, n, k), -kMaxCoordinateMm,
                         kMaxCoordinateMm))
                return false;
        if (!InRange("LZ", "节点", n, 1, At(CFBDESIGN.LZ, n, 1), 0, types) ||
            !InRange("LZ", "节点", n, 2, At(CFBDESIGN.LZ, n, 2), -kMaxSizeMm, kMaxSizeMm) ||
            !InRange("LZ", "节点", n, 3, At(CFBDESIGN.LZ, n, 3), -kMaxSizeMm, kMaxSizeMm) ||
            !InRange("LZ", "节点", n, 4, At(CFBDESIGN.LZ, n, 4), -kFullTurnDegrees,
                     kFullTurnDegrees))
            return false;
    }
    // The column types' widths across and along a beam are the supports' widths.
    for (int t = 1; t <= types; ++t)
        for (int k = 7; k <= 8; ++k)
            if (!InRange("NZ", "柱类型", t, k, At(CFBDESIGN.NZ, t, k), 0, kMaxSizeMm))
                return false;
    return true;
}

bool GroupsInRange() {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    const int groups = Count(CFBSPAN.IZH_, kMaxBeamGroups);
    for (int g = 1; g <= groups; ++g)
        for (int k = 1; k <= 2; ++k)
            if (!InRange("IGROP", "梁组", g, k, At(CFBSPAN.IGROP, g, k), 0, nb))
                return false;
    return true;
}

// ---- The results and the model ----

// Within this distance (mm) of a node or a beam a point of the results is taken to be on it: the
// store keeps coordinates as whole millimetres of the plan's.
constexpr float kModelToleranceMm = 10.0F;
// The cell of the searches that match the model's beams with the elements, about a bay's sixth.
constexpr double kSearchCellMm = 1000.0;

struct Point {
    float x = 0.0F, y = 0.0F;
};

float Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance of p from the segment a-b.
float DistanceToSegment(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    if (len2 <= 0.0F)
        return Distance(p, a);
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0F, 1.0F);
    return Distance(p, Point{a.x + t * dx, a.y + t * dy});
}

// A foundation beam of the model: its plan node numbers, their coordinates, its section and how
// far off its line an analysis may place what belongs to it.
struct ModelBeam {
    int number = 0, nodeI = 0, nodeJ = 0, section = 0;
    Point i, j;
    float tolerance = kModelToleranceMm;
};

bool PlanPoint(int n, Point& p) {
    if (n < 1 || n > std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes))
        return false;
    p = Point{CXY_PM_FDT.xy[n - 1][0], CXY_PM_FDT.xy[n - 1][1]};
    return true;
}

std::vector<ModelBeam> ModelBeams() {
    const int kind = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);
    const int count = std::max(GETHZCMPNTCOUNT(kind), 0);
    std::vector<ModelBeam> beams;
    // The largest offset of the beams at each plan node: an analysis may place a node shared with
    // an edge beam on that beam's offset line, and so off the line of every other beam there.
    std::vector<float> nodeOffset(static_cast<std::size_t>(zqmain::kMaxPlanNodes) + 1, 0.0F);
    for (int c = 1; c <= count; ++c) {
        int record[5] = {};
        GETENTITYDATA(kind, c, record);
        ModelBeam b;
        b.number = c;
        b.section = record[0];
        b.nodeI = record[1];
        b.nodeJ = record[2];
        // An analysis may place the element on the beam's axis or on its offset line.
        b.tolerance = static_cast<float>(std::abs(record[4]));
        if (!PlanPoint(b.nodeI, b.i) || !PlanPoint(b.nodeJ, b.j))
            continue;
        for (const int n : {b.nodeI, b.nodeJ}) {
            float& at = nodeOffset[static_cast<std::size_t>(n)];
            at = std::max(at, b.tolerance);
        }
        beams.push_back(b);
    }
    for (ModelBeam& b : beams)
        b.tolerance =
            kModelToleranceMm + std::max({b.tolerance, nodeOffset[b.nodeI], nodeOffset[b.nodeJ]});
    return beams;
}

Point AnalysisNode(int n) {
    return Point{static_cast<float>(At(CFBSPAN.JXY, n, 1)),
                 static_cast<float>(At(CFBSPAN.JXY, n, 2))};
}

// The messages fit the prompt line's 80 bytes.
const char* const kForeign = ",结果不属于本模型! \\";

// Every end of a model beam is an end node of an element.
bool BeamEndsAreElementEnds(const std::vector<ModelBeam>& beams, int nb) {
    // The ends filed by cells, so that each beam's ends read only the element ends round them.
    std::vector<Point> ends;
    ends.reserve(2 * static_cast<std::size_t>(nb));
    rt::CellGrid grid(kSearchCellMm);
    for (int e = 1; e <= nb; ++e)
        for (int end = 2; end <= 3; ++end) {
            const Point p = AnalysisNode(At(CFBSPAN.IBEM1, e, end));
            ends.push_back(p);
            grid.AddRect(p.x, p.y, p.x, p.y);
        }
    for (const ModelBeam& b : beams) {
        for (const int node : {b.nodeI, b.nodeJ}) {
            const Point p = node == b.nodeI ? b.i : b.j;
            const std::vector<std::uint32_t>& near = grid.Near(
                p.x - b.tolerance, p.y - b.tolerance, p.x + b.tolerance, p.y + b.tolerance);
            const bool found = std::any_of(near.begin(), near.end(), [&](std::uint32_t k) {
                return Distance(p, ends[k]) <= b.tolerance;
            });
            if (found)
                continue;
            host::ShowMessage(rt::StrCat("zqdat.zq 基础梁", b.number, "的节点", node,
                                         "不是 EF_DATA.ef 单元的端点", kForeign));
            return false;
        }
    }
    return true;
}

// The stretch of a model beam an element lies along, as parts of the beam's length from node i.
struct Stretch {
    float from = 0.0F, to = 0.0F;
};

// Where p falls along a-b: 0 at a, 1 at b.
float PartAlong(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    return len2 > 0.0F ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0F;
}

// Which model beams each element lies along (both its ends on the beam), and which stretches of
// each beam the elements cover.
struct BeamMatch {
    std::vector<std::vector<std::uint32_t>> beamsOf; // by element, from 1
    std::vector<std::vector<Stretch>> stretches;     // by beam
};

BeamMatch MatchElements(const std::vector<ModelBeam>& beams, int nb) {
    // The beams filed by the cells they pass within their tolerance of: an element's first end
    // reads only the beams that may hold it.
    rt::CellGrid grid(kSearchCellMm);
    for (const ModelBeam& b : beams)
        grid.AddSegment(b.i.x, b.i.y, b.j.x, b.j.y, b.tolerance);
    BeamMatch match;
    match.beamsOf.resize(static_cast<std::size_t>(nb) + 1);
    match.stretches.resize(beams.size());
    for (int e = 1; e <= nb; ++e) {
        const Point pi = AnalysisNode(At(CFBSPAN.IBEM1, e, 2));
        const Point pj = AnalysisNode(At(CFBSPAN.IBEM1, e, 3));
        for (const std::uint32_t k : grid.Near(pi.x, pi.y, pi.x, pi.y)) {
            const ModelBeam& b = beams[k];
            if (DistanceToSegment(pi, b.i, b.j) > b.tolerance ||
                DistanceToSegment(pj, b.i, b.j) > b.tolerance)
                continue;
            match.beamsOf[static_cast<std::size_t>(e)].push_back(k);
            const float ti = PartAlong(pi, b.i, b.j), tj = PartAlong(pj, b.i, b.j);
            match.stretches[k].push_back(Stretch{std::min(ti, tj), std::max(ti, tj)});
        }
    }
    return match;
}

// Every element on a straight axis lies along a model beam (an arc's elements are chords of its
// beams, and are left out).
bool ElementsAlongBeams(const BeamMatch& match, int nb) {
    for (int e = 1; e <= nb; ++e) {
        if (At(CFBSPAN.IBEM1, e, 5) < 0 || !match.beamsOf[static_cast<std::size_t>(e)].empty())
            continue;
        host::ShowMessage(rt::StrCat("EF_DATA.ef 单元", e, "(节点", At(CFBSPAN.IBEM1, e, 2), "到",
                                     At(CFBSPAN.IBEM1, e, 3), ")不在 zqdat.zq 的基础梁上",
                                     kForeign));
        return false;
    }
    return true;
}

// Every model beam is covered by elements from end to end: a beam the analysis left out (added
// after it, or a stretch of it) would get no bars.
bool BeamsCovered(const std::vector<ModelBeam>& beams, BeamMatch& match) {
    for (std::size_t k = 0; k < beams.size(); ++k) {
        const ModelBeam& b = beams[k];
        const float length = Distance(b.i, b.j);
        if (length <= b.tolerance)
            continue;
        std::vector<Stretch>& stretches = match.stretches[k];
        std::sort(stretches.begin(), stretches.end(),
                  [](const Stretch& x, const Stretch& y) { return x.from < y.from; });
        const float slack = b.tolerance / length;
        float reached = 0.0F;
        bool gap = false;
        for (const Stretch& s : stretches) {
            gap = gap || s.from > reached + slack;
            reached = std::max(reached, s.to);
        }
        if (!gap && reached >= 1.0F - slack)
            continue;
        host::ShowMessage(rt::StrCat("zqdat.zq 基础梁", b.number, "(节点", b.nodeI, "到", b.nodeJ,
                                     stretches.empty() ? ")上没有" : ")有一段没有",
                                     " EF_DATA.ef 单元", kForeign));
        return false;
    }
    return true;
}

// A section's sizes in mm: web width, full height, bottom (flange) width, the flange's two
// thicknesses.
struct SectionSizes {
    int b = 0, h = 0, bottom = 0, flange1 = 0, flange2 = 0;
};

SectionSizes ModelSection(int section) {
    SectionSizes s;
    int value7 = 0;
    float elevation = 0.0F;
    GETFBEAMDATA(section, s.b, s.h, s.bottom, s.flange1, s.flange2, elevation, value7);
    return s;
}

// The section element e was computed with (the store's sizes, already in mm); false when the
// element names no section of the table.
bool ResultSection(int e, SectionSizes& s) {
    int k = std::abs(At(CFBSPAN.IBEM1, e, 4));
    k = k > 1000 ? k - 1000 : k;
    if (k < 1 || k > Count(CFBCTRL.KBM_, kMaxSections))
        return false;
    const auto bee = [k](int c) { return At(CFBSPAN.BEE, k, c); };
    s = {rt::Nint(bee(1)), rt::Nint(bee(2) + (bee(4) + bee(5)) * 0.5F), rt::Nint(bee(3)),
         rt::Nint(bee(4)), rt::Nint(bee(5))};
    return true;
}

// Equal within the whole millimetre the store's metres were rounded to.
bool SameSection(const SectionSizes& x, const SectionSizes& y) {
    const auto near = [](int u, int v) { return std::abs(u - v) <= 1; };
    return near(x.b, y.b) && near(x.h, y.h) && near(x.bottom, y.bottom) &&
           near(x.flange1, y.flange1) && near(x.flange2, y.flange2);
}

// Every element was computed with the section of a model beam it lies along: a section edited
// after the analysis would get the old section's bars under the new section's name.
bool SectionsMatch(const std::vector<ModelBeam>& beams, const BeamMatch& match, int nb) {
    for (int e = 1; e <= nb; ++e) {
        const std::vector<std::uint32_t>& along = match.beamsOf[static_cast<std::size_t>(e)];
        SectionSizes result;
        if (along.empty() || !ResultSection(e, result))
            continue;
        const bool same = std::any_of(along.begin(), along.end(), [&](std::uint32_t k) {
            return SameSection(ModelSection(beams[k].section), result);
        });
        if (same)
            continue;
        const ModelBeam& b = beams[along.front()];
        const SectionSizes model = ModelSection(b.section);
        // "500*1200/1800" (web width, height, bottom width), or the flange's two thicknesses
        // when they are all that differs: the message must fit the prompt line.
        const bool flangesOnly =
            SameSection(model, {result.b, result.h, result.bottom, model.flange1, model.flange2});
        const auto text = [flangesOnly](const SectionSizes& s) {
            return flangesOnly ? rt::StrCat(s.flange1, "/", s.flange2)
                               : rt::StrCat(s.b, "*", s.h, "/", s.bottom);
        };
        host::ShowMessage(rt::StrCat("基础梁", b.number, flangesOnly ? "翼缘厚" : "截面",
                                     text(model), "与结果单元", e, "的", text(result), "不同",
                                     kForeign));
        return false;
    }
    return true;
}

// The columns of the model stand where the analysis has its supports: a column taken away or
// added after the analysis would leave the beams designed over supports they no longer have, or
// without those they have. Nodes are matched within the largest offset of the model's beams.
bool ColumnsMatch(const std::vector<ModelBeam>& beams) {
    float tolerance = kModelToleranceMm;
    for (const ModelBeam& b : beams)
        tolerance = std::max(tolerance, b.tolerance);
    std::vector<Point> columns;
    std::vector<int> columnNodes;
    rt::CellGrid grid(kSearchCellMm);
    for (int c = 0; c < std::clamp(CPROJECT.columnCount, 0, model::kMaxColumns); ++c) {
        Point p;
        if (!PlanPoint(CPROJECT.columns[c][0], p))
            continue;
        columns.push_back(p);
        columnNodes.push_back(CPROJECT.columns[c][0]);
        grid.AddRect(p.x, p.y, p.x, p.y);
    }
    for (int n = 1; n <= Count(CFBCTRL.NJJ_, kMaxNodes); ++n) {
        const Point p = AnalysisNode(n);
        int column = -1;
        for (const std::uint32_t k :
             grid.Near(p.x - tolerance, p.y - tolerance, p.x + tolerance, p.y + tolerance)) {
            if (column < 0 && Distance(p, columns[k]) <= tolerance)
                column = static_cast<int>(k);
        }
        const bool support = At(CFBDESIGN.LZ, n, 1) > 0;
        if ((column >= 0) == support)
            continue;
        host::ShowMessage(support ? rt::StrCat("EF_DATA.ef 节点", n, "(", p.x, ",", p.y,
                                               ")有柱,zqdat.zq 此处没有柱", kForeign)
                                  : rt::StrCat("zqdat.zq 节点",
                                               columnNodes[static_cast<std::size_t>(column)],
                                               "的柱在 EF_DATA.ef 中没有", kForeign));
        return false;
    }
    return true;
}

// The support faces of element e do not cross.
bool FacesApart(int e) {
    const float length = 1000.0F * At(CFBSPAN.GL, e);
    const float alpha = static_cast<float>(At(CFBSPAN.IBEM1, e, 1)) / 10.0F;
    const float bi = HalfSupportWidth(At(CFBSPAN.IBEM1, e, 2), alpha);
    const float bj = HalfSupportWidth(At(CFBSPAN.IBEM1, e, 3), alpha);
    // A face beyond an element's free end crosses nothing: the element shorter than the support
    // beside it is the span builder's to refuse, beam by beam.
    if (bi <= 0.0F || bj <= 0.0F || bi + bj < length)
        return true;
    host::ShowMessage(rt::StrCat("单元", e, "两端支座宽", 2.0F * bi, "和", 2.0F * bj,
                                 "mm,两支座边相交(单元长", length, "mm),不能配筋! \\"));
    return false;
}

} // namespace

bool ResultIntegersInRange() {
    return ElementsInRange() && NodesInRange() && GroupsInRange();
}

bool ElementOffsetsInRange() {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    for (int e = 1; e <= nb; ++e)
        if (!InRange("LWT", "单元", e, 1, At(CFBDESIGN.LWT, e), -kMaxSizeMm, kMaxSizeMm))
            return false;
    return true;
}

int FirstUnsoundValue(const float* values, int n) {
    for (int i = 0; i < n; ++i) {
        if (!(std::abs(values[i]) <= kMaxResultValue))
            return i;
    }
    return -1;
}

bool ElementLengthsPhysical() {
    // An element length (metres) that is not a number, or beyond the distance any two nodes of
    // the analysis can stand apart, is a damaged value: the support-face moments divide by it.
    constexpr float kMaxLengthMetres = static_cast<float>(kMaxCoordinateMm) / 1000.0F;
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    for (int e = 1; e <= nb; ++e) {
        const float v = At(CFBSPAN.GL, e);
        if (std::abs(v) <= kMaxLengthMetres) // false for NaN
            continue;
        host::ShowMessage(rt::StrCat("EF_DATA.ef 数组GL单元", e, "长度=", v, "米不在[-",
                                     kMaxLengthMetres, ",", kMaxLengthMetres,
                                     "]内,不能读入分析结果! \\"));
        return false;
    }
    return true;
}

bool SectionsPhysical() {
    // A section size (metres) beyond any foundation beam is a damaged value: drawing it would
    // make counts of bars and lines without bound.
    constexpr float kMaxSectionMetres = 100.0F;
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    const int kbm = Count(CFBCTRL.KBM_, kMaxSections - 1);
    const int groups = Count(CFBSPAN.IZH_, kMaxBeamGroups);
    for (int e = 1; e <= nb; ++e) {
        int k = At(CFBSPAN.IBEM1, e, 4);
        k = k > 1000 ? k - 1000 : k;
        if (k < 1 || k > kbm)
            continue;
        for (int j = 1; j <= 5; ++j) {
            const float v = At(CFBSPAN.BEE, k, j);
            if (v >= 0.0F && v <= kMaxSectionMetres) // false for NaN
                continue;
            // The beam group whose elements include e, when one does.
            int g = 0;
            for (int i = 1; i <= groups && g == 0; ++i)
                g = e >= At(CFBSPAN.IGROP, i, 1) && e <= At(CFBSPAN.IGROP, i, 2) ? i : 0;
            host::ShowMessage(rt::StrCat(g > 0 ? rt::StrCat("梁组", g, "的") : std::string(),
                                         "单元", e, "截面", k, "尺寸 BEE(", k, ",", j, ")=", v,
                                         "米不在[0,", kMaxSectionMetres,
                                         "]内,不能读入分析结果! \\"));
            return false;
        }
    }
    return true;
}

bool CountsFitTables(int loadCases) {
    constexpr int kMaxArcs = 100; // the driver's copies of the arc centres
    const int nzx = CFBCTRL.NZX_;
    const int nyh = CFBCTRL.NYH_;
    if (loadCases < 3 || loadCases > 30) {
        host::ShowMessage(rt::StrCat("荷载组合数 NHZS_=", loadCases, " 超出 3..30,不能配筋! \\"));
        return false;
    }
    if (nyh > kMaxArcs) {
        host::ShowMessage(rt::StrCat("弧形轴线数 NYH_=", nyh, " 超过 ", kMaxArcs, ",不能配筋! \\"));
        return false;
    }
    if (nzx < 0 || nyh < 0 || nzx + nyh > kMaxBeamGroups) {
        host::ShowMessage(rt::StrCat("轴线数 NZX_+NYH_=", nzx + nyh, " 超出 0..", kMaxBeamGroups,
                                     ",不能配筋! \\"));
        return false;
    }
    if (CFBCTRL.IR_ <= 0) {
        host::ShowMessage(rt::StrCat("混凝土等级 IR_=", CFBCTRL.IR_, " 应大于 0,不能配筋! \\"));
        return false;
    }
    // Every element's nodes must be nodes of the analysis, and no line may hold more elements
    // than its row of BEAMSEG.
    std::int32_t perLine[kMaxBeamGroups + 1];
    std::fill(std::begin(perLine), std::end(perLine), 0);
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        for (int end = 2; end <= 3; ++end) {
            const int n = At(CFBSPAN.IBEM1, e, end);
            if (n < 1 || n > CFBCTRL.NJJ_) {
                host::ShowMessage(rt::StrCat("单元 ", e, " 的节点号 ", n, " 超出 1..", CFBCTRL.NJJ_,
                                             ",不能配筋! \\"));
                return false;
            }
        }
        const int code = At(CFBSPAN.IBEM1, e, 5);
        const int line = code > 0 ? code : nzx - code;
        if (code == 0 || (code > 0 && code > nzx) || (code < 0 && -code > nyh))
            continue;
        if (++perLine[line] > kMaxSpans) {
            host::ShowMessage(
                rt::StrCat("轴线 ", line, " 上的单元多于 ", kMaxSpans, ",不能配筋! \\"));
            return false;
        }
    }
    return true;
}

bool ResultsFitModel() {
    const std::vector<ModelBeam> beams = ModelBeams();
    if (beams.empty())
        return true;
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    if (!BeamEndsAreElementEnds(beams, nb))
        return false;
    BeamMatch match = MatchElements(beams, nb);
    return ElementsAlongBeams(match, nb) && BeamsCovered(beams, match) &&
           SectionsMatch(beams, match, nb) && ColumnsMatch(beams);
}

bool ValuesSound(const char* array, int e, const float* values, int n, int rows) {
    const int bad = FirstUnsoundValue(values, n);
    if (bad < 0)
        return true;
    host::ShowMessage(rt::StrCat("EF_DATA.ef 数组", array, "单元", e, "第", bad % rows + 1, "行第",
                                 bad / rows + 1, "列=", values[bad], "不合理,不能配筋! \\"));
    return false;
}

bool BeamTableSound(const BeamTable& table, std::string& error) {
    static const char* const kFields[] = {"x1", "y1", "x2", "y2",  "F5",  "F6",
                                          "F7", "F8", "F9", "F10", "F11", "F12"};
    constexpr int kFieldCount = static_cast<int>(std::size(kFields));
    static_assert(sizeof(BeamTableRecord) == kFieldCount * sizeof(float));
    for (std::size_t r = 0; r < table.records.size(); ++r) {
        float values[kFieldCount];
        std::memcpy(values, &table.records[r], sizeof values);
        const int bad = FirstUnsoundValue(values, kFieldCount);
        if (bad >= 0) {
            error = rt::StrCat(kBeamTableFile, " 第", r + 1, "段 ", kFields[bad], "=", values[bad],
                               " 不是合理的数");
            return false;
        }
    }
    return true;
}

bool BeamTableCovers(const BeamTable& table) {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    int e = 1;
    while (e <= nb && SegmentsAlong(e, table) > 0)
        ++e;
    if (e > nb)
        return true;
    host::ShowMessage(rt::StrCat(kBeamTableFile, " 中没有单元", e, "的内力(记录数 ", table.count,
                                 ",模型有 ", CFBCTRL.NB_, " 个单元),不能配筋! \\"));
    return false;
}

bool SupportFacesApart() {
    const int nb = Count(CFBCTRL.NB_, kMaxElements);
    for (int e = 1; e <= nb; ++e)
        if (!FacesApart(e))
            return false;
    return true;
}

} // namespace design
