// Small element and node tables for the merge, linking and length tests: nodes by coordinates,
// elements by their nodes, axis line and position, the node table counted from the elements.
#pragma once

#include "clearrecords.h"
#include "design/results/records.h"

#include <cstdint>

namespace designtest {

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

} // namespace designtest
