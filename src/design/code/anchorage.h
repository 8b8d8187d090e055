// Anchorage lengths of bars from the concrete grade, the bar class and the seismic grade, for the
// design steps, the detailing and the drawings.
#pragma once

// la, the basic anchorage length (mm, not rounded), and laE = laE2, the seismic anchorage length
// truncated to a multiple of 10 mm, of a bar of diameter d (mm) anchored in concrete of the grade
// (30 for C30) with the given cover (mm). Seismic grades 1 and 2 add 15 %, 3 adds 5 %.
void MGUCD1(const int& grade, const int& d, const int& seismic, const int& barClass,
            const int& cover, int& la, int& laE, int& laE2);

namespace design {

// The length raised for the seismic grade: × 1.15 for 1 and 2, × 1.05 for 3, truncated.
int SeismicAnchorage(int length, int seismic);

// la and the seismic length before it is rounded to 10 mm. The basic length is α·fy/ft·d, or
// d·α·fy/ft when diameterFirst is set (the order of the float products of the footing details).
// A grade without strength (ft 0) gives the floor of 250 mm instead of an infinite length.
void AnchorageLengths(int grade, int d, int seismic, int barClass, int cover, bool diameterFirst,
                      int& la, int& laE);

// The basic anchorage length of beam main bars of diameter d (seismic grade 2, cover 50 mm): the
// larger of the lengths for the main bars' class and for class 2, so that a stronger bar is never
// anchored short.
int MainBarAnchorage(int grade, int d, int barClass);

} // namespace design
