// Plan order of the pile caps, sorted once at start-up.
#include "plan/components/capsort.h"

#include "zqmain/records.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Everything that belongs to one cap travels in one item, so an exchange cannot part a cap from
// its value or old number.
struct CapItem {
    zqmain::PileCap cap;
    float value;
    int oldNumber; // from 1
    float x;
    float y;
};

// Cap j goes before cap i: further left by more than 5 mm, or in the same column and higher.
bool GoesBefore(const CapItem& j, const CapItem& i) {
    // A difference of exactly 5 meets neither condition, so neither of two such caps goes before
    // the other.
    return j.x < i.x - 5.0F || (std::fabs(i.x - j.x) < 5.0F && j.y > i.y);
}

} // namespace

void SORTDAIS() {
    const int n = std::clamp<int>(CIDAIS.capCount, 0, zqmain::kMaxPileCaps);
    if (n < 2)
        return;
    const int nodes = std::clamp<int>(CXY_PM_FDT.nodeCount, 0, zqmain::kMaxPlanNodes);
    std::vector<CapItem> items(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        CapItem& it = items[static_cast<std::size_t>(k)];
        it.cap = CIDAIS.caps[k];
        it.value = CIDAIS.capValues[k];
        it.oldNumber = k + 1;
        it.x = it.cap.offsetX;
        it.y = it.cap.offsetY;
        // A cap whose node number is out of range is placed by its offsets alone.
        if (it.cap.node >= 1 && it.cap.node <= nodes) {
            it.x += CXY_PM_FDT.xy[it.cap.node - 1][0];
            it.y += CXY_PM_FDT.xy[it.cap.node - 1][1];
        }
    }
    for (int pass = 0; pass < plan::kMaxCapSortPasses; ++pass) {
        bool exchanged = false;
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (GoesBefore(items[j], items[i])) {
                    std::swap(items[i], items[j]);
                    exchanged = true;
                }
            }
        }
        if (!exchanged)
            break;
    }
    std::vector<int> newNumber(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 0; k < n; ++k)
        newNumber[static_cast<std::size_t>(items[static_cast<std::size_t>(k)].oldNumber)] = k + 1;
    for (int k = 0; k < n; ++k) {
        CapItem& it = items[static_cast<std::size_t>(k)];
        // A type of 0 or more gives ref <= 0 and is left alone. Type -3 becomes -1 when old cap 3
        // now stands first; the table of new numbers must be complete before this loop, since the
        // cap referred to may come later in the order.
        const int ref = -it.cap.capType;
        if (ref >= 1 && ref <= n)
            it.cap.capType = -newNumber[static_cast<std::size_t>(ref)];
        CIDAIS.caps[k] = it.cap;
        CIDAIS.capValues[k] = it.value;
    }
}
