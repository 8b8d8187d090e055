// An element's bars as later steps read them, and the support extension length.
#include "design/elementbars.h"

#include "design/barsets.h"
#include "design/records.h"
#include "rt/numbers.h"

#include <algorithm>
#include <cmath>

using design::At;

namespace {

// v taken up to the next multiple of 10; a multiple of 10 goes to the next one.
float UpTo10(float v) {
    // Adding 5 before rounding is what lifts each value: 123 gives 12.8, rounded to 13, so 130;
    // 120 gives 12.5 and also becomes 130.
    return 10.0f * rt::Anint((v + 5.0f) / 10.0f);
}

// Half the column side facing direction ang at node n; -1 when no column stands there.
int HalfColumn(int n, float ang) {
    // The node number is tested before LZ is read with it. The -1 lets BEAMLENGTH tell a node
    // without a column from a column with a size.
    if (n < 1 || n > design::kMaxNodes || At(CFBDESIGN.LZ, n, 1) < 1)
        return -1;
    const int t = std::min(At(CFBDESIGN.LZ, n, 1), design::kMaxColumnTypes);
    // Column 4 of LZ is the column's own angle. A difference of 45 degrees or more takes size 8 of
    // the type's NZ row, a smaller one size 7.
    const float diff = std::fabs(ang - static_cast<float>(At(CFBDESIGN.LZ, n, 4)));
    return At(CFBDESIGN.NZ, t, diff >= 45.0f ? 8 : 7) / 2;
}

// Groups of support set s (1 start, 2 end) of element e.
void SupportGroups(int e, int s, int* C, int* D) {
    // R is dropped here. C and D must each have room for four groups, as the callers read four.
    int R = 0;
    RR1(C, D, R, At(CFBGJ.NSUP, e, s), At(CFBGJ.NSUP1, e, s), At(CFBGJ.ISUP, e, s),
        At(CFBGJ.MSUP, e, s));
}

// Flags of the groups of element e's support sets that run through it.
void STEELDATA(int e, const int* CL, const int* CR, int* FL, int* FR) {
    // Groups 1 and 2 are flagged as running through without a test. Groups 3 and 4 need the same
    // non-zero count at both ends and cut lengths of at least 0.49 of GL from both sides. Group 3
    // reads LCUT columns 2 and 5, group 4 columns 3 and 6.
    const float lim = 0.49f * At(CFBSPAN.GL, e);
    for (int k = 0; k < 4; ++k)
        FL[k] = FR[k] = k < 2 ? 1 : 0;
    for (int g = 3; g <= 4; ++g) {
        const float start = static_cast<float>(At(CFBGJ.LCUT, e, g - 1));
        const float end = static_cast<float>(At(CFBGJ.LCUT, e, g + 2));
        if (CL[g - 1] > 0 && CL[g - 1] == CR[g - 1] && start >= lim && end >= lim)
            FL[g - 1] = FR[g - 1] = 1;
    }
}

float GroupArea(const int* C, const int* D) {
    // A group with count 0 adds nothing, whatever its diameter. Four bars of 20 give 4 * 400 *
    // 3.1416 / 4 = 1256.64.
    float a = 0.0f;
    for (int k = 0; k < 4; ++k)
        a += static_cast<float>(C[k] * D[k] * D[k]) * 3.1416f / 4.0f;
    return a;
}

} // namespace

void RR1(int* C, int* D, int& R, const int& N, const int& N1, const int& I, const int& M) {
    RR(C, D, R, N, N1, I, M);
}

void BEAMLENGTH(const int& e, const float& ang, const int& ni, const int& nj, float& X, int& H,
                float& X1, float& X2, const int& la) {
    // The sign of the section number is dropped and the number held inside the table, so 0 reads
    // row 1.
    const int sec = std::clamp(std::abs(At(CFBSPAN.IBEM1, e, 4)), 1, design::kMaxSections);
    const float web = At(CFBSPAN.BEE, sec, 2);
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
    // Both candidates are rounded before they are compared. With X1 = 1696 the larger of the two
    // and GL = 6000, a is 1700 and b is 2010, so X is 2010.
    const float a = UpTo10(std::max(X1, X2));
    const float b = UpTo10(At(CFBSPAN.GL, e) / 3.0f);
    X = std::max(a, b);
    H = rt::Int(At(CFBSPAN.GL, e) / 2.0f);
}

void FBEAMZHIZUO(const int& e, int* CL, int* DL, int* FL, int* CR, int* DR, int* FR) {
    SupportGroups(e, 1, CL, DL);
    SupportGroups(e, 2, CR, DR);
    // Must come after both SupportGroups calls, because it compares the counts they leave in CL
    // and CR.
    STEELDATA(e, CL, CR, FL, FR);
}

void FBEAMZHIZUO1(const int& e, float& AL, float& AR) {
    int C[4], D[4];
    SupportGroups(e, 1, C, D);
    AL = GroupArea(C, D);
    SupportGroups(e, 2, C, D);
    AR = GroupArea(C, D);
}

void FBEAMKUAZHONG(const int& e, int* C, int* D, int& R, float& A) {
    int na = 0, d1 = 0, nb = 0, d2 = 0;
    // LIAGAG is called for the area alone, its four counts and diameters being dropped; RR1 then
    // splits the same set into groups. The two take the set's numbers in different orders.
    LIAGAG(At(CFBGJ.IMID, e), At(CFBGJ.NMID, e), At(CFBGJ.MMID, e), At(CFBGJ.NMID1, e), na, d1, nb,
           d2, A);
    RR1(C, D, R, At(CFBGJ.NMID, e), At(CFBGJ.NMID1, e), At(CFBGJ.IMID, e), At(CFBGJ.MMID, e));
}

void FBEAMGUJIN(const int& e, int& d) {
    d = At(CFBGJ.STIRD, e);
}

void FBEAMYAOJIN(const int& e, int& n, int& d) {
    n = 2 * At(CFBGJ.SIDEN, e);
    d = std::abs(At(CFBGJ.SIDED, e));
}

void FBEAMYIYUAN(const int& e, int& d, int& s) {
    if (At(CFBDESIGN.LTYPE, e, 2) != 1) {
        d = s = 0;
        return;
    }
    const float type = At(CFBDESIGN.AG, e, 12);
    // Column 12 of AG holds a row number of the flange bar tables as a real, so it is checked
    // against 1 to 50 before it becomes an index.
    if (type >= 1.0f && type <= 50.0f) {
        const int t = rt::Int(type);
        d = rt::Int(At(CFBSPAN.FLGDIA, t));
        s = rt::Int(At(CFBSPAN.FLGSPC, t));
    }
}

float GETKUBDUANLENGTH(const int& e) {
    return At(CFBSPAN.GL, e);
}
