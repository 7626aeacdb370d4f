// A thermocouple's own function: the reference function of IEC 60584-1:2013 for its type
// (fendu/standard.h) plus its deviation function ΔE(t), fitted to its deviations at its
// calibration points, E(t) = Eref(t) + ΔE(t), as NIST Monograph 175 (section 5) and the
// calibrations of standard type S thermocouples at the Zn, Al and Cu points do.
//
// The deviation function is either the straight lines between neighbouring points (extended by
// the end lines beyond them), or a polynomial of a chosen degree, exact through as many points as
// it has coefficients and least squares through more; with through_zero it has no constant term,
// so ΔE(0 ℃) = 0 as both E(0 ℃) are 0 against a junction at 0 ℃. Build one with
// FitThermocouple (fendu/fit.h).
//
// The reference function is StandardValue's long double, rounded once to 10^-9 mV (a thousandth
// of the finest reading taken); everything after that is double-double from IEEE double
// operations, so that the digits are the same on every platform unless that long double lies
// within its own error (below 1e-15 mV) of a half nanovolt.
#pragma once

#include <optional>
#include <vector>

#include "fendu/catalogue.h"

namespace fendu {

// A calibration point: the temperature and the thermocouple's EMF there against 0 ℃.
struct TcPoint {
    double celsius = 0.0;
    double emf = 0.0;  // mV
};

enum class DeviationForm {
    kLinear,      // the straight lines between neighbouring points
    kPolynomial,  // a polynomial of `degree`
};

struct TcDeviation {
    DeviationForm form = DeviationForm::kPolynomial;
    int degree = 2;               // kPolynomial: 1 .. 4
    bool through_zero = true;     // kPolynomial: no constant term; kLinear: (0 ℃, 0) is a point
    std::vector<TcPoint> points;  // in rising order of temperature
    std::vector<double> deviations;    // mV: E - Eref at each point
    std::vector<double> coefficients;  // kPolynomial: ΔE = Σ c[i] t^(i + through_zero), mV
};

struct OwnThermocouple {
    TcType type = TcType::S;
    TcDeviation deviation;
};

// Eref(t) of the type, mV (rounded to 10^-9 mV as above).
double ReferenceEmf(TcType type, double celsius);
// ΔE(t), E(t) and dE/dt.
double Deviation(const TcDeviation& deviation, double celsius);
std::optional<double> OwnEmf(const OwnThermocouple& tc, double celsius);
double OwnEmfSlope(const OwnThermocouple& tc, double celsius);
// The t in [lowest, highest] where E(t) = emf; none where none does there.
std::optional<double> OwnTcCelsius(const OwnThermocouple& tc, double emf, double lowest,
                                   double highest);

}  // namespace fendu
