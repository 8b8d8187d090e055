// Sorting helpers: swaps, extremes and the sorted coordinate list without repeats.
#include "cadhost/hosthelpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cadhost {

void CHostHelpers::SwapValues(float& a, float& b) {
    std::swap(a, b);
}

void CHostHelpers::SwapIntegers(int& a, int& b) {
    std::swap(a, b);
}

float CHostHelpers::MaxValue(const int& n, const float* a) {
    if (n <= 0 || a == nullptr)
        return 0.0F;
    return *std::max_element(a, a + n);
}

float CHostHelpers::MinValue(const int& n, const float* a) {
    if (n <= 0 || a == nullptr)
        return 0.0F;
    return *std::min_element(a, a + n);
}

void CHostHelpers::SortUnique(int& n, float* a, const int& flag) {
    if (n <= 1 || a == nullptr)
        return;
    // NaN last: a plain < would not be a strict weak order with NaN in the list.
    std::sort(a, a + n, [](float l, float r) {
        if (std::isnan(l))
            return false;
        if (std::isnan(r))
            return true;
        return l < r;
    });
    if (flag == 1)
        n = static_cast<int>(std::unique(a, a + n) - a);
}

} // namespace cadhost
