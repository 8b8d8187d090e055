// Reinforcement ratio limits of beams, columns and walls after the concrete design code and the
// seismic code, with the stirrup characteristic value of columns.
#pragma once

// λv of a column by seismic grade (1 or below, 2, 3; any other grade 0) and axial-load ratio μ.
void GET_RAMDV(const int& seismic, const float& mu, float& ramdv);

// ρmax, ρmin, ρs (the minimum stirrup or volumetric ratio) and ρw (wall boundary zones) of a member
// kind (1 support and 2 span of a beam, 10 a third beam kind, 3 and 7 columns, 4 walls, 6) in a
// design case. The grade is the concrete grade, + 1000 for the raised rules; the seismic grade is
// 0 for the special grade, 1 to 4, or 5 for no seismic design. Results a rule does not set keep
// the caller's values.
void GET_RMIN_RMAX_GBJ10(const int& kind, const int& designCase, const int& grade, const float& fc,
                         const float& ft, const float& fy, const float& fyv, const int& seismic,
                         const float& mu, float& rhoMax, float& rhoMin, float& rhoS, float& rhoW);
