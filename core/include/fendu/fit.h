// A sensor's own coefficients from its calibration points: the Callendar-Van Dusen R0, A, B, C of
// an industrial platinum thermometer, the deviation coefficients of an SPRT's ITS-90 subrange, and
// a thermocouple's deviation function. Each solves a linear system: exactly when there are as many
// points as unknowns, by least squares when there are more. The columns are scaled to unit size
// and the normal equations solved by Gaussian elimination with partial pivoting in double-double
// (from IEEE double operations only), so the coefficients are the same bits on every platform.
// What the method does not allow is refused, with the reason as a value.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "fendu/catalogue.h"
#include "fendu/cvd.h"
#include "fendu/its90.h"
#include "fendu/sensor.h"
#include "fendu/thermocouple_own.h"

namespace fendu {

// A calibration point: the temperature and the reading there (ohms or mV).
struct CalibrationPoint {
    double celsius = 0.0;
    double signal = 0.0;
};

enum class FitRefusal {
    kTooFewPoints,   // fewer distinct temperatures than `needed`
    kTooManyPoints,  // more than `needed` (a CVD fit takes at most 10)
    kOutsideRange,   // point `point` lies outside [lowest, highest]
    kMissingPoint,   // 3.3.2: no point above 660.323 ℃ for d
    kUndetermined,   // the points do not determine the coefficients
    kNotPositive,    // a resistance or R(0.01 ℃) that is not above 0 (point `point`, or rtp)
    kBadDegree,      // a deviation polynomial's degree outside 1 .. 4
};

struct FitError {
    FitRefusal what = FitRefusal::kUndetermined;
    std::size_t needed = 0;  // kTooFewPoints, kTooManyPoints
    std::size_t point = 0;   // kOutsideRange, kNotPositive: the point's index (from 0)
    double lowest = 0.0;     // kOutsideRange, kMissingPoint: the range allowed, ℃
    double highest = 0.0;
};

// A point's misfit: the reading less the fitted function's value at its temperature, in the
// unit, and the same divided by the function's slope there, in ℃.
struct Residual {
    double celsius = 0.0;
    double signal = 0.0;
    double fitted = 0.0;  // the fitted function at celsius
    double in_unit = 0.0;
    double in_celsius = 0.0;
};

template <typename T>
using Fitted = std::variant<T, FitError>;

struct CvdFit {
    Cvd cvd;
    bool with_c = false;  // C fitted (a point below 0 ℃); otherwise C = 0
    bool exact = false;   // as many points as unknowns
    std::vector<Residual> residuals;
};

// R0, A, B from 3 to 10 points in [-200 ℃, 850 ℃]; with a point below 0 ℃ also C, from at least
// 4 points.
Fitted<CvdFit> FitCvd(std::span<const CalibrationPoint> points);

struct SprtFit {
    its90::Sprt sprt;
    bool exact = false;
    std::vector<Residual> residuals;
};

// One subrange's coefficients from W = R/R(0.01 ℃) at its points, all inside the subrange: at
// least as many points (other than the triple point of water) as coefficients. For 3.3.2, a6, b6,
// c6 come from the points up to 660.323 ℃ and d from those above, as ITS-90 3.3.2 prescribes.
Fitted<SprtFit> FitSprt(double rtp, its90::Subrange subrange,
                        std::span<const CalibrationPoint> points);

struct TcFit {
    OwnThermocouple thermocouple;
    bool exact = false;
    std::vector<Residual> residuals;
};

// A thermocouple's deviation function from its EMFs at its points, inside the type's range
// (catalogue.h): kLinear needs 2 points (1 with through_zero), kPolynomial one per coefficient.
Fitted<TcFit> FitThermocouple(TcType type, std::span<const CalibrationPoint> points,
                              DeviationForm form, int degree, bool through_zero);

// The fitted sensor, to write as a sensor file: its function, the nominal type given, and as its
// validity range the span of the calibration points (for an SPRT the subrange; for a
// thermocouple fitted through zero, 0 ℃ is one of its points). The certificate is left empty.
OwnSensor FittedSensor(const CvdFit& fit, std::optional<Sensor> nominal);
OwnSensor FittedSensor(const SprtFit& fit);
OwnSensor FittedSensor(const TcFit& fit);

}  // namespace fendu
