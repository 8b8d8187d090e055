// The most frequent of a list of values, the one that appeared first on a tie: how the store
// chooses the texts, sections and elevations that a beam's spans share.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace annotation {

template <class T> struct Frequent {
    T value;
    std::size_t count;
};

// Values are compared with ==; nothing for an empty list.
template <class T> std::optional<Frequent<T>> MostFrequent(const std::vector<T>& values) {
    std::vector<Frequent<T>> seen; // in order of first appearance
    for (const T& v : values) {
        std::size_t i = 0;
        while (i < seen.size() && !(seen[i].value == v))
            ++i;
        if (i == seen.size())
            seen.push_back({v, 0});
        ++seen[i].count;
    }
    std::optional<Frequent<T>> best;
    for (const Frequent<T>& f : seen)
        if (!best || f.count > best->count)
            best = f;
    return best;
}

} // namespace annotation
