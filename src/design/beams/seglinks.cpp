// The links of each beam line: every element's predecessor and successor on its axis line, and
// the free cantilever ends, from the copy of the element table.
#include "design/beams/linking.h"
#include "design/results/records.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using design::At;

namespace {

int Kind(int e) {
    return At(CFBDESIGN.LTYPE, e, 2);
}
int NodeOf(int e, int end) {
    return At(CFBSECGJ.NODESEG, e, end);
}
bool HasColumn(int n) {
    return n >= 1 && n <= design::kMaxNodes && At(CFBDESIGN.LZ, n, 1) != 0;
}

// Whether an element other than e has node n at either end.
bool OtherElementAt(int e, int n, const std::vector<std::vector<int>>& atNode) {
    if (n < 1 || n > design::kMaxNodes)
        return false;
    const std::vector<int>& here = atNode[static_cast<std::size_t>(n)];
    return std::any_of(here.begin(), here.end(), [e](int f) { return f != e; });
}

} // namespace

void XLG() {
    const int nb = std::min(CFBCTRL.NB_, design::kMaxElements);
    for (int e = 1; e <= nb; ++e) {
        At(CFBSECGJ.AXISSEG, e) = At(CFBSECGJ.PREVSEG, e);
        At(CFBSECGJ.POSSEG, e) = At(CFBSECGJ.NEXTSEG, e);
        At(CFBSECGJ.PREVSEG, e) = 0;
        At(CFBSECGJ.NEXTSEG, e) = 0;
    }

    // The elements of each axis line in increasing number, so that every element is compared
    // with the elements of its own line only, in the order f = 1..NB_ (the last match decides).
    std::vector<int> order(static_cast<std::size_t>(nb));
    for (int e = 1; e <= nb; ++e)
        order[static_cast<std::size_t>(e - 1)] = e;
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return At(CFBSECGJ.AXISSEG, a) < At(CFBSECGJ.AXISSEG, b);
    });
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int e = order[i];
        const int axis = At(CFBSECGJ.AXISSEG, e);
        if (i > 0 && axis != At(CFBSECGJ.AXISSEG, order[i - 1]))
            lineStart = i;
        if (Kind(e) >= 3)
            continue;
        const bool arc = axis < 0;
        const int pos = std::abs(At(CFBSECGJ.POSSEG, e));
        std::int32_t& prev = At(CFBSECGJ.PREVSEG, e);
        std::int32_t& next = At(CFBSECGJ.NEXTSEG, e);
        for (std::size_t j = lineStart; j < order.size(); ++j) {
            const int f = order[j];
            if (At(CFBSECGJ.AXISSEG, f) != axis)
                break;
            if (Kind(f) < 3 && NodeOf(e, 1) == NodeOf(f, 2))
                prev = f;
            if (arc && pos == 1)
                prev = 0;
            if (Kind(f) < 3 && NodeOf(e, 2) == NodeOf(f, 1))
                next = f;
            if (arc && std::abs(At(CFBSECGJ.POSSEG, f)) < pos)
                next = 0;
        }
    }

    // Elements at each node, for the free-end tests.
    std::vector<std::vector<int>> atNode(static_cast<std::size_t>(design::kMaxNodes) + 1);
    for (int f = 1; f <= nb; ++f) {
        for (int end = 1; end <= 2; ++end) {
            const int n = NodeOf(f, end);
            if (n >= 1 && n <= design::kMaxNodes)
                atNode[static_cast<std::size_t>(n)].push_back(f);
        }
    }

    // Free starts: no predecessor, no column and nothing else at the start node.
    for (int e = 1; e <= nb; ++e) {
        const int s = At(CFBSECGJ.NEXTSEG, e);
        if (Kind(e) >= 3 || s == 0 || At(CFBSECGJ.PREVSEG, e) != 0 || HasColumn(NodeOf(e, 1)))
            continue;
        std::int32_t& section = At(CFBSECGJ.SECSEG, e);
        const int follower = std::abs(s);
        if (OtherElementAt(e, NodeOf(e, 1), atNode)) {
            At(CFBSECGJ.PREVSEG, follower) = e;
            section = std::abs(section);
        } else {
            At(CFBSECGJ.PREVSEG, follower) = -e;
            section = -std::abs(section); // the analysis may have marked it already
        }
    }
    // Free ends: no successor, no column and nothing else at the end node.
    for (int e = 1; e <= nb; ++e) {
        const int p = std::abs(At(CFBSECGJ.PREVSEG, e));
        if (Kind(e) >= 3 || p == 0 || At(CFBSECGJ.NEXTSEG, e) != 0 || HasColumn(NodeOf(e, 2)))
            continue;
        std::int32_t& section = At(CFBSECGJ.SECSEG, e);
        if (OtherElementAt(e, NodeOf(e, 2), atNode)) {
            At(CFBSECGJ.NEXTSEG, p) = e;
            section = std::abs(section);
        } else {
            At(CFBSECGJ.NEXTSEG, p) = -e;
            section = -std::abs(section);
        }
    }

    for (int e = 1; e <= nb; ++e) {
        At(CFBSECGJ.SECSEGD, e) = At(CFBSECGJ.SECSEG, e);
        At(CFBSECGJ.PREVSEGD, e) = At(CFBSECGJ.PREVSEG, e);
        At(CFBSECGJ.NEXTSEGD, e) = At(CFBSECGJ.NEXTSEG, e);
    }
}

void design::CopyForLinking() {
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        At(CFBSECGJ.ANGSEG, e) = At(CFBSPAN.IBEM1, e, 1);
        At(CFBSECGJ.NODESEG, e, 1) = At(CFBSPAN.IBEM1, e, 2);
        At(CFBSECGJ.NODESEG, e, 2) = At(CFBSPAN.IBEM1, e, 3);
        At(CFBSECGJ.SECSEG, e) = At(CFBSPAN.IBEM1, e, 4);
        At(CFBSECGJ.PREVSEG, e) = At(CFBSPAN.IBEM1, e, 5);
        At(CFBSECGJ.NEXTSEG, e) = At(CFBSPAN.IBEM1, e, 6);
    }
}
