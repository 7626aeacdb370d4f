// The double-double forms of a sensor's own functions (fendu/its90.h, fendu/cvd.h,
// fendu/thermocouple_own.h), for the rounded values of fendu/sensor.h and the fits. Private to the
// core.
#pragma once

#include <optional>

#include "double_double.h"
#include "fendu/cvd.h"
#include "fendu/its90.h"
#include "fendu/thermocouple_own.h"

namespace fendu::own {

using dd::DD;

// ITS-90 (its90.cpp).
std::optional<DD> Wr(DD t90);
std::optional<DD> WrSlope(DD t90);
std::optional<DD> T90(DD wr);
// Wr(t90) by the reference function the subrange takes (its90.cpp: (9a), (10a) or both).
std::optional<DD> WrIn(its90::Subrange subrange, DD t90);
DD DeltaW(const its90::Deviation& deviation, DD w);
DD DeltaWSlope(const its90::Deviation& deviation, DD w);
std::optional<DD> SprtResistance(const its90::Sprt& sprt, DD t90);
// The t90 in the subrange, or within `margin` ℃ beyond its ends, for a resistance.
std::optional<DD> SprtCelsius(const its90::Sprt& sprt, DD ohms, double margin);

// Callendar-Van Dusen (cvd.cpp).
DD CvdResistance(const Cvd& cvd, DD t);
DD CvdSlope(const Cvd& cvd, DD t);
std::optional<DD> CvdCelsius(const Cvd& cvd, DD ohms, double lowest, double highest);

// A thermocouple's own function (thermocouple_own.cpp).
DD ReferenceEmf(TcType type, double t);
DD DeviationAt(const TcDeviation& deviation, double t);
std::optional<DD> OwnEmf(const OwnThermocouple& tc, DD t);
std::optional<DD> OwnTcCelsius(const OwnThermocouple& tc, DD emf, double lowest, double highest);

}  // namespace fendu::own
