// The operations that the node-load and the line-load store share over their lists of load
// records. A place is a plan node of the node-load store or a grid-segment number of the
// line-load store, from 1; keys are 100 x source + kind.
#pragma once

#include "results/loads/formulatext.h"
#include "results/loads/loadlist.h"

#include <string_view>

namespace results {

template <class R, int R::*Place> class LoadStore {
public:
    using Values = typename LoadList<R, Place>::Values;

    // The values of the first load at the place under the key; zeros when there is none.
    void GetLoadValues(int place, int key, Values& values) const {
        values = loads_.ValuesOf(place, key);
    }
    // The values of the first load at the place whose key has the source as hundreds and the
    // kind as the rest; zeros when there is none.
    void GetLoadBySourceAndKind(int place, int source, int kind, Values& values) const {
        values = loads_.BySourceAndKind(place, source, kind);
    }
    // The load at index (from 0); key 0 and zeros outside the list.
    void GetLoadAt(int index, int& key, Values& values) const {
        loads_.KeyAndValuesAt(index, key, values);
    }
    // Load i (from 1); zeros outside the list.
    void GetOneLoad(int i, Values& values, int& place, int& key) const {
        loads_.OneRecord(i, values, place, key);
    }
    int GetLoadCount() const { return loads_.Count(); }
    // The first load of the place and the loads of the place following it without a break: all
    // of the place's loads on a sorted list.
    void GetLoadRange(int place, int& first, int& count) const {
        loads_.Range(place, first, count);
    }
    // Deletes the first load at the place under the key of the source and kind.
    void DeleteLoad(int source, int kind, int place) { loads_.Remove(place, 100 * source + kind); }
    // 1 when a load's key has 1 as hundreds (the additional loads), else 0.
    int HasAdditionalLoads() const { return loads_.HasAdditional() ? 1 : 0; }
    // By place, then by key, both ascending.
    void SortLoads() { loads_.Sort(); }

    // The load that a formula's kind (KindOfName of its kind name) stands for at the place, for a
    // formula of the source, summed over every record of the place wherever it lies. Live loads
    // (kind 2, key 102) are scaled by the multiplier. Source 1: "恒" and "活" are the additional
    // loads (keys 101, 102), any other name zeros. Other sources: "恒" and "活" add the additional
    // loads to the source's own; an unknown name (kind 0) shows its message and gives zeros.
    Values LookupKind(int kind, int place, int source, float liveMultiplier) const {
        const auto additional = [&](int key) {
            const Values v = loads_.SumOf(place, key);
            return key == 102 ? v.Scaled(liveMultiplier) : v;
        };
        if (source == 1)
            return kind == 1 || kind == 2 ? additional(100 + kind) : Values{};
        if (kind == 0) {
            ReportBadKindName();
            return Values{};
        }
        Values v = loads_.SumOf(place, 100 * source + kind);
        if (kind == 2)
            v = v.Scaled(liveMultiplier);
        if (kind == 1 || kind == 2)
            v = v + additional(100 + kind);
        return v;
    }

protected:
    LoadStore() = default;
    ~LoadStore() = default;
    LoadStore(const LoadStore&) = delete;
    LoadStore& operator=(const LoadStore&) = delete;

    // The keys and labels (zero-terminated, a slot of kLoadLabelSlot bytes each) of the place's
    // loads in list order; keys and labels have room for every load of the place.
    void ListKeys(int place, int& count, int* keys, char* labels) const {
        loads_.ListKeys(place, count, keys, labels, kLoadLabelSlot);
    }

    LoadList<R, Place> loads_;
};

} // namespace results
