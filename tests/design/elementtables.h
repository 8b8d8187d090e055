// Small element and node tables for the merge, linking and length tests: nodes by coordinates,
// elements by their nodes, axis line and position, the node table counted from the elements.
#pragma once

#include "design/records.h"

#include <cstdint>
#include <cstring>

namespace designtest {

// Records as they are at load: all zero.
inline void ClearDesignRecords() {
    std::memset(&CFBCTRL, 0, sizeof CFBCTRL);
    std::memset(&CFBSPAN, 0, sizeof CFBSPAN);
    std::memset(&CFBDESIGN, 0, sizeof CFBDESIGN);
    std::memset(&CFBSECGJ, 0, sizeof CFBSECGJ);
}

inline void SetNode(int n, int x, int y) {
    design::At(CFBSPAN.JXY, n, 1) = x;
    design::At(CFBSPAN.JXY, n, 2) = y;
    if (n > CFBCTRL.NJJ_)
        CFBCTRL.NJJ_ = n;
}

struct ElementSpec {
    int nodeI, nodeJ;
    int axis;     // axis code: k straight line k, -k arc k
    int position; // position code along the line
    int section = 1;
    int kind = 1;
    float length = 0.0F; // as the store holds it, metres
    int direction = 0;   // tenths of a degree
};

inline void SetElement(int e, const ElementSpec& s) {
    using design::At;
    At(CFBSPAN.IBEM1, e, 1) = s.direction;
    At(CFBSPAN.IBEM1, e, 2) = s.nodeI;
    At(CFBSPAN.IBEM1, e, 3) = s.nodeJ;
    At(CFBSPAN.IBEM1, e, 4) = s.section;
    At(CFBSPAN.IBEM1, e, 5) = s.axis;
    At(CFBSPAN.IBEM1, e, 6) = s.position;
    At(CFBDESIGN.LTYPE, e, 2) = s.kind;
    At(CFBSPAN.GL, e) = s.length;
    if (e > CFBCTRL.NB_)
        CFBCTRL.NB_ = e;
}

// JBEM and NELNODE from the elements' end nodes, in increasing element number.
inline void CountNodes() {
    using design::At;
    for (int n = 1; n <= CFBCTRL.NJJ_; ++n) {
        At(CFBDESIGN.NELNODE, n) = 0;
        for (int s = 1; s <= 6; ++s)
            At(CFBDESIGN.JBEM, n, s) = 0;
    }
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        for (int end = 2; end <= 3; ++end) {
            const int n = At(CFBSPAN.IBEM1, e, end);
            std::int32_t& count = At(CFBDESIGN.NELNODE, n);
            ++count;
            At(CFBDESIGN.JBEM, n, count) = e;
        }
    }
}

// The copy of the element table that the design driver makes for the linking.
inline void CopyForLinking() {
    using design::At;
    for (int e = 1; e <= CFBCTRL.NB_; ++e) {
        At(CFBSECGJ.ANGSEG, e) = At(CFBSPAN.IBEM1, e, 1);
        At(CFBSECGJ.NODESEG, e, 1) = At(CFBSPAN.IBEM1, e, 2);
        At(CFBSECGJ.NODESEG, e, 2) = At(CFBSPAN.IBEM1, e, 3);
        At(CFBSECGJ.SECSEG, e) = At(CFBSPAN.IBEM1, e, 4);
        At(CFBSECGJ.PREVSEG, e) = At(CFBSPAN.IBEM1, e, 5);
        At(CFBSECGJ.NEXTSEG, e) = At(CFBSPAN.IBEM1, e, 6);
    }
}

} // namespace designtest
