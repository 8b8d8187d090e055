// Material values of concrete and reinforcing bars after the concrete design code: design and
// characteristic strengths and moduli, as the design, the detailing and the drawings use them.
#pragma once

// fc, ft, fck, ftk and Ec (N/mm²) of the concrete of cube strength fcuk (the grade number, 30 for
// C30). All five are 0 for a grade of 0 or less, which has no strength.
void MATERIAL_PARAMETER_GBJ10(const float& fcuk, float& fc, float& ft, float& fck, float& ftk,
                              float& Ec);
// fy, fyk and Es (N/mm²) of a bar class: 1 and below plain bars, 2 and 3 to 9 ribbed bars, 11 its
// own row; 10 and 12 and above keep the values set before the class is looked at.
void BAR_PARAMETER_GBJ10(const int& barClass, float& fy, float& fyk, float& Es);
