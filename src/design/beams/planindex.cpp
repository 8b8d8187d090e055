// The plan as the span builder reads it, and its index by node and grid line during a build.
#include "design/beams/spanplan.h"

#include "model/file/bridge.h"
#include "model/file/records.h"
#include "model/stores/componentkind.h"
#include "zqmain/records.h"

#include <algorithm>
#include <memory>

namespace {

// Answers which columns, walls and foundation beams meet at a node or lie on a grid line. While a
// ScopedPlanIndex is alive, the lookups read lists gathered in one pass over the plan; otherwise
// each lookup scans the records itself. Both ways give results in increasing component number. The
// index is a snapshot shared through Current(), so plan records changed during its life are not
// seen by the indexed lookups, and access to it is not synchronised between threads.
constexpr int kWallKind = model::KindNumber(model::ComponentKind::WALL);
constexpr int kBeamKind = model::KindNumber(model::ComponentKind::FOUNDATION_BEAM);

// Lists by node and by grid line, sized to the highest node and line the plan's records name, so
// that a small plan does not pay for the capacities.
struct PlanIndex {
    // Columns are kept by number, walls and beams as copies of their records; beamsOn pairs each
    // record with its component number. Slots are addressed by the node or line number itself, so
    // slot 0 stays unused.
    std::vector<std::vector<int>> columnsAt;
    std::vector<std::vector<design::PlanRecord>> wallsAt, beamsAt;
    std::vector<int> beamEndsAt;
    std::vector<std::vector<std::pair<int, design::PlanRecord>>> beamsOn;

    // The four node lists are resized to the same length, so the size of one bounds them all.
    bool Holds(int node) const {
        return node >= 1 && static_cast<std::size_t>(node) < beamEndsAt.size();
    }
    bool HoldsAxis(int axis) const {
        return axis >= 1 && static_cast<std::size_t>(axis) < beamsOn.size();
    }
};

// A null pointer means that no index is active and tells the lookups to scan.
std::unique_ptr<PlanIndex>& Current() {
    static std::unique_ptr<PlanIndex> index; // one build's index, dropped at the build's end
    return index;
}

int ColumnCount() {
    return std::clamp(CPROJECT.columnCount, 0, model::kMaxColumns);
}

// Tests against the table's capacity, not the plan's current node count as PlanNode does, so a
// node can have entries here and still have no coordinates there.
bool IsNode(int n) {
    return n >= 1 && n <= zqmain::kMaxPlanNodes;
}

design::PlanRecord Record(int kind, int i) {
    // Zeroed first, so an entry the call does not fill reads as 0, which is neither a node nor a
    // grid line.
    design::PlanRecord rec{};
    GETENTITYDATA(kind, i, rec.data());
    return rec;
}

// Adds the record to the lists of its end nodes, once when both ends are the same node.
void AddAtEnds(std::vector<std::vector<design::PlanRecord>>& at, const design::PlanRecord& rec) {
    // Entries 1 and 2 are the end nodes. An end outside the node range is skipped, while the other
    // end is still listed.
    if (IsNode(rec[1]))
        at[static_cast<std::size_t>(rec[1])].push_back(rec);
    if (IsNode(rec[2]) && rec[2] != rec[1])
        at[static_cast<std::size_t>(rec[2])].push_back(rec);
}

} // namespace

namespace design {

bool PlanNode(int n, float& x, float& y) {
    // Node numbers start at 1 and the table at 0. On false, x and y keep what the caller had in
    // them.
    if (n < 1 || n > std::min(CXY_PM_FDT.nodeCount, zqmain::kMaxPlanNodes))
        return false;
    x = CXY_PM_FDT.xy[n - 1][0];
    y = CXY_PM_FDT.xy[n - 1][1];
    return true;
}

int PlanBeamCount() {
    return std::clamp(GETHZCMPNTCOUNT(kBeamKind), 0, kMaxPlanBeamComponents);
}

PlanRecord PlanBeamRecord(int c) {
    return Record(kBeamKind, c);
}

ScopedPlanIndex::ScopedPlanIndex() {
    // A nested guard finds the outer one's index, uses it and does not become its owner, so its
    // end leaves the index in place.
    if (Current() != nullptr)
        return;
    owner_ = true;
    auto index = std::make_unique<PlanIndex>();
    const int columns = ColumnCount();
    // The lower bound of 0 matters here: a negative count cast to size_t would ask for an enormous
    // vector.
    std::vector<PlanRecord> walls(
        static_cast<std::size_t>(std::max(GETHZCMPNTCOUNT(kWallKind), 0)));
    std::vector<PlanRecord> beams(static_cast<std::size_t>(PlanBeamCount()));
    for (std::size_t w = 0; w < walls.size(); ++w)
        walls[w] = Record(kWallKind, static_cast<int>(w) + 1);
    for (std::size_t c = 0; c < beams.size(); ++c)
        beams[c] = PlanBeamRecord(static_cast<int>(c) + 1);

    // A first pass finds the highest numbers so that the lists are sized once, before anything is
    // filed. Numbers out of range are ignored, so a stray value in a record cannot inflate the
    // lists.
    int highestNode = 0;
    int highestAxis = 0;
    const auto seeNode = [&highestNode](int n) {
        if (IsNode(n))
            highestNode = std::max(highestNode, n);
    };
    for (int c = 1; c <= columns; ++c)
        seeNode(CPROJECT.columns[c - 1][0]);
    for (const PlanRecord& rec : walls) {
        seeNode(rec[1]);
        seeNode(rec[2]);
    }
    for (const PlanRecord& rec : beams) {
        seeNode(rec[1]);
        seeNode(rec[2]);
        if (rec[3] >= 1 && rec[3] <= model::kMaxAxisLines)
            highestAxis = std::max(highestAxis, rec[3]);
    }
    // One more than the highest number, since the number is the subscript: a highest node of 37
    // needs 38 slots. With no valid node the size is 1, and Holds rejects every query.
    const auto nodes = static_cast<std::size_t>(highestNode) + 1;
    index->columnsAt.resize(nodes);
    index->wallsAt.resize(nodes);
    index->beamsAt.resize(nodes);
    index->beamEndsAt.resize(nodes);
    index->beamsOn.resize(static_cast<std::size_t>(highestAxis) + 1);

    for (int c = 1; c <= columns; ++c)
        if (IsNode(CPROJECT.columns[c - 1][0]))
            index->columnsAt[static_cast<std::size_t>(CPROJECT.columns[c - 1][0])].push_back(c);
    for (const PlanRecord& rec : walls)
        AddAtEnds(index->wallsAt, rec);
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const PlanRecord& rec = beams[i];
        AddAtEnds(index->beamsAt, rec);
        // Counts ends, not beams: a beam with both ends at one node adds 2 here but appears once
        // in beamsAt.
        for (int end : {rec[1], rec[2]})
            if (IsNode(end))
                ++index->beamEndsAt[static_cast<std::size_t>(end)];
        // Must be the same test as in the sizing pass; a wider one would write past the end of
        // beamsOn. The stored number is i + 1, the component number that the scan in BeamsOn also
        // returns.
        if (rec[3] >= 1 && rec[3] <= model::kMaxAxisLines)
            index->beamsOn[static_cast<std::size_t>(rec[3])].emplace_back(static_cast<int>(i) + 1,
                                                                          rec);
    }
    // Published only when complete, so an exception during the build leaves no half-filled index
    // behind.
    Current() = std::move(index);
}

ScopedPlanIndex::~ScopedPlanIndex() {
    // Only the guard that built the index drops it; after that the lookups scan the plan again.
    if (owner_)
        Current().reset();
}

std::vector<int> ColumnsAt(int node) {
    // The list is returned as a copy, so the caller may keep it after the index is gone. A node
    // above the highest one indexed gives an empty list.
    if (const PlanIndex* index = Current().get())
        return index->Holds(node) ? index->columnsAt[static_cast<std::size_t>(node)]
                                  : std::vector<int>{};
    std::vector<int> out;
    for (int c = 1, n = ColumnCount(); c <= n; ++c)
        if (CPROJECT.columns[c - 1][0] == node)
            out.push_back(c);
    return out;
}

std::vector<PlanRecord> WallsAt(int node) {
    if (const PlanIndex* index = Current().get())
        return index->Holds(node) ? index->wallsAt[static_cast<std::size_t>(node)]
                                  : std::vector<PlanRecord>{};
    std::vector<PlanRecord> out;
    for (int w = 1, n = GETHZCMPNTCOUNT(kWallKind); w <= n; ++w) {
        const PlanRecord rec = Record(kWallKind, w);
        // One test for both ends, so a wall that starts and ends at the node is listed once, as
        // AddAtEnds does for the index.
        if (rec[1] == node || rec[2] == node)
            out.push_back(rec);
    }
    return out;
}

std::vector<PlanRecord> BeamsAt(int node) {
    if (const PlanIndex* index = Current().get())
        return index->Holds(node) ? index->beamsAt[static_cast<std::size_t>(node)]
                                  : std::vector<PlanRecord>{};
    std::vector<PlanRecord> out;
    for (int c = 1, n = PlanBeamCount(); c <= n; ++c) {
        const PlanRecord rec = PlanBeamRecord(c);
        if (rec[1] == node || rec[2] == node)
            out.push_back(rec);
    }
    return out;
}

int BeamEndsAt(int node) {
    if (const PlanIndex* index = Current().get())
        return index->Holds(node) ? index->beamEndsAt[static_cast<std::size_t>(node)] : 0;
    int ends = 0;
    for (int c = 1, n = PlanBeamCount(); c <= n; ++c) {
        const PlanRecord rec = PlanBeamRecord(c);
        // Each end is tested separately to match the indexed count: a beam from node 5 to node 5
        // gives 2.
        ends += (rec[1] == node ? 1 : 0) + (rec[2] == node ? 1 : 0);
    }
    return ends;
}

std::vector<std::pair<int, PlanRecord>> BeamsOn(int axis) {
    if (const PlanIndex* index = Current().get())
        return index->HoldsAxis(axis) ? index->beamsOn[static_cast<std::size_t>(axis)]
                                      : std::vector<std::pair<int, PlanRecord>>{};
    std::vector<std::pair<int, PlanRecord>> out;
    for (int c = 1, n = PlanBeamCount(); c <= n; ++c) {
        const PlanRecord rec = PlanBeamRecord(c);
        if (rec[3] == axis)
            out.emplace_back(c, rec);
    }
    return out;
}

} // namespace design
