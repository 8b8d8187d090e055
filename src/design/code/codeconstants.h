// Section and material constants of concrete after several design codes (the concrete code, the
// lightweight-aggregate code, ACI 318-99, BS 8110), a stress-strain curve, a seismic increase of
// the bar strength and the strength-reduction factor of columns. All values are 32-bit floats in
// N/mm², strains as plain ratios.
#pragma once

// Es, the relative depth ξb of the balanced section, α1, βc, β1, the ultimate and peak strains εcu
// and ε0, the curve exponent n and r = fy / (εcu·Es − fy) for concrete fcuk and bars fy.
void GET_XIB_ARFA_BATA_GBJ10(const float& fcuk, const float& fy, float& Es, float& xib,
                             float& alpha1, float& betac, float& beta1, float& ecu, float& e0,
                             float& n, float& r);
// The same constants for lightweight-aggregate concrete; betac is always 1.0.
void GET_XIB_ARFA_BATA_JGJ12(const float& fcuk, const float& fy, float& Es, float& xib,
                             float& alpha1, float& betac, float& beta1, float& ecu, float& e0,
                             float& n, float& r);
// Modulus of lightweight-aggregate concrete of strength fcu and density value rho, a second
// modulus (5/12 of it) and (rho + 150) / 100.
void GET_EC_JGJ12(const float& fcu, const float& rho, float& Ec, float& second, float& third);
// Stress of the parabolic curve at strain ec: fc·(1 − (1 − ec/e0)^n) below e0, fc from e0 on.
void GET_SIGAMACON(const float& fc, const float& n, const float& e0, const float& ec, float& sigma);
// Raises the bar strength fy for the seismic check: × 1.5 up to 210, × 1.35 up to 300, else × 1.2.
void MODIFY_FY(float& fy);
// ACI 318-99 values of concrete fc' and bars fy; wc is the unit weight of the concrete (2300 or
// not positive: normal concrete).
void GET_MATE_ACI99(const float& fcp, const float& fy, const float& wc, float& fc85, float& Ec,
                    float& Es, float& n, float& e0, float& ecu, float& m, float& rho1, float& one,
                    float& beta1);
// BS 8110 values of concrete fcu and bars fy.
void GET_MATE_BS81(const float& fcu, const float& fy, float& fc45, float& Ec, float& Es, float& n,
                   float& e0, float& ecu, float& m, float& one, float& factor09);
// Strength-reduction factor φ of a column under axial load Pu (kN) with gross area Ag (mm²);
// the first two arguments are not read.
void TWGET_STRENGHTH_FACTOR(const float& unused1, const float& unused2, const float& Pu,
                            const float& fcp, const float& fy, const float& Ag, const float& phi0,
                            float& phi);
