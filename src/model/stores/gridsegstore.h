// The grid-segment store: the pieces of the plan's axis lines between two plan nodes, each kept
// once and numbered from 1, with the entries through which the numeric routines reach it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace model {

// A piece of an axis line: plan nodes i and j (from 1) and the axis line (from 1).
struct GridSeg {
    std::int32_t nodeI = 0;
    std::int32_t nodeJ = 0;
    std::int32_t axisLine = 0;

    friend bool operator==(const GridSeg&, const GridSeg&) = default;
};

} // namespace model

class CGridSegStore {
public:
    CGridSegStore() = default;
    CGridSegStore(const CGridSegStore&) = delete;
    CGridSegStore& operator=(const CGridSegStore&) = delete;

    // Appends the segment unless its two nodes are equal or the same segment, in the same
    // orientation, is stored; a segment and its reverse are two segments.
    void Add(const model::GridSeg& seg);
    int Count() const { return static_cast<int>(segs_.size()); }
    // Segment n (from 1); zeros when n lies outside 1 to the count.
    model::GridSeg At(int n) const;
    // Overwrites segment n; nothing when n lies outside 1 to the count.
    void Set(int n, const model::GridSeg& seg);
    // Number of the first segment equal to seg in the same orientation, 0 when none.
    int Find(const model::GridSeg& seg) const;
    // Removes segment n; later segments move down one number. Nothing when n is out of range.
    void Remove(int n);
    // Kept for the suite; nothing reads them.
    void SetLists(int count1, const int* list1, int count2, const int* list2);

private:
    struct SegHash {
        std::size_t operator()(const model::GridSeg& s) const;
    };
    void CountSeg(const model::GridSeg& seg, int delta);

    std::vector<model::GridSeg> segs_;
    // How many times each segment is stored, so that a segment not stored (every add) is told
    // without a scan of the list.
    std::unordered_map<model::GridSeg, int, SegHash> stored_;
    int count1_ = 0;
    const int* list1_ = nullptr;
    int count2_ = 0;
    const int* list2_ = nullptr;
};

// The single store, empty when the module is loaded. It needs nothing to be built (no file, no
// host, no other static object), so its place among the module's static objects is free.
extern CGridSegStore g_GridSegmentStore;

// ---- Entries of the numeric routines: every argument by reference, segments as three int32
// words (node i, node j, axis line), segment numbers from 1.

void ADDGRIDSEG(const int* seg);
void GETGRIDSEG(const int& n, int* seg);
void SETGRIDSEG(const int& n, const int* seg);
int GETGRIDSEGNUM();
// Number of the first segment (nodeI, nodeJ, axisLine) in that order, 0 when none; seg receives
// it, zeros when none.
int FINDGRIDSEG(const int& nodeI, const int& nodeJ, const int& axisLine, int* seg);
// The numbers of the segments on the axis line, in store order. list must have room for
// model::kMaxGridSegments (8000) numbers, the most segments a model holds; no more are written.
void GETGRIDSEGSBYAXIS(const int& axisLine, int& count, int* list);
// Asks the host for the ids it has erased and removes those segments in list order, each id
// taken as a number at the time of its removal; stops at the first id 0. ids must have room for
// model::kMaxGridSegments ids; n is bounded to that room.
void DELERASEDGRIDSEGS(int& n, int* ids);
void SETGRIDSEGLISTS(const int& count1, const int* list1, const int& count2, const int* list2);
