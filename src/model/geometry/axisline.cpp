// The arc data of an axis line of the plan.
#include "model/geometry/axisline.h"

#include "model/file/records.h"

void ARCDATA_NOARC_I0(const int& i, int& n, int& centre, int& arc) {
    n = 0;
    centre = 0;
    arc = 0;
    if (i < 1 || i > model::kMaxAxisLines)
        return;
    const int p = CJAN.lineStart[i - 1];
    if (p < 1 || p > model::kMaxAxisNodeList)
        return;
    n = CJAN.nodeList[p - 1];
    if (n < 0 && p < model::kMaxAxisNodeList) {
        arc = 1;
        centre = CJAN.nodeList[p];
    }
}
