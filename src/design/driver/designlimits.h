// The code's limits that a design run reports and does not hold its bars to: bars that do not fit
// their layer, more reinforcement than the section takes, a section too small for its shear,
// thick stirrups, and crack widths above the allowed width.
#pragma once

namespace design {

// Clears the counts of the design's warnings, the over-reinforcement kinds and the kinds below,
// and the warnings filed by element, before a design run designs its side bars and bars.
void ClearWarnings();

// Reports, once the bars of a design run are final, every element on a beam line whose bars,
// stirrups or section pass a limit: each kind in the over-reinforcement warnings' way, and the
// crack widths above the allowed width on one prompt line. Silent in the start-up mode 13. Every
// warning is also filed under its element (ElementWarnings), in mode 13 too.
void ReportDesignLimits();

// The code's values of the section checks for a concrete grade (30 for C30) and a main-bar
// class (IG0_): design strengths (N/mm²), the factors of the rectangular stress block and of
// the section limit of the shear, and the relative depth of the balanced compression zone.
struct SectionValues {
    float fc = 0.0f, fy = 0.0f;
    float alpha1 = 0.0f, betaC = 0.0f;
    float xib = 0.0f;
};
SectionValues SectionValuesOf(int grade, int barClass);

} // namespace design
