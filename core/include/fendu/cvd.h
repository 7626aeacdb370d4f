// An industrial platinum resistance thermometer's own Callendar-Van Dusen function
// (IEC 60751:2008, clause 4.2): R(t) = R0 (1 + A t + B t²) from 0 ℃, and
// R(t) = R0 [1 + A t + B t² + C (t - 100 ℃) t³] below 0 ℃, with the thermometer's own R0, A, B, C
// (the standard's are A = 3.9083e-3, B = -5.775e-7, C = -4.183e-12).
//
// Certificates also give the older form in α, δ, β:
//   α = A + 100 B,  δ = -10⁴ B / (A + 100 B),  β = -10⁸ C / (A + 100 B),
// and back A = α (1 + δ/100), B = -α δ / 10⁴, C = -α β / 10⁸.
// Values are computed in double-double arithmetic from IEEE double operations only, so that the
// digits are the same on every platform.
#pragma once

#include <optional>

namespace fendu {

struct Cvd {
    double r0 = 100.0;  // ohms at 0 ℃
    double a = 3.9083e-3;
    double b = -5.775e-7;
    double c = -4.183e-12;  // used below 0 ℃ only
};

struct AlphaDeltaBeta {
    double alpha = 0.0;
    double delta = 0.0;
    double beta = 0.0;
};

// The two forms of the same function, each computed in double-double and rounded once to double.
AlphaDeltaBeta ToAlphaDeltaBeta(const Cvd& cvd);
Cvd FromAlphaDeltaBeta(double r0, const AlphaDeltaBeta& adb);

// R(t) in ohms and dR/dt per ℃.
double CvdResistance(const Cvd& cvd, double celsius);
double CvdSlope(const Cvd& cvd, double celsius);
// The t in [lowest, highest] where R(t) = ohms, solved by Newton's method to below 1e-12 ℃; none
// where no t there solves it (or the function does not rise there).
std::optional<double> CvdCelsius(const Cvd& cvd, double ohms, double lowest = -200.0,
                                 double highest = 850.0);

}  // namespace fendu
