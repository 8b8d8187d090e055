// Bar groups written back into support sets, folded and summed; the element check flag.
#include "design/bars/barwriteback.h"

#include "design/bars/barsets.h"
#include "design/results/records.h"
#include "host/constants.h"
#include "rt/numbers.h"

#include <algorithm>

using design::At;

// Groups 2 to 4 are matched against the diameter of group 1: C = {2, 2, 0, 3} with D = {25, 25, 0,
// 22} folds to 4 bars of 25 and 3 of 22.
void GJGSZJ(const int* C, const int* D, int& n1, int& d1, int& n2, int& d2) {
    n1 = C[0];
    d1 = D[0];
    n2 = 0;
    d2 = 0;
    for (int k = 1; k < 4; ++k) {
        // A group without bars has no diameter (0) and must not replace the second one.
        if (C[k] == 0)
            continue;
        if (D[k] == d1) {
            n1 += C[k];
        } else {
            n2 += C[k];
            d2 = D[k];
        }
    }
}

float QIUAREA(const int* C, const int* D) {
    float a = 0.0f;
    for (int k = 0; k < 4; ++k)
        a = static_cast<float>(
            rt::Int(a + static_cast<float>(C[k] * D[k] * D[k]) * host::kPiFourPlaces / 4.0f));
    return a;
}

int ICHECKJLQ(const int& e) {
    return e >= 1 && e <= design::kMaxElements ? At(CFBSPAN.K_30, e) : 0;
}

void WRITESTEEL(int& NL, int& NR, const int& WL, const int& WR, int& IL, int& IR, int& ML, int& MR,
                const int& e, const float& L, int* CL, int* DL, const int* FL, int* CR, int* DR,
                const int* FR) {
    // This merge must come before the folds below, which read the merged counts and diameters; it
    // also changes the caller's arrays.
    for (int k = 2; k < 4; ++k) {
        if (FL[k] == 1 && FR[k] == 1) {
            CL[k] = CR[k] = std::max(CL[k], CR[k]);
            DL[k] = DR[k] = std::max(DL[k], DR[k]);
        }
    }
    int n1 = 0, d1 = 0, n2 = 0, d2 = 0;
    GJGSZJ(CL, DL, n1, d1, n2, d2);
    // With WL = 4, 4 bars of 25 and 3 of 22 give NL = 7, IL = 3 and ML = 2.
    INVERAG(n1, d1, n2, d2, NL, IL, ML, WL);
    GJGSZJ(CR, DR, n1, d1, n2, d2);
    INVERAG(n1, d1, n2, d2, NR, IR, MR, WR);
    // LCUT columns 2 and 3 hold the start cut-offs of groups 3 and 4, columns 5 and 6 the end
    // ones.
    for (int g = 3; g <= 4; ++g) {
        int& start = At(CFBGJ.LCUT, e, g - 1);
        int& end = At(CFBGJ.LCUT, e, g + 2);
        if (FL[g - 1] == 1) {
            start = end = rt::Int(L / 2.0f);
            continue;
        }
        // For L = 6000 the floor is 2000 for group 3 and 1500 for group 4; a longer stored cut-off
        // is kept.
        const int least = static_cast<int>(rt::Anint(L / static_cast<float>(g)));
        start = CL[g - 1] == 0 ? 0 : std::max(start, least);
        end = CR[g - 1] == 0 ? 0 : std::max(end, least);
    }
}
