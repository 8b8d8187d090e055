// Material values of the design in kN/m²: the concrete grade's strengths and modulus (EFC) and the
// main bars' strengths and modulus (EFG), from which the driver keeps ftk and Es.
#pragma once

// Concrete of grade c (30 for C30): modulus, characteristic and design compressive strength
// (twice), characteristic and design tensile strength, all in kN/m².
void EFC(const int& c, float& ec, float& fck, float& fc, float& fck2, float& fc2, float& ftk,
         float& ft);
// Bars of grade g: design and characteristic strength and modulus in kN/m²; grade 1 plain bars,
// grade 2 and any other grade ribbed bars.
void EFG(const int& g, float& fy, float& fyk, float& es);
