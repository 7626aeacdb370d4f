#include "fendu/cvd.h"

#include "own_functions.h"

namespace fendu {

using dd::DD;
using dd::Make;

AlphaDeltaBeta ToAlphaDeltaBeta(const Cvd& cvd) {
    // α = A + 100 B, δ = -10⁴ B / α, β = -10⁸ C / α
    const DD alpha = Make(cvd.a) + Make(cvd.b) * 100.0;
    const DD delta = -(Make(cvd.b) * 1e4) / alpha;
    const DD beta = -(Make(cvd.c) * 1e8) / alpha;
    return {dd::ToDouble(alpha), dd::ToDouble(delta), dd::ToDouble(beta)};
}

Cvd FromAlphaDeltaBeta(double r0, const AlphaDeltaBeta& adb) {
    // A = α (1 + δ/100), B = -α δ / 10⁴, C = -α β / 10⁸
    const DD alpha = Make(adb.alpha);
    const DD a = alpha * (Make(1.0) + Make(adb.delta) / 100.0);
    const DD b = -(alpha * adb.delta) / 1e4;
    const DD c = -(alpha * adb.beta) / 1e8;
    return {r0, dd::ToDouble(a), dd::ToDouble(b), dd::ToDouble(c)};
}

double CvdResistance(const Cvd& cvd, double celsius) {
    return dd::ToDouble(own::CvdResistance(cvd, Make(celsius)));
}

double CvdSlope(const Cvd& cvd, double celsius) {
    return dd::ToDouble(own::CvdSlope(cvd, Make(celsius)));
}

std::optional<double> CvdCelsius(const Cvd& cvd, double ohms, double lowest, double highest) {
    const auto t = own::CvdCelsius(cvd, Make(ohms), lowest, highest);
    if (!t) return std::nullopt;
    return dd::ToDouble(*t);
}

namespace own {

DD CvdResistance(const Cvd& cvd, DD t) {
    // IEC 60751:2008, 4.2: R0 (1 + A t + B t²), and + C (t - 100) t³ below 0 ℃.
    DD bracket = Make(1.0) + t * cvd.a + t * t * cvd.b;
    if (t < Make(0.0)) bracket = bracket + (t - 100.0) * t * t * t * cvd.c;
    return bracket * cvd.r0;
}

DD CvdSlope(const Cvd& cvd, DD t) {
    // d/dt: R0 (A + 2 B t), and + C (4 t³ - 300 t²) below 0 ℃.
    DD bracket = Make(cvd.a) + t * (2.0 * cvd.b);
    if (t < Make(0.0)) bracket = bracket + (t * t * t * 4.0 - t * t * 300.0) * cvd.c;
    return bracket * cvd.r0;
}

std::optional<DD> CvdCelsius(const Cvd& cvd, DD ohms, double lowest, double highest) {
    const auto f = [&cvd](DD t, DD* slope) {
        *slope = CvdSlope(cvd, t);
        return CvdResistance(cvd, t);
    };
    return dd::SolveRising(f, Make(lowest), Make(highest), ohms);
}

}  // namespace own
}  // namespace fendu
