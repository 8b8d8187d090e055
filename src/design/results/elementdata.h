// Short accessors of the design records for the bar design: station areas, section sizes, the
// element chain and the bar sets, each by its 1-based indices.
#pragma once

#include "design/results/records.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace design {

inline float& Ag(int e, int c) {
    return At(CFBDESIGN.AG, e, c);
}
inline int& Secseg(int e) {
    return At(CFBSECGJ.SECSEG, e);
}
inline int& Prevseg(int e) {
    return At(CFBSECGJ.PREVSEG, e);
}
inline int& Nextseg(int e) {
    return At(CFBSECGJ.NEXTSEG, e);
}
inline int& Elkind(int e) {
    return At(CFBDESIGN.LTYPE, e, 2);
}
// BEAMSEG(k, m), m = 0 the count.
inline int& Beamseg(int k, int m) {
    return CFBSECGJ.BEAMSEG[m][k - 1];
}
inline bool IsSection(int J) {
    return J >= 1 && J <= kMaxSections;
}
// Width and height (mm) of section J of the design copy of the section table; 0 for section 0
// or a number outside the table, which has no row.
inline float SectionWidth(int J) {
    return IsSection(J) ? At(CFBSECGJ.BEEC, J, 1) : 0.0f;
}
inline float SectionHeight(int J) {
    if (!IsSection(J))
        return 0.0f;
    return At(CFBSECGJ.BEEC, J, 2) + (At(CFBSECGJ.BEEC, J, 4) + At(CFBSECGJ.BEEC, J, 5)) / 2.0f;
}
inline int ElementSection(int e) {
    return std::abs(Secseg(e));
}
// The name of straight axis line k as the results give it (GBK, trimmed); empty when the store
// held none or k is no straight line.
std::string_view AxisLineName(int k);
// Line k as the design's messages name it (GBK): "A轴" by its name, else "轴线3", arcs (k beyond
// the straight lines) "弧线1".
std::string LineLabel(int k);
// "A轴单元5": element e on line k by the line's name, else by its number ("轴线3", arcs "弧线1").
std::string ElementPlace(int k, int e);

// The free end of cantilever e, 1 its start or 2 its end, as the segment linking marks it: the
// neighbour on its line links to it negatively. 0 when e has no free end.
int CantileverFreeEnd(int e);

// A bar set of the records: N bars, W in the first layer, diameter index I, M larger groups.
struct BarSet {
    int N = 0, W = 0, I = 0, M = 0;
    bool operator==(const BarSet&) const = default;
};
BarSet SupportSet(int e, int s);
void SetSupportSet(int e, int s, const BarSet& set);
BarSet MidSet(int e);
void SetMidSet(int e, const BarSet& set);
// The set chosen by XUANGJ for A1 (one layer) and A2 (two layers) in width B.
BarSet ChooseSet(float A1, float A2, float B);
// The area of a set in cm².
float SetArea(const BarSet& set);

} // namespace design
