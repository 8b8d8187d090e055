// Crack widths of beam sections after the concrete design code, and the roundings of the
// cut-off lengths.
#pragma once

// w89 (the older code's formula) and w02 (the current one) in mm of a section h × b (mm) with
// bars of diameter d and equivalent diameter deq (mm), bond factor nu, bar area As (mm²), Es and
// ftk (N/mm²), moment M (kN·m), the bars' centroid at as from the tension face and their
// outermost edge at cs from it (mm). cs is the formula's cover c_s, held to 20..65 in w02 and at
// least 20 in w89.
void CRACKWIDE(const float& h, const float& b, const float& d, const float& nu, const float& deq,
               const float& As, const float& Es, const float& ftk, const float& M, const float& as,
               const float& cs, float& w89, float& w02);
// Crack widths of element e: mode 0 the mid-span section in w1; another mode the start support
// in w1 and the far-end support in w2. A section that is not computed gives 0.
void CRACKGJUL(const int& e, const int& mode, float& w1, float& w2);
// n rounded up to a multiple of 50.
int IQZ(const int& n);
// x rounded up to a multiple of n, with a tolerance of 1e-6 of n.
int IQZ_FZ(const float& x, const int& n);

namespace design {

// Whether the crack width of element e is computed at mid-span (mode 0) or at the supports.
bool MidSpanWidthComputed(int e);
bool SupportWidthComputed(int e);
// Whether the width at end s of e (1 start, 2 far end) is computed: not at the free end of a
// cantilever.
bool SupportEndWidthComputed(int e, int s);
// Whether the section of e has room for a width: a width above 0 and a height above the bar
// centre distance as; names the element on the prompt line when it has not and carries a moment
// (loaded), whose width then goes unchecked.
bool SectionCanCrack(int e, float as, bool loaded);
// Names on the prompt line the element whose crack-width iteration stopped at its limit.
void ReportIterationStopped(int e);

} // namespace design
