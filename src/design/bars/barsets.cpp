// Bar sets of beam sections: the bar table, bar groups, choosing a set and arithmetic on sets.
#include "design/bars/barsets.h"

#include "rt/numbers.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int kTableSize = 12;
constexpr int kDiameters[kTableSize + 1] = {0, 32, 28, 25, 22, 20, 18, 16, 14, 12, 10, 8, 6};
// The 28 mm area is 6.153, as the table of the design has always held it.
constexpr float kAreas[kTableSize + 1] = {0.0f,   8.043f, 6.153f, 4.909f, 3.801f, 3.142f, 2.545f,
                                          2.011f, 1.539f, 1.131f, 0.785f, 0.503f, 0.283f};
constexpr int kGroups = 4;
// A required area that no count of bars meets (infinite or NaN) stops the choice here rather than
// counting up for ever; no real section comes near it.
constexpr int kMaxBarsChosen = 10000;

// Area of the set (N, W, I) with its first m groups in the larger diameter, from the counts the
// groups really hold.
float SetArea(int N, int W, int I, int m) {
    int C[kGroups] = {};
    int D[kGroups] = {};
    int R = 0;
    RR(C, D, R, N, W, I, m);
    int larger = 0;
    int smaller = 0;
    for (int k = 1; k <= R; ++k)
        (k <= m ? larger : smaller) += C[k - 1];
    return static_cast<float>(larger) * AREA(I) + static_cast<float>(smaller) * AREA(I + 1);
}

} // namespace

int DIA(int i) {
    return i >= 1 && i <= kTableSize ? kDiameters[i] : 0;
}

float AREA(int i) {
    return i >= 1 && i <= kTableSize ? kAreas[i] : 0.0f;
}

int DiameterHolding(float a) {
    for (int t = 1; t <= kTableSize; ++t)
        if (AREA(t + 1) < a && a <= AREA(t))
            return DIA(t);
    return 0;
}

void RR(int* C, int* D, int& R, const int& N, const int& W, const int& I, const int& M) {
    std::fill(C, C + kGroups, 0);
    std::fill(D, D + kGroups, 0);
    // A set of no bars, or one whose diameter is not in the table, has no groups: unfolding it as
    // the two corner bars would show bars that were never designed.
    if (N <= 0 || I < 1 || I > kTableSize) {
        R = 0;
        return;
    }
    if (N > W) {
        R = 4;
        C[3] = N - W;
        C[2] = W - std::min(W, 4);
        C[1] = std::min(W - 2, 2);
    } else if (N >= 5) {
        R = 3;
        C[2] = N - std::min(W, 4);
        C[1] = std::min(W - 2, 2);
    } else if (N >= 3) {
        R = 2;
        C[1] = N - 2;
    } else {
        R = 1;
    }
    C[0] = 2;
    // Only sets with M in 1..4 are made; the bounds keep any other M inside the four groups.
    for (int k = std::max(M + 1, 1); k <= std::min(R, kGroups); ++k)
        D[k - 1] = DIA(I + 1);
    for (int k = 1; k <= std::min(M, kGroups); ++k)
        D[k - 1] = DIA(I);
    if (D[2] != 0 && C[2] == 0)
        D[2] = 0;
}

void LIAGAG(const int& I, const int& N, const int& M, const int& W, int& na, int& d1, int& nb,
            int& d2, float& area) {
    int C[kGroups] = {};
    int D[kGroups] = {};
    int R = 0;
    RR(C, D, R, N, W, I, M);
    d1 = R > 0 ? DIA(I) : 0;
    d2 = R > 0 ? DIA(I + 1) : 0;
    na = 0;
    nb = 0;
    for (int k = 1; k <= R; ++k) {
        if (D[k - 1] == d1)
            na += C[k - 1];
        else if (D[k - 1] == d2)
            nb += C[k - 1];
    }
    if (nb == 0)
        d2 = 0;
    area = static_cast<float>(na) * AREA(I) + static_cast<float>(nb) * AREA(I + 1);
}

void CDD(int& d) {
    int index = kTableSize;
    for (int i = 1; i < kTableSize; ++i) {
        if (kDiameters[i] == d) {
            index = i;
            break;
        }
    }
    d = index;
}

void NGG(const int& t, const int& W, int& M) {
    if (t == 2)
        M = 1;
    else if (t == 4)
        M = 2;
    else if (t < 2 || t > W)
        M = 4;
    else
        M = 3;
}

void INVERAG(const int& na, const int& d1, const int& nb, const int& d2, int& N, int& I, int& M,
             const int& W) {
    N = na + nb;
    I = std::max(d1, d2);
    CDD(I);
    const int t = d1 == d2 ? na + nb : na;
    NGG(t, W, M);
}

void NOGB(const float& B, int& Wmax, const int& S, int& N0) {
    const int b = rt::Nint(B);
    // The largest n with 65n - 33 < b - 2S, at least 2: what counting up from 2 bars finds.
    const long long room = static_cast<long long>(b) - 2LL * S;
    const long long n = room + 32 > 0 ? (room + 32) / 65 : 0;
    Wmax = static_cast<int>(std::clamp<long long>(n, 2, INT_MAX));
    N0 = std::max(rt::Nint(static_cast<float>(b) / 100.0f), 2);
}

void XUANGJ(int& W, int& N, const float& A1, const float& A2, int& I, int& M, const float& B) {
    int wmax = 0;
    int n0 = 0;
    NOGB(B, wmax, 40, n0);
    W = n0;
    N = n0;
    bool firstLayerOnly = true;
    bool twoLayers = false;
    int largest = 3; // table index of the largest diameter allowed: 25 mm, then 28 and 32 mm
    int firstTried = 4;
    float a = 0.0f;
    for (;;) {
        if (N > wmax)
            twoLayers = true;
        a = (twoLayers ? A2 : A1) / static_cast<float>(N);
        if (a <= AREA(largest) || N >= kMaxBarsChosen)
            break;
        if (firstLayerOnly && N == wmax) {
            N += 2;
            W = wmax;
            firstLayerOnly = false;
        } else {
            N += 1;
            if (N <= wmax)
                W = N;
        }
        if (B >= 300.0f && N > 2 * wmax && (largest == 3 || largest == 2)) {
            --largest;
            firstTried = largest + 1;
            N = wmax;
            W = wmax;
            firstLayerOnly = true;
        }
    }
    const float required = twoLayers ? A2 : A1;
    I = 7;
    for (int k = firstTried; k <= 7; ++k) {
        if (AREA(k) < a) {
            I = k - 1;
            break;
        }
    }
    // M: the fewest groups of the larger diameter whose set meets the area. The areas come from the
    // counts the groups hold, so a first layer of three bars (group 2 holds one) is not counted
    // as four larger bars.
    const int lastTested = N > W ? 3 : 2;
    M = N > W ? 4 : 3;
    for (int m = 1; m <= lastTested; ++m) {
        if (SetArea(N, W, I, m) >= required) {
            M = m;
            break;
        }
    }
}

void NOG(const int& W, const int& N, int& Nreduced, const float& A, const int& I, const int& M) {
    int C[kGroups] = {};
    int D[kGroups] = {};
    int R = 0;
    RR(C, D, R, N, W, I, M);
    float ga[kGroups] = {};
    for (int k = 1; k <= R; ++k)
        ga[k - 1] = static_cast<float>(D[k - 1] * D[k - 1]) * static_cast<float>(C[k - 1]) *
                    0.785f / 100.0f;
    if (ga[0] > A || ga[0] + ga[1] > A)
        Nreduced = C[0] + C[1];
    else if (ga[0] + ga[1] + ga[2] > A)
        Nreduced = C[0] + C[1] + C[2];
    else if (ga[0] + ga[1] + ga[2] + ga[3] > A)
        Nreduced = C[0] + C[1] + C[2] + C[3];
    else
        Nreduced = N;
}

int IJW(const int& n) {
    const int q = n % 10;
    if (q <= 0)
        return n;
    // The largest int has no multiple of 10 above it; the lengths stop at the last one below.
    if (n > INT_MAX - (10 - q))
        return INT_MAX / 10 * 10;
    return n - q + 10;
}
