// An element's bars as later steps read them, and the support extension length.
#include "design/bars/elementbars.h"

#include "design/bars/barsets.h"
#include "design/results/records.h"
#include "host/constants.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cmath>

using design::At;

namespace {

// v taken up to the next multiple of 10; a multiple of 10 goes to the next one.
float UpTo10(float v) {
    // Adding 5 turns rounding to nearest into rounding up: 1201 gives 120.6 and so 1210, and 1200
    // gives 120.5, which also goes to 1210.
    return 10.0f * rt::Anint((v + 5.0f) / 10.0f);
}

// Half the column side facing direction ang at node n; -1 when no column stands there.
int HalfColumn(int n, float ang) {
    // The -1 keeps a missing column apart from one whose half side comes out as 0.
    if (n < 1 || n > design::kMaxNodes || At(CFBDESIGN.LZ, n, 1) < 1)
        return -1;
    const int t = std::min(At(CFBDESIGN.LZ, n, 1), design::kMaxColumnTypes);
    const float diff = std::fabs(ang - static_cast<float>(At(CFBDESIGN.LZ, n, 4)));
    // Integer division drops the half millimetre: a side of 455 gives 227.
    return At(CFBDESIGN.NZ, t, diff >= 45.0f ? 8 : 7) / 2;
}

// Sums in mm² without the truncation of QIUAREA; a group with a count of 0 adds nothing, whatever
// its diameter.
float GroupArea(const int* C, const int* D) {
    float a = 0.0f;
    for (int k = 0; k < 4; ++k)
        a += static_cast<float>(C[k] * D[k] * D[k]) * host::kPiFourPlaces / 4.0f;
    return a;
}

} // namespace

void RR1(int* C, int* D, int& R, const int& N, const int& N1, const int& I, const int& M) {
    RR(C, D, R, N, N1, I, M);
}

void BEAMLENGTH(const int& e, const float& ang, const int& ni, const int& nj, float& X, int& H,
                float& X1, float& X2, const int& la) {
    // Cantilevers carry a negative section number, hence the absolute value; the clamp keeps the
    // row inside BEE, so section 0 reads row 1.
    const int sec = std::clamp(std::abs(At(CFBSPAN.IBEM1, e, 4)), 1, design::kMaxSections);
    const float web = At(CFBSPAN.BEE, sec, 2);
    // The mean of the two flange thicknesses plus the web: 300, 200 and 600 give h = 850, and d0 =
    // 300 stands in where no column is found.
    const float h = rt::Anint((At(CFBSPAN.BEE, sec, 4) + At(CFBSPAN.BEE, sec, 5)) / 2.0f + web);
    const int d0 = rt::Int(web / 2.0f);
    const float anchorage = 1.2f * static_cast<float>(la);
    int c = HalfColumn(ni, ang);
    if (c <= 0)
        c = d0;
    X1 = h + anchorage + static_cast<float>(c);
    c = HalfColumn(nj, ang);
    if (c < 0)
        c = d0;
    X2 = h + anchorage + static_cast<float>(c);
    // X is the larger of the longer end length and a third of the element: ends of at most 1940
    // give 1950, a length of 7200 gives 2410, so X = 2410.
    const float a = UpTo10(std::max(X1, X2));
    const float b = UpTo10(At(CFBSPAN.GL, e) / 3.0f);
    X = std::max(a, b);
    H = rt::Int(At(CFBSPAN.GL, e) / 2.0f);
}

void BEAMLENGTH_OLD(const int& e, const float& ang, const int& ni, const int& nj, float& Xs,
                    float& Xe, int& H, int& cs, int& ce) {
    // No column, or no node, gives 0; a zero side is not replaced by half the web.
    cs = std::max(HalfColumn(ni, ang), 0);
    ce = std::max(HalfColumn(nj, ang), 0);
    const float gl = At(CFBSPAN.GL, e);
    const float clear = gl - static_cast<float>(cs) - static_cast<float>(ce);
    // Adding the half column back measures the extension from the node: for gl = 6000 and cs = ce
    // = 250 the clear length is 5500, Xs = 2090 and Xe = 1630.
    Xs = UpTo10(clear / 3.0f + static_cast<float>(cs));
    Xe = UpTo10(clear / 4.0f + static_cast<float>(ce));
    H = rt::Int(gl / 2.0f);
}

void STEELDATA(const int& NL, const int& NR, const int& WL, const int& WR, const int& IL,
               const int& IR, const int& ML, const int& MR, const int& e, const float& L, int* CL,
               int* DL, int* FL, int* CR, int* DR, int* FR) {
    int R = 0;
    RR1(CL, DL, R, NL, WL, IL, ML);
    RR1(CR, DR, R, NR, WR, IR, MR);
    // The limit lies just under half the length, so a cut-off stored as L / 2 cut to whole
    // millimetres still counts as running through: L = 6001 stores 3000 against about 2940.
    const float lim = 0.49f * L;
    for (int k = 0; k < 4; ++k)
        FL[k] = FR[k] = k < 2 ? 1 : 0;
    for (int g = 3; g <= 4; ++g) {
        const float start = static_cast<float>(At(CFBGJ.LCUT, e, g - 1));
        const float end = static_cast<float>(At(CFBGJ.LCUT, e, g + 2));
        // Only counts and cut-offs are compared, not diameters. Both flags are set together, which
        // is why WRITESTEEL can test FL alone when it stores the cut-offs.
        if (CL[g - 1] > 0 && CL[g - 1] == CR[g - 1] && start >= lim && end >= lim)
            FL[g - 1] = FR[g - 1] = 1;
    }
}

void FBEAMZHIZUO(const int& e, int* CL, int* DL, int* FL, int* CR, int* DR, int* FR) {
    // Column 1 of each support table is the start set, column 2 the end set; NSUP1 supplies the
    // first-layer counts.
    STEELDATA(At(CFBGJ.NSUP, e, 1), At(CFBGJ.NSUP, e, 2), At(CFBGJ.NSUP1, e, 1),
              At(CFBGJ.NSUP1, e, 2), At(CFBGJ.ISUP, e, 1), At(CFBGJ.ISUP, e, 2),
              At(CFBGJ.MSUP, e, 1), At(CFBGJ.MSUP, e, 2), e, At(CFBSPAN.GL, e), CL, DL, FL, CR, DR,
              FR);
}

void FBEAMZHIZUO1(const int& e, float& AL, float& AR) {
    int CL[4], DL[4], FL[4], CR[4], DR[4], FR[4];
    FBEAMZHIZUO(e, CL, DL, FL, CR, DR, FR);
    AL = GroupArea(CL, DL);
    AR = GroupArea(CR, DR);
}

void FBEAMKUAZHONG(const int& e, int* C, int* D, int& R, float& A) {
    int na = 0, d1 = 0, nb = 0, d2 = 0;
    // LIAGAG unfolds the same set that RR1 does below, so A matches the groups returned. A comes
    // from the bar table in cm², unlike the mm² of FBEAMZHIZUO1.
    LIAGAG(At(CFBGJ.IMID, e), At(CFBGJ.NMID, e), At(CFBGJ.MMID, e), At(CFBGJ.NMID1, e), na, d1, nb,
           d2, A);
    RR1(C, D, R, At(CFBGJ.NMID, e), At(CFBGJ.NMID1, e), At(CFBGJ.IMID, e), At(CFBGJ.MMID, e));
}

void FBEAMGUJIN(const int& e, int& d) {
    d = At(CFBGJ.STIRD, e);
}

void FBEAMYAOJIN(const int& e, int& n, int& d) {
    // SIDEN is doubled to cover both faces, so 2 gives n = 4.
    n = 2 * At(CFBGJ.SIDEN, e);
    d = std::abs(At(CFBGJ.SIDED, e));
}

void FBEAMYIYUAN(const int& e, int& d, int& s) {
    if (At(CFBDESIGN.LTYPE, e, 2) != 1) {
        d = s = 0;
        return;
    }
    // AG column 12 holds a flange type only once YYPJ has replaced the flange area there, so this
    // must run after it. YYPJ writes type 0 for a beam in no band; d and s then keep the caller's
    // values, which should be set beforehand.
    const float type = At(CFBDESIGN.AG, e, 12);
    if (type >= 1.0f && type <= 50.0f) {
        const int t = rt::Int(type);
        d = rt::Int(At(CFBSPAN.FLGDIA, t));
        s = rt::Int(At(CFBSPAN.FLGSPC, t));
    }
}

float GETKUBDUANLENGTH(const int& e) {
    return At(CFBSPAN.GL, e);
}
