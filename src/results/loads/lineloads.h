// The line-load store: the characteristic loads along grid segments, one record per segment and
// load key, combined with the formulas of the node-load store. One process-wide store,
// g_LineLoadData, empty from module load to unload unless the numeric routines fill it through
// the load bridge.
#pragma once

#include "results/loads/loadstore.h"
#include "results/loads/loadvalues.h"

#include <cstdint>
#include <string_view>

class CNodeLoadData;

// One load along grid segment `number` (from 1) under a key 100 x source + kind.
class CLineLoad {
public:
    CLineLoad(const results::LineLoadValues& v, int n, int k) : values(v), number(n), key(k) {}
    virtual ~CLineLoad() = default;
    CLineLoad(const CLineLoad&) = delete;
    CLineLoad& operator=(const CLineLoad&) = delete;

    results::LineLoadValues values;
    std::int32_t number;
    std::int32_t key;
};

namespace results {
// The end nodes of grid segment n (from 1), as the grid-segment store keeps them.
using SegmentEndsFn = void (*)(int n, int& nodeI, int& nodeJ);
} // namespace results

// The loads; the shared operations take the grid-segment number as the place.
class CLineLoadData : public results::LoadStore<CLineLoad, &CLineLoad::number> {
public:
    CLineLoadData() = default;
    virtual ~CLineLoadData() = default;
    CLineLoadData(const CLineLoadData&) = delete;
    CLineLoadData& operator=(const CLineLoadData&) = delete;

    // Sets the load (c0 = q1, c1 = q2, c2 = q3), replacing one there and putting it last in the
    // list; q1 and q2 both zero remove it.
    void SetLoad(int source, int kind, float q1, float q2, float q3, int number);
    // As ListNodeLoadKeys of the node-load store, for a grid segment.
    void ListLineLoadKeys(int number, int& count, int* keys, char* labels) const {
        ListKeys(number, count, keys, labels);
    }
    // Mode 1 keeps the loads of source 1 (keys 100 to 199), any other mode none.
    void ClearLoads(int mode);
    // map[j - 1] is the new number of old segment j (0: the segment goes). Keeps only the
    // additional dead loads (key 101) of surviving segments, renumbered.
    void RenumberAdditionalLoads(const int* map, int n);
    // The design load of the i-th applicable formula of `formulas` (from 1) along the segment;
    // zeros when i lies outside 1 to the applicable count or the store holds no load.
    void GetDesignLoad(int number, int i, const CNodeLoadData& formulas,
                       results::LineLoadValues& values) const;
    // 1 when a load lies on a segment (1 to segmentCount) that ends at the node, else 0.
    int HasGridLoadAtNode(int node, int segmentCount, results::SegmentEndsFn ends) const;

    // The formula with that list index in the node-load store's list, evaluated over the loads
    // of the segment (the third value is 0); zeros for an index outside the list or a formula
    // without a source.
    results::LineLoadValues EvaluateFormula(const CNodeLoadData& formulas, int formula,
                                            int number) const;
    // The load the kind name stands for along the segment for a formula of the source.
    results::LineLoadValues LookupLoad(std::string_view kindName, int number, int source) const;
};

extern CLineLoadData g_LineLoadData;
