// Bottom elevations of columns, walls, full-height walls and column caps: reset, isolated
// footings, pile caps, line components, rafts from the deepest in, the ring beams under columns
// that stand on nothing lower, then whatever is left takes its nodes' elevation or 0.0, and the
// caps lift their columns.
#include "plan/components/elevations.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/queries/planqueries.h"
#include "model/queries/raftoutline.h"
#include "model/stores/colcapstore.h"
#include "model/stores/componentkind.h"
#include "model/stores/gridsegstore.h"
#include "model/stores/plancmp.h"
#include "rt/strcat.h"
#include "zqmain/records.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

using plan::kUnsetElevation;
using plan::kUnsetLimit;

using model::ComponentKind;
using model::KindNumber;
constexpr int kWallKind = KindNumber(ComponentKind::WALL);
constexpr int kFullWallKind = KindNumber(ComponentKind::FULL_WALL);
constexpr int kRingBeam = KindNumber(ComponentKind::RING_BEAM);
constexpr int kStrip = KindNumber(ComponentKind::STRIP_FOOTING);
constexpr int kFoundationBeam = KindNumber(ComponentKind::FOUNDATION_BEAM);
constexpr int kTieBeam = KindNumber(ComponentKind::TIE_BEAM);

bool IsUnset(float v) {
    return v > kUnsetLimit;
}

int NodeCount() {
    return std::clamp(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
}
int ColumnCount() {
    return std::clamp(CPMGJBZ.columnCount, 0, zqmain::kMaxPlanColumns);
}
int WallCount() {
    return std::max(CPMGJBZ.wallCount, 0);
}
int FullWallCount() {
    return std::max(CFULLWALL.fullWallCount, 0);
}
int CapCount() {
    return std::max(GETCOLCAPNUM(), 0);
}

// The column standing at (or covering) the node, 0 for none or a node outside the table.
int ColumnAt(int node) {
    if (node < 1 || node > NodeCount())
        return 0;
    const int c = CCOLWALLINEPOINT.nodeColumn[node - 1];
    return c >= 1 && c <= ColumnCount() ? c : 0;
}

// Room for the outlines of pile caps and rafts.
struct Outline {
    int n = 0;
    std::array<float, model::kMaxRaftOutline + 1> x{}, y{}, a{};
};

// Every node inside the outline (the host's code 1) that passes the filter; the outline's box
// keeps the host's test to the nodes that can lie inside.
template <class Fn> void ForNodesInside(const Outline& o, bool strictlyInside, Fn&& fn) {
    if (o.n < 3)
        return;
    const auto [xmin, xmax] = std::minmax_element(o.x.begin(), o.x.begin() + o.n);
    const auto [ymin, ymax] = std::minmax_element(o.y.begin(), o.y.begin() + o.n);
    const int nodes = NodeCount();
    for (int k = 1; k <= nodes; ++k) {
        const float px = CXY_PM_FDT.xy[k - 1][0], py = CXY_PM_FDT.xy[k - 1][1];
        if (px < *xmin || px > *xmax || py < *ymin || py > *ymax)
            continue;
        int code = 0;
        if (strictlyInside)
            cfgLocatePointInPolygon(o.n, o.x.data(), o.y.data(), px, py, code);
        else
            cfgPointInPolygon(o.n, o.x.data(), o.y.data(), px, py, code);
        if (code == 1)
            fn(k);
    }
}

void IsolatedFootings(float* columns, float* nodes) {
    const int count = NodeCount();
    for (int i = 1; i <= count; ++i) {
        int j = i;
        int k = CPLANCMP.nodeFootings[i - 1].link;
        if (k < 0) {
            j = -k;
            if (j > count)
                continue;
            k = CPLANCMP.nodeFootings[j - 1].link;
        }
        if (k < 1 || k > zqpm::kMaxFootingKinds)
            continue;
        const float e = CPLANCMP.footingBaseElevation[k - 1] * 1000.0F;
        if (const int c = ColumnAt(i))
            columns[c - 1] = e;
        nodes[j - 1] = e;
    }
}

void PileCaps(float* columns, float* nodes) {
    const int count = std::clamp(CIDAIS.capCount, 0, zqmain::kMaxPileCaps);
    Outline o;
    for (int i = 1; i <= count; ++i) {
        const int t = CIDAIS.caps[i - 1].capType;
        const int j = t < 0 ? -t : i;
        if (j < 1 || j > count)
            continue;
        const zqmain::PileCap& cap = CIDAIS.caps[j - 1];
        if (cap.capType < 1 || cap.capType > std::min(CDAIS.typeCount, zqmain::kMaxPileCapTypes))
            continue;
        const float e = CDAIS.types[cap.capType - 1].bottomElevation * 1000.0F;
        if (cap.node >= 1 && cap.node <= NodeCount()) {
            if (const int c = ColumnAt(cap.node))
                columns[c - 1] = e;
            nodes[cap.node - 1] = e;
        }
        const int first = 1;
        DAISPOLY(i, first, o.n, o.x.data(), o.y.data());
        ForNodesInside(o, false, [&](int k) {
            const int c = ColumnAt(k);
            if (c != 0 && IsUnset(columns[c - 1])) {
                columns[c - 1] = e;
                nodes[k - 1] = e;
            }
        });
    }
}

void Rafts(float* nodes) {
    const int count = std::clamp(CIRAFT.itemCount, 0, model::kMaxRaftItems);
    std::array<int, model::kMaxRaftItems> level{};
    int levels = 0;
    RAFTLEVEL(levels, level.data());
    Outline o;
    for (int lv = levels; lv >= 1; --lv) {
        for (int r = 1; r <= count; ++r) {
            const model::Raft* type = level[r - 1] == lv ? model::RaftTypeOf(r) : nullptr;
            if (type == nullptr)
                continue;
            const float e = type->bottomElevation * 1000.0F + type->thickness;
            const int joined = 1;
            const float sigma = 1.0F;
            RAFTPOLY(r, o.n, o.x.data(), o.y.data(), o.a.data(), joined, sigma);
            ForNodesInside(o, true, [&](int k) {
                if (IsUnset(nodes[k - 1]))
                    nodes[k - 1] = e;
            });
            // Edges flagged 0 give their end nodes the raft's level, set or not.
            const model::RaftItem& item = CIRAFT.items[r - 1];
            const int edges = std::clamp(item.entryCount, 0, model::kMaxRaftItemEntries);
            for (int k = 0; k < edges; ++k) {
                if (item.entryPairs[k][0] != 0)
                    continue;
                int seg[3] = {};
                GETGRIDSEG(item.entries[k], seg);
                for (int end = 0; end < 2; ++end)
                    if (seg[end] >= 1 && seg[end] <= NodeCount())
                        nodes[seg[end] - 1] = e;
            }
        }
    }
}

// A wall's bottom from its two end nodes: their mean, the set one, or 0.0.
void WallsFromNodes(int kind, float* walls, int count, const float* nodes) {
    for (int i = 1; i <= count; ++i) {
        if (!IsUnset(walls[i - 1]))
            continue;
        std::array<int, 5> rec{};
        GETENTITYDATA(kind, i, rec.data());
        auto at = [&](int node) {
            return node >= 1 && node <= NodeCount() ? nodes[node - 1] : kUnsetElevation;
        };
        const float a = at(rec[1]), b = at(rec[2]);
        float v = 0.0F;
        if (!IsUnset(a) && !IsUnset(b))
            v = 0.5F * (a + b);
        else if (!IsUnset(a))
            v = a;
        else if (!IsUnset(b))
            v = b;
        walls[i - 1] = IsUnset(v) ? 0.0F : v;
    }
}

void ColumnCaps(float* columns, float* caps, const float* nodes) {
    const int count = CapCount();
    for (int i = 1; i <= count; ++i) {
        int key = 0, column = 0, type = 0;
        float stored = 0.0F;
        const int base = 1, typeBase = 0;
        GETCOLCAPDATA(i, key, column, type, stored, base);
        int a = 0, b = 0, height = 0, lower = 0;
        GETCOLCAPTYPE(type, a, b, height, lower, typeBase);
        float e = stored;
        if (stored > 10000.0F) {
            const bool known = key >= 1 && key <= NodeCount() && nodes[key - 1] < kUnsetLimit;
            e = known ? nodes[key - 1] : 0.0F;
        }
        caps[i - 1] = e;
        if (column >= 1 && column <= ColumnCount())
            columns[column - 1] = e + static_cast<float>(height);
        SETCOLCAPDATA(key, column, e, type);
    }
}

// A line component's plan line and its nodes' positions along it.
struct OnLine {
    int key;
    int q1;
    int q2;
    int number;

    bool operator<(const OnLine& o) const { return key != o.key ? key < o.key : number < o.number; }
};

// The components of a kind sorted by their plan line, in their order on each line.
std::vector<OnLine> ComponentsOnLines(int kind, int count) {
    std::vector<OnLine> out(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 1; i <= count; ++i) {
        std::array<int, 5> rec{};
        GETENTITYDATA(kind, i, rec.data());
        const int key = rec[3];
        out[i - 1] = {key, cfgCompareNodes(rec[1], key, CJAN.nodeList, CJAN.lineStart),
                      cfgCompareNodes(rec[2], key, CJAN.nodeList, CJAN.lineStart), i};
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Those on the plan line.
std::pair<std::vector<OnLine>::const_iterator, std::vector<OnLine>::const_iterator>
OnTheLine(const std::vector<OnLine>& all, int key) {
    return std::equal_range(all.begin(), all.end(), OnLine{key, 0, 0, 0},
                            [](const OnLine& a, const OnLine& b) { return a.key < b.key; });
}

// The walls and full walls by their plan line (empty where not asked for).
struct WallLines {
    std::vector<OnLine> walls, fullWalls;
};

WallLines GatherWallLines(bool walls, bool fullWalls) {
    WallLines lines;
    if (walls)
        lines.walls = ComponentsOnLines(kWallKind, WallCount());
    if (fullWalls)
        lines.fullWalls = ComponentsOnLines(kFullWallKind, FullWallCount());
    return lines;
}

// COUNTBOTELVBYHZCMP with the walls' lines already gathered (empty where their switch is off).
// With `onlyBare`, a column takes the component's level only where nothing under it has set its
// node's elevation either.
void BottomsByComponents(int kind, float* columns, float* walls, float* fullWalls, float* nodes,
                         bool setColumns, bool setNodes, const std::vector<OnLine>& wallLines,
                         const std::vector<OnLine>& fullWallLines, float unset,
                         bool onlyBare = false) {
    const int count = GETHZCMPNTCOUNT(kind);
    const float limit = unset - 2.0F;
    for (int k = 1; k <= count; ++k) {
        std::array<int, 5> rec{};
        GETENTITYDATA(kind, k, rec.data());
        int section = rec[0], key = rec[3];
        if (section < 0) {
            std::array<int, 5> shared{};
            GETENTITYDATA(kind, -section, shared.data());
            section = shared[0];
            key = shared[3];
        }
        if (section < 1)
            continue;
        const int ni = rec[1], nj = rec[2];
        const int p1 = cfgCompareNodes(ni, key, CJAN.nodeList, CJAN.lineStart);
        const int p2 = cfgCompareNodes(nj, key, CJAN.nodeList, CJAN.lineStart);
        const float top = GETCMPNTTOPELV(kind, section) * 1000.0F;
        const float columnLevel = kind == kStrip ? GETTJSECBOTELV(section) * 1000.0F +
                                                       static_cast<float>(IGETTJSECH(section))
                                                 : top;
        if (setColumns) {
            for (const int node : {ni, nj})
                if (const int c = ColumnAt(node);
                    c != 0 && columns[c - 1] > limit && !(onlyBare && nodes[node - 1] <= limit))
                    columns[c - 1] = columnLevel;
        }
        auto covers = [&](const OnLine& w) { return w.q1 <= p1 && w.q2 >= p2; };
        const auto [wallsFrom, wallsTo] = OnTheLine(wallLines, key);
        for (auto w = wallsFrom; w != wallsTo; ++w)
            if (walls[w->number - 1] > limit && covers(*w))
                walls[w->number - 1] = top;
        // Only the first full wall, in number order, that is still unset.
        const auto [fullFrom, fullTo] = OnTheLine(fullWallLines, key);
        for (auto w = fullFrom; w != fullTo; ++w) {
            if (fullWalls[w->number - 1] > limit && covers(*w)) {
                fullWalls[w->number - 1] = top;
                break;
            }
        }
        if (setNodes) {
            for (const int node : {ni, nj})
                if (node >= 1 && node <= NodeCount())
                    nodes[node - 1] = top;
        }
    }
}

} // namespace

void COUNTBOTELVBYHZCMP(const int& kind, float* columns, float* walls, float* fullWalls,
                        float* nodes, const int& setColumns, const int& setWalls,
                        const int& setFullWalls, const int& setNodes, const float& unset) {
    const WallLines lines = GatherWallLines(setWalls == 1, setFullWalls == 1);
    BottomsByComponents(kind, columns, walls, fullWalls, nodes, setColumns == 1, setNodes == 1,
                        lines.walls, lines.fullWalls, unset);
}

void RAFTLEVEL(int& levels, int* level) {
    const int count = std::clamp(CIRAFT.itemCount, 0, model::kMaxRaftItems);
    int unset = 0;
    for (int r = 1; r <= count; ++r) {
        level[r - 1] = CIRAFT.items[r - 1].link >= 0 ? 1 : 0;
        unset += level[r - 1] == 0 ? 1 : 0;
    }
    int n = 1;
    // A pass that places no raft ends the repetition: what is left loops or names no raft.
    while (unset > 0) {
        int placed = 0;
        for (int r = 1; r <= count; ++r) {
            const int p = -CIRAFT.items[r - 1].link;
            if (level[r - 1] == 0 && p >= 1 && p <= count && level[p - 1] == n) {
                level[r - 1] = n + 1;
                ++placed;
            }
        }
        if (placed == 0)
            break;
        unset -= placed;
        ++n;
    }
    levels = n;
}

void COUNTELVB(float* columns, float* walls, float* fullWalls, float* caps) {
    std::fill_n(columns, ColumnCount(), kUnsetElevation);
    std::fill_n(walls, WallCount(), kUnsetElevation);
    std::fill_n(fullWalls, FullWallCount(), kUnsetElevation);
    std::fill_n(caps, CapCount(), kUnsetElevation);
    // The working node elevations of this computation.
    std::vector<float> elevations(zqmain::kMaxPlanNodes, kUnsetElevation);
    float* nodes = elevations.data();

    IsolatedFootings(columns, nodes);
    PileCaps(columns, nodes);
    struct Pass {
        int kind, columns, walls, fullWalls, nodes;
    };
    constexpr Pass kPasses[] = {
        {kStrip, 1, 1, 1, 1}, {kFoundationBeam, 1, 1, 1, 1}, {kTieBeam, 0, 1, 1, 0}};
    // The walls' lines, gathered once for all passes; a pass that leaves them gets none.
    const WallLines lines = GatherWallLines(true, true);
    const std::vector<OnLine> none;
    for (const Pass& p : kPasses)
        BottomsByComponents(p.kind, columns, walls, fullWalls, nodes, p.columns == 1, p.nodes == 1,
                            p.walls == 1 ? lines.walls : none,
                            p.fullWalls == 1 ? lines.fullWalls : none, kUnsetElevation);
    Rafts(nodes);
    // A ring beam carries only the columns that stand on nothing lower: where a footing, a pile
    // cap, a strip footing, a foundation beam or a raft lies under the node, the column goes
    // down to it rather than stopping on the ring beam's top above it.
    const bool onlyBare = true;
    BottomsByComponents(kRingBeam, columns, walls, fullWalls, nodes, true, false, none, none,
                        kUnsetElevation, onlyBare);
    const int columnCount = ColumnCount();
    for (int c = 1; c <= columnCount; ++c) {
        if (!IsUnset(columns[c - 1]))
            continue;
        const int node = CPMGJBZ.columns[c - 1][0];
        const bool known = node >= 1 && node <= NodeCount() && !IsUnset(nodes[node - 1]);
        columns[c - 1] = known ? nodes[node - 1] : 0.0F;
    }
    WallsFromNodes(kWallKind, walls, WallCount(), nodes);
    WallsFromNodes(kFullWallKind, fullWalls, FullWallCount(), nodes);
    ColumnCaps(columns, caps, nodes);
}

void CBELV(const int& mode) {
    CPLANCMP.columnBase = 1;
    CPLANCMP.wallBase = CPLANCMP.columnBase + ColumnCount();
    CPLANCMP.fullWallBase = CPLANCMP.wallBase + WallCount();
    CPLANCMP.capBase = CPLANCMP.fullWallBase + FullWallCount();
    CPLANCMP.elevationTotal = CPLANCMP.capBase + CapCount();
    float* table = CPLANCMP.elevations; // word w at [w - 1]
    switch (mode) {
    case 0:
        CPLANCMP.elevationTotal = 0;
        table[0] = -1.0F;
        break;
    case 1: {
        if (CPLANCMP.elevationTotal > zqpm::kMaxBottomElevations) {
            host::ShowMessage(
                rt::StrCat("构件底标高超过", zqpm::kMaxBottomElevations, "个, 未计算."));
            break;
        }
        COUNTELVB(table + CPLANCMP.columnBase, table + CPLANCMP.wallBase,
                  table + CPLANCMP.fullWallBase, table + CPLANCMP.capBase);
        TRANSELVBDATA1(table + CPLANCMP.wallBase);
        TRANSELVBDATA2(table + CPLANCMP.fullWallBase);
        TRANSCOLCAPELVB(table + CPLANCMP.capBase);
        break;
    }
    case 2:
        table[0] = 0.0F;
        break;
    default:
        break;
    }
}

float GETCOLUMNBASEQ(const int& i) {
    if (i < 1 || i > zqpm::kMaxBottomElevations)
        return 0.0F;
    return CPLANCMP.elevations[i]; // word 1 + i
}
