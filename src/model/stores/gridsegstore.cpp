// The grid-segment store and its entries.
#include "model/stores/gridsegstore.h"

#include "host/cfg.h"
#include "model/file/records.h"

#include <algorithm>

// Holds the segments in a vector whose order gives their numbers, beside a map counting equal
// segments. Add and Find ask the map first, and each change of the vector updates it, so the two
// must be altered together. The free functions below turn three-word segments into records and
// pass them to this one store. Removing a segment renumbers those behind it, so numbers kept by a
// caller do not survive a removal.
CGridSegStore g_GridSegmentStore;

std::size_t CGridSegStore::SegHash::operator()(const model::GridSeg& s) const {
    std::size_t h = static_cast<std::size_t>(static_cast<unsigned>(s.nodeI));
    for (int v : {s.nodeJ, s.axisLine})
        h = h * 1000003U ^ static_cast<std::size_t>(static_cast<unsigned>(v));
    return h;
}

// A count rather than a flag, because Set does not look for duplicates: when a segment is stored
// twice, removing one copy must leave the other known to Find.
void CGridSegStore::CountSeg(const model::GridSeg& seg, int delta) {
    auto it = stored_.try_emplace(seg, 0).first;
    it->second += delta;
    if (it->second <= 0)
        stored_.erase(it);
}

void CGridSegStore::Add(const model::GridSeg& seg) {
    if (seg.nodeI == seg.nodeJ)
        return;
    if (stored_.contains(seg))
        return;
    segs_.push_back(seg);
    CountSeg(seg, 1);
}

model::GridSeg CGridSegStore::At(int n) const {
    if (n < 1 || n > Count())
        return {};
    return segs_[static_cast<std::size_t>(n - 1)];
}

void CGridSegStore::Set(int n, const model::GridSeg& seg) {
    if (n < 1 || n > Count())
        return;
    model::GridSeg& old = segs_[static_cast<std::size_t>(n - 1)];
    // Counted off before the overwrite, while the old value can still be read. Unlike Add, this
    // accepts equal nodes and segments already stored.
    CountSeg(old, -1);
    old = seg;
    CountSeg(seg, 1);
}

int CGridSegStore::Find(const model::GridSeg& seg) const {
    if (!stored_.contains(seg))
        return 0;
    auto it = std::find(segs_.begin(), segs_.end(), seg);
    return it == segs_.end() ? 0 : static_cast<int>(it - segs_.begin()) + 1;
}

void CGridSegStore::Remove(int n) {
    if (n < 1 || n > Count())
        return;
    CountSeg(segs_[static_cast<std::size_t>(n - 1)], -1);
    segs_.erase(segs_.begin() + (n - 1));
}

// Keeps the pointers, not the contents.
void CGridSegStore::SetLists(int count1, const int* list1, int count2, const int* list2) {
    count1_ = count1;
    list1_ = list1;
    count2_ = count2;
    list2_ = list2;
}

namespace {

model::GridSeg FromWords(const int* seg) {
    return {seg[0], seg[1], seg[2]};
}

void ToWords(const model::GridSeg& s, int* seg) {
    seg[0] = s.nodeI;
    seg[1] = s.nodeJ;
    seg[2] = s.axisLine;
}

} // namespace

void ADDGRIDSEG(const int* seg) {
    g_GridSegmentStore.Add(FromWords(seg));
}

void GETGRIDSEG(const int& n, int* seg) {
    ToWords(g_GridSegmentStore.At(n), seg);
}

void SETGRIDSEG(const int& n, const int* seg) {
    g_GridSegmentStore.Set(n, FromWords(seg));
}

int GETGRIDSEGNUM() {
    return g_GridSegmentStore.Count();
}

int FINDGRIDSEG(const int& nodeI, const int& nodeJ, const int& axisLine, int* seg) {
    int n = g_GridSegmentStore.Find({nodeI, nodeJ, axisLine});
    // When nothing is found n is 0, which At treats as out of range, so the caller's words are
    // zeroed.
    ToWords(g_GridSegmentStore.At(n), seg);
    return n;
}

void GETGRIDSEGSBYAXIS(const int& axisLine, int& count, int* list) {
    int found = 0;
    // Stops once the list is full, so count never exceeds the room the caller must provide.
    for (int n = 1; n <= g_GridSegmentStore.Count() && found < model::kMaxGridSegments; ++n) {
        if (g_GridSegmentStore.At(n).axisLine == axisLine)
            list[found++] = n;
    }
    count = found;
}

void DELERASEDGRIDSEGS(int& n, int* ids) {
    // Without a host nothing is written back, and nothing must be removed.
    n = 0;
    cfgGetErasedIds(n, ids);
    n = std::clamp(n, 0, model::kMaxGridSegments);
    for (int k = 0; k < n; ++k) {
        if (ids[k] == 0)
            break;
        // Each removal shifts the later numbers: ids 3 and 5 remove segment 3 and then the one
        // that was 6 at the start. An id out of range is passed over, and n keeps the host's
        // bounded count even when a 0 ends the loop early.
        g_GridSegmentStore.Remove(ids[k]);
    }
}

void SETGRIDSEGLISTS(const int& count1, const int* list1, const int& count2, const int* list2) {
    g_GridSegmentStore.SetLists(count1, list1, count2, list2);
}
