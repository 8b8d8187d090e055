// The beam axes of the design's elements: all of them for the crack-width drawing, one for the
// detail drawing's pick, from the analysis nodes' coordinates.
#include "design/beams/frames.h"

#include "design/results/elementdata.h"
#include "design/results/records.h"
#include "host/cfg.h"

#include <algorithm>

namespace design {

bool NodeXY(int n, float& x, float& y) {
    if (n < 1 || n > kMaxNodes + 1)
        return false;
    x = static_cast<float>(At(CFBSPAN.JXY, n, 1));
    y = static_cast<float>(At(CFBSPAN.JXY, n, 2));
    return true;
}

bool ElementAxis(int e, float& xi, float& yi, float& xj, float& yj) {
    if (e < 1 || e > kMaxElements)
        return false;
    return NodeXY(At(CFBSPAN.IBEM1, e, 2), xi, yi) && NodeXY(At(CFBSPAN.IBEM1, e, 3), xj, yj);
}

} // namespace design

void FRAME() {
    const int count = std::min(CFBCTRL.NB_, design::kMaxElements);
    for (int e = 1; e <= count; ++e) {
        float xi = 0, yi = 0, xj = 0, yj = 0;
        if (design::Elkind(e) <= 2 && design::ElementAxis(e, xi, yi, xj, yj))
            cfgDrawLine(xi, yi, xj, yj);
    }
}

void FRAME_I(const int& e) {
    cfgSetPen(999, 1, 2, 12, 1);
    float xi = 0, yi = 0, xj = 0, yj = 0;
    if (design::ElementAxis(e, xi, yi, xj, yj))
        cfgDrawLine(xi, yi, xj, yj);
}

void GETNF0(int& n) {
    const int first = 0;
    int unused = 0;
    cfgGetFileCount(first, n, unused);
}
