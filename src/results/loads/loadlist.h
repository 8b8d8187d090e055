// The list of load records that the node-load and the line-load store each keep: records owned
// in list order, each at a place (a plan node or a grid segment, from 1) under a key (100 x
// source + kind), with an index from place and key to the first record there, so that storing
// and adding loads do not walk the list.
#pragma once

#include "results/loads/loadlabels.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace results {

// R has `values`, `key` and the member `Place` (the node or the grid-segment number).
template <class R, int R::*Place> class LoadList {
public:
    using Values = decltype(R::values);

    int Count() const { return static_cast<int>(records_.size()); }
    // The record at index (from 0); nullptr outside the list.
    const R* At(int index) const {
        return index >= 0 && index < Count() ? records_[static_cast<std::size_t>(index)].get()
                                             : nullptr;
    }
    // The first record at the place under the key; nullptr when there is none.
    R* Find(int place, int key) const {
        auto it = index_.find(Slot(place, key));
        return it == index_.end() ? nullptr : it->second.first;
    }
    // The index of a record of the list.
    int IndexOf(const R* record) const {
        auto it = std::find_if(records_.begin(), records_.end(),
                               [record](const auto& r) { return r.get() == record; });
        return static_cast<int>(it - records_.begin());
    }

    void Append(std::unique_ptr<R> record) {
        Enter(record.get());
        records_.push_back(std::move(record));
    }
    // Removes the record at index (from 0); later records move down by one.
    void RemoveAt(int index) {
        const auto at = records_.begin() + index;
        const R* gone = at->get();
        const std::uint64_t slot = Slot(gone->*Place, gone->key);
        records_.erase(at);
        Entry& e = index_[slot];
        if (--e.count == 0)
            index_.erase(slot);
        else if (e.first == gone)
            e.first = FirstAt(slot);
    }
    void Clear() {
        records_.clear();
        index_.clear();
    }
    // Removes every record for which drop(record) holds.
    template <class Drop> void RemoveIf(Drop drop) {
        std::erase_if(records_, [&drop](const auto& r) { return drop(*r); });
        Reindex();
    }
    // newPlace(record) gives the record's new place, or 0 to remove it.
    template <class NewPlace> void Renumber(NewPlace newPlace) {
        std::erase_if(records_, [&newPlace](const auto& r) {
            const int place = newPlace(*r);
            r.get()->*Place = place;
            return place == 0;
        });
        Reindex();
    }
    // By place, then by key, both ascending; records of one place and key keep their order.
    void Sort() {
        std::stable_sort(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
            const int pa = a.get()->*Place, pb = b.get()->*Place;
            return pa != pb ? pa < pb : a->key < b->key;
        });
        Reindex();
    }

    // The index of the first record at the place and the number of records of that place
    // following it without a break; 0 and 0 when there is none.
    void Range(int place, int& first, int& count) const {
        first = 0;
        count = 0;
        auto it = std::find_if(records_.begin(), records_.end(),
                               [place](const auto& r) { return r.get()->*Place == place; });
        if (it == records_.end())
            return;
        first = static_cast<int>(it - records_.begin());
        while (it != records_.end() && (*it).get()->*Place == place) {
            ++count;
            ++it;
        }
    }
    // The values of the first record at the place whose key has the source as hundreds and the
    // kind as the rest; zeros when there is none.
    Values BySourceAndKind(int place, int source, int kind) const {
        for (const auto& r : records_)
            if (r.get()->*Place == place && r->key / 100 == source && r->key % 100 == kind)
                return r->values;
        return Values{};
    }
    // The values of the first record at the place under the key; zeros when there is none.
    Values ValuesOf(int place, int key) const {
        const R* r = Find(place, key);
        return r != nullptr ? r->values : Values{};
    }
    // The sum of the values of every record at the place under the key, wherever it lies in the
    // list; zeros when there is none.
    Values SumOf(int place, int key) const {
        auto it = index_.find(Slot(place, key));
        if (it == index_.end())
            return Values{};
        if (it->second.count == 1)
            return it->second.first->values;
        Values sum;
        for (const auto& r : records_)
            if (r.get()->*Place == place && r->key == key)
                sum.Add(r->values);
        return sum;
    }
    // The key and values of the record at index (from 0); 0 and zeros outside the list.
    void KeyAndValuesAt(int index, int& key, Values& values) const {
        const R* r = At(index);
        key = r != nullptr ? r->key : 0;
        values = r != nullptr ? r->values : Values{};
    }
    // Record i (from 1); zeros outside the list.
    void OneRecord(int i, Values& values, int& place, int& key) const {
        const R* r = At(i - 1);
        place = r != nullptr ? r->*Place : 0;
        KeyAndValuesAt(i - 1, key, values);
    }
    // The keys and labels (a zero-terminated text per slot of `slot` bytes) of the records at
    // the place, in list order; keys and labels have room for all of them.
    void ListKeys(int place, int& count, int* keys, char* labels, int slot) const {
        count = 0;
        for (const auto& r : records_) {
            if (r.get()->*Place != place)
                continue;
            keys[count] = r->key;
            CopyLoadLabel(r->key, labels + static_cast<std::ptrdiff_t>(count) * slot, slot);
            ++count;
        }
    }
    // Removes the first record at the place under the key, when there is one.
    void Remove(int place, int key) {
        if (const R* r = Find(place, key))
            RemoveAt(IndexOf(r));
    }
    // Some record's key has 1 as hundreds (the additional loads).
    bool HasAdditional() const {
        return std::any_of(records_.begin(), records_.end(),
                           [](const auto& r) { return r->key / 100 == 1; });
    }

private:
    struct Entry {
        R* first = nullptr;
        int count = 0;
    };

    static std::uint64_t Slot(int place, int key) {
        return (std::uint64_t{static_cast<std::uint32_t>(place)} << 32U) |
               static_cast<std::uint32_t>(key);
    }
    R* FirstAt(std::uint64_t slot) const {
        for (const auto& r : records_)
            if (Slot(r.get()->*Place, r->key) == slot)
                return r.get();
        return nullptr;
    }
    // Counts a record that comes after every record already counted.
    void Enter(R* record) {
        Entry& e = index_[Slot(record->*Place, record->key)];
        if (e.count++ == 0)
            e.first = record;
    }
    void Reindex() {
        index_.clear();
        for (const auto& r : records_)
            Enter(r.get());
    }

    std::vector<std::unique_ptr<R>> records_;
    // Per place and key: the first record in list order and how many there are (more than one
    // only after a renumbering brought two places together).
    std::unordered_map<std::uint64_t, Entry> index_;
};

} // namespace results
