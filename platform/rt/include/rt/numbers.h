// Fortran-style numbers: rounding and truncation, Iw and Fw.d output, degree trigonometry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rt {

// ---- Rounding ----
// NINT and ANINT round halves away from zero; INT cuts toward zero. The integer results saturate
// at the int32 range and give 0 for NaN, where Fortran leaves the result undefined.
std::int32_t Nint(double v);
std::int32_t Int(double v);
double Anint(double v);
float Anint(float v);

// ---- Edit descriptors ----
// Iw: the integer right-justified in w characters; w asterisks when it does not fit.
// w = 0 (I0) gives the shortest form.
// Fw.d: d decimals of the exact binary value, rounded to nearest with ties to even, as gfortran
// does; right-justified in w characters; the leading "0" of a value below 1 is left out when
// only that makes the value fit (d > 0); a negative value that rounds to zero keeps its sign
// ("-0.00", as gfortran prints it, also for -0.0); w asterisks when it does not fit; w = 0 (F0.d)
// gives the shortest form. Infinities print as "Infinity"/"Inf", NaN as "NaN", as gfortran does.
std::string FormatI(std::int64_t v, int w);
std::string FormatF(double v, int w, int d);
// The same into a field of exactly w characters (w > 0), as an internal write does; no allocation.
void PutI(char* field, int w, std::int64_t v);
void PutF(char* field, int w, int d, double v);

// ---- Degree trigonometry (SIND, COSD, TAND, ATAN2D, ...) ----
// Arguments are reduced in degrees first, so the results at multiples of 30 and 90 degrees are
// exact: Sind(30) = 0.5, Sind(180) = 0, Cosd(90) = 0, Tand(45) = 1.
double Sind(double deg);
double Cosd(double deg);
double Tand(double deg);
double Asind(double v);
double Acosd(double v);
double Atand(double v);
double Atan2d(double y, double x);
inline float Sind(float deg) {
    return static_cast<float>(Sind(static_cast<double>(deg)));
}
inline float Cosd(float deg) {
    return static_cast<float>(Cosd(static_cast<double>(deg)));
}
inline float Tand(float deg) {
    return static_cast<float>(Tand(static_cast<double>(deg)));
}
inline float Atan2d(float y, float x) {
    return static_cast<float>(Atan2d(static_cast<double>(y), static_cast<double>(x)));
}

} // namespace rt
