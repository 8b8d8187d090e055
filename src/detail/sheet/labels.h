// Numbered circles, the section caption, break lines and the stirrup callout of the detail
// drawings. Every argument by reference; s is the scale denominator (k paper mm are drawn as
// k * s); text angles in degrees.
#pragma once

#include <string>

// A circle of radius k paper mm centred on (x, y) with the digits of n fitted inside (no digits
// when the host gives none, as for n <= 0). A layer below 999 is made current first.
void LABEL3(const float& x, const float& y, const int& n, const float& k, const float& s,
            const int& layer);
// LABEL3 with the digits 0.7 as wide as high, at the angle a.
void LABEL4(const float& x, const float& y, const int& n, const float& k, const float& s,
            const int& layer, const float& a);
// A numbered circle on the current layer (the sixth argument is not read), the digits sized by
// their count.
void LABEL_LM(const float& x, const float& y, const int& n, const float& k, const float& s,
              const int& spare, const float& a);
// The partner's bar mark: a circle of 3 paper mm with n, in brackets left and right of it (at
// angle 0) or below and above it (any angle of 0.1 or more).
void ADD_LABEL(const float& x, const float& y, const int& n, const float& s, const float& a);
// The stirrup callout: grade symbol, diameter, "@" and spacing, centred on x and standing on y.
void ZZJJJ_KUB(const int& d, const int& p, const float& x, const float& y, const float& a,
               const int& cls, const float& s);
// The stirrup callout's text: grade symbol (130 for grade 1, 131 for grade 2, 132 for any
// other), diameter d, "@" and spacing.
std::string StirrupCalloutText(int d, int spacing, int grade);
// The stirrup callout of the elevations: StirrupCalloutText in the callouts' characters (paper mm
// times size) at (x, y) with the host's alignment codes ha and va; nothing while the layout
// suppresses texts (CLPMSCALE word 1 is 1).
void ZZJJJ1(const int& d, const int& s, const float& x, const float& y, const int& ha,
            const int& va, const float& ang, const int& grade, const float& size);
// The caption of section k with its partner m (> 0, not k) and the section scale s:
// "k-k (m-m) 1:s", "k-k 1:s" without a partner.
std::string SectionCaption(int k, int m, float scale);
// The caption of section k (SectionCaption at the section scale), one underlined text centred
// between the web faces 14 paper mm under y.
void DDM(const float& xl, const float& xr, const float& y, const int& k, const int& m);
// A break line at x = a from y = b to c (dir 0) or at y = a from x = b to c (any other dir),
// overrunning both ends by 2 paper mm, on host layer `layer`.
void PODNX(const float& a, const float& b, const float& c, const int& dir, const int& layer,
           const float& s);
// Reads the beam's collective and the span's in-situ annotation and the section values of the
// span's section, then draws a circle of radius 1000 at (x, y).
void DRAW_DRAFT1(const int& beam, const int& span, const int& spare, const float& x,
                 const float& y);
