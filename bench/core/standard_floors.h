// The floors the standard functions (fendu/standard.h) are timed against: the same reference
// functions in plain double with nothing proved. Forward: the piece picked and evaluated by
// Horner's rule (K with its exponential term). Reverse: three Newton steps in double from the
// function's slope at its first coefficient, no bracket and no rounding. Compiled in their own
// translation unit, as the core is, so no call is inlined into a timing loop that the core's
// calls are not.
#pragma once

#include "fendu/catalogue.h"

namespace fendu::bench {

// E(t) in mV or R(t) in ohms, t in degrees; 0 for a type without a standard function.
double HornerFloor(const Sensor& type, double celsius);
// The t where E(t) = signal, after three Newton steps.
double NewtonFloor(const Sensor& type, double signal);

}  // namespace fendu::bench
