// EFC and EFG: the concrete and bar values of the design code, in kN/m².
#include "design/code/designvalues.h"

#include "design/code/material.h"

// Supplies material values in kN/m²: EFC scales the N/mm² results of MATERIAL_PARAMETER_GBJ10 by
// 1000, so a grade of 0 or less yields zeros, while EFG picks from fixed values by bar grade.
void EFC(const int& c, float& ec, float& fck, float& fc, float& fck2, float& fc2, float& ftk,
         float& ft) {
    const auto grade = static_cast<float>(c);
    float fcN = 0, ftN = 0, fckN = 0, ftkN = 0, ecN = 0;
    MATERIAL_PARAMETER_GBJ10(grade, fcN, ftN, fckN, ftkN, ecN);
    fck = fckN * 1000.0F;
    fc = fcN * 1000.0F;
    fck2 = fck;
    fc2 = fc;
    ftk = ftkN * 1000.0F;
    ft = ftN * 1000.0F;
    ec = ecN * 1000.0F;
}

void EFG(const int& g, float& fy, float& fyk, float& es) {
    // Only grade 1 is plain here; 0 and negative grades reach the last branch and get 360000.
    if (g == 1) {
        fy = 210000.0F;
        fyk = 235000.0F;
        es = 2.1e8F;
    } else if (g == 2) {
        fy = 300000.0F;
        fyk = 335000.0F;
        es = 2.0e8F;
    } else {
        fy = 360000.0F;
        fyk = 400000.0F;
        es = 2.0e8F;
    }
}
