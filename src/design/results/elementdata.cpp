// The bar sets of the records as one value, the choice and area of a set, and the free end of a
// cantilever.
#include "design/results/elementdata.h"

#include "design/bars/barsets.h"
#include "rt/strcat.h"
#include "rt/text.h"

#include <algorithm>

#include <cstdlib>

namespace design {

int CantileverFreeEnd(int e) {
    // Numbers are tested before they index the link tables; a link of 0 names no element and fails
    // the same test.
    auto named = [](int f) { return f >= 1 && f <= kMaxElements; };
    if (!named(e))
        return 0;
    const int next = std::abs(Nextseg(e)), prev = std::abs(Prevseg(e));
    // Links carry a sign, so the neighbour is found by its absolute value. With Prevseg(5) = 0,
    // Nextseg(5) = 6 and Prevseg(6) = -5, element 5 is free at its start.
    if (Prevseg(e) == 0 && named(next) && Prevseg(next) == -e)
        return 1;
    if (Nextseg(e) == 0 && named(prev) && Nextseg(prev) == -e)
        return 2;
    return 0;
}

BarSet SupportSet(int e, int s) {
    // The order follows the members of BarSet: N, W, I, M.
    return {At(CFBGJ.NSUP, e, s), At(CFBGJ.NSUP1, e, s), At(CFBGJ.ISUP, e, s),
            At(CFBGJ.MSUP, e, s)};
}

void SetSupportSet(int e, int s, const BarSet& set) {
    At(CFBGJ.NSUP, e, s) = set.N;
    At(CFBGJ.NSUP1, e, s) = set.W;
    At(CFBGJ.ISUP, e, s) = set.I;
    At(CFBGJ.MSUP, e, s) = set.M;
}

BarSet MidSet(int e) {
    return {At(CFBGJ.NMID, e), At(CFBGJ.NMID1, e), At(CFBGJ.IMID, e), At(CFBGJ.MMID, e)};
}

void SetMidSet(int e, const BarSet& set) {
    At(CFBGJ.NMID, e) = set.N;
    At(CFBGJ.NMID1, e) = set.W;
    At(CFBGJ.IMID, e) = set.I;
    At(CFBGJ.MMID, e) = set.M;
}

BarSet ChooseSet(float A1, float A2, float B) {
    BarSet set;
    // XUANGJ takes the first-layer count before the total, unlike the order in BarSet.
    XUANGJ(set.W, set.N, A1, A2, set.I, set.M, B);
    return set;
}

std::string_view AxisLineName(int k) {
    if (k < 1 || k > std::min(CFBCTRL.NZX_, kMaxBeamGroups))
        return {};
    // A name the store did not hold is zero bytes.
    const std::string_view field(CFBDESIGN.X123[k - 1], sizeof CFBDESIGN.X123[0]);
    // The result is a view into the X123 record, so it must not be kept beyond a change of that
    // record.
    return rt::Trimmed(field.substr(0, field.find('\0')));
}

std::string LineLabel(int k) {
    const std::string_view name = AxisLineName(k);
    if (!name.empty())
        return rt::StrCat(name, "轴");
    if (k > CFBCTRL.NZX_)
        return rt::StrCat("弧线", k - CFBCTRL.NZX_);
    return rt::StrCat("轴线", k);
}

std::string ElementPlace(int k, int e) {
    return rt::StrCat(LineLabel(k), "单元", e);
}

float SetArea(const BarSet& set) {
    int na = 0, d1 = 0, nb = 0, d2 = 0;
    float area = 0.0f;
    // Only the area is kept; the split into two groups is dropped.
    LIAGAG(set.I, set.N, set.M, set.W, na, d1, nb, d2, area);
    return area;
}

} // namespace design
