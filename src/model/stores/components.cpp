// The component store: adding, replacing and deleting components with their partner
// references, the ordered add of ring beams, sorting, lookups and the pair maps.
#include "model/stores/components.h"

#include "host/cfg.h"
#include "host/prompt.h"
#include "model/stores/sectiontable.h"
#include "rt/strcat.h"

#include <algorithm>

// Keeps the records of the seven kinds in one vector, with no stored offsets: a kind's range
// follows from the counts of the kinds before it. Adds and removals pass through InsertAt and
// RemoveAt, which keep the vector, the counts and the tally of occupied places in step. Because a
// negative section refers to a list position, shifting records is followed, in the ordered add and
// the section deletes, by a renumbering pass over the kind. The ordering of ring beams and
// SortKind also rest on the node tables, which are set beforehand.
CHzComponent g_ComponentSet;

std::array<CHzComponent::ColumnShape, model::kMaxColumnShapes + 1> CHzComponent::columnShapes_{};

using model::HzRecord;

// Only the pointers are kept, so the tables must outlive their use here. OrderValue reads them
// afresh at each call, and orders computed earlier are not redone when the tables change.
void CHzComponent::SetNodeTables(const std::int16_t* shortList, const std::int32_t* longList,
                                 const float* nodeXY) {
    shortList_ = shortList;
    longList_ = longList;
    nodeXY_ = nodeXY;
}

// The table has one element more than there are shapes, so shape k sits at [k] and element 0 is
// out of reach. The pointer leads into the shared table itself: writing through it changes the
// shape for every component object.
CHzComponent::ColumnShape* CHzComponent::ColumnShapeAt(int k) {
    if (k < 1 || k > model::kMaxColumnShapes)
        return nullptr;
    return &columnShapes_[static_cast<std::size_t>(k)];
}

int CHzComponent::Count(int kind) const {
    return model::IsComponentKind(kind) ? counts_[static_cast<std::size_t>(kind)] : 0;
}

// Sums the counts of the lower kinds. With 4 records of kind 1 and 3 of kind 2, kind 3 starts at
// position 7, whether or not it has records.
int CHzComponent::Start(int kind) const {
    int start = 0;
    for (int k = 1; k < kind; ++k)
        start += counts_[static_cast<std::size_t>(k)];
    return start;
}

// The host's order value of a component's start on its axis line.
int CHzComponent::OrderValue(const HzRecord& r) const {
    // Without the lists every record gets the same order value, so ring beams and sorted kinds are
    // then ordered by key alone.
    if (shortList_ == nullptr || longList_ == nullptr)
        return 0;
    return cfgCompareNodes(r.nodeI, r.key, shortList_, longList_);
}

std::size_t CHzComponent::PlaceHash::operator()(const Place& p) const {
    std::size_t h = static_cast<std::size_t>(p.kind);
    // Multiplying before each mix makes the sequence of the values count, so a place and the one
    // with its nodes swapped normally hash apart.
    for (int v : {p.key, p.nodeI, p.nodeJ})
        h = h * 1000003U ^ static_cast<std::size_t>(static_cast<unsigned>(v));
    return h;
}

void CHzComponent::CountPlace(int kind, const HzRecord& r, int delta) {
    const Place place{kind, r.key, r.nodeI, r.nodeJ};
    auto it = places_.try_emplace(place, 0).first;
    it->second += delta;
    // An entry is dropped as it reaches zero, so the mere presence of a place in the map means
    // that at least one record stands there. FirstAt relies on this.
    if (it->second <= 0)
        places_.erase(it);
}

int CHzComponent::FirstAt(int kind, int nodeI, int nodeJ, int key) const {
    if (!places_.contains(Place{kind, key, nodeI, nodeJ}))
        return -1;
    // The map tells that a record exists but not where, so the scan finds the lowest position.
    // Nodes are compared in their stored order; a component given from j to i is a different
    // place.
    for (int p = Start(kind); p < End(kind); ++p) {
        const HzRecord& r = records_[static_cast<std::size_t>(p)];
        if (r.key == key && r.nodeI == nodeI && r.nodeJ == nodeJ)
            return p;
    }
    return -1;
}

void CHzComponent::InsertAt(int kind, int pos, const HzRecord& r) {
    records_.insert(records_.begin() + pos, r);
    ++counts_[static_cast<std::size_t>(kind)];
    CountPlace(kind, r, 1);
}

void CHzComponent::RemoveAt(int kind, int pos) {
    // The place is counted off first, while the record can still be read; after the erase this
    // position holds the next record.
    CountPlace(kind, records_[static_cast<std::size_t>(pos)], -1);
    records_.erase(records_.begin() + pos);
    --counts_[static_cast<std::size_t>(kind)];
}

// Run after InsertAt. The new record is list record pos + 1, so references to that number or
// beyond move one further: with pos 4, -5 becomes -6 while -4 stays. Ordinary positive sections
// never meet the test.
void CHzComponent::RenumberAfterInsert(int kind, int pos) {
    for (int p = Start(kind); p < End(kind); ++p) {
        HzRecord& r = records_[static_cast<std::size_t>(p)];
        if (r.section <= -(pos + 1))
            --r.section;
    }
}

// The threshold is the lowest 1-based list number whose references move back by one. Callers
// choose it: with record 5 removed, threshold 5 turns -5 into -4, whereas threshold 6 leaves -5
// alone and turns -6 into -5.
void CHzComponent::RenumberAfterRemove(int kind, int threshold) {
    for (int p = Start(kind); p < End(kind); ++p) {
        HzRecord& r = records_[static_cast<std::size_t>(p)];
        if (r.section <= -threshold)
            ++r.section;
    }
}

void CHzComponent::AddComponent(int kind, int nodeI, int nodeJ, int key, int extra, int section,
                                int& index, int& count) {
    index = 0;
    count = 0;
    if (!model::IsComponentKind(kind))
        return;
    HzRecord rec{section, nodeI, nodeJ, key, extra};
    const int start = Start(kind);
    const int end = End(kind);
    const int found = FirstAt(kind, nodeI, nodeJ, key);
    // Section 0 is the request to delete, so the same lookup leads to a replacement or a removal.
    // A replacement keeps nodes and key, hence the place tally needs no change.
    if (found >= 0 && section != 0) {
        records_[static_cast<std::size_t>(found)] = rec;
        index = found - start + 1;
    } else if (found >= 0) {
        RemoveAt(kind, found);
        index = found - start + 1;
        // A reference to the removed record afterwards refers to the record before it.
        RenumberAfterRemove(kind, found + 1);
    } else if (section != 0) {
        // The new record goes behind the last of its kind, so none of the kind's records moves and
        // the indices handed out before remain valid.
        InsertAt(kind, end, rec);
        index = Count(kind);
    }
    count = Count(kind);
}

namespace {

// Elevation (mm) and height of a ring-beam section; zeros for a number outside the table.
std::pair<float, int> RingRange(int section) {
    const CBeamSection* s = g_SectionTable.RingBeam(section);
    if (s == nullptr)
        return {0.0F, 0};
    return {s->elevation * 1000.0F, s->h};
}

} // namespace

// The ring beams are taken to be in ascending order of key, then of order value; the search for
// the insertion point stops at the first record that sorts behind the new one. An equal record in
// all five fields ends the call before a deletion or a replacement is considered.
int CHzComponent::AddQBeam(const HzRecord& r) {
    constexpr int kRing = 6;
    for (int p = Start(kRing); p < End(kRing); ++p)
        if (records_[static_cast<std::size_t>(p)] == r)
            return 0;
    int vr = OrderValue(r);
    if (r.section == 0) {
        // Removes the first ring beam at the same place and adds nothing.
        for (int p = Start(kRing); p < End(kRing); ++p) {
            const HzRecord& x = records_[static_cast<std::size_t>(p)];
            if (x.key == r.key && OrderValue(x) == vr) {
                RemoveAt(kRing, p);
                RenumberAfterRemove(kRing, p + 1);
                break;
            }
        }
        return 0;
    }
    // Stays at the end when no ring beam sorts behind the new one or shares its place, which also
    // covers an empty kind.
    int insertPos = End(kRing);
    for (int d = Start(kRing); d < End(kRing); ++d) {
        const HzRecord& x = records_[static_cast<std::size_t>(d)];
        int vx = OrderValue(x);
        if (r.key < x.key || (r.key == x.key && vr < vx)) {
            insertPos = d;
            break;
        }
        if (r.key != x.key || vr != vx)
            continue;
        // The same place on the same line: ring beams of the same segment are stacked by
        // elevation; one whose height range holds the new elevation is replaced.
        float t = RingRange(r.section).first;
        int lastMember = -1;
        for (int p = Start(kRing); p < End(kRing); ++p) {
            const HzRecord& m = records_[static_cast<std::size_t>(p)];
            if (m.nodeI != r.nodeI || m.nodeJ != r.nodeJ || m.key != r.key)
                continue;
            auto [e, h] = RingRange(m.section);
            // Both ends count. A beam with its elevation at 3000 mm and a height of 400 covers
            // 2600 to 3000, so a new elevation of 2800 replaces it in place and 3200 does not.
            if (e - static_cast<float>(h) <= t && t <= e) {
                records_[static_cast<std::size_t>(p)] = r;
                return p - Start(kRing) + 1;
            }
            lastMember = p;
        }
        // With no member covering the elevation, the new beam follows the last one on the same
        // nodes. If the place is shared only by beams with other nodes, it goes before the first
        // of them.
        insertPos = lastMember >= 0 ? lastMember + 1 : d;
        break;
    }
    InsertAt(kRing, insertPos, r);
    RenumberAfterInsert(kRing, insertPos);
    return insertPos - Start(kRing) + 1;
}

void CHzComponent::SetRecord(int kind, int index, const HzRecord& r) {
    if (index < 1 || index > Count(kind))
        return;
    HzRecord& old = records_[static_cast<std::size_t>(Start(kind) + index - 1)];
    // The old place must be counted off before the overwrite, since the new record may have
    // another key or other nodes.
    CountPlace(kind, old, -1);
    old = r;
    CountPlace(kind, r, 1);
}

HzRecord CHzComponent::GetRecord(int kind, int index) const {
    if (index < 1 || index > Count(kind))
        return {};
    return records_[static_cast<std::size_t>(Start(kind) + index - 1)];
}

int CHzComponent::FindIndex(int kind, int nodeI, int nodeJ, int key) const {
    if (!model::IsComponentKind(kind))
        return 0;
    const int found = FirstAt(kind, nodeI, nodeJ, key);
    return found < 0 ? 0 : found - Start(kind) + 1;
}

// The tally answers the usual case of a single component without a scan; only a place holding two
// or more is searched for its first index.
int CHzComponent::FirstOfShared(int kind, const HzRecord& r) const {
    const auto it = places_.find(Place{kind, r.key, r.nodeI, r.nodeJ});
    if (it == places_.end() || it->second < 2)
        return 0;
    return FindIndex(kind, r.nodeI, r.nodeJ, r.key);
}

int CHzComponent::DeleteBySection(int kind, int section) {
    if (!model::IsComponentKind(kind))
        return 0;
    int deleted = 0;
    // Section numbers from 1000 are polygonal sections (the section tables' numbering, which
    // every place of the store follows); they have no partners, and the references of the
    // records behind each deleted one still follow their records.
    if (model::IsPolySectionNumber(section)) {
        // Runs from the back so that a removal shifts only records already examined.
        for (int p = End(kind) - 1; p >= Start(kind); --p) {
            if (records_[static_cast<std::size_t>(p)].section != section)
                continue;
            RemoveAt(kind, p);
            RenumberAfterRemove(kind, p + 2);
            ++deleted;
        }
        return deleted;
    }
    // 1-based list positions of the section's records, then of their partners.
    std::vector<int> positions;
    for (int p = Start(kind); p < End(kind); ++p)
        if (records_[static_cast<std::size_t>(p)].section == section)
            positions.push_back(p + 1);
    // Fixed before partners are appended, so only partners of the section's own records are
    // gathered, not partners of partners.
    std::size_t direct = positions.size();
    for (std::size_t k = 0; k < direct; ++k)
        for (int p = Start(kind); p < End(kind); ++p)
            if (records_[static_cast<std::size_t>(p)].section == -positions[k])
                positions.push_back(p + 1);
    // Highest position first, so the positions still waiting stay valid. With 7 and 3 removed, a
    // surviving reference -9 becomes -8 and then -7. Dropping repeats keeps a position from being
    // removed twice.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    // Tested before the first removal, so a refusal leaves the store untouched; exactly 2048
    // records still pass.
    if (positions.size() > static_cast<std::size_t>(model::kMaxDeleteBySection)) {
        host::ShowPrompt(
            rt::StrCat("截面", section, "的构件超过", model::kMaxDeleteBySection, "个，未删除"));
        return 0;
    }
    for (int p : positions) {
        RemoveAt(kind, p - 1);
        RenumberAfterRemove(kind, p + 1);
        ++deleted;
    }
    return deleted;
}

int CHzComponent::DeleteKind(int kind) {
    if (!model::IsComponentKind(kind))
        return 0;
    int start = Start(kind);
    // The places are counted off while the records exist, and the kind's count is cleared last
    // because it bounds both this loop and the erase.
    for (int p = start; p < End(kind); ++p)
        CountPlace(kind, records_[static_cast<std::size_t>(p)], -1);
    records_.erase(records_.begin() + start, records_.begin() + start + Count(kind));
    counts_[static_cast<std::size_t>(kind)] = 0;
    return 0;
}

// Returns how many ring beams remain, not how many were deleted. Going backwards keeps an erase
// from skipping the neighbour that slides into its position.
int CHzComponent::DeleteQBeams(int nodeI, int nodeJ, int key) {
    constexpr int kRing = 6;
    for (int p = End(kRing) - 1; p >= Start(kRing); --p) {
        const HzRecord& r = records_[static_cast<std::size_t>(p)];
        if (r.nodeI == nodeI && r.nodeJ == nodeJ && r.key == key)
            RemoveAt(kRing, p);
    }
    return Count(kRing);
}

int CHzComponent::RemoveDuplicateQBeams() {
    constexpr int kRing = 6;
    for (int p = Start(kRing) + 1; p < End(kRing);) {
        const HzRecord& r = records_[static_cast<std::size_t>(p)];
        bool earlier = std::find(records_.begin() + Start(kRing), records_.begin() + p, r) !=
                       records_.begin() + p;
        // After a removal the next record stands at p, so p advances only when the record is kept.
        // The first of several equal beams survives.
        if (earlier)
            RemoveAt(kRing, p);
        else
            ++p;
    }
    return Count(kRing);
}

int CHzComponent::CountQBeams(int nodeI, int nodeJ, int key) const {
    constexpr int kRing = 6;
    int n = 0;
    for (int p = Start(kRing); p < End(kRing); ++p) {
        const HzRecord& r = records_[static_cast<std::size_t>(p)];
        if (r.nodeI == nodeI && r.nodeJ == nodeJ && r.key == key)
            ++n;
    }
    return n;
}

void CHzComponent::SortKind(int kind) {
    if (!model::IsComponentKind(kind))
        return;
    int start = Start(kind);
    std::vector<std::pair<HzRecord, int>> keyed;
    keyed.reserve(static_cast<std::size_t>(Count(kind)));
    for (int p = start; p < End(kind); ++p) {
        const HzRecord& r = records_[static_cast<std::size_t>(p)];
        keyed.emplace_back(r, OrderValue(r));
    }
    // The order values are computed once per record beforehand, not in each comparison. The stable
    // sort leaves records with equal key and order value in their previous sequence.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.key != b.first.key)
            return a.first.key < b.first.key;
        return a.second < b.second;
    });
    for (std::size_t k = 0; k < keyed.size(); ++k)
        records_[static_cast<std::size_t>(start) + k] = keyed[k].first;
}

// Uses find so that asking for an unknown key does not create an entry; such a key gives the same
// zeros as a stored pair of zeros.
std::pair<int, int> CHzComponent::GetPairA(int key) const {
    auto it = pairA_.find(key);
    return it == pairA_.end() ? std::pair<int, int>{0, 0} : it->second;
}

std::pair<int, int> CHzComponent::GetPairB(int key) const {
    auto it = pairB_.find(key);
    return it == pairB_.end() ? std::pair<int, int>{0, 0} : it->second;
}

// Empties this object's data only; the class-wide node tables, column shapes and display state
// remain.
void CHzComponent::RemoveAll() {
    records_.clear();
    places_.clear();
    counts_.fill(0);
    pairA_.clear();
    pairB_.clear();
}
